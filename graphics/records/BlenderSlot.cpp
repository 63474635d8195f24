#include "graphics/records/BlenderSlot.h"

#include <atomic>

#include "bitmaps/blends/Blender.h"
#include "graphics/Graphic.h"

CBlender* CBlenderSlot::Get() const {
  std::atomic_ref<CBlender*> record(record_);
  if (CBlender* held = record.load(std::memory_order_acquire)) return held;
  if (!owner_) return nullptr;
  // A copy of a waiting slot (a view of the graphic) makes the record in
  // the graphic's own slot and shares it.
  const CBlenderSlot& home = owner_->Blender;
  if (&home != this) return home.Get();
  // What a new graphic's construction made: the record bound to its owner.
  auto* made = new CBlender(owner_);
  made->SetOwner(owner_);
  CBlender* expected = nullptr;
  // Two threads reading one waiting graphic make one record between them.
  if (!record.compare_exchange_strong(expected, made, std::memory_order_acq_rel)) {
    delete made;
    return expected;
  }
  return made;
}

void CBlenderSlot::Free() {
  delete record_;
  record_ = nullptr;
  owner_ = nullptr;
}
