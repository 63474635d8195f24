/*
 * Keeps a list of tube sizes in step with a text of numbers that lives in the settings store. Load
 * reads the text and parses it into numbers, while Add and ResetToDefaults change the numbers and
 * pass through Save, which rebuilds the text and writes it back. Without a store the list still
 * works in memory for the run.
 */
#include "neon/TubeSizeList.h"

#include <algorithm>
#include <cstdlib>

#include "core/FormatText.h"
#include "services/settings/SettingsStore2.h"

namespace {

constexpr unsigned kFirstBuiltIn = 3;
constexpr unsigned kLastBuiltIn = 22;

}  // namespace

TubeSizeList& GetTubeSizeList() {
  static TubeSizeList list;
  return list;
}

void TubeSizeList::Load() {
  text_ = CurrentSettingsStore ? CurrentSettingsStore->GetString(kSettingKey, "X") : "X";
  set_ = true;
  if (text_.empty() || text_ == "X") ResetToDefaults();
  Parse();
  std::sort(sizes_.begin(), sizes_.end());
}

void TubeSizeList::ResetToDefaults() {
  sizes_.clear();
  for (unsigned size = kFirstBuiltIn; size <= kLastBuiltIn; ++size) sizes_.push_back(size);
  set_ = true;
  Save();
}

void TubeSizeList::Parse() {
  sizes_.clear();
  const std::string text = text_.substr(0, kMaxText);
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t blank = text.find(' ', at);
    const std::size_t end = blank == std::string::npos ? text.size() : blank;
    // Two blanks in a row or a leading blank give an empty piece, which is skipped rather than
    // read as 0.
    if (end > at)
      sizes_.push_back(
          static_cast<unsigned>(std::strtoul(text.substr(at, end - at).c_str(), nullptr, 10)));
    at = end + 1;
  }
}

void TubeSizeList::Add(unsigned size) {
  Parse();
  if (Contains(size)) return;
  sizes_.push_back(size);
  Save();
}

bool TubeSizeList::Contains(unsigned size) const {
  return std::find(sizes_.begin(), sizes_.end(), size) != sizes_.end();
}

void TubeSizeList::Save() {
  std::sort(sizes_.begin(), sizes_.end());
  text_.clear();
  for (unsigned size : sizes_) text_ += FormatTemp("%d ", static_cast<int>(size));
  if (CurrentSettingsStore) CurrentSettingsStore->SetString(kSettingKey, text_.c_str());
}
