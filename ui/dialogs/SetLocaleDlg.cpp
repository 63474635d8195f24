/*
 * Lets the user pick the program's locale and keeps one remembered locale for each user-interface
 * language in the settings store. Opening the dialog settles the current locale first, then
 * collects the installed locales, then sorts them into the list box, because the filling step
 * selects the row of whatever locale is current by then. The collected list is shared static
 * state, and a list box row is used directly as an index into it. Choosing a row updates the
 * current locale and the sample texts, while OK also applies the locale and records it for the
 * language.
 */
#include "ui/dialogs/SetLocaleDlg.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "platform/dialogs/Dialog.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "services/AppFlags.h"
#include "services/resources/LanguageResources.h"
#include "services/resources/ResourceDialogs.h"
#include "services/settings/LocaleHelpers.h"
#include "services/settings/SettingsStore2.h"
#include "ui/dialogs/SetLocaleDlgInternals.h"

namespace set_locale_internals {

// The list is built on first use, so a caller running during static initialisation still finds it
// constructed. References and pointers into it last only until EnumInstalledLocales empties and
// refills it.
std::vector<LocaleListEntry>& TheLocaleList() {
  static std::vector<LocaleListEntry> list;
  return list;
}
CSetLocaleDlg::LocaleSource& TheLocaleSource() {
  static CSetLocaleDlg::LocaleSource source = &PlatformEnumLocales;
  return source;
}

}  // namespace set_locale_internals

using set_locale_internals::TheLocaleList;
using set_locale_internals::TheLocaleSource;

namespace {

constexpr const char* kTemplate = "SETLOCALE";
constexpr const char* kCurrentLocaleKey = "CurrentLocale";
constexpr const char* kLastLanguageKey = "LastLanguageForLocale";
// Two double quotes: never a language code, so a missing key matches none.
constexpr const char* kNoLanguage = "\"\"";
// Counted in bytes of the combined text, without the terminating null.
constexpr std::size_t kEntryTextLimit = 79;

// The languages whose locales are offered, found anywhere in a locale's text.
constexpr const char* kLanguages[] = {"English", "French",  "Spanish",
                                      "German",  "Italian", "Russian"};

// The locale remembered for a language by default.
constexpr struct {
  const char* code;
  std::uint32_t lcid;
} kLanguageDefaults[] = {{"en", 1033}, {"fr", 1036}, {"de", 1031}};



std::string LocaleKeyFor(const char* code) {
  char key[64];
  std::snprintf(key, sizeof key, "locale-for-%s", code);
  return key;
}

// The list's entry of the selected row, or null when none is selected.
const LocaleListEntry* SelectedEntry(HWND dialog) {
  // LB_GETCURSEL answers LB_ERR (-1) without a selection, so the sign is tested before the cast to
  // an unsigned index. Row and index agree because FillLocaleList sorts the list before adding its
  // entries in that order.
  const LRESULT row = SendDlgItemMessage(dialog, kSetLocaleList, LB_GETCURSEL, 0, 0);
  const auto& list = TheLocaleList();
  if (row < 0 || static_cast<std::size_t>(row) >= list.size()) return nullptr;
  return &list[static_cast<std::size_t>(row)];
}

}  // namespace

std::uint32_t GetLocaleForLanguage(std::uint32_t locale) {
  const std::string code = GetLanguageCode();
  // With the same language as at the last choice, the caller's locale stands. Otherwise the
  // language's own key decides: after a choice made under "en", a switch to "fr" with nothing
  // stored in "locale-for-fr" gives 1036.
  if (CurrentSettingsStore->GetString(kLastLanguageKey, kNoLanguage) == code) return locale;
  for (const auto& language : kLanguageDefaults) {
    if (code != language.code) continue;
    return static_cast<std::uint32_t>(CurrentSettingsStore->GetIntDefault(
        LocaleKeyFor(language.code).c_str(), static_cast<std::int32_t>(language.lcid)));
  }
  // Reached when the language code has no row in kLanguageDefaults.
  return kDefaultLocale;
}

void RememberLocaleForLanguage(std::uint32_t locale) {
  const std::string code = GetLanguageCode();
  CurrentSettingsStore->SetInt(LocaleKeyFor(code.c_str()).c_str(),
                               static_cast<std::int32_t>(locale));
  // Naming the language here makes the first test of GetLocaleForLanguage succeed until the
  // interface language changes.
  CurrentSettingsStore->SetString(kLastLanguageKey, code.c_str());
}

void EnumInstalledLocales() {
  auto& list = TheLocaleList();
  list.clear();
  // The first pair of parentheses fetches the stored function pointer, the second calls it.
  for (std::uint32_t lcid : TheLocaleSource()()) {
    std::string text = GetLocaleTextFor(LOCALE_SENGLANGUAGE, lcid) + ": " +
                       GetLocaleTextFor(LOCALE_SENGCOUNTRYNAME, lcid);
    // The cut comes before the language test, so a word counts only if it lies wholly within the
    // first 79 bytes. The language name leads the text, as in "English: United States".
    if (text.size() > kEntryTextLimit) text.resize(kEntryTextLimit);
    const bool offered =
        std::any_of(std::begin(kLanguages), std::end(kLanguages),
                    [&](const char* word) { return text.find(word) != std::string::npos; });
    if (offered) list.push_back({lcid, std::move(text)});
  }
}

void FillLocaleList(HWND dialog) {
  // Sorting must come before the rows are added: SelectedEntry later maps a row number straight to
  // this vector.
  auto& list = TheLocaleList();
  // std::string compares as unsigned bytes: plain byte order.
  std::sort(list.begin(), list.end(),
            [](const LocaleListEntry& a, const LocaleListEntry& b) { return a.text < b.text; });
  HWND box = GetDlgItem(dialog, kSetLocaleList);
  SendMessage(box, LB_RESETCONTENT, 0, 0);
  const std::uint32_t current = GetCurrentLocale();
  for (const LocaleListEntry& entry : list) {
    const LRESULT row =
        SendMessage(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.text.c_str()));
    // A negative row is a list box error and must not be selected. If no entry has the current
    // locale's number, the box is left without a selection.
    if (row >= 0 && entry.lcid == current)
      SendMessage(box, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
  }
}

INT_PTR CSetLocaleDlg::DoModal() {
  // Any other result, including a failure to open the dialog, is reported as IDCANCEL.
  return DoDialogParam(kTemplate, parent_, &DialogProc, reinterpret_cast<LPARAM>(this)) == IDOK
             ? IDOK
             : IDCANCEL;
}

void CSetLocaleDlg::SetLocale(std::uint32_t lcid) {
  SetCurrentLocale(lcid);
  ApplyLocale(lcid);
}

void CSetLocaleDlg::ShowTexts(HWND dialog) const {
  SetDlgItemText(dialog, kSetLocaleCurrency, currency_.c_str());
  SetDlgItemText(dialog, kSetLocaleDecimal, decimal_.c_str());
  SetDlgItemText(dialog, kSetLocaleThousands, thousands_.c_str());
}

void CSetLocaleDlg::OnInitDialog(HWND dialog) {
  CurrentDialogWindow = dialog;
  // The texts start empty: the statics show nothing until a row is chosen.
  currency_.clear();
  decimal_.clear();
  thousands_.clear();
  ShowTexts(dialog);
  // The stored number becomes current first, because GetLocaleForLanguage takes it as its
  // fallback; the second call then replaces it with the language's choice. Both must precede
  // FillLocaleList, which reads the current locale to find the row to select.
  SetCurrentLocale(
      static_cast<std::uint32_t>(CurrentSettingsStore->GetInt(nullptr, kCurrentLocaleKey, "0")));
  SetCurrentLocale(GetLocaleForLanguage(GetCurrentLocale()));
  EnumInstalledLocales();
  FillLocaleList(dialog);
}

void CSetLocaleDlg::OnSelChangeLocaleList(HWND dialog) {
  const LocaleListEntry* entry = SelectedEntry(dialog);
  // Selecting a row from code sends no LBN_SELCHANGE, so the row preselected on opening does not
  // come through here and the three texts stay empty until the user picks one.
  if (!entry) return;
  const std::uint32_t lcid = entry->lcid;
  SetCurrentLocale(lcid);
  CurrentSettingsStore->SetInt(kCurrentLocaleKey, static_cast<std::int32_t>(lcid));
  decimal_ = GetLocaleTextFor(LOCALE_SDECIMAL, lcid);
  thousands_ = GetLocaleTextFor(LOCALE_STHOUSAND, lcid);
  currency_ = GetLocaleTextFor(LOCALE_SCURRENCY, lcid);
  ShowTexts(dialog);
}

void CSetLocaleDlg::OnOK(HWND dialog) {
  // Without a selected row OK only closes the dialog: nothing is applied or remembered.
  if (const LocaleListEntry* entry = SelectedEntry(dialog)) {
    const std::uint32_t lcid = entry->lcid;
    RememberLocaleForLanguage(lcid);
    SetCurrentLocale(lcid);
    ApplyLocale(lcid, 0);
    CurrentSettingsStore->SetInt(kCurrentLocaleKey, static_cast<std::int32_t>(lcid));
  }
  EndDialog(dialog, IDOK);
}

INT_PTR CSetLocaleDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  // This is null until WM_INITDIALOG stores the object. Windows sends some messages, such as
  // WM_SETFONT, before that, so the command branch tests it.
  auto* self = reinterpret_cast<CSetLocaleDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      reinterpret_cast<CSetLocaleDlg*>(lParam)->OnInitDialog(dialog);
      return TRUE;
    case WM_COMMAND:
      if (!self) return FALSE;
      if (LOWORD(wParam) == kSetLocaleList && HIWORD(wParam) == LBN_SELCHANGE) {
        self->OnSelChangeLocaleList(dialog);
        return TRUE;
      }
      if (LOWORD(wParam) == IDOK) {
        self->OnOK(dialog);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      // The pointer is cleared only while it still names this dialog, so a dialog that has since
      // taken its place stays registered.
      if (CurrentDialogWindow == dialog) CurrentDialogWindow = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}
