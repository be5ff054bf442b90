#include "framework/ShaderBase.h"

MCErr ShaderBase::HandleEvent(uint32 /*message*/, IMCUnknown* /*source*/, void* /*data*/)
{
  return 1;
}
