#include "text/fonts/FillFontList.h"
#include "text/fonts/FillFontListInternals.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/files/PathHelpers.h"
#include "core/logs/Trace.h"
#include "core/startup/StartupStatus.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/files/TextEncoding.h"
#include "platform/windows/KeyState.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/Window.h"
#include "services/AppFlags.h"
#include "services/settings/GlobalSettings.h"
#include "text/fonts/FontCategories.h"
#include "text/fonts/FontKeywordDB.h"
#include "text/fonts/FontManager.h"

namespace fill_font_list_internals {

int g_fills = 0;

}  // namespace fill_font_list_internals

using fill_font_list_internals::g_fills;

namespace {

constexpr std::size_t kSelectedNameLimit = 100;
bool g_fontChanged = false;

bool IsTrueTypeFile(const char* fileName) { return fileName[0] == '_'; }

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The name a sort compares: with the setting on, a leading number and
// blank, then a leading "@", are dropped.
std::string SortKey(const std::string& name) {
  std::string key = name;
  if (Globals.StripNumbersFromTrueTypeFontNames) {
    std::size_t digits = 0;
    while (digits < key.size() && std::isdigit(static_cast<unsigned char>(key[digits]))) ++digits;
    if (digits > 0 && digits < key.size() && key[digits] == ' ') key.erase(0, digits + 1);
    if (!key.empty() && key[0] == '@') key.erase(0, 1);
  }
  return Lower(key);
}

void AddPair(std::vector<FontListPair>& pairs, const FONTDESC& entry) {
  FontListPair pair{entry.DisplayName, entry.FileName};
  for (FontListPair& earlier : pairs) {
    if (earlier.DisplayName != pair.DisplayName) continue;
    TraceMsg(" -- %s (%s) already exists in font list as file %s -- ", pair.DisplayName.c_str(),
             pair.FileName.c_str(), earlier.FileName.c_str());
    earlier.DisplayName += " (" + earlier.FileName + ")";
    pair.DisplayName += " (" + pair.FileName + ")";
    break;
  }
  pairs.push_back(std::move(pair));
}

bool SameFile(const char* a, const char* b) {
  return Lower(GetFileNameFromPath(a)) == Lower(GetFileNameFromPath(b));
}

}  // namespace

std::vector<FontListPair> CollectFontList(int flags, const char* fontToSelect, const char* category,
                                          std::string* selected, const FontListSources& sources) {
  CFontManager& fonts = sources.Fonts ? *sources.Fonts : CFontManager::Instance();
  const std::string cat = category ? category : "";
  const bool trueTypeOnly = (flags & kFontListTrueTypeOnly) || cat == kTrueTypeCategory;
  const bool all = !category || cat == kAllFontsCategory;
  const bool named = category && cat != kAllFontsCategory;
  const bool showExcluded = all && Globals.IncludeTTInAllFonts;
  const bool skipExclusion = (flags & kFontListNoExclude2) || (!trueTypeOnly && all);
  const std::string select = fontToSelect ? fontToSelect : "";
  // The first list filled while the program starts names the font it
  // selects on the splash when Shift is held.
  const bool showLoading = StartupInProgress && g_fills == 0 && GetKeyState(VK_SHIFT) < 0;
  std::string chosen;
  auto consider = [&](const FONTDESC& entry) {
    if (select.empty() || !SameFile(entry.FileName, select.c_str())) return;
    chosen = std::string(entry.DisplayName).substr(0, kSelectedNameLimit);
    if (showLoading) {
      char status[128];
      std::snprintf(status, sizeof status, "Loading: %s", chosen.c_str());
      ShowStartupStatus(status);
    }
  };

  fonts.EnsureListLoaded();
  std::vector<FontListPair> pairs;
  const std::string keywordCategory = all ? kAllFontsCategory : cat;
  if (Globals.UseNewAutoFontCatsCombo71 && keywordCategory != kAllFontsCategory &&
      keywordCategory != kTrueTypeCategory) {
    CFontKeywordDB& keywords = sources.Keywords ? *sources.Keywords : CFontKeywordDB::Instance();
    if (!keywords.IsOpen()) keywords.Open(false);
    std::vector<std::string> files;
    keywords.GetFontsOfKeywordPath(files, keywordCategory);
    for (const std::string& file : files) {
      const FONTDESC* entry = fonts.FindEntry(nullptr, file.c_str());
      if (!entry) continue;
      consider(*entry);
      AddPair(pairs, *entry);
    }
  } else {
    for (const FONTDESC* d = fonts.GetFirstEntry(); d; d = fonts.GetNextEntry(d)) {
      const bool trueType = IsTrueTypeFile(d->FileName);
      if (trueTypeOnly && !trueType) continue;
      if (named && GetFontCategory(cat.c_str(), d->FileName, cat == kTrueTypeCategory ? "1" : "0",
                                   fonts.GetDataPath("FONTCAT.INI")) != 1)
        continue;
      if (!showExcluded && !named && !(flags & kFontListNoExclude) && !skipExclusion &&
          GetFontExcluded(d->FileName, trueType ? 0 : 1) == 0)
        continue;
      consider(*d);
      AddPair(pairs, *d);
    }
  }
  std::stable_sort(pairs.begin(), pairs.end(), [](const FontListPair& a, const FontListPair& b) {
    return SortKey(a.DisplayName) < SortKey(b.DisplayName);
  });
  if (selected) {
    // A display name that was made unique carries its file name.
    selected->clear();
    if (!chosen.empty())
      for (const FontListPair& p : pairs)
        if (SameFile(p.FileName.c_str(), select.c_str())) *selected = p.DisplayName;
  }
  return pairs;
}

int FillFontList(HWND dialog, int controlId, int flags, const char* fontToSelect,
                 const char* category, const FontListSources& sources) {
  const bool listBox = (flags & kFontListListBox) != 0;
  SendDlgItemMessage(dialog, controlId, listBox ? LB_RESETCONTENT : CB_RESETCONTENT, 0, 0);
  std::string selected;
  const std::vector<FontListPair> pairs =
      CollectFontList(flags, fontToSelect, category, &selected, sources);
  ++g_fills;
  const bool traceTrueType = category && std::strcmp(category, kTrueTypeCategory) == 0;
  if (traceTrueType) TraceMsg("[@Fonts] ");
  for (const FontListPair& pair : pairs) {
    if (traceTrueType)
      TraceMsg("[@Fonts] Adding %s (%s)", pair.DisplayName.c_str(), pair.FileName.c_str());
    const std::string text = Cp1252ToUtf8(pair.DisplayName);
    SendDlgItemMessage(dialog, controlId, listBox ? LB_ADDSTRING : CB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(text.c_str()));
  }
  if (selected.empty()) return -1;
  const std::string text = Cp1252ToUtf8(selected);
  const LRESULT index =
      SendDlgItemMessage(dialog, controlId, listBox ? LB_FINDSTRINGEXACT : CB_FINDSTRINGEXACT,
                         static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
  if (index < 0) return -1;
  SendDlgItemMessage(dialog, controlId, listBox ? LB_SETCURSEL : CB_SETCURSEL,
                     static_cast<WPARAM>(index), 0);
  return static_cast<int>(index);
}

const FONTDESC* FindListedFont(CFontManager& fonts, const std::string& text) {
  std::string name;
  Utf8ToCp1252(text, name);
  const FONTDESC* entry = fonts.FindEntry(name.c_str(), nullptr);
  // A name made unique by the fill ends in " (" file name ")".
  if (!entry && name.size() > 3 && name.back() == ')') {
    const std::size_t open = name.rfind(" (");
    if (open != std::string::npos)
      entry = fonts.FindByFileName(name.substr(open + 2, name.size() - open - 3).c_str());
  }
  return entry;
}

int GetPickedFont(HWND dialog, std::string& fileName, bool listBox, int controlId,
                  const FontListSources& sources) {
  CFontManager& fonts = sources.Fonts ? *sources.Fonts : CFontManager::Instance();
  const LRESULT index =
      SendDlgItemMessage(dialog, controlId, listBox ? LB_GETCURSEL : CB_GETCURSEL, 0, 0);
  if (index < 0) return -1;
  const LRESULT length = SendDlgItemMessage(
      dialog, controlId, listBox ? LB_GETTEXTLEN : CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length < 0) return -1;
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  SendDlgItemMessage(dialog, controlId, listBox ? LB_GETTEXT : CB_GETLBTEXT,
                     static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(std::strlen(text.c_str()));
  const FONTDESC* entry = FindListedFont(fonts, text);
  if (!entry) {
    TraceMsg("No font file for '%s'", Utf8ToCp1252Dropping(text).c_str());
    return -1;
  }
  fileName = std::string(GetFileNameFromPath(entry->FileName)).substr(0, 256);
  return static_cast<int>(index);
}

int GetPickedFontPreviewed(HWND dialog, std::string& fileName, bool listBox, int controlId,
                           const FontListSources& sources) {
  const int index = GetPickedFont(dialog, fileName, listBox, controlId, sources);
  HWND preview = GetDlgItem(dialog, kFontPreviewControl);
  if (index < 0 || !preview) return index;
  CFontManager& fonts = sources.Fonts ? *sources.Fonts : CFontManager::Instance();
  if (!fonts.DrawFontPreview(fileName.c_str(), preview)) {
    std::error_code ec;
    const std::filesystem::path file = std::filesystem::path(fonts.GetFontFolder()) / fileName;
    if (std::filesystem::is_regular_file(file, ec) &&
        fonts.CacheSnapshot(file.string().c_str(), 0, nullptr))
      fonts.DrawFontPreview(fileName.c_str(), preview);
  }
  return index;
}

bool SetCurrentFont(const char* fileName) {
  const std::string name = std::string(fileName ? fileName : "").substr(0, 259);
  if (name == Globals.CurFont) return false;
  std::snprintf(Globals.CurFont, sizeof Globals.CurFont, "%s", name.c_str());
  return true;
}

bool SetCurrentFontChanged(const char* fileName) {
  g_fontChanged = true;
  return SetCurrentFont(fileName);
}

