/*
 * Each element is a tree node linked to its parent and next sibling, configured by chained
 * setters, and it answers the tree, light and instance interfaces from that state. QueryInterface
 * withholds each optional interface until its setter has run. IntersectRay logs each request,
 * leaves the geometry to the RayTarget at the element's translation, and on a hit may install
 * HitCallback, which finds the element again through the hit's aux pointer.
 */
#include "host/core/SceneElement.h"

#include <cstring>
#include <utility>

#include "framework/TRayCastRequest.h"
#include "host/core/InterfaceOut.h"
#include "host/core/ReferenceScene.h"

void SceneElement::HitCallback(TRayHit& hit)
{
  // The aux pointer is the element because IntersectRay stored this there when it installed the
  // callback.
  auto* const element = static_cast<SceneElement*>(hit.fAuxPointer);
  ++element->fHitCallbackCalls;
  // Starts true and stays false once any call sees fFlag3 other than 1.
  element->fHitCallbacksSawFlagSet = element->fHitCallbacksSawFlagSet && hit.fFlag3 == 1;
}

SceneElement::SceneElement(std::string name, ReferenceScene* scene, SceneElement* parent)
    : fName(std::move(name)), fScene(scene), fParent(parent)
{
  if (fParent == nullptr)
    return;
  // The previous last child now points to this one, so GetFirstChild and then GetNextSibling walk
  // the children in construction order.
  if (!fParent->fChildren.empty())
    fParent->fChildren.back()->fNextSibling = this;
  fParent->fChildren.push_back(this);
}

SceneElement& SceneElement::At(const TVector3& position)
{
  fGlobalTransform.fTranslation = position;
  return *this;
}

SceneElement& SceneElement::Oriented(const TMatrix33& matrix)
{
  fGlobalTransform.fMatrix = matrix;
  return *this;
}

SceneElement& SceneElement::WithHotPoint(const TVector3& hotPoint)
{
  fHotPoint = hotPoint;
  return *this;
}

SceneElement& SceneElement::Scaled(real32 uniformScale, const TVector3& nonUniformScale)
{
  // Replaces the whole tree transform. At and Oriented each set only their half of the global
  // transform, so they can be called in either order.
  fTreeTransform = TTransform(uniformScale, nonUniformScale);
  return *this;
}

SceneElement& SceneElement::AsLight(const SceneLight& light)
{
  fLight = light;
  return *this;
}

SceneElement& SceneElement::AsTarget(const RayTarget& target)
{
  fTarget = target;
  return *this;
}

SceneElement& SceneElement::WithHitCallback()
{
  fSetsHitCallback = true;
  return *this;
}

SceneElement& SceneElement::RefusingTreeElement()
{
  fAnswersTreeElement = false;
  return *this;
}

MCErr SceneElement::QueryInterface(const TMCGUID& interfaceId, void** out)
{
  // A refused interface still writes null to out before failing, and every other id goes to the
  // base class.
  const bool refused = (interfaceId == IHostTreeElement::kId && !fAnswersTreeElement) ||
                       (interfaceId == IHostLight::kId && !fLight) ||
                       (interfaceId == IHostInstance::kId && !fTarget);
  if (refused)
  {
    StoreAnswer(out, nullptr);
    return MC_E_NO_INTERFACE;
  }
  return HostObject::QueryInterface(interfaceId, out);
}

MCErr SceneElement::GetScene(TMCCountedPtr<I3DShScene>& scene)
{
  scene = fScene;
  return MC_S_OK;
}

MCErr SceneElement::GetName(TMCString name)
{
  name.Assign(fName);
  return MC_S_OK;
}

MCErr SceneElement::GetFirstChild(TMCCountedPtr<IHostTreeElement>& child)
{
  child = fChildren.empty() ? nullptr : fChildren.front();
  return MC_S_OK;
}

MCErr SceneElement::GetNextSibling(TMCCountedPtr<IHostTreeElement>& sibling)
{
  sibling = fNextSibling;
  return MC_S_OK;
}

MCErr SceneElement::GetParent(TMCCountedPtr<IHostTreeElement>& parent)
{
  parent = fParent;
  return MC_S_OK;
}

MCErr SceneElement::GetHotPoint(TVector3& hotPoint)
{
  hotPoint = fHotPoint;
  return MC_S_OK;
}

MCErr SceneElement::GetGlobalTransform(TAffineTransform& transform)
{
  transform = fGlobalTransform;
  return MC_S_OK;
}

MCErr SceneElement::GetTreeTransform(TTransform& transform)
{
  transform = fTreeTransform;
  return MC_S_OK;
}

MCErr SceneElement::GetParameterValue(uint32 key, void* value)
{
  // Answers only the "brit" key of a light that has a brightness. value must have room for a
  // real32.
  if (!fLight || key != MakeFourCC("brit") || !fLight->brightness)
    return MC_E_NOT_IMPLEMENTED;
  std::memcpy(value, &*fLight->brightness, sizeof(real32));
  return MC_S_OK;
}

MCErr SceneElement::GetDirectionToLight(const TVector3& point, TVector3& direction, real32& distance)
{
  direction = fGlobalTransform.fTranslation - point;
  // Taken before Normalize turns direction into a unit vector. A light at (0, 0, 10) seen from the
  // origin gives direction (0, 0, 1) and distance 10.
  distance = static_cast<real32>(Length(direction));
  Normalize(direction);
  return MC_S_OK;
}

MCErr SceneElement::GetLightInfo(TLightInfo& info)
{
  // A non-light leaves info as the caller passed it and still returns MC_S_OK.
  if (fLight)
    info = fLight->info;
  return MC_S_OK;
}

bool SceneElement::IntersectRay(TRayCastRequest& request)
{
  ++fIntersectCalls;
  // Logged before intersecting, so a miss or an element with no target still records the request.
  // request.fHit must be non-null.
  fLastRay = {request.fHit->fTag, request.fHit->fShadingIn.fInstance, {request.fMinDistance, request.fMaxDistance},
              RefCount()};
  // Only the translation places the surface. The global transform's matrix is not passed, so a box
  // or torus turns by its own axes alone.
  if (!fTarget || !fTarget->Intersect(fGlobalTransform.fTranslation, request))
    return false;
  if (fSetsHitCallback)
  {
    request.fHit->fAuxPointer = this;
    request.fHit->fCompletion = &HitCallback;
  }
  return true;
}
