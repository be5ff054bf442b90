#pragma once

#include <span>

#include "tests/platform/PublishedIds.h"

// Every class id constant beside the text it is published under, tabled in
// ClassIdsTest.cpp.
std::span<const TWrittenId> PublishedClassIds();
