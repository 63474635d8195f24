// CSetLocaleDlg: the program's locale (template "SETLOCALE", command 25755
// and the language commands). It lists the installed locales of the
// program's six languages, preselects the one remembered for the current
// user-interface language and shows a row's separators and currency symbol
// when the user selects it. OK applies the selected locale and remembers it
// for the language; Cancel applies nothing. The locale number lives in the
// locale helpers (GetCurrentLocale), which "language.dat" records with the
// language. User-interface thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/windows/WinTypes.h"

constexpr int kSetLocaleList = 1256;
constexpr int kSetLocaleCurrency = 1965;
constexpr int kSetLocaleDecimal = 1966;
constexpr int kSetLocaleThousands = 1967;

// One installed locale: its number and "Language: Country" (at most 79
// characters).
struct LocaleListEntry {
  std::uint32_t lcid;
  std::string text;
};

class CSetLocaleDlg {
 public:
  explicit CSetLocaleDlg(HWND parent) : parent_(parent) {}

  // Runs the dialog; IDOK or IDCANCEL.
  INT_PTR DoModal();

  // The locale service: the locale becomes the program's current one and
  // is applied (number display, the C library's classic numbers, the user
  // interface's locale).
  static void SetLocale(std::uint32_t lcid);

  // The locale list of the last opening, in the order shown.
  // Only the tests call it; defined in tests/support/probes.
  static const std::vector<LocaleListEntry>& LocaleList();

  // Where the installed locales come from: the platform's list by default;
  // null restores it.
  using LocaleSource = std::vector<std::uint32_t> (*)();
  // Only the tests call it; defined in tests/support/probes.
  static void SetLocaleSource(LocaleSource source);

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND dialog);
  // A row selected by the user: it becomes the current locale (stored, not
  // applied) and its separators and currency symbol show.
  void OnSelChangeLocaleList(HWND dialog);
  // With a row selected, applies its locale and remembers it for the
  // language; then ends the dialog.
  void OnOK(HWND dialog);
  // Shows the three texts in their statics.
  void ShowTexts(HWND dialog) const;

  HWND parent_;
  std::string currency_;
  std::string decimal_;
  std::string thousands_;
};

// The locale to preselect for the current user-interface language: the
// locale given when the language is the one a locale was last chosen for,
// else the locale remembered for English, French or German (1033, 1036,
// 1031 when none is), else 1033.
std::uint32_t GetLocaleForLanguage(std::uint32_t locale);
// Records the locale as the choice of the current user-interface language.
void RememberLocaleForLanguage(std::uint32_t locale);
// Empties the locale list and refills it with the installed locales whose
// text names one of the program's languages.
void EnumInstalledLocales();
// Sorts the locale list by text (byte order) and shows it in the dialog's
// list box, the current locale's row selected.
void FillLocaleList(HWND dialog);
