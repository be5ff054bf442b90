#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/ShadingIn.h"
#include "host/core/HostDebugUtilities.h"
#include "host/core/ReferenceScene.h"

// A reference scene whose element "Shaded" stands at the origin, each
// shading input a point on it, and the assertions reported while shading,
// read from the debug utilities given.
class ShadedScene
{
public:
  explicit ShadedScene(const HostDebugUtilities& debug) : fDebug(&debug) {}

  ShadingIn PointOnShaded(const TVector3& point, const TVector3& normal = {1, 0, 0})
  {
    ShadingIn shadingIn;
    shadingIn.fGlobalPoint = point;
    shadingIn.fGlobalNormal = normal;
    shadingIn.fInstance = shaded.AsInstance();
    return shadingIn;
  }

  // The texts of the assertions reported since the last call, in order;
  // every one must come from `source`.
  std::vector<std::string> NewAssertions(const std::string& source)
  {
    const std::vector<AssertionReport>& reports = fDebug->Reports();
    std::vector<std::string> texts;
    fLastLines.clear();
    for (std::size_t i = fAssertionsSeen; i < reports.size(); ++i)
    {
      EXPECT_EQ(reports[i].source, source);
      texts.push_back(reports[i].text);
      fLastLines.push_back(reports[i].line);
    }
    fAssertionsSeen = reports.size();
    return texts;
  }

  // The lines of the assertions NewAssertions last returned, in order.
  const std::vector<uint32>& LastAssertionLines() const { return fLastLines; }

  ReferenceScene scene;
  SceneElement& shaded = scene.Add("Shaded");

private:
  const HostDebugUtilities* fDebug;
  std::size_t fAssertionsSeen = 0;
  std::vector<uint32> fLastLines;
};
