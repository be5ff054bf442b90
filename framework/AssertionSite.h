#pragma once

#include <source_location>

#include "platform/kit/MCTypes.h"

// Where a class reports a failed assertion from: its source name and the
// line of the step. Made from the source name alone, it takes the line of
// the call that made it, so a step shared by several classes reports each
// caller's own place.
struct TAssertionSite
{
  // NOLINTNEXTLINE(google-explicit-constructor): made implicitly at each call
  TAssertionSite(const char* source, std::source_location where = std::source_location::current())
      : sourceFile(source), line(where.line())
  {
  }

  // A site whose line is fixed: a report the host matches by its line
  // names the same place whatever the layout of the source.
  TAssertionSite(const char* source, uint32 fixedLine) : sourceFile(source), line(fixedLine) {}

  const char* sourceFile;
  uint32 line;
};

// Reports `expression` as failed at `site`; execution carries on.
void ReportAssertion(const TAssertionSite& site, const char* expression);
