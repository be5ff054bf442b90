#pragma once

#include "platform/interfaces/IMCUnknown.h"
#include "platform/kit/TMCObject.h"

// The counting part of every component and class factory: its reference
// count, the aggregating outer object, and the query, add-reference and
// release that every interface part of the object answers alike.
class TBasicUnknown : public TMCObject, public IMCUnknown
{
public:
  TBasicUnknown();
  TBasicUnknown(const TBasicUnknown&) = delete;
  TBasicUnknown& operator=(const TBasicUnknown&) = delete;
  virtual ~TBasicUnknown();

  MCErr QueryInterface(const TMCGUID& interfaceId, void** out) override;
  uint32 AddRef() override;
  uint32 Release() override;

  void SetOuter(IMCUnknown* outer) { fOuter = outer; }
  int32 RefCount() const { return fRefCount; }

protected:
  // The part of this object that answers `interfaceId`, or null. Classes with
  // further parts answer their own ids first, then ask their base.
  virtual IMCUnknown* FindInterfacePart(const TMCGUID& interfaceId);

  int32 fRefCount;

private:
  IMCUnknown* fOuter;
};

// Releases what an interface query's out-argument holds and clears it.
void ReleaseAndClear(void** out);

// Stores `answer` in an out-argument with one reference of its own, then
// releases what the out-argument held. The reference comes first: a caller
// may hand in its only reference to the very object answered.
void StoreWithReference(void** out, IMCUnknown* answer);
