/*
 * Checks that TMCCountedPtr holds exactly one reference to its object for as long as it holds the
 * pointer. Copies add a reference, moves, adoption and self-assignment add none, and reassigning
 * or resetting releases the old one. The query helpers hand back a counted pointer, or null with
 * MC_E_NO_INTERFACE. The objects live on the stack, and their RefCount is read directly.
 */
#include "platform/kit/TMCCountedPtr.h"

#include <utility>

#include <gtest/gtest.h>

#include "host/core/HostObject.h"
#include "platform/interfaces/IHostDebugUtilities.h"
#include "platform/kit/MCResultCodes.h"

namespace {

using CountedObject = HostObject<IMCUnknown>;

} // namespace

TEST(TMCCountedPtr, HoldsOneReferenceForAsLongAsItHoldsThePointer)
{
  CountedObject object;
  {
    TMCCountedPtr<IMCUnknown> held(&object);
    EXPECT_EQ(object.RefCount(), 1u);
    TMCCountedPtr<IMCUnknown> copy = held;
    EXPECT_EQ(object.RefCount(), 2u);
    // Moving transfers the reference without touching the count, and leaves the source empty.
    TMCCountedPtr<IMCUnknown> moved = std::move(copy);
    EXPECT_EQ(object.RefCount(), 2u);
    EXPECT_FALSE(copy); // NOLINT(bugprone-use-after-move): a moved-from pointer holds nothing
    moved.Reset();
    EXPECT_EQ(object.RefCount(), 1u);
  }
  EXPECT_EQ(object.RefCount(), 0u);
}

TEST(TMCCountedPtr, AssigningReleasesWhatItHeld)
{
  CountedObject first;
  CountedObject second;
  TMCCountedPtr<IMCUnknown> held(&first);
  // Reassigning releases the first object before holding the second.
  held = &second;
  EXPECT_EQ(first.RefCount(), 0u);
  EXPECT_EQ(second.RefCount(), 1u);
  const TMCCountedPtr<IMCUnknown>& sameHeld = held;
  // Assigning the pointer to itself through a const alias must not release the object before
  // adding a reference back.
  held = sameHeld;
  EXPECT_EQ(second.RefCount(), 1u) << "self-assignment keeps the one reference";
  held = nullptr;
  EXPECT_EQ(second.RefCount(), 0u);
  EXPECT_FALSE(held);
}

TEST(TMCCountedPtr, AdoptTakesOverAReferenceWithoutAddingOne)
{
  CountedObject object;
  // The reference counted by hand stands for one handed out with an interface pointer, which Adopt
  // then takes over.
  object.AddRef();
  {
    const TMCCountedPtr<IMCUnknown> held = TMCCountedPtr<IMCUnknown>::Adopt(&object);
    EXPECT_EQ(object.RefCount(), 1u);
  }
  EXPECT_EQ(object.RefCount(), 0u);
}

TEST(TMCCountedPtr, QueryHoldsTheAnsweredInterfaceOrNull)
{
  CountedObject object;
  // A successful query adds one reference, and the returned pointer holds it.
  TMCCountedPtr<IMCUnknown> unknown = QueryInterfaceOf<IMCUnknown>(&object);
  EXPECT_EQ(unknown.Get(), &object);
  EXPECT_EQ(object.RefCount(), 1u);

  TMCCountedPtr<IHostDebugUtilities> notAnswered;
  // An unanswered query, or a null object, leaves the target empty and returns MC_E_NO_INTERFACE.
  EXPECT_EQ(QueryInterfaceInto(&object, notAnswered), MC_E_NO_INTERFACE);
  EXPECT_FALSE(notAnswered);
  EXPECT_EQ(QueryInterfaceInto(nullptr, notAnswered), MC_E_NO_INTERFACE);
}
