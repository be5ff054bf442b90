#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/core/HostObject.h"
#include "host/core/RayTarget.h"
#include "host/core/SceneLight.h"
#include "platform/interfaces/IHostInstance.h"
#include "platform/interfaces/IHostLight.h"
#include "platform/interfaces/IHostTreeElement.h"
#include "platform/kit/TAffineTransform.h"
#include "platform/kit/TTransform.h"

class ReferenceScene;
struct TRayHit;

// An element of the reference scene: a named node of the tree with its
// global transform, hot point and transform record. It answers IHostLight
// when it is made a light and IHostInstance when it is given a surface, and
// can be told to refuse IHostTreeElement (an instance the host does not
// place in the tree). The setters return the element so that a test
// describes it in one expression.
class SceneElement : public HostObject<IHostTreeElement, IHostLight, IHostInstance>
{
public:
  // An element of `scene` below `parent`; without a scene GetScene answers
  // none, without a parent it is a top of its own.
  explicit SceneElement(std::string name, ReferenceScene* scene = nullptr, SceneElement* parent = nullptr);

  SceneElement& At(const TVector3& position);
  SceneElement& Oriented(const TMatrix33& matrix);
  SceneElement& WithHotPoint(const TVector3& hotPoint);
  SceneElement& Scaled(real32 uniformScale, const TVector3& nonUniformScale);
  SceneElement& AsLight(const SceneLight& light);
  SceneElement& AsTarget(const RayTarget& target);
  // The ray intersection then sets the hit record's completion callback.
  SceneElement& WithHitCallback();
  SceneElement& RefusingTreeElement();

  // The element as the host puts it into ShadingIn::fInstance.
  IMCUnknown* AsInstance() { return static_cast<IHostTreeElement*>(this); }
  const std::string& Name() const { return fName; }
  const std::vector<SceneElement*>& Children() const { return fChildren; }
  int IntersectCalls() const { return fIntersectCalls; }
  // Calls of the completion callback, and whether each saw byte 506 set.
  int HitCallbackCalls() const { return fHitCallbackCalls; }
  bool HitCallbacksSawFlagSet() const { return fHitCallbacksSawFlagSet; }

  // What the latest ray intersection was handed: the hit record's tag and
  // instance, the request's distance window, and the references held on
  // this element during the call.
  struct RayRecord
  {
    uint32 tag = 0;
    IMCUnknown* instance = nullptr;
    std::pair<real32, real32> window;
    uint32 references = 0;
  };
  const RayRecord& LastRay() const { return fLastRay; }

  MCErr QueryInterface(const TMCGUID& interfaceId, void** out) override;

  // IHostTreeElement (GetGlobalTransform also serves IHostLight).
  MCErr GetScene(TMCCountedPtr<I3DShScene>& scene) override;
  MCErr GetName(TMCString name) override;
  MCErr GetFirstChild(TMCCountedPtr<IHostTreeElement>& child) override;
  MCErr GetNextSibling(TMCCountedPtr<IHostTreeElement>& sibling) override;
  MCErr GetParent(TMCCountedPtr<IHostTreeElement>& parent) override;
  MCErr GetHotPoint(TVector3& hotPoint) override;
  MCErr GetGlobalTransform(TAffineTransform& transform) override;
  MCErr GetTreeTransform(TTransform& transform) override;

  // IHostLight
  MCErr GetParameterValue(uint32 key, void* value) override;
  MCErr GetDirectionToLight(const TVector3& point, TVector3& direction, real32& distance) override;
  MCErr GetLightInfo(TLightInfo& info) override;

  // IHostInstance
  bool IntersectRay(TRayCastRequest& request) override;

private:
  // The completion callback a hit record carries when the element sets one.
  static void HitCallback(TRayHit& hit);

  std::string fName;
  ReferenceScene* fScene;
  SceneElement* fParent;
  std::vector<SceneElement*> fChildren;
  SceneElement* fNextSibling = nullptr;
  TAffineTransform fGlobalTransform;
  TVector3 fHotPoint;
  TTransform fTreeTransform;
  std::optional<SceneLight> fLight;
  std::optional<RayTarget> fTarget;
  bool fSetsHitCallback = false;
  bool fAnswersTreeElement = true;
  int fIntersectCalls = 0;
  RayRecord fLastRay;
  int fHitCallbackCalls = 0;
  bool fHitCallbacksSawFlagSet = true;
};
