#include "framework/ClassIds.h"
#include "host/classes/FieldBuilder.h"
#include "host/classes/SharedFields.h"
#include "shaders/MultiPassControl.h"

ClassParameters MultiPassControlParameters()
{
  using T = TMultiPassControlParameters;
  return DescribeClass<T>("MultiPassControl", kMultiPassControlClassId, BlockSizeTold::Yes,
                          {Field("fTextFields", &T::fTextFields),
                           Code("fLevel", &T::fLevel,
                                {{"LONE", "level 1"},
                                 {"LTWO", "level 2"},
                                 {"LTHR", "level 3"},
                                 {"LFOR", "level 4"},
                                 {"LFIV", "level 5"},
                                 {"LSIX", "level 6"},
                                 {"LSVN", "level 7"},
                                 {"LEGT", "level 8"},
                                 {"LNIN", "level 9"},
                                 {"LTEN", "level 10"},
                                 {"LREF", "the child's value"}}),
                           Child("fShader", &T::fShader, kReadsAnyEvaluation)});
}
