/*
 * Describes the TMultiPassManagerParameters block as class "MultiPassManager": its text fields and
 * its child shaders, marked kReadsAnyEvaluation.
 */
#include "host/parameters/ClassDescriptions.h"
#include "host/parameters/FieldBuilder.h"
#include "host/parameters/SharedFields.h"
#include "shaders/MultiPassManager.h"

ClassParameters MultiPassManagerParameters()
{
  using T = TMultiPassManagerParameters;
  return DescribeBlock<T>("MultiPassManager", {Field("fTextFields", &T::fTextFields),
                                               Child("fShaders", &T::fShaders, kReadsAnyEvaluation)});
}
