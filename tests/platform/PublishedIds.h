#pragma once

#include <span>

#include <gtest/gtest.h>

#include "platform/kit/TMCGUID.h"

// An id constant beside the hyphenated text it is published under: the host
// finds classes and interfaces only by these exact ids.
struct TWrittenId
{
  const char* name;
  TMCGUID id;
  const char* text;
};

inline void ExpectReadAsPublished(std::span<const TWrittenId> ids)
{
  for (const TWrittenId& written : ids)
    EXPECT_EQ(written.id.ToText(), written.text) << written.name;
}
