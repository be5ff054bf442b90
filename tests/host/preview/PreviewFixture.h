/*
 * Loads the built module once for each suite into a RenderQueue and builds a PreviewApi over that
 * queue. Tests reach both only through the static Api() and Queue() accessors, which are valid
 * between SetUpTestSuite and TearDownTestSuite. Teardown resets the API before the queue it was
 * built over.
 */
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "host/core/LoadedModule.h"
#include "host/preview/PreviewApi.h"
#include "host/preview/RenderQueue.h"

// The built module loaded once for a suite, with the API over it.
class PreviewFixture : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    sQueue = std::make_unique<RenderQueue>(LoadedModule::BuiltModulePath());
    sApi = std::make_unique<PreviewApi>(*sQueue);
  }
  static void TearDownTestSuite()
  {
    sApi.reset();
    sQueue.reset();
  }

  static const PreviewApi& Api() { return *sApi; }
  static RenderQueue& Queue() { return *sQueue; }

private:
  static inline std::unique_ptr<RenderQueue> sQueue;
  static inline std::unique_ptr<PreviewApi> sApi;
};
