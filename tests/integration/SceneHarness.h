#pragma once

#include <string>
#include <vector>

#include "framework/ShadingIn.h"
#include "host/ReferenceScene.h"
#include "tests/integration/ShaderHarness.h"

// A shader harness with a reference scene: the shaded element stands at the
// origin, and each shading input is a point on it.
class SceneHarness : public ShaderHarness
{
protected:
  // Components may hold elements of the scene: they go first.
  ~SceneHarness() override { shaders.clear(); }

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
    const std::vector<AssertionReport>& reports = shell.Debug().Reports();
    std::vector<std::string> texts;
    for (std::size_t i = fAssertionsSeen; i < reports.size(); ++i)
    {
      EXPECT_EQ(reports[i].source, source);
      texts.push_back(reports[i].text);
    }
    fAssertionsSeen = reports.size();
    return texts;
  }

  ReferenceScene scene;
  SceneElement& shaded = scene.Add("Shaded");

private:
  std::size_t fAssertionsSeen = 0;
};
