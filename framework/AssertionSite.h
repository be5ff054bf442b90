#pragma once

#include "platform/kit/MCTypes.h"

// Where a class reports a failed assertion from: its source name and the
// line of the step. Made from the source name alone, it takes the line of
// the call that made it, so a step shared by several classes reports each
// caller's own place.
struct TAssertionSite
{
  // The builtin rather than std::source_location: clang 14 with this
  // standard library lacks the latter, and both compilers give the line of
  // the call for either.
  // NOLINTNEXTLINE(google-explicit-constructor): made implicitly at each call
  TAssertionSite(const char* source, uint32 callLine = __builtin_LINE()) : sourceFile(source), line(callLine) {}

  const char* sourceFile;
  uint32 line;
};

// Reports `expression` as failed at `site`; execution carries on.
void ReportAssertion(const TAssertionSite& site, const char* expression);
