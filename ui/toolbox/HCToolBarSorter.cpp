/*
 * Keeps the order of a toolbar's icons as numbered records and applies it to a list of icons.
 * OrderIcons loads the bar's records into a sorter of its own, copies the ordinals into the icons
 * and sorts them; SaveOrder goes the other way and numbers the icons as they stand.
 */
#include "ui/toolbox/HCToolBarSorter.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "core/logs/Trace.h"
#include "services/resources/ResourceStrings.h"
#include "ui/toolbox/HCIcon.h"
#include "ui/toolbox/ToolboxConfig.h"

// The float goes out as its bit pattern, byte by byte, so the file does not depend on the
// machine's byte order: ordinal 1.0 is 0x3F800000, written 00 00 80 3F.
void FixedRecordTraits<TBSORT>::Write(const TBSORT& record, std::vector<std::uint8_t>& out) {
  std::uint32_t ordinal = 0;
  std::memcpy(&ordinal, &record.ordinal, 4);
  for (std::uint32_t value : {record.id, ordinal})
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void FixedRecordTraits<TBSORT>::Read(TBSORT& record, const std::uint8_t* p) {
  auto word = [](const std::uint8_t* q) {
    // The top byte is made unsigned before the shift, since 0x80 and above shifted by 24 would
    // overflow an int.
    return static_cast<std::uint32_t>(q[0] | (q[1] << 8) | (q[2] << 16)) |
           (static_cast<std::uint32_t>(q[3]) << 24);
  };
  record.id = word(p);
  const std::uint32_t ordinal = word(p + 4);
  std::memcpy(&record.ordinal, &ordinal, 4);
}

bool CHCToolBarSorter::LoadFor(const std::string& bar, const std::vector<HCIcon*>& icons) {
  ClearUnchanged();
  SetFileName(CurrentToolboxConfig().GetSortPath(bar).c_str());
  if (Load()) return true;
  InitDefault(icons);
  return false;
}

void CHCToolBarSorter::InitDefault(const std::vector<HCIcon*>& icons) {
  ClearUnchanged();
  float ordinal = 1;
  for (const HCIcon* icon : icons) {
    Add(TBSORT{icon->id, ordinal});
    TraceMsg("[@IconSort] %s has ordinal %.3f", icon->name.c_str(), static_cast<double>(ordinal));
    ordinal += 1;
  }
}

bool CHCToolBarSorter::SaveOrder(const std::string& bar, const std::vector<HCIcon*>& icons) {
  SetFileName(CurrentToolboxConfig().GetSortPath(bar).c_str());
  Clear();
  float ordinal = 1;
  for (const HCIcon* icon : icons) {
    Add(TBSORT{icon->id, ordinal});
    ordinal += 1;
  }
  return Save();
}

// With duplicate ids the first record counts. The ordinal pointer may be null when only the
// presence matters.
bool CHCToolBarSorter::FindOrdinal(unsigned id, float* ordinal) const {
  for (std::size_t i = 0; i < Count(); ++i) {
    if ((*this)[i].id != id) continue;
    if (ordinal) *ordinal = (*this)[i].ordinal;
    return true;
  }
  return false;
}

void CHCToolBarSorter::OrderIcons(const std::string& bar, std::vector<HCIcon*>& icons) {
  CHCToolBarSorter sorter;
  sorter.LoadFor(bar, icons);
  for (HCIcon* icon : icons) {
    float ordinal = 0;
    // Stored orders start at 1, so an icon that is not listed, with 0, comes before the listed
    // ones.
    icon->ordinal = sorter.FindOrdinal(icon->id, &ordinal) ? ordinal : 0;
  }
  std::stable_sort(icons.begin(), icons.end(),
                   [](const HCIcon* a, const HCIcon* b) { return a->ordinal < b->ordinal; });
}

void CHCToolBarSorter::Reset(const std::string& bar) {
  std::error_code ec;
  // With the error code a missing file or a failed delete throws nothing.
  std::filesystem::remove(CurrentToolboxConfig().GetSortPath(bar), ec);
}
