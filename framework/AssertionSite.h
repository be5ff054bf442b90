#pragma once

#include "platform/kit/MCAssert.h"
#include "platform/kit/MCTypes.h"

// Where a class reports a failed assertion from: its source name and the
// line of the step, so that a step shared by several classes reports each
// caller's own place.
//
// A class names its source once, as `kSource`, and each of its lines as a
// constant, and passes {kSource, line}. The lines are fixed numbers, not
// where the call happens to sit in the file, so the host sees the same
// report whatever else changes around it.
struct TAssertionSite
{
  const char* sourceFile;
  uint32 line;
};

// Reports `expression` as failed at `site`; execution carries on.
inline void ReportAssertion(const TAssertionSite& site, const char* expression)
{
  MCReportAssertion(site.sourceFile, site.line, expression);
}
