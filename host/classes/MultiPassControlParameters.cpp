/*
 * Describes the MultiPassControl class's parameter block for the host: ten notes, a level code and
 * the child whose value can stand for the level.
 */
#include "framework/ClassIds.h"
#include "host/classes/FieldBuilder.h"
#include "host/classes/SharedFields.h"
#include "shaders/MultiPassControl.h"

ClassParameters MultiPassControlParameters()
{
  using T = TMultiPassControlParameters;
  // Each of the ten level codes fixes a pass from 1 to 10. LREF hands the choice to the child
  // instead, and a MultiPassManager takes the resulting level n to choose its pass n. The notes
  // stay in the block, but the shader does not read them.
  return DescribeClass<T>(
    "MultiPassControl", kMultiPassControlClassId, BlockSizeTold::Yes,
    {Field("fTextFields", &T::fTextFields)
       .Words("Notes", "Ten notes for the artist; the shader does not read them", Unit::kNone),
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
           {"LREF", "the child's value"}})
       .Words("Level", "The pass a MultiPassManager renders here: a level from 1 to 10, or the child's value",
              Unit::kNone),
     Child("fShader", &T::fShader, kReadsAnyEvaluation)
       .Words("Level source", "Child whose value is the level, when the level is the child's value", Unit::kNone)
       .Role("level")});
}
