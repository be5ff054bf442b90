// The module's fuzz target (libFuzzer, clang, AddressSanitizer and UBSan).
//
// Every shader class is created as the host creates it (by class id through
// the module's exports; a built-in class without an id through
// CreateBuiltInInstance), aggregated by a host shader object. The fuzzer's
// bytes fill every byte of its parameter block except the child slots, which
// hold nothing or a host-made scripted child answering fuzzed values, colours
// and shadings. Then ParametersChanged, then fuzzed shading contexts into
// every evaluation the class offers, each on an instance of a fuzzed
// reference scene (or on none, or on one without a tree element or a scene),
// then release. The Fresnel shader's colour science and optics are called
// with fuzzed finite arguments.
//
// A run fails on any sanitizer report, on host memory or scene references
// still held after the shader's release, and, when its reals were all
// finite, on a NaN in an answer, unless a real overflowed on the way (the
// floating-point overflow flag): infinity from huge inputs is overflow, not
// a finding, and so is what it turns into.
//
// ADDING A SHADER CLASS: append one row to kFuzzedClasses in
// FuzzedClasses.cpp (the unit tests check that it names every class of the
// module, each once).
//   - A class with a class id, as the Gray row reads:
//       {"Gray", kGrayClassId, {offsetof(TGrayParameters, fShader)}},
//   - A built-in class without one: its BuiltInClass instead of the id, as
//     the Shadow_pass row reads:
//       {"Shadow_pass", BuiltInClass::ShadowPass, {offsetof(TShadowPassParameters, fShader)}},
//   The list holds the byte offset of every child slot of the block (each a
//   TMCCountedPtr<IHostParameterComponent>, arrays element by element, as
//   RowOfSlots and WeaveChildSlots make them); every other byte of the block
//   is fuzzed. Nothing else changes: the block's size and the evaluations to
//   call come from the class itself (a class that gives the host no block
//   size states it as the row's fourth entry, as Curvature's row does).
//   A class whose every run is costly (Corners makes and zeroes a 48 MiB
//   object) takes RowShare::OwnRowByteOnly as its fifth entry: it runs only
//   when an input names it or on its own row byte, where the others run on
//   every byte that selects them.
//   Then run tests/fuzz/make_seeds.py: it gives CI's short run a start
//   inside every class ("<Class>-defaults" and "<Class>-ones" in
//   tests/fuzz/corpus). A class that looks into the scene finds the elements
//   FuzzScene.h names; a seed whose block holds one of those names starts it
//   on a found element (see the Lit-found and Proximity-prefix seeds).
//
// Input layout: the input's end chooses what runs. A seed names it: its last
// byte is a length n and the n bytes before it spell the name of a class row
// or of a Fresnel function ("Gray", "SolveCubic"), so that a seed keeps its
// class however rows are added or moved. An input whose end names nothing
// (most of those the fuzzer makes) is chosen by its last byte: below 128 the
// class row of that number modulo the number of rows, from 128 on a function
// likewise. For a class the byte before the name (or before that last byte)
// chooses finite or raw reals (a function's are always finite). The block's
// bytes come from the front, every other value from the back; a block keeps
// its defaults where the input runs out, and every value read after that is
// zero.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "framework/OutputKinds.h"
#include "framework/ShadingNeeds.h"
#include "framework/TMCException.h"
#include "host/core/HostParameterComponent.h"
#include "host/core/HostShaderObject.h"
#include "host/core/LoadedModule.h"
#include "host/core/ReferenceShell.h"
#include "host/core/ScriptedShader.h"
#include "host/core/ShaderCreation.h"
#include "platform/kit/HostUtilityReferences.h"
#include "tests/fuzz/FresnelFunctions.h"
#include "tests/fuzz/FuzzedClasses.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/FuzzScene.h"

namespace
{
using ChildSlot = TMCCountedPtr<IHostParameterComponent>;

constexpr uint8 kFirstFunctionRow = 128;
// Enough contexts to reach what one evaluation leaves for the next.
constexpr int kMostShadingIns = 4;

// The host around the module, started once for the whole run. The module is
// loaded once, so from its own file, as a host loads it: a sanitizer's report
// then names the module's functions, which it cannot find for a library
// loaded from a copy with no file behind it. The built-in classes are created
// by the module's internals linked in here, which use the same host
// utilities as the loaded module.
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
  LoadedModule module{LoadedModule::BuiltModulePath(), ModuleLoad::FromItsFile};
};

FuzzHost& Host()
{
  static FuzzHost host;
  return host;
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
    if (in.Flag())
      child.fullAreaAnswer = in.Flag();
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
  // Declared before the shader, so that it outlives every reference the
  // shader may keep.
  FuzzScene scene(in);
  {
    ScriptedChildren children;
    const TMCCountedPtr<HostShaderObject> shader = CreateShaderObject(Host().module, fuzzed.made);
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
        context.fInstance = scene.NextInstance(in);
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
  if (scene.ReferencesHeld() != 0)
    ReportFinding("scene references still held after release", fuzzed.name);
  // A shader that cannot find what it looks for reports it at every
  // evaluation; the run keeps none of it.
  Host().shell.Debug().ClearReports();
}

// What one input runs (a class, a function, or nothing), and how many of its
// bytes are left for the run.
struct Chosen
{
  const FuzzedClass* fuzzedClass = nullptr;
  const FuzzedFunction* function = nullptr;
  std::size_t size = 0;
};

template <class Row>
const Row* Named(std::span<const Row> rows, std::string_view name)
{
  const auto found = std::find_if(rows.begin(), rows.end(), [name](const Row& row) { return name == row.name; });
  return found == rows.end() ? nullptr : &*found;
}

Chosen Choose(const std::uint8_t* data, std::size_t size)
{
  const std::span<const FuzzedClass> classes = FuzzedClasses();
  const std::span<const FuzzedFunction> functions = FresnelFunctions();
  // An empty input reads its last byte as zero, as every value past the end.
  const uint8 last = size > 0 ? data[size - 1] : 0;
  const std::size_t rest = size > 0 ? size - 1 : 0;
  if (last > 0 && last <= rest)
  {
    const std::size_t nameStart = rest - last;
    const std::string_view name(reinterpret_cast<const char*>(data + nameStart), last);
    if (const FuzzedClass* const fuzzed = Named(classes, name))
      return {fuzzed, nullptr, nameStart};
    if (const FuzzedFunction* const function = Named(functions, name))
      return {nullptr, function, nameStart};
  }
  if (last >= kFirstFunctionRow)
    return {nullptr, &functions[(last - kFirstFunctionRow) % functions.size()], rest};
  const FuzzedClass& fuzzed = classes[last % classes.size()];
  if (fuzzed.share == RowShare::OwnRowByteOnly && last >= classes.size())
    return {};
  return {&fuzzed, nullptr, rest};
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
  Host();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const Chosen chosen = Choose(data, size);
  FuzzInput in(data, chosen.size);
  if (chosen.fuzzedClass != nullptr)
  {
    in.SetFinite(in.Flag());
    FuzzClass(*chosen.fuzzedClass, in);
  }
  else if (chosen.function != nullptr)
  {
    // The functions' arguments are finite (the shader never hands them
    // anything else), so every NaN they answer is a finding.
    in.SetFinite(true);
    ClearFloatingPointFlags();
    chosen.function->run(in);
  }
  return 0;
}
