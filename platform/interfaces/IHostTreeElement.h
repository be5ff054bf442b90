#pragma once

#include "platform/interfaces/IMCUnknown.h"
#include "platform/kit/TAffineTransform.h"
#include "platform/kit/TMCCountedPtr.h"
#include "platform/kit/TMCString.h"
#include "platform/kit/TTransform.h"
#include "platform/kit/TVector3.h"

class I3DShScene;

// An element of the host's scene tree: the shaded instance (through
// ShadingIn::fInstance) and every element found by name or by the walk.
// Out-arguments that hand back an object are left null when there is none.
class IHostTreeElement : public IMCUnknown
{
public:
  static constexpr TMCGUID kId = TMCGUID::FromText("D68FEB00-3A02-101C-885F-04021C007002");

  virtual MCErr GetScene(TMCCountedPtr<I3DShScene>& scene) = 0;
  // Writes the element's name into the string `name` refers to.
  virtual MCErr GetName(TMCString name) = 0;
  // The depth-first walk of the tree.
  virtual MCErr GetFirstChild(TMCCountedPtr<IHostTreeElement>& child) = 0;
  virtual MCErr GetNextSibling(TMCCountedPtr<IHostTreeElement>& sibling) = 0;
  virtual MCErr GetParent(TMCCountedPtr<IHostTreeElement>& parent) = 0;
  virtual MCErr GetHotPoint(TVector3& hotPoint) = 0;
  // Local to global; the translation is the element's position.
  virtual MCErr GetGlobalTransform(TAffineTransform& transform) = 0;
  virtual MCErr GetTreeTransform(TTransform& transform) = 0;

protected:
  ~IHostTreeElement() = default;
};
