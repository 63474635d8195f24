// The slot of a graphic's own blend record. Nearly no graphic ever gets a
// fill, a transparency or a dynamic effect, so the record (5.4 KB) is made
// on first use: a slot is empty (no record, as a null pointer was), waiting
// (the graphic has the defaults a new record gets, made when first read or
// written) or holding the record. Reading a waiting slot through `->`, `*`
// or as a pointer makes the record; `Made` and the truth test do not.
//
// The slot is a plain record, copied byte for byte with the graphic's
// fields: a copy of a waiting slot names the graphic the record is to be
// made for, so a view of a graphic (which shares its objects) makes the
// record in that graphic and shares it. Owning copies empty their slots
// (DropOwnedLinks) and make them wait for themselves.
#pragma once

class CBlender;
class CGraphic;

class CBlenderSlot {
 public:
  // The record, made first when the slot waits; null when empty.
  CBlender* Get() const;
  CBlender* operator->() const { return Get(); }
  CBlender& operator*() const { return *Get(); }
  operator CBlender*() const { return Get(); }  // NOLINT: it stands for the pointer
  // True when the slot holds a record or waits for one.
  explicit operator bool() const { return record_ != nullptr || owner_ != nullptr; }

  // The record without making it: null when empty or waiting.
  CBlender* Made() const { return record_; }
  // Holds the record (null empties the slot); the caller's record is
  // owned by the graphic as before.
  CBlenderSlot& operator=(CBlender* record) {
    record_ = record;
    owner_ = nullptr;
    return *this;
  }
  // Waits for a record with the defaults of a new one, owned by `owner`.
  void Wait(CGraphic* owner) {
    record_ = nullptr;
    owner_ = owner;
  }
  // Deletes the record held (a waiting slot holds none) and empties the
  // slot.
  void Free();

 private:
  mutable CBlender* record_ = nullptr;
  CGraphic* owner_ = nullptr;
};
