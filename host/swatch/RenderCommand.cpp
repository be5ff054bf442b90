/*
 * Reads the render command's arguments and then prints help, the class list or a set's tree file,
 * or renders. A render starts the module, makes and locks the output folder, then renders each
 * job's shaders kind by kind into PNG files. It then clears swatches this run did not render, and
 * clears partial files of ended runs. The contact sheet is written last. Bad arguments and bad
 * tree files end with the usage code, and other failures with the failure code, each reported on
 * `err`. The summary goes to `out`.
 */
#include "host/swatch/RenderCommand.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include "host/LoadedModule.h"
#include "host/swatch/CommandArguments.h"
#include "host/swatch/ContactSheet.h"
#include "host/swatch/ModuleSession.h"
#include "host/swatch/OutputFolderLock.h"
#include "host/swatch/PartialFile.h"
#include "host/swatch/PngFile.h"
#include "host/swatch/SamplePattern.h"
#include "host/swatch/ShaderCatalogue.h"
#include "host/swatch/SwatchJob.h"
#include "host/swatch/ShaderMemoryExhausted.h"
#include "host/swatch/SwatchRenderer.h"
#include "host/tree/SheetTrees.h"
#include "host/tree/TreeReader.h"

namespace {

// Bounds of --size, both accepted.
constexpr int kSmallestSize = 8;
constexpr int kLargestSize = 2048;
// Swatches per row of the contact sheet.
constexpr int kSheetColumns = 8;
// Listed in EveryFileName too, so an abandoned partial sheet is removed like a swatch's.
constexpr const char* kSheetName = "contact-sheet.png";
// What the README runs: it builds this program and passes the options on.
constexpr const char* kWrapperName = "tools/render.sh";
// Back to the start of a terminal's line, which is cleared.
constexpr const char* kClearLine = "\r\033[K";

// What the arguments ask for. An unset optional leaves the choice to the tree file or the built-in
// default when rendering.
struct RenderOptions
{
  bool help = false;
  bool list = false;
  // Null when --class is absent. The set is null too unless --set names one.
  const ShaderDescription* shader = nullptr;
  const ParameterSet* set = nullptr;
  // Optional so that Render can tell an option given from a tree file's own value.
  std::optional<int> size;
  std::optional<int> samples;
  // --tree's file, and the tree read from it.
  std::optional<std::string> treeFile;
  std::optional<SwatchTree> tree;
  // --print-tree's class and set.
  std::optional<std::pair<std::string, std::string>> printedSet;
  std::filesystem::path output = DefaultOutputFolder();
  std::filesystem::path module = LoadedModule::BuiltModulePath();
  std::size_t shaderMemory = ModuleSession::kShaderMemory;
};

// `program` is how this binary was called, shown as the second form of use.
void PrintHelp(std::ostream& out, std::string_view program)
{
  out << "Usage: " << kWrapperName << " [options]\n"
      << "   or: " << program << " [options]\n"
      << "Renders a swatch of every shader class of the module in each of its parameter sets\n"
         "(a ball on a floor, a box or a torus, lit and seen from the rendering camera) into one\n"
         "PNG per class, set and output kind, and a labelled contact sheet of them. "
      << kWrapperName
      << "\nbuilds the module and this program first. Swatch files of an earlier run in the output\n"
         "folder that this run does not render again are removed, and so are the partial files of\n"
         "a run that ended while writing, so that the folder holds one run. One run at a time\n"
         "writes into a folder: a second waits for the first to finish.\n"
         "\n"
         "  --list            list the classes and their parameter sets, then stop\n"
         "  --class NAME      render only this class\n"
         "  --set NAME        with --class: render only this parameter set\n"
         "  --tree FILE       render the shader tree of a tree file (- for standard input)\n"
         "                    in place of the catalogue's classes and sets\n"
         "  --print-tree CLASS SET\n"
         "                    print the tree file of a parameter set, then stop\n"
         "  --size PIXELS     width and height of each swatch, "
      << kSmallestSize << " to " << kLargestSize << " (default " << kDefaultSwatchSize
      << ")\n"
         "                    unless a tree file gives its own\n"
         "  --samples N       samples of each pixel, on a fixed grid within it, averaged:\n"
         "                    "
      << SampleCountsText() << " (default " << kDefaultSamples
      << ") unless a tree file gives its own\n"
         "  --output FOLDER   where the pictures go, made when missing; files there of the\n"
         "                    names this run writes are replaced\n"
         "                    (default "
      << DefaultOutputFolder().string()
      << ")\n"
         "  --shader-memory MIB\n"
         "                    the memory the host gives a swatch's shaders, in MiB (default "
      << (ModuleSession::kShaderMemory >> 20)
      << ")\n"
         "  --module PATH     the module library to load\n"
         "                    (default "
      << LoadedModule::BuiltModulePath().string()
      << ")\n"
         "  --help            show this text\n";
}

void PrintList(std::ostream& out)
{
  // One line per class: its name, a colon, then its sets separated by spaces.
  for (const ShaderDescription& shader : ShaderCatalogue())
  {
    out << shader.name << ":";
    for (const ParameterSet& set : shader.sets)
      out << ' ' << set.name;
    out << '\n';
  }
}

// Throws UsageError for a class or set the sheet does not have.
void PrintSetTree(std::ostream& out, const std::string& className, const std::string& setName)
{
  const std::string text = SetTreeText(className, setName);
  // An empty text stands for an unknown class or set.
  if (text.empty())
    throw UsageError("no parameter set '" + setName + "' of class '" + className + "' (--list shows the sets)");
  out << text;
}

int ParseSize(const std::string& text)
{
  std::size_t used = 0;
  int size = 0;
  try
  {
    // stoi throws on no digits or an out-of-range number. Zeroing `used` then makes the check
    // below refuse it. "64px" stops at 2 of 4 characters and is refused too.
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

int ParseSamples(const std::string& text)
{
  std::size_t used = 0;
  int samples = 0;
  try
  {
    samples = std::stoi(text, &used);
  }
  catch (const std::exception&)
  {
    used = 0;
  }
  // IsSampleCount accepts only the counts SampleCountsText lists.
  if (used != text.size() || !IsSampleCount(samples))
    throw UsageError("the samples of each pixel must be " + SampleCountsText() + ", not '" + text + "'");
  return samples;
}

// --shader-memory's whole number of MiB, from 1 MiB to 1 TiB.
std::size_t ParseShaderMemory(const std::string& text)
{
  // 2^20 MiB is 1 TiB.
  constexpr unsigned long long kMostMebibytes = 1ULL << 20;
  std::size_t used = 0;
  unsigned long long mebibytes = 0;
  try
  {
    mebibytes = std::stoull(text, &used);
  }
  catch (const std::exception&)
  {
    used = 0;
  }
  // stoull accepts a leading minus and wraps it to a huge number, so a minus sign is refused on
  // its own.
  if (used != text.size() || text.starts_with('-') || mebibytes < 1 || mebibytes > kMostMebibytes)
    throw UsageError("the memory for shaders must be a whole number of MiB from 1 to " +
                     std::to_string(kMostMebibytes) + ", not '" + text + "'");
  // MiB to bytes: 4096 gives 4 GiB.
  return static_cast<std::size_t>(mebibytes) << 20;
}

// A path option's value, which names nothing when empty.
std::filesystem::path ParsePath(const std::string& option, const std::string& text, const char* what)
{
  if (text.empty())
    throw UsageError(option + " needs " + what + ", not an empty path");
  return text;
}

RenderOptions ParseOptions(std::span<const std::string> arguments)
{
  RenderOptions options;
  std::optional<std::string> setName;
  CommandArguments remaining(arguments);
  while (!remaining.Done())
  {
    const std::string& argument = remaining.Next();
    // Takes this option's value from `remaining`.
    const auto value = [&]() -> const std::string& { return remaining.ValueOf(argument); };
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
    else if (argument == "--tree")
      options.treeFile = ParsePath(argument, value(), "a tree file").string();
    else if (argument == "--print-tree")
    {
      // The class is read first, so the two values after --print-tree keep their order.
      std::string className = value();
      options.printedSet = {std::move(className), value()};
    }
    else if (argument == "--size")
      options.size = ParseSize(value());
    else if (argument == "--samples")
      options.samples = ParseSamples(value());
    else if (argument == "--output")
      options.output = ParsePath(argument, value(), "a folder");
    else if (argument == "--module")
      options.module = ParsePath(argument, value(), "a library");
    else if (argument == "--shader-memory")
      options.shaderMemory = ParseShaderMemory(value());
    else
      throw UsageError("unknown argument '" + argument + "' (--help shows the options)");
  }
  // Checked after every argument is read, so --set may come before --class.
  if (options.treeFile && (options.shader != nullptr || setName))
    throw UsageError("--tree renders its tree alone, without --class or --set");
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

// The folder `output` names, from the folder the program runs in, in its
// plain form: without "." or "..", and through the links of the part that is
// there already, so that the summary names where the pictures are and only
// the folder asked for is made.
std::filesystem::path PlainFolder(const std::filesystem::path& output)
{
  // An absolute path first, so the result names the folder wherever the caller is.
  const std::filesystem::path absolute = std::filesystem::absolute(output);
  std::error_code error;
  const std::filesystem::path plain = std::filesystem::weakly_canonical(absolute, error);
  // weakly_canonical resolves links in the part that exists. When it fails, a lexical cleanup of
  // "." and ".." is used instead.
  return error ? absolute.lexically_normal() : plain;
}

// Makes the output folder when missing.
void MakeOutputFolder(const std::filesystem::path& folder)
{
  std::error_code error;
  // An existing folder is no error. Something else already at the path is reported as not a
  // directory.
  std::filesystem::create_directories(folder, error);
  if (!error && !std::filesystem::is_directory(folder, error))
    error = std::make_error_code(std::errc::not_a_directory);
  if (error)
    throw std::runtime_error("cannot write to the output folder " + folder.string() + ": " + error.message());
}

// Every name of a file the renderer writes.
std::set<std::string> EveryFileName()
{
  const std::vector<std::string> swatches = EverySwatchFileName();
  std::set<std::string> names(swatches.begin(), swatches.end());
  // The sheet's name joins the swatches', so partial files of both are recognised.
  names.insert(kSheetName);
  return names;
}

// Removes the swatch files of the catalogue from `folder` that are not in
// `kept`, and answers how many there were.
int RemoveOtherSwatches(const std::filesystem::path& folder, const std::set<std::string>& kept)
{
  int removed = 0;
  // Only names of the catalogue are tried, so other files in the folder stay. A name with no file
  // removes nothing and sets no error.
  for (const std::string& name : EverySwatchFileName())
  {
    std::error_code error;
    if (!kept.contains(name) && std::filesystem::remove(folder / name, error))
      ++removed;
    if (error)
      throw std::runtime_error("cannot remove " + (folder / name).string() + ": " + error.message());
  }
  return removed;
}

// The loader's message names the library as given and what is wrong with it.
std::unique_ptr<ModuleSession> StartModule(const std::filesystem::path& library, std::size_t shaderMemory)
{
  try
  {
    // The loader's message is kept after the prefix.
    return std::make_unique<ModuleSession>(library, shaderMemory);
  }
  catch (const std::exception& failure)
  {
    throw std::runtime_error(std::string("cannot load the module ") + failure.what());
  }
}

// "1 swatch", "2 swatches".
std::string Counted(std::size_t count, std::string_view one, std::string_view many)
{
  // A count of 1 takes `one`, any other `many`: "0 swatches".
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

std::string Swatches(std::size_t count)
{
  return Counted(count, "swatch", "swatches");
}

// The tree's one job when the run reads a tree, the catalogue's otherwise.
std::vector<SwatchJob> JobsToRender(const RenderOptions& options, const std::optional<ParameterSet>& treeSet)
{
  // Without a tree the catalogue's jobs are used, narrowed by --class and --set.
  if (!treeSet)
    return JobsOf(options.shader, options.set);
  const std::string& className = options.tree->shader.parameters->className;
  const ShaderDescription* shader = FindShader(className);
  if (shader == nullptr)
    throw std::runtime_error("the host does not know how to create " + className);
  // The job holds the address of `treeSet`, which Render keeps alive for the whole run.
  return {{shader, &*treeSet}};
}

int Render(const RenderOptions& options, std::ostream& out, std::ostream& err, ProgressLine progress)
{
  // The time reported includes starting the module.
  const auto started = std::chrono::steady_clock::now();
  const std::unique_ptr<ModuleSession> session = StartModule(options.module, options.shaderMemory);
  // The summary names where the pictures are, wherever the caller is.
  const std::filesystem::path folder = PlainFolder(options.output);
  MakeOutputFolder(folder);
  // Held from the first write to the last rename; the lock file proves that
  // a file can be made in the folder before any rendering.
  const OutputFolderLock lock(folder, err);
  // The tree becomes a parameter set of its own, so a tree run renders as a single job.
  const std::optional<ParameterSet> treeSet = options.tree ? std::optional(SetOfTree(*options.tree)) : std::nullopt;
  const std::vector<SwatchJob> jobs = JobsToRender(options, treeSet);
  const std::string description = treeSet ? "tree " + *options.treeFile : DescriptionOf(options.shader, options.set);
  // An option wins over the tree's value, which wins over the default. With no --size and a tree
  // giving 128, swatches are 128 wide; with --size 32 they are 32.
  const int size = options.size.value_or(options.tree ? options.tree->size.value_or(kDefaultSwatchSize)
                                                      : kDefaultSwatchSize);
  const int samples =
    options.samples.value_or(options.tree ? options.tree->samples.value_or(kDefaultSamples) : kDefaultSamples);
  ContactSheet sheet("Fennowick_shaders: " + description);

  // The first job's shaders are made before anything in the folder changes:
  // a tree the memory for shaders does not hold leaves it as it was.
  std::optional<TreeSwatches> swatches;
  // If the first job's shaders exhaust the memory, the throw comes before any file is removed or
  // written.
  swatches.emplace(*session, *jobs.front().set->node);
  const PartialFilesRemoved abandoned = RemovePartialFiles(folder, EveryFileName());
  std::set<std::string> fileNames;
  for (std::size_t index = 0; index < jobs.size(); ++index)
  {
    // Each job's shaders are made once, to learn the kinds they show and to
    // render the first, and let go before the next job's are made.
    const SwatchJob& job = jobs[index];
    // emplace destroys the previous job's shaders before building the next, so only one job's
    // shaders are alive at a time.
    if (index > 0)
      swatches.emplace(*session, *job.set->node);
    for (const SwatchKind kind : KindsShown(job, *swatches))
    {
      if (progress == ProgressLine::InPlace)
        err << kClearLine << "rendering " << job.shader->name << " " << job.set->name << " " << NameOf(kind)
            << " (set " << index + 1 << " of " << jobs.size() << ")" << std::flush;
      // Each swatch is written as soon as it is rendered. Its name is recorded for the cleanup,
      // and the picture is then moved into the sheet.
      Picture swatch = swatches->Render(kind, RaysOf(job, size, samples));
      WritePng(swatch, folder / FileNameOf(job, kind));
      fileNames.insert(FileNameOf(job, kind));
      sheet.Add(SheetEntryOf(job, kind, std::move(swatch)));
    }
  }
  // The last job's shaders are released before files are removed and the sheet is composed.
  swatches.reset();
  // The folder shows this run alone.
  const int removed = RemoveOtherSwatches(folder, fileNames);
  if (progress == ProgressLine::InPlace)
    err << kClearLine << std::flush;
  const std::filesystem::path sheetPath = folder / kSheetName;
  WritePng(sheet.Compose(kSheetColumns), sheetPath);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
  // The sample count is named only when it is not the default.
  out << "rendered " << Swatches(fileNames.size()) << " (" << description << ") of " << size << " x " << size
      << " pixels" << (samples == kDefaultSamples ? "" : ", " + std::to_string(samples) + " samples each,") << " in "
      << std::fixed << std::setprecision(2) << took.count() << " s into " << folder.string()
      << "; contact sheet: " << sheetPath.string() << '\n';
  if (removed > 0)
    out << "removed " << Swatches(static_cast<std::size_t>(removed))
        << " of an earlier run that this one did not render again\n";
  if (abandoned.count > 0)
    out << "removed " << Counted(static_cast<std::size_t>(abandoned.count), "partial file", "partial files")
        << " of a run that ended while writing\n";
  // A folder that could not be listed is reported, and the run still succeeds.
  if (abandoned.unlisted)
    out << "did not look for partial files of an ended run in " << folder.string()
        << ", which cannot be listed: " << abandoned.unlisted.message() << '\n';
  return EXIT_SUCCESS;
}

} // namespace

std::filesystem::path DefaultOutputFolder()
{
  // The folder comes from a build-time definition.
  return FENNOWICK_RENDERS_PATH;
}

int RunRenderCommand(std::span<const std::string> arguments, std::ostream& out, std::ostream& err,
                     ProgressLine progress, std::string_view program)
{
  RenderOptions options;
  try
  {
    // A bad argument stops the run before the module is loaded or the folder is touched.
    options = ParseOptions(arguments);
  }
  catch (const UsageError& error)
  {
    err << "fennowick_render: " << error.what() << '\n';
    return kUsageError;
  }
  // Help wins over --list, and both stop before any tree is read.
  if (options.help)
  {
    PrintHelp(out, program);
    return EXIT_SUCCESS;
  }
  if (options.list)
  {
    PrintList(out);
    return EXIT_SUCCESS;
  }
  try
  {
    if (options.printedSet)
    {
      PrintSetTree(out, options.printedSet->first, options.printedSet->second);
      return EXIT_SUCCESS;
    }
    // A bad tree file is reported as a usage error, like a bad argument.
    if (options.treeFile)
      options.tree = ReadTreeFile(*options.treeFile, std::cin);
  }
  catch (const std::exception& error)
  {
    err << "fennowick_render: " << error.what() << '\n';
    return kUsageError;
  }
  try
  {
    return Render(options, out, err, progress);
  }
  catch (const ShaderMemoryExhausted& error)
  {
    // Only a tree file asks for that many shaders: the file is what to change.
    if (progress == ProgressLine::InPlace)
      err << kClearLine;
    // Named after the tree file, empty when the run read no tree.
    err << "fennowick_render: " << options.treeFile.value_or("") << ": " << error.what() << '\n';
    return kUsageError;
  }
  catch (const std::exception& error)
  {
    if (progress == ProgressLine::InPlace)
      err << kClearLine;
    err << "fennowick_render: " << error.what() << '\n';
    // Any other failure, such as a module that does not load or a file that cannot be written,
    // takes the failure code.
    return kFailure;
  }
}
