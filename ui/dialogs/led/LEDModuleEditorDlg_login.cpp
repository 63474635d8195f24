// The login, uploads, development download and publishing of the module
// editor. Passwords go only to the service's "https://" address, are kept
// only in their protected text form and are never logged; the upload log
// names files and sizes only.
#include <cstring>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "document/web/WebRequests.h"
#include "led/database/LEDDataCipher.h"
#include "led/database/LEDDatabaseService.h"
#include "led/database/LEDDensityDB.h"
#include "led/database/LEDSupplierLoginDB.h"
#include "led/moduleeditor/ModuleEditorLink.h"
#include "led/moduleeditor/ModuleUpload.h"
#include "led/moduleeditor/OnlineLEDDatabase.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/ProgressControl.h"
#include "platform/net/UrlQuery.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/SettingsStore2.h"
#include "ui/dialogs/led/LEDModuleEditorDlg.h"

namespace {

constexpr unsigned kTextLoginFailed = 50037;
constexpr unsigned kTextLoginFirst = 50255;

// Removes one trailing carriage return. Without this "OK\r" would not equal "OK", and the brand
// would carry the extra character into comparisons and file names.
std::string WithoutReturn(std::string line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

void Box(const std::string& text) {
  AppMessageBox(TranslateText(text.c_str()), nullptr, MB_OK | MB_ICONWARNING);
}

// The upload's progress on the dialog's bar, which shows only meanwhile.
class DialogUploadProgress : public CUploadProgress {
 public:
  // The window handle is only borrowed; UploadFiles makes one such object for each request, and
  // the dialog has to exist as long as it does.
  explicit DialogUploadProgress(HWND dialog) : dialog_(dialog) {}
  void Begin(std::size_t total) override {
    // An empty body counts as one byte, so that Step never divides by zero.
    total_ = total ? total : 1;
    SendDlgItemMessage(dialog_, kMEProgress, PBM_SETRANGE, 0, MAKELPARAM(0, kSteps));
    SendDlgItemMessage(dialog_, kMEProgress, PBM_SETPOS, 0, 0);
    ShowWindow(GetDlgItem(dialog_, kMEProgress), SW_SHOW);
  }
  void Step(std::size_t offset) override {
    // Scales bytes to steps: 250000 of 1000000 bytes sets the bar to 250 of 1000.
    SendDlgItemMessage(dialog_, kMEProgress, PBM_SETPOS,
                       static_cast<WPARAM>(offset * kSteps / total_), 0);
  }
  void End() override { ShowWindow(GetDlgItem(dialog_, kMEProgress), SW_HIDE); }

 private:
  // The bar's range is 16 bits wide: the body's bytes are shown in steps.
  static constexpr std::size_t kSteps = 1000;
  HWND dialog_;
  std::size_t total_ = 1;
};

}  // namespace

// A successful answer is exactly two lines, "OK" and the supplier's brand. The brand, the stored
// credentials and the refilled lists follow only after both checks have passed.
void CLEDModuleEditorDlg::Login(bool dropDown) {
  const std::string user = Text(kMEUserName);
  const std::string password = Text(kMEPassword);
  std::vector<std::string> lines;
  const std::string url = GetLEDDatabaseServerURL() + "/login.php";
  // A refused account (401) gives no lines and no message of its own.
  GetWebResponseLines(lines, url, user.c_str(), password.c_str(), true, nullptr, true, false, false,
                      nullptr);
  // The count is tested before lines[0] and lines[1] are read.
  if (lines.size() != 2) {
    Box(GetResString(kTextLoginFailed));
    return;
  }
  if (WithoutReturn(lines[0]) != "OK") return;
  // Assigned through the returned reference: this is the shared login state that
  // UploadToDevelopment reads to decide whether a supplier is logged in.
  LoggedInSupplierBrand() = WithoutReturn(lines[1]);
  if (dropDown) SendDlgItemMessage(GetSafeHwnd(), kMECombo, CB_SHOWDROPDOWN, TRUE, 0);
  if (CurrentSettingsStore) {
    CurrentSettingsStore->SetString("ModuleEditorUsername", user.c_str());
    // The enciphered text is a temporary that lives until the end of this statement, so its
    // pointer may be used only within the call.
    CurrentSettingsStore->SetString("ModuleEditorPassword",
                                    password.empty() ? "" : EncryptLEDData(password).c_str());
  }
  LEDLogin login;
  login.SetUserName(user);
  std::string error;
  // The settings are already written and the supplier is logged in by now; a refusal here keeps
  // the password out of the login file only.
  if (login.SetPassword(password, &error)) {
    CLEDSupplierLoginDB& logins = GetLEDSupplierLogins();
    logins.AddOrUpdate(login);
    logins.Save();
  } else {
    // Too long for the login file: refused with its reason, never cut.
    Box(error);
  }
  // Filled again after the brand is set, because what the lists show depends on who is logged in.
  FillModuleCombo();
  FillPowerSupplyList();
}

void CLEDModuleEditorDlg::OnUserNameChanged() {
  std::string name = Text(kMEUserName);
  // The lookup uses at most 49 bytes, so a longer name finds the entry stored under its first 49.
  if (name.size() > 49) name.resize(49);
  LEDLogin login;
  // An unknown name leaves the password field as the user typed it.
  if (!GetLEDSupplierLogins().Find(name, login)) return;
  ++filling_;
  SetText(kMEPassword, login.GetPassword());
  --filling_;
}

// Adds to ok and failed instead of setting them, so a caller zeroes them once and can sum several
// requests.
void CLEDModuleEditorDlg::UploadFiles(
    int& ok, int& failed, const std::string& user, const std::string& password,
    const std::string& area, const std::string& page, const std::vector<std::string>& paths,
    bool showDoneMessage, const std::vector<std::pair<std::string, std::string>>& namedContents) {
  DialogUploadProgress progress(GetSafeHwnd());
  UploadFilesRequest request;
  request.user = user;
  request.password = password;
  request.area = area;
  request.page = page;
  request.paths = paths;
  request.namedContents = namedContents;
  if (showDoneMessage) request.doneMessage = "Upload completed successfully.";
  // The leading colons choose the free function; without them the name would mean this method.
  const UploadOutcome outcome = ::UploadFiles(request, &progress);
  // Without a connection the counts and the status text stay as they were.
  if (!outcome.connected) return;
  ok += outcome.accepted;
  failed += outcome.refused;
  SetText(kMEStatus, outcome.status);
}

// Sends up to three separate requests in turn: the modules file, the power supplies and the
// density records, each to its own area and page. The last two are left out when there is nothing
// to send.
bool CLEDModuleEditorDlg::UploadToDevelopment() {
  const std::string brand = LoggedInSupplierBrand();
  if (brand.empty()) {
    AppMessageBox(TranslateText(GetResString(kTextLoginFirst)), nullptr,
                  MB_OK | MB_ICONINFORMATION);
    return false;
  }
  // An empty path means that the brand cannot serve as a file name, so no request is made.
  const std::string modules = ModuleUploadPath(brand);
  if (modules.empty()) {
    Box(FormatTemp("The brand \"%s\" is no plain file name: nothing was uploaded.", brand.c_str()));
    return true;
  }
  const std::string user = Text(kMEUserName);
  const std::string password = Text(kMEPassword);
  int ok = 0, failed = 0;
  UploadFiles(ok, failed, user, password, "dev/modules", "upload_modules_xml.php", {modules}, false,
              {});
  const std::string supplies = PowerSupplyUploadPath(brand);
  if (!supplies.empty())
    UploadFiles(ok, failed, user, password, "dev/ps", "upload_ps_xml.php", {supplies}, false, {});
  std::string density;
  // The density records of the brand are put together in memory from the table and sent as named
  // contents, with no file path. A count of zero sends nothing.
  if (BuildDensityUploadText(GetLEDDensityDB(), brand, density) > 0)
    UploadFiles(ok, failed, user, password, "dev/density", "upload_density_xml.php", {}, false,
                {{brand + ".xml", density}});
  return true;
}

void CLEDModuleEditorDlg::OnDownloadDevelopmentModules() {
  const std::string user = Text(kMEUserName);
  const std::string password = Text(kMEPassword);
  // The flags ask for all four kinds of data in one call. The combo and the density table are
  // refreshed after it, so they must stay below.
  GetOnlineLEDDatabase(
      "", user.c_str(), password.c_str(),
      kOnlinePowerSupplies | kOnlineModules | kOnlineModuleDrawings | kOnlineDensity);
  FillModuleCombo();
  GetLEDDensityDB().LoadDensityGuide();
  UpdateControlStates();
}

void CLEDModuleEditorDlg::OnPublishToProduction() {
  // The upload comes first, so that the development area is brought up to date before the server
  // is asked to copy it. With no supplier logged in, nothing is published.
  if (!UploadToDevelopment()) return;
  const std::string user = Text(kMEUserName);
  const std::string password = Text(kMEPassword);
  const std::string url = AddUrlQueryItem(GetLEDDatabaseServerURL() + "/publish.php",
                                          "CopyToProductionDatabase", GetPublishConfirmation());
  // The quiet request: the address carries the confirmation value, which
  // no log or trace may show.
  std::vector<std::string> lines;
  int status = 0;
  GetWebResponseLinesQuiet(lines, url, status, user.c_str(), password.c_str(), true);
  // Both tests are needed: status stays 0 if the request never sets it, and lines[0] is read next.
  if (status != 200 || lines.empty()) {
    Box("No response from server.");
    return;
  }
  for (std::string& line : lines) line = WithoutReturn(line);
  if (lines[0] == "OK") {
    // A second line from the server replaces the standard message.
    Box(lines.size() < 2 ? std::string("Copied to production.") : lines[1]);
    return;
  }
  if (lines.size() > 1) {
    std::string text;
    // The first line is the result word and is not shown. An answer of "ERROR", "a", "b" shows "a"
    // and "b", each on its own line.
    for (std::size_t i = 1; i < lines.size(); ++i) text += lines[i] + "\r\n";
    Box(text);
  }
}
