// The module's six entry points, the only symbols it exports.
#include "framework/ExceptionHandlers.h"
#include "framework/HostUtilities.h"
#include "framework/ModuleServices.h"
#include "framework/ModuleState.h"
#include "framework/TBasicClassFactory.h"
#include "platform/kit/MCResultCodes.h"

// The shared attribute that puts each entry point below on the export list with C linkage, so the
// host finds it by its plain name.
#define FENNOWICK_EXPORT extern "C" [[gnu::visibility("default")]]

// Start-up runs in this order: host utilities, then exception translation, then the kit's
// services. It answers MC_S_OK even for a null shell, which is only reported.
FENNOWICK_EXPORT MCErr MCDllInit(IMCUnknown* shell)
{
  AcquireHostUtilities(shell);
  MCSetExceptionHandlers(true);
  InitializeModuleServices(shell);
  return MC_S_OK;
}

FENNOWICK_EXPORT MCErr MCDllGetClassObject(const TMCGUID& classId, const TMCGUID& interfaceId, void** out)
{
  return GetClassObject(classId, interfaceId, out);
}

FENNOWICK_EXPORT MCErr MCDllCanUnloadNow()
{
  // Answers 1 (not yet) while gLiveObjectCount is above 0, and 0 when nothing is alive.
  return gLiveObjectCount > 0 ? 1 : 0;
}

FENNOWICK_EXPORT MCErr MCDllCleanUp()
{
  // A second clean-up returns at once, so nothing is released twice.
  if (gCleanedUp)
    return MC_S_OK;
  // Undoes start-up in reverse order: kit services, then host utilities, then the translator.
  CleanUpModuleServices();
  ReleaseHostUtilities();
  MCSetExceptionHandlers(false);
  gCleanedUp = true;
  return MC_S_OK;
}

FENNOWICK_EXPORT MCErr MCDllInitExceptionTranslator()
{
  MCSetExceptionHandlers(true);
  return MC_S_OK;
}

FENNOWICK_EXPORT MCErr MCDllCleanUpExceptionTranslator()
{
  MCSetExceptionHandlers(false);
  return MC_S_OK;
}
