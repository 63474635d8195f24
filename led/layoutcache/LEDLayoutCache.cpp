/*
 * Remembers finished LED populations and copies them into letters with the same outline. Each
 * operation builds a temporary key entry from the letter and scans the shared list from the front,
 * so the earliest match wins. Applying and storing compare outline checksums alone, while the
 * library record functions compare font name, height and letter text.
 */
#include "led/layoutcache/LEDLayoutCache.h"

#include "core/logs/LogTab.h"
#include "geometry/vecarray.h"
#include "graphics/Graphic.h"
#include "led/LEDData.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDRuns.h"

CLEDLayoutCache& GetLEDLayoutCache() {
  static CLEDLayoutCache cache;
  return cache;
}

CLEDLayoutCacheEntry* CLEDLayoutCache::Find(const CLEDLayoutCacheEntry& key) {
  for (const auto& entry : entries_)
    if (key.Matches(*entry)) return entry.get();
  return nullptr;
}

bool CLEDLayoutCache::ApplyCachedPopulation(CGraphic* letter) {
  if (!letter) return false;
  CLEDLayoutCacheEntry key;
  // Besides the sum this sets checksumValid, without which the key would match nothing.
  if (!key.ComputeChecksum(letter, false)) return false;
  const CLEDLayoutCacheEntry* entry = Find(key);
  if (!entry) return false;
  std::string name;
  letter->GetNameText(name);
  LogTabPrintf("Using cached letter population for '%s'\r\n", name.c_str());
  std::unique_ptr<CLEDRuns> copy = entry->CloneRuns();
  // A matching entry without runs still counts as applied, and the letter's own runs stay
  // untouched.
  if (!copy) return true;
  FRECT bounds{};
  // Stored runs are relative to the lower-left corner, so this letter's own corner is handed over
  // to place them.
  if (letter->Vecs) bounds = VECARRAY(*letter->Vecs).GetBounds();
  if (!letter->LEDParams.Runs) {
    const CLEDRuns empty;
    letter->LEDParams.SetRuns(&empty);
  }
  CLEDRuns* runs = letter->LEDParams.Runs;
  runs->TakeRunsFrom(*copy, bounds.left, bounds.bottom, letter);
  runs->RenumberRuns();
  runs->SetModuleRuns();
  for (CLEDModule* module : runs->GetModuleList()) module->UpdateGeometry(1);
  return true;
}

void CLEDLayoutCache::StoreLetter(CGraphic* letter, bool updateExisting) {
  if (!letter) return;
  CLEDLayoutCacheEntry key;
  if (!key.ComputeChecksum(letter, false)) return;
  if (CLEDLayoutCacheEntry* found = Find(key)) {
    if (!updateExisting) return;
    // Refilling in place keeps the entry's position in the list and its address.
    found->FillFromLetter(letter, true, true, 0);
    found->WriteXML(false);
    return;
  }
  auto entry = std::make_unique<CLEDLayoutCacheEntry>();
  entry->FillFromLetter(letter, true, true, 0);
  entry->WriteXML(false);
  entries_.push_back(std::move(entry));
}

CLEDLayoutCacheEntry* CLEDLayoutCache::FindCacheEntry(const CLEDLayoutCacheEntry& key,
                                                      std::uint32_t compareFlags) {
  for (const auto& entry : entries_)
    if (key.MatchesWith(*entry, compareFlags)) return entry.get();
  return nullptr;
}

CLEDLayoutCacheEntry* CLEDLayoutCache::AddOrRefreshCacheEntry(CGraphic* letter, bool refresh) {
  if (!letter) return nullptr;
  CLEDLayoutCacheEntry key;
  if (!key.FillFromLetter(letter, false, false, 0)) return nullptr;
  constexpr std::uint32_t kLetterKey =
      kCacheMatchFontName | kCacheMatchFontHeight | kCacheMatchLetter;
  // The checksum is not part of this comparison, so a letter whose outline was edited still finds
  // its record.
  if (CLEDLayoutCacheEntry* found = FindCacheEntry(key, kLetterKey)) {
    if (refresh) {
      found->FillFromLetter(letter, true, true, 0);
      found->Complete();
    }
    return found;
  }
  auto entry = std::make_unique<CLEDLayoutCacheEntry>();
  entry->FillFromLetter(letter, true, true, 0);
  entry->Complete();
  entries_.push_back(std::move(entry));
  // The list holds pointers, so the returned address survives later growth of the vector, until
  // Clear.
  return entries_.back().get();
}
