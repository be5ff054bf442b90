/*
 * Keeps one translator per thread, so installing one on a thread leaves every other thread's
 * unchanged.
 */
#include "platform/runtime/StructuredExceptions.h"

#include <utility>

namespace runtime {
namespace {
thread_local SeTranslator tThreadTranslator = nullptr;
} // namespace

SeTranslator SetSeTranslator(SeTranslator translator)
{
  return std::exchange(tThreadTranslator, translator);
}

SeTranslator CurrentSeTranslator()
{
  return tThreadTranslator;
}

void RaiseStructuredException(uint32 code)
{
  if (tThreadTranslator != nullptr)
  {
    // The record and pointers live on this frame and are valid only during the translator's call.
    ExceptionRecord record{code};
    ExceptionPointers pointers{&record};
    tThreadTranslator(code, &pointers);
  }
  throw UnhandledStructuredException{code};
}

} // namespace runtime
