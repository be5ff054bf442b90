/*
 * Finds the contact sheet's tree files, which SheetTreeFiles lists, by class and set name, and
 * reads all of them into one map the first time SheetTree asks, keeping it for the rest of the
 * run. The other functions use only the list's names and text and read no tree, so the reader's
 * checks of a set's name can call them.
 */
#include "host/tree/SheetTrees.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

#include "host/tree/ClosestName.h"
#include "host/tree/TreeReader.h"

namespace {

const SheetTreeFile* FindSheetTreeFile(std::string_view className, std::string_view setName)
{
  const std::span<const SheetTreeFile> files = SheetTreeFiles();
  // A linear search; the first file with both names is taken.
  const auto found = std::ranges::find_if(files, [&](const SheetTreeFile& file) {
    return file.className == className && file.setName == setName;
  });
  return found != files.end() ? &*found : nullptr;
}

// Every set's tree, read when first asked for. A sheet's tree names no set:
// it starts from the block's defaults.
std::map<std::pair<std::string_view, std::string_view>, SwatchTree> ReadSheetTrees()
{
  std::map<std::pair<std::string_view, std::string_view>, SwatchTree> trees;
  for (const SheetTreeFile& file : SheetTreeFiles())
    trees.emplace(std::pair(file.className, file.setName), ReadTree(file.text, file.fileName));
  return trees;
}

} // namespace

std::string SetTreeText(std::string_view className, std::string_view setName)
{
  const SheetTreeFile* file = FindSheetTreeFile(className, setName);
  return file != nullptr ? std::string(file->text) : std::string();
}

std::vector<std::string_view> SetNamesOf(std::string_view className)
{
  std::vector<std::string_view> names;
  for (const SheetTreeFile& file : SheetTreeFiles())
    if (file.className == className)
      names.push_back(file.setName);
  return names;
}

std::string NearestSetHint(std::string_view className, std::string_view setName, std::string_view otherwise)
{
  const std::vector<std::string_view> sets = SetNamesOf(className);
  // With sets of the class, only the set name is matched; otherwise the class is taken as
  // misspelt, and each class is offered once, in the order it is first met.
  if (!sets.empty())
    return DidYouMean(setName, sets, otherwise);
  std::vector<std::string_view> classes;
  for (const SheetTreeFile& file : SheetTreeFiles())
    if (std::ranges::find(classes, file.className) == classes.end())
      classes.push_back(file.className);
  return DidYouMean(className, classes, otherwise);
}

const SwatchTree& SheetTree(std::string_view className, std::string_view setName)
{
  // A function static is initialised once, even across threads; if reading throws, the next call
  // tries again.
  static const auto trees = ReadSheetTrees();
  // at throws std::out_of_range for a pair with no file.
  return trees.at({className, setName});
}
