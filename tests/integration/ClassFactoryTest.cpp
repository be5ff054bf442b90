/*
 * Checks the class factory that the started module hands out through GetClassObject, counting what
 * each step leaves alive: the shell's live memory blocks, the module's CanUnloadNow answer and the
 * assertion reports the shell's debug utility collects. A factory comes back even for an id no
 * class answers, but then creates nothing. For the Gray and Key ids it creates components alone or
 * under an aggregating outer. Every AddRef and Release is followed to the factory's destruction,
 * and the failure paths are checked for what they release, return and report.
 */
#include <gtest/gtest.h>

#include "framework/ClassIds.h"
#include "framework/TMCException.h"
#include "host/core/HostShaderObject.h"
#include "platform/kit/TMCCountedPtr.h"
#include "platform/interfaces/IMCClassFactory.h"
#include "tests/integration/ModuleFixture.h"

namespace {

// An id for which GetClassObject still answers with a factory whose CreateInstance then gives
// MC_E_CLASS_NOT_AVAILABLE, as the first test shows.
constexpr TMCGUID kNoSuchClass = TMCGUID::FromText("01234567-89AB-CDEF-0123-456789ABCDEF");

std::ptrdiff_t DistanceBetween(const void* from, const void* to)
{
  return static_cast<const char*>(to) - static_cast<const char*>(from);
}

} // namespace

using ClassFactory = StartedModuleFixture;

TEST_F(ClassFactory, IsHandedOutForAnyClassIdButCreatesOnlyKnownOnes)
{
  void* answered = nullptr;
  // The factory is the one live block, and while it lives CanUnloadNow answers 1; after its last
  // Release the answer goes back to 0.
  ASSERT_EQ(module.GetClassObject(kNoSuchClass, IMCClassFactory::kId, &answered), MC_S_OK);
  auto* const factory = static_cast<IMCClassFactory*>(answered);
  ASSERT_NE(factory, nullptr);
  EXPECT_EQ(module.CanUnloadNow(), 1u);
  EXPECT_EQ(shell.Memory().LiveBlocks(), 1u);

  // out starts at a local sentinel, not null, so the check can tell that a refused creation leaves
  // the caller's pointer as it was.
  int sentinel = 0;
  void* out = &sentinel;
  EXPECT_EQ(factory->CreateInstance(nullptr, IMCUnknown::kId, &out), MC_E_CLASS_NOT_AVAILABLE);
  EXPECT_EQ(out, &sentinel) << "out is not touched";

  // A server lock does not outlast the factory here: its last Release frees the block and
  // CanUnloadNow answers 0 again.
  EXPECT_EQ(factory->LockServer(true), MC_S_OK);
  EXPECT_EQ(factory->Release(), 0u);
  EXPECT_EQ(module.CanUnloadNow(), 0u);
  EXPECT_EQ(shell.Memory().LiveBlocks(), 0u);
}

TEST_F(ClassFactory, AnswersItsCountingPartForTheBaseInterface)
{
  void* unknownAnswer = nullptr;
  ASSERT_EQ(module.GetClassObject(kNoSuchClass, IMCUnknown::kId, &unknownAnswer), MC_S_OK);
  auto* const unknown = static_cast<IMCUnknown*>(unknownAnswer);

  void* factoryAnswer = nullptr;
  ASSERT_EQ(unknown->QueryInterface(IMCClassFactory::kId, &factoryAnswer), MC_S_OK);
  auto* const factory = static_cast<IMCClassFactory*>(factoryAnswer);
  // The factory's interface part follows its counting part (pointer, count, outer).
  EXPECT_EQ(DistanceBetween(unknown, factory), 24);

  void* again = nullptr;
  ASSERT_EQ(factory->QueryInterface(IMCUnknown::kId, &again), MC_S_OK);
  EXPECT_EQ(again, unknown) << "the same answer through every part";

  // Three references are held by now, from GetClassObject and from both QueryInterface calls, so
  // AddRef answers 4; both parts share that one count whichever part releases.
  EXPECT_EQ(factory->AddRef(), 4u);
  EXPECT_EQ(unknown->Release(), 3u);
  EXPECT_EQ(factory->Release(), 2u);
  EXPECT_EQ(factory->Release(), 1u);
  EXPECT_EQ(unknown->Release(), 0u);
  EXPECT_EQ(module.CanUnloadNow(), 0u);
}

TEST_F(ClassFactory, AnyOtherInterfaceIsRefusedAndTheFactoryDestroyed)
{
  // out holds a host object with one reference; a refused interface releases it, dropping its
  // count to 0, and nulls out.
  HostObject<IMCUnknown> held;
  held.AddRef();
  void* out = static_cast<IMCUnknown*>(&held);
  EXPECT_EQ(module.GetClassObject(kNoSuchClass, TMCGUID::FromText("06DD2161-2ED7-101C-885F-04021C007002"), &out),
            MC_E_NO_INTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(held.RefCount(), 0u) << "what out held is released";
  EXPECT_EQ(module.CanUnloadNow(), 0u);
  EXPECT_EQ(shell.Memory().LiveBlocks(), 0u);
}

TEST_F(ClassFactory, AFailedAllocationThrowsOutOfMemory)
{
  // With every allocation failing, the factory itself cannot be made, so GetClassObject throws
  // rather than returning a code, and the throw files one report.
  shell.Memory().SetFailAllocations(true);
  void* out = nullptr;
  try
  {
    module.GetClassObject(kNoSuchClass, IMCClassFactory::kId, &out);
    FAIL() << "no exception";
  }
  catch (const TMCException& exception)
  {
    EXPECT_EQ(exception.ErrorCode(), MC_E_OUT_OF_MEMORY);
    EXPECT_STREQ(exception.GetSourceFile(), "MCCountedPtrHelper");
    EXPECT_EQ(exception.Line(), 166u);
  }
  EXPECT_EQ(shell.Debug().Reports(),
            (std::vector<AssertionReport>{{"MCException", 145, "An exception is being thrown"}}));
  EXPECT_EQ(module.CanUnloadNow(), 0u);
}

namespace {

// A factory for one class id, as the host obtains it.
TMCCountedPtr<IMCClassFactory> FactoryFor(const LoadedModule& module, const TMCGUID& classId)
{
  // The reference that GetClassObject's answer carries is the one the counted pointer keeps, which
  // the later block and count checks rely on.
  void* answered = nullptr;
  EXPECT_EQ(module.GetClassObject(classId, IMCClassFactory::kId, &answered), MC_S_OK);
  return TMCCountedPtr<IMCClassFactory>::Adopt(static_cast<IMCClassFactory*>(answered));
}

} // namespace

TEST_F(ClassFactory, CreatesAnUnaggregatedComponentWithOneReference)
{
  const TMCCountedPtr<IMCClassFactory> factory = FactoryFor(module, kGrayClassId);
  void* out = nullptr;
  ASSERT_EQ(factory->CreateInstance(nullptr, IMCUnknown::kId, &out), MC_S_OK);
  auto* const component = static_cast<IMCUnknown*>(out);
  EXPECT_EQ(component->AddRef(), 2u);
  EXPECT_EQ(component->Release(), 1u);
  EXPECT_EQ(component->Release(), 0u);
  EXPECT_EQ(shell.Memory().LiveBlocks(), 1u) << "only the factory is left";
}

TEST_F(ClassFactory, AnAggregatingOuterKeepsItsCountAcrossCreation)
{
  const TMCCountedPtr<IMCClassFactory> factory = FactoryFor(module, kKeyClassId);
  // The outer's count stays at 1 through creation, and the component's AddRef and Release act on
  // that same count.
  TMCCountedPtr<HostShaderObject> outer = HostShaderObject::Create(*factory);
  ASSERT_TRUE(outer);
  EXPECT_EQ(outer->RefCount(), 1u) << "creation leaves the outer's count as it was";
  EXPECT_EQ(outer->Component().AddRef(), 2u) << "the component counts through its outer";
  EXPECT_EQ(outer->Component().Release(), 1u);
  EXPECT_EQ(shell.Memory().LiveBlocks(), 2u);

  outer.Reset();
  EXPECT_EQ(shell.Memory().LiveBlocks(), 1u) << "the outer's last release destroyed the component";
}

TEST_F(ClassFactory, ReQueryingThroughTheOnlyReferenceKeepsTheObject)
{
  TMCCountedPtr<IMCClassFactory> factory = FactoryFor(module, kKeyClassId);
  // OutArgument is written while it holds the only reference, yet the object survives with count
  // 1, so the answer is kept before the old reference goes.
  ASSERT_EQ(factory->QueryInterface(IMCClassFactory::kId, factory.OutArgument()), MC_S_OK);
  ASSERT_EQ(shell.Memory().LiveBlocks(), 1u) << "the factory was destroyed by its own answer";
  EXPECT_EQ(factory->AddRef(), 2u);
  EXPECT_EQ(factory->Release(), 1u);

  // The host's shader object answers its own interface the same way.
  TMCCountedPtr<HostShaderObject> outer = HostShaderObject::Create(*factory);
  ASSERT_EQ(outer->QueryInterface(IHostShader::kId, outer.OutArgument()), MC_S_OK);
  ASSERT_EQ(shell.Memory().LiveBlocks(), 2u) << "the shader object and its component were destroyed";
  EXPECT_EQ(outer->RefCount(), 1u);
}

TEST_F(ClassFactory, AComponentThatDoesNotAnswerTheIdIsDestroyedAndTheCodeAnswered)
{
  const TMCCountedPtr<IMCClassFactory> factory = FactoryFor(module, kGrayClassId);
  HostObject<IMCUnknown> outer;
  outer.AddRef();
  void* out = nullptr;
  // Gray does not answer the factory id: the component is destroyed, the outer keeps its one
  // reference, and the failed query result is reported once.
  EXPECT_EQ(factory->CreateInstance(&outer, IMCClassFactory::kId, &out), MC_E_NO_INTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(shell.Debug().Reports(),
            (std::vector<AssertionReport>{{"BasicCOMExtImplementations", 134, "res == MC_S_OK"}}));
  EXPECT_EQ(outer.RefCount(), 1u);
  EXPECT_EQ(shell.Memory().LiveBlocks(), 1u) << "the component is gone, the factory is left";
}

TEST_F(ClassFactory, AFailedComponentAllocationMeansTheClassIsNotAvailable)
{
  const TMCCountedPtr<IMCClassFactory> factory = FactoryFor(module, kKeyClassId);
  // Failing allocation after the factory exists makes creation answer MC_E_CLASS_NOT_AVAILABLE
  // instead of throwing, and reports nothing.
  shell.Memory().SetFailAllocations(true);
  void* out = nullptr;
  EXPECT_EQ(factory->CreateInstance(nullptr, IMCUnknown::kId, &out), MC_E_CLASS_NOT_AVAILABLE);
  EXPECT_EQ(out, nullptr);
  EXPECT_TRUE(shell.Debug().Reports().empty());
}
