#pragma once

#include <string>
#include <string_view>

// The tree file of the contact sheet's parameter set `setName` of
// `className`, as --print-tree prints it; empty when there is none.
std::string SetTreeText(std::string_view className, std::string_view setName);
