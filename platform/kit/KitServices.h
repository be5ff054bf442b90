#pragma once

#include <array>

#include "platform/interfaces/IMCUnknown.h"

// The kit's start-up and clean-up hooks. They hold host interfaces for the
// kit's own use; the module's operations rely on none of them.

// Four shell queries into kit-held references; answers 40 for a null shell.
MCErr AcquireShellInterfaceGlobals(IMCUnknown* shell);
void ReleaseShellInterfaceGlobals();

// Three shell queries into kit-held references and one read of the first.
void Acquire3DUtilities(IMCUnknown* shell);
void Release3DUtilities();

// The multiprocessing hooks, handed host utility no. 5 at start-up.
void StartMultiprocessing(IMCUnknown* multiprocessing);
void EndMultiprocessing();

// The six values the host's debug utilities give at start-up.
void SetKitDebugValues(const std::array<uint32, 6>& values);
