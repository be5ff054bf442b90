#pragma once

#include "platform/kit/MCAssert.h"
#include "platform/kit/MCTypes.h"

// Where a class reports a failed assertion from: its source name and the
// line of the step. Made from the source name alone, it takes the line of
// the call that made it, so a step shared by several classes reports each
// caller's own place. (The compilers' line builtin stands in for
// std::source_location, which not every supported toolchain provides.)
//
// A class names its source once, as `kSource`, and passes it at each site;
// a class whose sites report fixed lines names each line as a constant and
// passes {kSource, line}.
struct TAssertionSite
{
  // NOLINTNEXTLINE(google-explicit-constructor, hicpp-explicit-conversions): made implicitly at each call
  TAssertionSite(const char* source, uint32 sourceLine = __builtin_LINE()) : sourceFile(source), line(sourceLine) {}

  const char* sourceFile;
  uint32 line;
};

// Reports `expression` as failed at `site`; execution carries on.
inline void ReportAssertion(const TAssertionSite& site, const char* expression)
{
  MCReportAssertion(site.sourceFile, site.line, expression);
}
