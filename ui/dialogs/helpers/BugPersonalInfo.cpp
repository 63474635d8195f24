/*
 * Asks for the user's contact details, keeps them in the settings and opens the bug report page in
 * the browser. ReportBug fills the dialog from the settings, stores the texts after OK, and builds
 * the address from the stored values through BugReportAddress. The dialog itself only moves texts
 * between its fields and its controls.
 */
#include "ui/dialogs/helpers/BugPersonalInfo.h"

#include "core/AppMessageBox.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/net/UrlQuery.h"
#include "platform/system/ShellOpen.h"
#include "platform/windows/Window.h"
#include "services/AppFlags.h"
#include "services/ProgramBuild.h"
#include "services/resources/ResourceDialogs.h"
#include "services/settings/SettingsStore2.h"
#include "core/dialogs/DialogHelpers.h"

namespace {

constexpr const char* kDefaultBugReportHost = "https://www.lumaform.com";
constexpr const char* kReleaseWord = "Alpha";

// Gives the fallback when there is no settings store as well as when the key has no value.
std::string Setting(const char* key, const char* fallback = "") {
  return CurrentSettingsStore ? CurrentSettingsStore->GetString(key, fallback) : fallback;
}

void Store(const char* key, const std::string& text) {
  if (CurrentSettingsStore) CurrentSettingsStore->SetString(key, text.c_str());
}

}  // namespace

INT_PTR CBugPersonalInfo::DoModal() {
  return DoPWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kBugPersonalInfoTemplate)), parent_,
                         &DialogProc, reinterpret_cast<LPARAM>(this));
}

INT_PTR CBugPersonalInfo::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CBugPersonalInfo*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      // The pointer comes from lParam here because the window's user data is still empty; later
      // messages read it from there.
      self = reinterpret_cast<CBugPersonalInfo*>(lParam);
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      CurrentDialogWindow = dialog;
      SetDlgItemText(dialog, kBugCompany, self->company.c_str());
      SetDlgItemText(dialog, kBugContact, self->contact.c_str());
      SetDlgItemText(dialog, kBugEmail, self->email.c_str());
      SetDlgItemText(dialog, kBugPhone, self->phone.c_str());
      return TRUE;
    case WM_COMMAND:
      if (!self) return FALSE;
      if (LOWORD(wParam) == IDOK) {
        // The fields change only on OK, so after Cancel the caller still finds the texts it put
        // in.
        self->company = GetDlgItemString(dialog, kBugCompany);
        self->contact = GetDlgItemString(dialog, kBugContact);
        self->email = GetDlgItemString(dialog, kBugEmail);
        self->phone = GetDlgItemString(dialog, kBugPhone);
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

std::string BugReportAddress(const std::string& host, const std::string& company,
                             const std::string& contact, const std::string& email,
                             const std::string& phone, const std::string& version) {
  // Trailing slashes go, so that a host ending in "//" does not give "//" again before "bugs/".
  std::string base = host;
  while (!base.empty() && base.back() == '/') base.pop_back();
  std::string address = base + "/bugs/";
  // Pointers avoid copying the texts, and the order here is the order of the query items.
  const std::pair<const char*, const std::string*> items[] = {{"company", &company},
                                                              {"contact", &contact},
                                                              {"email", &email},
                                                              {"phone", &phone},
                                                              {"ver", &version}};
  for (const auto& [key, value] : items) {
    address = AddUrlQueryItem(address, key, *value);
    // An empty address means the item could not be added; stopping here hands the empty result to
    // the caller instead of building on it.
    if (address.empty()) return {};
  }
  return AddUrlQueryItem(address, "release", kReleaseWord);
}

bool ReportBug(HWND owner) {
  // Each round makes a new dialog from the settings, so after an empty e-mail the user finds the
  // other texts as just entered. Cancel leaves at once, but what an earlier round stored stays
  // stored.
  for (;;) {
    CBugPersonalInfo info(owner);
    info.company = Setting("BugCompany");
    info.contact = Setting("BugContact");
    info.email = Setting("BugEmail");
    info.phone = Setting("BugPhone");
    if (info.DoModal() != IDOK) return false;
    Store("BugCompany", info.company);
    Store("BugContact", info.contact);
    Store("BugEmail", info.email);
    Store("BugPhone", info.phone);
    // The stored e-mail decides, not the dialog's field. Only emptiness is tested, not the form of
    // the address.
    if (!Setting("BugEmail").empty()) break;
  }
  const std::string address = BugReportAddress(
      Setting("BugReportHost", kDefaultBugReportHost), Setting("BugCompany"), Setting("BugContact"),
      Setting("BugEmail"), Setting("BugPhone"), GetVersionString());
  // PlatformShellOpen is not reached with an empty address.
  if (address.empty() || PlatformShellOpen(address) != kShellOpenDone) {
    // With no address built, the message shows the configured host, so the user can see which
    // setting was refused.
    const std::string shown =
        address.empty() ? Setting("BugReportHost", kDefaultBugReportHost) : address;
    AppMessageBox(("The bug report page could not be opened:\n" + shown).c_str(), nullptr,
                  MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  return true;
}
