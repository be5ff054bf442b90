#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/tree/SwatchTree.h"

// A tree file of the contact sheet: one parameter set of a class.
struct SheetTreeFile
{
  std::string_view className;
  std::string_view setName;
  // The file's name in host/tree/sheet, as messages give it.
  std::string_view fileName;
  std::string_view text;
};

// The contact sheet's tree files, as the build found them in host/tree/sheet:
// each class's in the order of its sets on the sheet.
std::span<const SheetTreeFile> SheetTreeFiles();

// The tree file of the contact sheet's parameter set `setName` of
// `className`, as --print-tree prints it; empty when there is none.
std::string SetTreeText(std::string_view className, std::string_view setName);

// The names of the sets of `className`, in the sheet's order.
std::vector<std::string_view> SetNamesOf(std::string_view className);

// "; did you mean Gray?" naming the class nearest `className` when the sheet
// has no set of it, else its set nearest `setName`; `otherwise` when no name
// is near.
std::string NearestSetHint(std::string_view className, std::string_view setName, std::string_view otherwise = {});

// The set's tree, read once. Throws std::out_of_range when there is none,
// and TreeFileError when its file is not a good tree.
const SwatchTree& SheetTree(std::string_view className, std::string_view setName);
