#pragma once

#include "platform/kit/MCTypes.h"

// Where a class reports a failed assertion from: its source name and the
// line of the step. Made from the source name alone, it takes the line of
// the call that made it, so a step shared by several classes reports each
// caller's own place.
struct TAssertionSite
{
  // The caller's line comes from __builtin_LINE, which g++ and clang both
  // give; clang 14 has no std::source_location over this standard library.
  // NOLINTNEXTLINE(google-explicit-constructor): made implicitly at each call
  TAssertionSite(const char* source, int where = __builtin_LINE())
      : sourceFile(source), line(static_cast<uint32>(where))
  {
  }

  const char* sourceFile;
  uint32 line;
};

// Reports `expression` as failed at `site`; execution carries on.
void ReportAssertion(const TAssertionSite& site, const char* expression);
