/*
 * Describes the MultiPassManager class's parameter block for the host: ten notes and one row of
 * child slots.
 */
#include "framework/ClassIds.h"
#include "host/classes/FieldBuilder.h"
#include "host/classes/SharedFields.h"
#include "shaders/MultiPassManager.h"

ClassParameters MultiPassManagerParameters()
{
  using T = TMultiPassManagerParameters;
  // SlotRoles gives the first slot the role control and numbers the remaining T::kSlotCount - 1
  // slots, so a kSlotCount of 11 names control, then pass 1 to pass 10.
  return DescribeClass<T>(
    "MultiPassManager", kMultiPassManagerClassId, BlockSizeTold::Yes,
    {Field("fTextFields", &T::fTextFields)
       .Words("Notes", "Ten notes for the artist; the shader does not read them", Unit::kNone),
     Child("fShaders", &T::fShaders, kReadsAnyEvaluation)
       .Words("Children", "The control, whose value chooses the pass at each point (a MultiPassControl's level n "
                          "chooses pass n), and the ten passes",
              Unit::kNone)
       .Roles(SlotRoles({"control"}, "pass", T::kSlotCount - 1))});
}
