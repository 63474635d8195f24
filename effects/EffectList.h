// The effects of a graphic, in order. The list owns its effects; a copy of
// the list holds a clone of each. A graphic's standard list holds one effect
// of each standard kind, all disabled, in this order: arc, text on path,
// warp, sphere, cylinder, perspective, outline; the archive form relies on
// that order, since it matches records to effects by position.
//
// The layout-file record: list version (1 byte, written as 1, not checked),
// count (16 bits), then per entry the 16-bit type code and the effect's own
// record. Entries carry no length, so an unknown type code cannot be
// skipped: reading stops there with a format error, keeping the effects
// read before it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "effects/Effect.h"

class CArchive;
class CBinFile;

class CEffectList {
 public:
  CEffectList() = default;
  CEffectList(const CEffectList& other);
  CEffectList& operator=(const CEffectList&) = delete;

  void Add(std::unique_ptr<CEffect> effect);
  int GetCount() const { return static_cast<int>(effects_.size()); }
  CEffect* GetAt(int i) const { return effects_[static_cast<std::size_t>(i)].get(); }
  // Deletes every effect.
  void RemoveAll() { effects_.clear(); }

  // Appends the seven standard effects, each with its defaults.
  void AddStandardEffects();
  // The first effect of the type, or null.
  CEffect* Find(SHORT type) const;
  int CountEnabled() const;
  // Clears the enabled bit of every effect; answers the count of entries.
  int DisableAll();
  // Sets (or clears) the option bits on every effect whose type code is
  // not exceptType (every effect for 0).
  void SetOptionBits(WORD bits, bool set, SHORT exceptType);
  // Sets EFFECT_CURRENT on the effects of the type and clears it elsewhere.
  void MarkCurrentType(SHORT type);
  // Forgets the distorter of every effect; answers the count of entries.
  int ClearEditors();
  // Plays the enabled effects over the graphic in list order, each set up
  // for the graphic's bounds as they stand; answers the count applied.
  // Flag 0x10 switches every effect off instead and applies none.
  int ApplyAll(CGraphic* graphic, DWORD flags);

  // The record above; 1 when every write succeeded, else 0 (writing goes
  // on to the end).
  int Write(CBinFile& out) const;
  // Appends every effect it can construct from the record; answers the
  // count the record gives. A short or damaged record, or an entry of an
  // unknown type code, throws CFileFormatError; the effects read before it
  // stay in the list.
  int Read(CBinFile& in);
  // The same record as bytes, for the formats that keep it in a text or a
  // column (empty when no temporary file could be made); and read back from
  // such bytes, as Read.
  std::string ToRecordBytes() const;
  int FromRecordBytes(const std::string& bytes);
  // The archive form of the effects of a graphic: a 32-bit count, then
  // each effect's archive record in list order. Loading lets the effect at
  // each position read the record at that position; a count larger than
  // the list throws CArchiveException.
  void Serialize(CArchive& ar);
  // One trace line per effect: its position, type code, name and option
  // bits, after a line with the count. Answers the count.
  int Dump() const;

 private:
  // One entry: the type code and, for a known kind, its record; null for a
  // code without a kind.
  std::unique_ptr<CEffect> ReadEffect(CBinFile& in);

  std::vector<std::unique_ptr<CEffect>> effects_;
  SHORT lastType_ = 0;  // the type code ReadEffect read last
};

// A new list holding a clone of each effect, in order; null for null.
CEffectList* CloneEffectList(const CEffectList* list);
// Deletes every effect of the list, which stays, empty.
void ClearEffectList(CEffectList* list);
// Whether an effect of the list is switched on and puts its result into a
// dependant graphic.
bool HasActiveLinkedEffect(const CEffectList* list);
