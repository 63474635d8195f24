// The image style list and its persistence.
#include "bitmaps/vectorize/ImageStyles.h"

#include <cstdio>
#include <cstring>
#include <fstream>

#include "core/files/DataFiles.h"
#include "core/logs/Trace.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "services/settings/SettingsStore2.h"

// Holds the tracing styles in memory, moves them to and from the settings store and shows their
// names in a dialog control. Text from the store or the default file passes through ReadStyle,
// which drops bad entries one at a time. An empty store leads from LoadFromSettings to
// LoadDefaultStyles, which reads the file and at once saves the result, so the next load finds it
// in the settings. The current style is kept apart from the list, by name only, and InitImageStyle
// brings the two together.
CImageStyles theImageStyles;

namespace {

constexpr const char* kCurStyleKey = "CurStyle";
constexpr const char* kDefaultStyle = "Normal";
constexpr int kMaxLine = 198;

// A checked style text as a record, its name cut to the stored length;
// false (traced) for a bad text.
bool ReadStyle(const std::string& text, CImageStyle& out) {
  std::string why;
  if (!CImageStyle::Check(text.c_str(), &why)) {
    TraceMsg("Skipping image style \"%s\": %s", text.c_str(), why.c_str());
    return false;
  }
  out = CImageStyle(text.c_str());
  // Parse keeps up to 50 characters, but the current style name is cut to 49; cutting here to the
  // same length lets FindStyle match a long name exactly.
  out.m_szName[CImageStyles::kMaxCurName] = 0;
  return true;
}

}  // namespace

int CImageStyles::FindStyle(const char* name) const {
  if (!name) return -1;
  for (std::size_t i = 0; i < styles_.size(); ++i)
    if (std::strcmp(styles_[i].m_szName, name) == 0) return static_cast<int>(i);
  return -1;
}

CImageStyle* CImageStyles::GetStyle(const char* name) {
  const int i = FindStyle(name);
  return i < 0 ? nullptr : &styles_[static_cast<std::size_t>(i)];
}

// A replaced record keeps its index, while a new one goes to the end; appending may reallocate the
// vector and invalidate pointers from GetStyle.
bool CImageStyles::SetStyle(const CImageStyle& style) {
  saved_ = false;
  if (CImageStyle* same = GetStyle(style.m_szName)) {
    *same = style;
    return false;
  }
  styles_.push_back(style);
  return true;
}

void CImageStyles::RemoveStyle(const char* name) {
  saved_ = false;
  const int i = FindStyle(name);
  if (i >= 0) styles_.erase(styles_.begin() + i);
}

void CImageStyles::SaveToSettings() {
  if (CurrentSettingsStore) {
    // The count limits what LoadFromSettings reads, so entries left from a longer list, with
    // higher numbers, are ignored.
    CurrentSettingsStore->SetInt("ImageStyleCount", GetSize());
    char key[32];
    for (int i = 0; i < GetSize(); ++i) {
      std::snprintf(key, sizeof key, "ImageStyle%d", i);
      CurrentSettingsStore->SetString(key, styles_[static_cast<std::size_t>(i)].Format().c_str());
    }
  }
  saved_ = true;
}

void CImageStyles::LoadFromSettings() {
  styles_.clear();
  std::int32_t count = 0;
  if (CurrentSettingsStore) CurrentSettingsStore->GetInt(&count, "ImageStyleCount", "0");
  // Without a store the count is still 0 and this branch returns, which is why the loop below can
  // use the store pointer unchecked.
  if (count <= 0) {
    LoadDefaultStyles();
    return;
  }
  char key[32];
  for (std::int32_t i = 0; i < count; ++i) {
    std::snprintf(key, sizeof key, "ImageStyle%d", i);
    const std::string text = CurrentSettingsStore->GetString(key, "");
    CImageStyle style;
    // A skipped entry leaves no gap, so a record's index can be lower than the number in its key.
    if (!text.empty() && ReadStyle(text, style)) styles_.push_back(style);
  }
  saved_ = true;
}

int CImageStyles::LoadStylesFile(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  // A file that can't be opened fails the first read, and the list stays as it was.
  while (std::getline(in, line)) {
    if (line.size() > static_cast<std::size_t>(kMaxLine)) line.resize(kMaxLine);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    if (line.empty()) continue;
    CImageStyle style;
    if (!ReadStyle(line, style)) continue;
    TraceMsg("Loading default style: %s", style.m_szName);
    SetStyle(style);
  }
  return GetSize();
}

int CImageStyles::LoadDefaultStyles() {
  LoadStylesFile(GetDataFilePath("imgstyle.dat"));
  // SetStyle has cleared the saved flag for the styles just read; saving sets it again.
  SaveToSettings();
  return GetSize();
}

std::string GetCurrentStyleName() {
  std::string name = CurrentSettingsStore
                         ? CurrentSettingsStore->GetString(kCurStyleKey, kDefaultStyle)
                         : std::string(kDefaultStyle);
  if (name.size() > static_cast<std::size_t>(CImageStyles::kMaxCurName))
    name.resize(CImageStyles::kMaxCurName);
  return name;
}

void SetCurrentStyleName(const char* name) {
  std::string text = name ? name : "";
  if (text.size() > static_cast<std::size_t>(CImageStyles::kMaxCurName))
    text.resize(CImageStyles::kMaxCurName);
  if (CurrentSettingsStore) CurrentSettingsStore->SetString(kCurStyleKey, text.c_str());
}

CImageStyle InitImageStyle(CImageStyles& list, HWND window, int control, bool listBox) {
  const std::string current = GetCurrentStyleName();
  const UINT reset = listBox ? LB_RESETCONTENT : CB_RESETCONTENT;
  const UINT add = listBox ? LB_ADDSTRING : CB_ADDSTRING;
  const UINT select = listBox ? LB_SETCURSEL : CB_SETCURSEL;
  if (window) SendDlgItemMessage(window, control, reset, 0, 0);
  TraceMsg("InitImageStyle()");
  list.LoadFromSettings();
  for (const CImageStyle& s : list.Styles())
    if (window) SendDlgItemMessage(window, control, add, 0, reinterpret_cast<LPARAM>(s.m_szName));
  // The entries stand in list order, so the record's index selects it.
  CImageStyle chosen;
  // The first style is the fallback: with three styles and a current name matching the third,
  // index becomes 2; with no match it stays 0; with an empty list it is -1, nothing is selected
  // and the default record is returned.
  int index = list.GetSize() > 0 ? 0 : -1;
  if (const int named = list.FindStyle(current.c_str()); named >= 0) index = named;
  if (index >= 0) chosen = list[index];
  if (window && index >= 0) SendDlgItemMessage(window, control, select, index, 0);
  return chosen;
}
