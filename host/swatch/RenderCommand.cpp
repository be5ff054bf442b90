#include "host/swatch/RenderCommand.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <system_error>

#include "host/LoadedModule.h"
#include "host/swatch/ContactSheet.h"
#include "host/swatch/ModuleSession.h"
#include "host/swatch/PngFile.h"
#include "host/swatch/ShaderCatalogue.h"
#include "host/swatch/SwatchRenderer.h"
#include "host/swatch/SwatchScene.h"

namespace {

constexpr int kDefaultSize = 128;
constexpr int kSmallestSize = 8;
constexpr int kLargestSize = 2048;
constexpr int kSheetColumns = 8;
constexpr const char* kSheetName = "contact-sheet.png";

struct RenderOptions
{
  bool help = false;
  bool list = false;
  const ShaderDescription* shader = nullptr;
  const ParameterSet* set = nullptr;
  int size = kDefaultSize;
  std::filesystem::path output = "renders";
  std::filesystem::path module = LoadedModule::BuiltModulePath();
};

// An argument the command does not understand; its text is the message.
class UsageError : public std::runtime_error
{
  using std::runtime_error::runtime_error;
};

void PrintHelp(std::ostream& out)
{
  out << "Usage: fennowick_render [options]\n"
         "Renders a swatch of every shader class of the module in each of its parameter sets\n"
         "(a ball on a floor, lit and seen from the rendering camera) into one PNG per class,\n"
         "set and output kind, and a labelled contact sheet of them all.\n"
         "\n"
         "  --list            list the classes and their parameter sets, then stop\n"
         "  --class NAME      render only this class\n"
         "  --set NAME        with --class: render only this parameter set\n"
         "  --size PIXELS     width and height of each swatch (default "
      << kDefaultSize << ", " << kSmallestSize << " to " << kLargestSize
      << ")\n"
         "  --output FOLDER   where the pictures go (default renders; made when missing)\n"
         "  --module PATH     the module library to load (default: the one this build made)\n"
         "  --help            show this text\n";
}

void PrintList(std::ostream& out)
{
  for (const ShaderDescription& shader : ShaderCatalogue())
  {
    out << shader.name << ":";
    for (const ParameterSet& set : shader.sets)
      out << ' ' << set.name;
    out << '\n';
  }
}

int ParseSize(const std::string& text)
{
  std::size_t used = 0;
  int size = 0;
  try
  {
    size = std::stoi(text, &used);
  }
  catch (const std::exception&)
  {
    used = 0;
  }
  if (used != text.size() || size < kSmallestSize || size > kLargestSize)
    throw UsageError("the size must be a whole number of pixels from " + std::to_string(kSmallestSize) + " to " +
                     std::to_string(kLargestSize) + ", not '" + text + "'");
  return size;
}

RenderOptions ParseOptions(std::span<const std::string> arguments)
{
  RenderOptions options;
  std::optional<std::string> setName;
  for (std::size_t i = 0; i < arguments.size(); ++i)
  {
    const std::string& argument = arguments[i];
    const auto value = [&]() -> const std::string& {
      if (i + 1 >= arguments.size())
        throw UsageError(argument + " needs a value");
      return arguments[++i];
    };
    if (argument == "--help" || argument == "-h")
      options.help = true;
    else if (argument == "--list")
      options.list = true;
    else if (argument == "--class")
    {
      const std::string& name = value();
      options.shader = FindShader(name);
      if (options.shader == nullptr)
        throw UsageError("unknown class '" + name + "' (--list shows the classes)");
    }
    else if (argument == "--set")
      setName = value();
    else if (argument == "--size")
      options.size = ParseSize(value());
    else if (argument == "--output")
      options.output = value();
    else if (argument == "--module")
      options.module = value();
    else
      throw UsageError("unknown argument '" + argument + "' (--help shows the options)");
  }
  if (setName)
  {
    if (options.shader == nullptr)
      throw UsageError("--set needs --class");
    options.set = options.shader->FindSet(*setName);
    if (options.set == nullptr)
      throw UsageError("unknown parameter set '" + *setName + "' of " + options.shader->name +
                       " (--list shows the sets)");
  }
  return options;
}

// Makes the output folder when missing and proves that a file can be
// written in it, before any rendering.
void PrepareOutputFolder(const std::filesystem::path& folder)
{
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (!error && !std::filesystem::is_directory(folder, error))
    error = std::make_error_code(std::errc::not_a_directory);
  if (!error)
  {
    const std::filesystem::path probe = folder / (".write-test-" + std::to_string(::getpid()));
    const bool written = static_cast<bool>(std::ofstream(probe) << "probe");
    std::filesystem::remove(probe, error);
    if (!written)
      error = std::make_error_code(std::errc::permission_denied);
  }
  if (error)
    throw std::runtime_error("cannot write to the output folder " + folder.string() + ": " + error.message());
}

std::unique_ptr<ModuleSession> StartModule(const std::filesystem::path& library)
{
  std::error_code error;
  if (!std::filesystem::is_regular_file(library, error))
    throw std::runtime_error("cannot load the module " + library.string() + ": no such file");
  try
  {
    return std::make_unique<ModuleSession>(library);
  }
  catch (const std::exception& failure)
  {
    throw std::runtime_error(library.string() + ": " + failure.what());
  }
}

struct SwatchJob
{
  const ShaderDescription* shader;
  const ParameterSet* set;
};

std::vector<SwatchJob> JobsOf(const RenderOptions& options)
{
  std::vector<SwatchJob> jobs;
  for (const ShaderDescription& shader : ShaderCatalogue())
  {
    if (options.shader != nullptr && options.shader != &shader)
      continue;
    for (const ParameterSet& set : shader.sets)
      if (options.set == nullptr || options.set == &set)
        jobs.push_back({&shader, &set});
  }
  return jobs;
}

// A file name from a class, set and kind, safe in any folder.
std::string FileNameOf(const SwatchJob& job, SwatchKind kind)
{
  return job.shader->name + "-" + job.set->name + "-" + std::string(NameOf(kind)) + ".png";
}

int Render(const RenderOptions& options, std::ostream& out, std::ostream& err, ProgressLine progress)
{
  const auto started = std::chrono::steady_clock::now();
  // Components may hold elements of the scene: it outlives the session.
  SwatchScene scene;
  const std::unique_ptr<ModuleSession> session = StartModule(options.module);
  PrepareOutputFolder(options.output);
  ContactSheet sheet("Fennowick_shaders: every class and parameter set");

  const std::vector<SwatchJob> jobs = JobsOf(options);
  int written = 0;
  for (std::size_t index = 0; index < jobs.size(); ++index)
  {
    const SwatchJob& job = jobs[index];
    const std::string step = "rendering " + std::to_string(index + 1) + "/" + std::to_string(jobs.size()) + ": " +
                             job.shader->name + " " + job.set->name;
    if (progress == ProgressLine::InPlace)
      err << '\r' << std::left << std::setw(60) << step << std::flush;
    else
      err << step << '\n';
    SwatchChildren children;
    const TMCCountedPtr<HostShaderObject> shader = session->Create(*job.shader, *job.set, children);
    for (const SwatchKind kind : KindsOffered(shader->GetOutputKinds()))
    {
      Picture swatch = RenderSwatch(*shader, kind, scene, options.size);
      WritePng(swatch, options.output / FileNameOf(job, kind));
      ++written;
      sheet.Add({job.shader->name, job.set->name + " - " + std::string(NameOf(kind)), std::move(swatch)});
    }
  }
  if (progress == ProgressLine::InPlace)
    err << '\n';
  const std::filesystem::path sheetPath = options.output / kSheetName;
  WritePng(sheet.Compose(kSheetColumns), sheetPath);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
  out << "rendered " << written << " swatches of " << options.size << " x " << options.size << " pixels in "
      << std::fixed << std::setprecision(2) << took.count() << " s; contact sheet: " << sheetPath.string() << '\n';
  return EXIT_SUCCESS;
}

} // namespace

int RunRenderCommand(std::span<const std::string> arguments, std::ostream& out, std::ostream& err,
                     ProgressLine progress)
{
  RenderOptions options;
  try
  {
    options = ParseOptions(arguments);
  }
  catch (const UsageError& error)
  {
    err << "fennowick_render: " << error.what() << '\n';
    return kUsageError;
  }
  if (options.help)
  {
    PrintHelp(out);
    return EXIT_SUCCESS;
  }
  if (options.list)
  {
    PrintList(out);
    return EXIT_SUCCESS;
  }
  try
  {
    return Render(options, out, err, progress);
  }
  catch (const std::exception& error)
  {
    if (progress == ProgressLine::InPlace)
      err << '\n';
    err << "fennowick_render: " << error.what() << '\n';
    return kFailure;
  }
}
