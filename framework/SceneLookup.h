#pragma once

#include "framework/AssertionSite.h"
#include "framework/OptionCodes.h"
#include "platform/interfaces/I3DShScene.h"
#include "platform/interfaces/IHostTreeElement.h"
#include "platform/kit/MCTypes.h"
#include "platform/kit/TMCCountedPtr.h"
#include "platform/kit/TMCString.h"
#include "platform/kit/TVector3.h"

struct ShadingIn;

// The steps through which scene-aware classes reach the host's scene from
// the point being shaded. Each reports its failure at the caller's site and
// lets the caller go on.

// The tree element of shadingIn.fInstance and its scene. A null fInstance
// reports "shadingIn.fInstance" and changes nothing. Otherwise fInstance is
// queried for IHostTreeElement into `element` (a refused query leaves it
// empty); when the query answers 0, the element's scene goes into `scene`.
// A refused query leaves `scene` as it was, so a class that keeps the last
// scene passes its own fields and goes on with it; a class that looks up
// afresh passes empty ones. Answers whether the query succeeded.
bool ResolveShadedElement(const ShadingIn& shadingIn, TMCCountedPtr<IHostTreeElement>& element,
                          TMCCountedPtr<I3DShScene>& scene, const TAssertionSite& site);

// Reports "scene" when there is none; answers whether there is one.
bool HasScene(const TMCCountedPtr<I3DShScene>& scene, const TAssertionSite& site);

// The element named exactly `name`; reports `notFoundText` ("objecttree",
// "temp_tree") and answers none when the scene has no such element.
TMCCountedPtr<IHostTreeElement> FindElementByName(I3DShScene& scene, const TMCString& name,
                                                  const char* notFoundText, const TAssertionSite& site);

// Resolves the shaded element and its scene into the caller's held fields,
// then, when there is a scene, finds the element named `name` into `found`,
// reporting "objecttree" when there is none. Answers whether there was a
// scene; without one `found` is left as it was.
bool FindNamedElementInScene(const ShadingIn& shadingIn, const TMCString& name,
                             TMCCountedPtr<IHostTreeElement>& shadedElement, TMCCountedPtr<I3DShScene>& scene,
                             TMCCountedPtr<IHostTreeElement>& found, const TAssertionSite& site);

// The element's position: the translation of its global transform.
TVector3 ElementPosition(IHostTreeElement& element);

// Where a shaded element stands: its position and its global hot point (the
// hot point scaled per axis and uniformly by its transform record, placed at
// the position). Both zero until an element is known.
struct TElementPlace
{
  TVector3 position;
  TVector3 hotPoint;
};

// Asks the element for its global transform, its hot point and its
// transform record, in that order.
TElementPlace PlaceOfElement(IHostTreeElement& element);

// The reference point a block selects: "Opt1" the shading point, "Opt3" the
// shaded element's global hot point, any other code its position.
inline constexpr uint32 kReferenceShadingPoint = kOption1;
inline constexpr uint32 kReferenceHotPoint = kOption3;
TVector3 ReferencePoint(uint32 code, const ShadingIn& shadingIn, const TElementPlace& place);

// A light a block names, found in the scene of the point being shaded, and
// the reference point it is measured from.
struct TNamedLight
{
  TMCCountedPtr<I3DShScene> scene;
  TMCCountedPtr<IHostTreeElement> light;
  TVector3 referencePoint;
};

// Resolves the shaded element and its scene, then, when there is a scene
// (none answers an empty result and nothing else is asked), finds the light
// named `lightName` and takes the reference point `referenceCode` selects.
// The shaded element's place is asked only once the light is found: without
// it the place stays zero. A light not found is reported "temp_tree" again,
// after the lookup's own report.
TNamedLight FindNamedLight(const ShadingIn& shadingIn, const TMCString& lightName, uint32 referenceCode,
                           const TAssertionSite& site);
