#include "framework/ModuleServices.h"

#include "platform/kit/KitServices.h"

void InitializeModuleServices(IMCUnknown* shell)
{
  // The kit answers 40 for a null shell; start-up goes on regardless.
  static_cast<void>(AcquireShellInterfaceGlobals(shell));
  Acquire3DUtilities(shell);
}

void CleanUpModuleServices()
{
  Release3DUtilities();
  ReleaseShellInterfaceGlobals();
}
