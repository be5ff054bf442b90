// The module's fuzz target (libFuzzer, clang, AddressSanitizer and UBSan).
//
// Every shader class is created as the host creates it (through the module's
// exports, aggregated by a host shader object; a class built in without a
// class id by the module's own constructor, linked in). The fuzzer's bytes
// fill every byte of its parameter block except the child slots, which hold
// nothing or a host-made scripted child answering fuzzed values, colours and
// shadings. Then ParametersChanged, then fuzzed shading contexts into every
// evaluation the class offers, then release. The Fresnel shader's colour
// science and optics are called with fuzzed finite arguments.
//
// THE SCENE: each shading context's fInstance is null or, chosen by a fuzzed
// byte, an element of one small reference scene that lives for the whole
// run: "Shaded" (a plain element), "Lamp" (a light), "Rendering Camera" (the
// camera its renderer renders from), "Ball" (a sphere target of radius 1
// whose hits carry a completion callback) and "Floor" (a plane target). A
// block's name fields are fuzzed bytes like the rest; seeds that spell these
// names (tests/fuzz/corpus/*-scene) let the fuzzer reach the scene paths.
//
// A run fails on any sanitizer report, on host memory still held after the
// shader's release, and, when its reals were all finite, on a NaN in an
// answer, unless a real overflowed on the way (the floating-point overflow
// flag): infinity from huge inputs is overflow, not a finding, and so is
// what it turns into.
//
// ADDING A SHADER CLASS: append one row to kFuzzedClasses below.
//   - A class with a class id:
//       {"Weave", kWeaveClassId, {offsetof(TWeaveParameters, fThread1), offsetof(TWeaveParameters, fThread2)}},
//   - A module-internal class without one: its constructor instead of the id,
//     any callable answering the host shader object that aggregates it
//     (MakeBuiltIn for the module's built-in classes):
//       {"Shadow_pass", MakeBuiltIn<BuiltInClass::ShadowPass>, {offsetof(TShadowPassParameters, fShader)}},
//   The list holds the byte offset of every child slot of the block (each a
//   TMCCountedPtr<IHostParameterComponent>, arrays element by element); every
//   other byte of the block is fuzzed. Nothing else changes: the block's size
//   and the evaluations to call come from the class itself (a class that
//   gives no block size states it as the row's fourth entry).
//   A class whose every run is costly (Corners makes and zeroes a 48 MiB
//   object) takes RowShare::OwnRowByteOnly as its fifth entry: it runs on one
//   row byte where the others run on every byte that selects them.
//   Then give CI's short run a start inside the class: two seeds, named after
//   it, with ROW its row number in octal (the row byte is the input's last,
//   the finite flag the one before it):
//       printf '\001\ROW' > tests/fuzz/corpus/Weave-defaults
//       { head -c 384 tests/fuzz/corpus/Gray-ones; printf '\001\ROW'; } > tests/fuzz/corpus/Weave-ones
//
// Input layout: the input's last byte chooses the row (below 128 a class,
// from 128 on a function); for a class the byte before it chooses finite or
// raw reals (a function's are always finite). The block's bytes come from the
// front, every other value from the back (each shading context followed by
// the byte that chooses its fInstance); a block keeps its defaults where the
// input runs out, and every value read after that is zero.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <variant>
#include <vector>

#include "framework/ClassIds.h"
#include "framework/OutputKinds.h"
#include "framework/ShadingNeeds.h"
#include "framework/TMCException.h"
#include "host/HostParameterComponent.h"
#include "host/HostShaderObject.h"
#include "host/LoadedModule.h"
#include "host/ReferenceScene.h"
#include "host/ReferenceShell.h"
#include "host/ScriptedShader.h"
#include "module/BuiltInClasses.h"
#include "platform/interfaces/IMCClassFactory.h"
#include "platform/kit/HostUtilityReferences.h"
#include "shaders/Coordinate_Shift.h"
#include "shaders/Corners.h"
#include "shaders/Curvature.h"
#include "shaders/Gray.h"
#include "shaders/Iridescent.h"
#include "shaders/Key.h"
#include "shaders/Location.h"
#include "shaders/Shadow_pass.h"
#include "tests/fuzz/FresnelFunctions.h"
#include "tests/fuzz/FuzzInput.h"

namespace
{
using ChildSlot = TMCCountedPtr<IHostParameterComponent>;
using BuiltInConstructor = std::function<TMCCountedPtr<HostShaderObject>()>;

// Which row bytes run a class. Every byte equal to its row number modulo
// the number of rows selects it; a class too costly to make at every turn
// runs only on the byte equal to its row number itself, and the other bytes
// that select it end the input at once.
enum class RowShare
{
  EveryRowByte,
  OwnRowByteOnly
};

struct FuzzedClass
{
  const char* name;
  std::variant<TMCGUID, BuiltInConstructor> made;
  std::vector<std::size_t> childSlots;
  // For a class that gives the host no block size; 0: the class's answer.
  std::size_t blockSize = 0;
  RowShare share = RowShare::EveryRowByte;
};

template <BuiltInClass builtIn>
TMCCountedPtr<HostShaderObject> MakeBuiltIn()
{
  return HostShaderObject::Create(std::bind_front(CreateBuiltInInstance, builtIn));
}

const std::vector<FuzzedClass>& FuzzedClasses()
{
  static const std::vector<FuzzedClass> kFuzzedClasses{
      {"Gray", kGrayClassId, {offsetof(TGrayParameters, fShader)}},
      {"Key", kKeyClassId, {offsetof(TKeyParameters, fShader)}},
      {"Coordinate_Shift", kCoordinateShiftClassId, {offsetof(TCoordinateShiftParameters, fShader)}},
      {"Location", kLocationClassId, {offsetof(TLocationParameters, fShader)}},
      {"Iridescent", kIridescentClassId, {offsetof(TIridescentParameters, fShader)}},
      {"Curvature", MakeBuiltIn<BuiltInClass::Curvature>, {offsetof(TCurvatureParameters, fShader)},
       sizeof(TCurvatureParameters)},
      // A 48 MiB object, made and zeroed at every run: a share of its own.
      {"Corners", MakeBuiltIn<BuiltInClass::Corners>, {offsetof(TCornersParameters, fShader)},
       sizeof(TCornersParameters), RowShare::OwnRowByteOnly},
      {"Shadow_pass", MakeBuiltIn<BuiltInClass::ShadowPass>, {offsetof(TShadowPassParameters, fShader)}},
  };
  return kFuzzedClasses;
}

constexpr uint8 kFirstFunctionRow = 128;
// Enough contexts to reach what one evaluation leaves for the next.
constexpr int kMostShadingIns = 4;

// The scene the shaded points lie in (see THE SCENE above).
struct FuzzScene
{
  FuzzScene()
  {
    scene.Add("Shaded");
    scene.RenderFrom("Rendering Camera");
    scene.Add("Rendering Camera").At({0, -10, 2});
    scene.Add("Lamp").At({3, 4, 10}).AsLight({});
    scene.Add("Ball").At({0, 0, 1}).AsTarget(RayTarget::Sphere(1)).WithHitCallback();
    scene.Add("Floor").AsTarget(RayTarget::Plane({0, 0, 1}));
  }

  // Null, or one of the elements, by a fuzzed byte.
  IMCUnknown* Instance(FuzzInput& in)
  {
    const std::vector<SceneElement*>& elements = scene.Root()->Children();
    const std::size_t choice = in.Byte() % (elements.size() + 1);
    return choice == 0 ? nullptr : elements[choice - 1]->AsInstance();
  }

  ReferenceScene scene;
};

// The host around the module, started once for the whole run. The classes
// built in without a class id are linked in: their kit reaches the same host
// utilities as the loaded module's.
struct FuzzHost
{
  FuzzHost()
  {
    module.Init(&shell);
    gDebugUtilities = &shell.Debug();
    gMemoryUtilities = &shell.Memory();
  }
  ~FuzzHost()
  {
    gDebugUtilities = nullptr;
    gMemoryUtilities = nullptr;
    module.CleanUp();
  }
  FuzzHost(const FuzzHost&) = delete;
  FuzzHost& operator=(const FuzzHost&) = delete;

  ReferenceShell shell;
  LoadedModule module{LoadedModule::BuiltModulePath()};
  FuzzScene scene;
};

FuzzHost& Host()
{
  static FuzzHost host;
  return host;
}

TMCCountedPtr<HostShaderObject> Make(const FuzzedClass& fuzzed)
{
  if (const auto* const construct = std::get_if<BuiltInConstructor>(&fuzzed.made))
    return (*construct)();
  void* answered = nullptr;
  if (Host().module.GetClassObject(std::get<TMCGUID>(fuzzed.made), IMCClassFactory::kId, &answered) != MC_S_OK)
    ReportFinding("no class factory", fuzzed.name);
  const auto factory = TMCCountedPtr<IMCClassFactory>::Adopt(static_cast<IMCClassFactory*>(answered));
  return HostShaderObject::Create(*factory);
}

// The host-made children of one run; they outlive the shader holding them.
class ScriptedChildren
{
public:
  // None, or a scripted child with fuzzed output kinds and answers.
  IHostParameterComponent* Next(FuzzInput& in)
  {
    if (!in.Flag())
      return nullptr;
    auto& child = *fShaders.emplace_back(std::make_unique<ScriptedShader>());
    child.outputKinds = in.Byte();
    child.extraMask = static_cast<uint16>(in.Word());
    child.value = in.Real();
    child.color = {in.Real(), in.Real(), in.Real(), in.Real()};
    child.shading = in.NextShadingOut();
    return fComponents.emplace_back(std::make_unique<HostParameterComponent>(&child)).get();
  }

private:
  std::vector<std::unique_ptr<ScriptedShader>> fShaders;
  std::vector<std::unique_ptr<HostParameterComponent>> fComponents;
};

// The block written in place as the host writes it: children into their
// slots, fuzzed bytes everywhere else.
void WriteBlock(const FuzzedClass& fuzzed, HostShaderObject& shader, ScriptedChildren& children, FuzzInput& in)
{
  auto* const block = static_cast<std::byte*>(shader.Exchanger().GetExtensionDataBuffer());
  const auto size =
    fuzzed.blockSize != 0 ? static_cast<int64>(fuzzed.blockSize) : shader.Exchanger().GetExtensionDataSize();
  if (block == nullptr || size <= 0)
    return;
  std::vector<std::size_t> slots = fuzzed.childSlots;
  std::sort(slots.begin(), slots.end());
  std::size_t from = 0;
  for (const std::size_t slot : slots)
  {
    in.Fill({block + from, slot - from});
    *reinterpret_cast<ChildSlot*>(block + slot) = children.Next(in);
    from = slot + sizeof(ChildSlot);
  }
  in.Fill({block + from, static_cast<std::size_t>(size) - from});
}

void CheckAnswer(bool nan, const FuzzInput& in, const char* evaluation)
{
  CheckNoNaN(nan && in.Finite(), evaluation);
}

// Every evaluation the class offers, on one shading context.
void Evaluate(I3DExShader& shader, const ShadingIn& context, FuzzInput& in)
{
  const uint32 kinds = shader.GetOutputKinds();
  if ((kinds & kOutputValue) != 0)
  {
    ShadingIn shadingIn = context;
    real32 value = 0;
    bool fullArea = in.Flag();
    const real32 answer = shader.EvaluateValue(value, fullArea, shadingIn);
    CheckAnswer(AnyNaN({value, answer}), in, "EvaluateValue");
  }
  if ((kinds & kOutputColor) != 0)
  {
    ShadingIn shadingIn = context;
    TMCColorRGBA color;
    bool fullArea = in.Flag();
    const real32 answer = shader.EvaluateColor(color, fullArea, shadingIn);
    CheckAnswer(AnyNaN({color.R, color.G, color.B, color.A, answer}), in, "EvaluateColor");
  }
  if ((kinds & kOutputVector) != 0)
  {
    ShadingIn shadingIn = context;
    TVector3 vector;
    const real32 answer = shader.EvaluateVector(vector, shadingIn);
    CheckAnswer(AnyNaN({vector.x, vector.y, vector.z, answer}), in, "EvaluateVector");
  }
  if ((kinds & kOutputShading) != 0)
  {
    ShadingIn shadingIn = context;
    ShadingOut result;
    shader.EvaluateShading(result, shadingIn);
    CheckAnswer(AnyNaN(result), in, "EvaluateShading");
  }
}

void FuzzClass(const FuzzedClass& fuzzed, FuzzInput& in)
{
  const std::size_t heldBefore = Host().shell.Memory().LiveBlocks();
  {
    ScriptedChildren children;
    const TMCCountedPtr<HostShaderObject> shader = Make(fuzzed);
    if (!shader)
      ReportFinding("not created", fuzzed.name);
    try
    {
      WriteBlock(fuzzed, *shader, children, in);
      ClearFloatingPointFlags();
      shader->Exchanger().ParametersChanged();
      ShadingNeeds needs;
      shader->Shader().GetInputNeeds(needs);
      shader->Shader().HasSameParameters(&shader->Shader());
      for (int i = 0; i < kMostShadingIns && in.Data().remaining_bytes() > 0; ++i)
      {
        ShadingIn context = in.NextShadingIn();
        context.fInstance = Host().scene.Instance(in);
        Evaluate(shader->Shader(), context, in);
      }
    }
    catch (const TMCException&)
    {
      // The host catches what a shader throws and goes on; only the release
      // below must still hold.
    }
  }
  if (Host().shell.Memory().LiveBlocks() != heldBefore)
    ReportFinding("host memory still held after release", fuzzed.name);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
  Host();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  FuzzInput in(data, size);
  const uint8 row = in.Byte();
  if (row < kFirstFunctionRow)
  {
    in.SetFinite(in.Flag());
    const auto& classes = FuzzedClasses();
    const FuzzedClass& fuzzed = classes[row % classes.size()];
    if (fuzzed.share == RowShare::OwnRowByteOnly && row >= classes.size())
      return 0;
    FuzzClass(fuzzed, in);
  }
  else
  {
    // The functions' arguments are finite (the shader never hands them
    // anything else), so every NaN they answer is a finding.
    in.SetFinite(true);
    ClearFloatingPointFlags();
    const auto functions = FresnelFunctions();
    functions[(row - kFirstFunctionRow) % functions.size()].run(in);
  }
  return 0;
}
