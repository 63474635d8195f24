#include "ui/dialogs/SetLocaleDlg.h"

#include <iterator>
#include <string>

#include "platform/dialogs/Dialog.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "services/resources/ResourceDialogs.h"
#include "services/settings/LocaleHelpers.h"

namespace {

constexpr const char* kTemplate = "SETLOCALE";

// The locales of the program's languages, with the name shown when the
// system knows none.
constexpr struct {
  std::uint32_t lcid;
  const char* name;
} kLocales[] = {
    {1033, "English (United States)"}, {2057, "English (United Kingdom)"},
    {4105, "English (Canada)"},        {3081, "English (Australia)"},
    {1036, "French (France)"},         {3084, "French (Canada)"},
    {1031, "German (Germany)"},        {1034, "Spanish (Spain)"},
    {2058, "Spanish (Mexico)"},        {1040, "Italian (Italy)"},
    {1049, "Russian (Russia)"},        {1043, "Dutch (Netherlands)"},
    {1046, "Portuguese (Brazil)"},
};

std::string LocaleName(std::uint32_t lcid, const char* fallback) {
  const std::string language = PlatformLocaleText(lcid, LOCALE_SENGLANGUAGE);
  const std::string country = PlatformLocaleText(lcid, LOCALE_SENGCOUNTRYNAME);
  if (language.empty() || country.empty()) return fallback;
  return language + " (" + country + ")";
}

}  // namespace

INT_PTR CSetLocaleDlg::DoModal() {
  return DoDialogParam(kTemplate, parent_, &DialogProc, reinterpret_cast<LPARAM>(this)) == IDOK
             ? IDOK
             : IDCANCEL;
}

void CSetLocaleDlg::SetLocale(std::uint32_t lcid) {
  SetCurrentLocale(lcid);
  ApplyLocale(lcid);
}

std::uint32_t CSetLocaleDlg::GetOfferedLocale(int index) {
  return index >= 0 && index < GetOfferedCount() ? kLocales[index].lcid : 0;
}

int CSetLocaleDlg::GetOfferedCount() { return static_cast<int>(std::size(kLocales)); }

void CSetLocaleDlg::OnInitDialog(HWND dialog) {
  HWND list = GetDlgItem(dialog, kSetLocaleList);
  const std::uint32_t current = GetCurrentLocale();
  int chosen = 0;
  for (int i = 0; i < GetOfferedCount(); ++i) {
    const std::string name = LocaleName(kLocales[i].lcid, kLocales[i].name);
    SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    if (kLocales[i].lcid == current) chosen = i;
  }
  SendMessage(list, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
}

void CSetLocaleDlg::OnOK(HWND dialog) {
  const LRESULT index = SendMessage(GetDlgItem(dialog, kSetLocaleList), CB_GETCURSEL, 0, 0);
  if (const std::uint32_t lcid = GetOfferedLocale(static_cast<int>(index))) SetLocale(lcid);
}

INT_PTR CSetLocaleDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CSetLocaleDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      reinterpret_cast<CSetLocaleDlg*>(lParam)->OnInitDialog(dialog);
      return TRUE;
    case WM_COMMAND:
      if (!self) return FALSE;
      if (LOWORD(wParam) == IDOK) {
        self->OnOK(dialog);
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}
