#pragma once

#include "platform/interfaces/IMCUnknown.h"

// The host kit's start-up and clean-up with the shell.
void InitializeModuleServices(IMCUnknown* shell);
void CleanUpModuleServices();
