#include "shaders/Proximity.h"

#include <cmath>

#include "framework/SceneLookup.h"
#include "framework/ShadingIn.h"
#include "platform/kit/TreeWalk.h"

namespace {

constexpr const char* kSource = "Proximity";
// Where the shaded element, the scene of each kind of search and the named
// element are reported missing.
constexpr uint32 kShadedElementLine = 45;
constexpr uint32 kExactNameSceneLine = 65;
constexpr uint32 kNamedElementLine = 67;
constexpr uint32 kPrefixSceneLine = 76;
// The distance of an element that is not there: beyond any sensible range.
constexpr real32 kFarAway = 10000000.0f;

} // namespace

bool TProximityParameters::SameAs(const TProximityParameters& other) const
{
  return SameFields(*this, other, &TProximityParameters::fShader, &TProximityParameters::fObjectName,
                    &TProximityParameters::fRange, &TProximityParameters::fBand,
                    &TProximityParameters::fDistanceOffset, &TProximityParameters::fAmplitude,
                    &TProximityParameters::fReferencePoint, &TProximityParameters::fUseX,
                    &TProximityParameters::fUseY, &TProximityParameters::fUseZ, &TProximityParameters::fModulate,
                    &TProximityParameters::fExactName);
}

MCErr Proximity::ParametersChanged()
{
  const MCErr answered = AcquireChild(fChildShader, fParameters.fShader);
  fName = fParameters.fObjectName;
  fNameLength = fName.Length();
  fBandStart = fParameters.fRange - fParameters.fBand;
  return answered;
}

real32 Proximity::EvaluateValue(real32& value, bool& fullArea, ShadingIn& shadingIn)
{
  fullArea = false;
  value = 0;
  if (fNameLength == 0)
    return 0.0f;

  TMCCountedPtr<IHostTreeElement> shaded;
  TMCCountedPtr<I3DShScene> scene;
  const bool resolved = ResolveShadedElement(shadingIn, shaded, scene, {kSource, kShadedElementLine});
  if (shadingIn.fInstance == nullptr)
    return 0.0f;
  TElementPlace place;
  if (resolved)
    place = PlaceOfElement(*shaded);
  const TVector3 reference = ReferencePoint(fParameters.fReferencePoint, shadingIn, place);

  real32 distance =
    fParameters.fExactName ? ExactDistance(scene, reference) : NearestPrefixDistance(scene, reference);
  distance -= fParameters.fDistanceOffset;
  if (fParameters.fModulate)
    distance += ChildShift(fullArea, shadingIn);
  value = ValueAtDistance(distance);
  return 1.0f;
}

real32 Proximity::ExactDistance(const TMCCountedPtr<I3DShScene>& scene, const TVector3& reference)
{
  // A failed lookup must not read as being at the element.
  if (!HasScene(scene, {kSource, kExactNameSceneLine}))
    return kFarAway;
  const TMCCountedPtr<IHostTreeElement> element = FindElementByName(*scene, fName, "objecttree", {kSource, kNamedElementLine});
  if (!element)
    return kFarAway;
  return MaskedDistance(ElementPosition(*element), reference);
}

real32 Proximity::NearestPrefixDistance(const TMCCountedPtr<I3DShScene>& scene, const TVector3& reference)
{
  real32 nearest = kFarAway;
  if (!HasScene(scene, {kSource, kPrefixSceneLine}))
    return nearest;
  TMCCountedPtr<IMCUnknown> group;
  scene->GetRootGroup(group);
  const auto top = QueryInterfaceOf<IHostTreeElement>(group.Get());
  if (!top)
    return nearest;
  TMCFixedString1023 name;
  WalkTreeDepthFirst(*top, [&](IHostTreeElement& element) {
    element.GetName(name);
    name.KeepFirst(fNameLength);
    if (name.Text() != fName.Text())
      return;
    const real32 distance = MaskedDistance(ElementPosition(element), reference);
    if (distance < nearest)
      nearest = distance;
  });
  return nearest;
}

real32 Proximity::MaskedDistance(const TVector3& position, const TVector3& reference) const
{
  // An axis that does not count takes the element's own coordinate.
  const TVector3 masked{fParameters.fUseX ? reference.x : position.x, fParameters.fUseY ? reference.y : position.y,
                        fParameters.fUseZ ? reference.z : position.z};
  return static_cast<real32>(Distance(position, masked));
}

real32 Proximity::ChildShift(bool& fullArea, ShadingIn& shadingIn)
{
  const real32 childValue =
    fLastChildValue.ReadFrom(fChildShader, fChildColor, fullArea, shadingIn, kColorOrShadingThenValue);
  // Without a range there is nothing to scale the shift by.
  if (fParameters.fRange == 0)
    return 0;
  return static_cast<real32>(fParameters.fAmplitude) * childValue / fParameters.fRange;
}

real32 Proximity::ValueAtDistance(real32 distance) const
{
  const real32 range = fParameters.fRange;
  const real32 band = fParameters.fBand;
  real32 value = 0;
  if (distance > range)
    value = 0;
  else if (band == 0)
    // With no range, a distance of 0 or less is at the element: the limit 1.
    value = range == 0 ? 1 : 1 - distance / range;
  else if (distance < fBandStart)
    value = 1;
  else
    value = 1 - (distance - fBandStart) / band;
  // A distance overflowed to infinity and shifted back by an infinite child
  // shift is no distance at all: nothing is near.
  if (std::isnan(value))
    return 0;
  if (value > 1.0f)
    value = 1.0f;
  if (value < 0.0f)
    value = 0.0f;
  return value;
}
