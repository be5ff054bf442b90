#include "framework/ClassIds.h"
#include "host/classes/FieldBuilder.h"
#include "host/classes/SharedFields.h"
#include "shaders/MultiPassManager.h"

ClassParameters MultiPassManagerParameters()
{
  using T = TMultiPassManagerParameters;
  return DescribeClass<T>(
    "MultiPassManager", kMultiPassManagerClassId, BlockSizeTold::Yes,
    {Field("fTextFields", &T::fTextFields), Child("fShaders", &T::fShaders, kReadsAnyEvaluation)});
}
