#include "host/classes/ClassDescriptions.h"
#include "host/classes/FieldBuilder.h"
#include "host/classes/SharedFields.h"
#include "shaders/MultiPassManager.h"

ClassParameters MultiPassManagerParameters()
{
  using T = TMultiPassManagerParameters;
  return DescribeBlock<T>("MultiPassManager", {Field("fTextFields", &T::fTextFields),
                                               Child("fShaders", &T::fShaders, kReadsAnyEvaluation)});
}
