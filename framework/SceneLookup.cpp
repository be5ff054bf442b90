/*
 * Takes a point's shading context to the host scene. It resolves the shaded instance to its tree
 * element and scene, looks elements up by name, and works out where an element and its hot point
 * lie. FindNamedElementInScene and FindNamedLight chain ResolveShadedElement, HasScene and
 * FindElementByName in that order. Each failure is reported at the caller's site and the call
 * still returns.
 */
#include "framework/SceneLookup.h"

#include "framework/ShadingIn.h"
#include "platform/kit/MCResultCodes.h"
#include "platform/kit/TAffineTransform.h"
#include "platform/kit/TTransform.h"

bool ResolveShadedElement(const ShadingIn& shadingIn, TMCCountedPtr<IHostTreeElement>& element,
                          TMCCountedPtr<I3DShScene>& scene, const TAssertionSite& site)
{
  if (shadingIn.fInstance == nullptr)
  {
    ReportAssertion(site, "shadingIn.fInstance");
    return false;
  }
  if (QueryInterfaceInto(shadingIn.fInstance, element) != MC_S_OK)
  {
    element.Reset();
    return false;
  }
  // The scene is asked for only after a successful query, so `element` is never null here.
  element->GetScene(scene);
  return true;
}

bool HasScene(const TMCCountedPtr<I3DShScene>& scene, const TAssertionSite& site)
{
  if (scene)
    return true;
  ReportAssertion(site, "scene");
  return false;
}

TMCCountedPtr<IHostTreeElement> FindElementByName(I3DShScene& scene, const TMCString& name,
                                                  const char* notFoundText, const TAssertionSite& site)
{
  TMCCountedPtr<IHostTreeElement> element;
  scene.FindTreeElementByName(element, name);
  if (!element)
    ReportAssertion(site, notFoundText);
  return element;
}

bool FindNamedElementInScene(const ShadingIn& shadingIn, const TMCString& name,
                             TMCCountedPtr<IHostTreeElement>& shadedElement, TMCCountedPtr<I3DShScene>& scene,
                             TMCCountedPtr<IHostTreeElement>& found, const TAssertionSite& site)
{
  // The result is not checked: a refused query still goes on with whatever scene the caller's
  // field already held.
  ResolveShadedElement(shadingIn, shadedElement, scene, site);
  if (!HasScene(scene, site))
    return false;
  found = FindElementByName(*scene, name, "objecttree", site);
  return true;
}

TVector3 ElementPosition(IHostTreeElement& element)
{
  TAffineTransform transform;
  element.GetGlobalTransform(transform);
  return transform.fTranslation;
}

TElementPlace PlaceOfElement(IHostTreeElement& element)
{
  TElementPlace place;
  place.position = ElementPosition(element);
  TVector3 hotPoint;
  element.GetHotPoint(hotPoint);
  TTransform record;
  element.GetTreeTransform(record);
  const TVector3& perAxis = record.NonUniformScale();
  const real32 uniform = record.UniformScale();
  // Each axis is scaled by the per-axis and the uniform scale, then moved by the position. For
  // example, hot point x 2, per-axis 3, uniform 0.5 and position x 10 give 2*3*0.5+10 = 13.
  place.hotPoint = {hotPoint.x * perAxis.x * uniform + place.position.x,
                    hotPoint.y * perAxis.y * uniform + place.position.y,
                    hotPoint.z * perAxis.z * uniform + place.position.z};
  return place;
}

TVector3 ReferencePoint(uint32 code, const ShadingIn& shadingIn, const TElementPlace& place)
{
  if (code == kReferenceShadingPoint)
    return shadingIn.fGlobalPoint;
  if (code == kReferenceHotPoint)
    return place.hotPoint;
  // Any code other than the two named ones, "Opt2" and "Opt4" included, falls to the element's
  // position.
  return place.position;
}

TNamedLight FindNamedLight(const ShadingIn& shadingIn, const TMCString& lightName, uint32 referenceCode,
                           const TAssertionSite& site)
{
  TNamedLight found;
  TMCCountedPtr<IHostTreeElement> shaded;
  // `shaded` and found.scene both start empty, so a refused query leaves no scene and HasScene
  // reports it.
  ResolveShadedElement(shadingIn, shaded, found.scene, site);
  if (!HasScene(found.scene, site))
    return found;

  found.light = FindElementByName(*found.scene, lightName, "temp_tree", site);
  TElementPlace place;
  // Without a found light or a resolved shaded element the place stays zero, so "Opt3" or any
  // other non-shading-point code yields the origin.
  if (found.light && shaded)
    place = PlaceOfElement(*shaded);
  found.referencePoint = ReferencePoint(referenceCode, shadingIn, place);
  if (!found.light)
    ReportAssertion(site, "temp_tree");
  return found;
}
