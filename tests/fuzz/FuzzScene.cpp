/*
 * Builds a reference scene in which every position, scale, light parameter and target size is a
 * fixed value plus a fuzzed real, and gives each shading context one of four instances. Reals are
 * consumed in construction order, so moving or reordering a statement changes which input bytes
 * feed which element.
 */
#include "tests/fuzz/FuzzScene.h"

namespace {

// Each coordinate reads its own real, and the braced initializer fixes the order as x, then y,
// then z.
TVector3 Offset(FuzzInput& in, const TVector3& from)
{
  return {from.x + in.Real(), from.y + in.Real(), from.z + in.Real()};
}

SceneLight FuzzedLight(FuzzInput& in)
{
  SceneLight light;
  // The modulo keeps the light type in 0 to 3.
  light.info.fLightType = in.Byte() % 4;
  light.info.fLightColor = {in.Real(), in.Real(), in.Real()};
  light.info.fAngleA = 60 + in.Real();
  light.info.fAngleB = 30 + in.Real();
  light.info.fRangeNear = 5 + in.Real();
  light.info.fRangeFar = 50 + in.Real();
  // A true flag leaves the brightness unset; otherwise it is 1 plus a real, so an exhausted input
  // gives 1.
  if (in.Flag())
    light.brightness.reset();
  else
    light.brightness = 1 + in.Real();
  return light;
}

} // namespace

FuzzScene::FuzzScene(FuzzInput& in)
{
  if (in.Flag())
    fScene.RenderFrom("C");
  fShaded = &fScene.Add("S")
               .At(Offset(in, {0, 0, 0}))
               .WithHotPoint(Offset(in, {0, 0, 1}))
               .Scaled(1 + in.Real(), Offset(in, {1, 1, 1}));
  fScene.Add("L").At(Offset(in, {0, 0, 10})).AsLight(FuzzedLight(in));
  SceneElement& group = fScene.Add("G").At(Offset(in, {5, 5, 5}));
  // With every real read as zero, the orientation rows are (0,0,1), (0,1,0) and (-1,0,0).
  fScene.Add("P", &group)
    .At(Offset(in, {-3, 2, 8}))
    .Oriented({{{{in.Real(), 0, 1}, {0, 1, in.Real()}, {-1, in.Real(), 0}}}})
    .AsLight(FuzzedLight(in));
  fScene.Add("C", &group).At(Offset(in, {10, 0, 0}));
  fScene.Add("T").At(Offset(in, {0, 0, -2})).AsTarget(RayTarget::Sphere(2 + in.Real()));
  fScene.Add("F").At(Offset(in, {0, 0, -1})).AsTarget(RayTarget::Plane(Offset(in, {0, 0, 1}))).WithHitCallback();
  fHidden = &fScene.Add("H").RefusingTreeElement();
}

IMCUnknown* FuzzScene::NextInstance(FuzzInput& in)
{
  switch (in.Byte() % 4)
  {
  case 0:
    return fShaded->AsInstance();
  case 1:
    return nullptr;
  case 2:
    return fHidden->AsInstance();
  default:
    return fLoose.AsInstance();
  }
}
