#include "led/edition/KradoLoginDlg.h"

#include <json/json.h>

#include <memory>
#include <sstream>
#include <string>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/dialogs/DialogHelpers.h"
#include "document/LayoutFileEditor.h"
#include "document/web/WebRequests.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/net/UrlQuery.h"
#include "platform/windows/Window.h"
#include "services/resources/ResourceDialogs.h"
#include "services/settings/SettingsStore2.h"

std::string GetKradoJobServerURL() {
  std::string url =
      CurrentSettingsStore ? CurrentSettingsStore->GetString(kKradoServerSetting, kKradoServerDefault)
                           : std::string(kKradoServerDefault);
  // The credentials go over TLS only: another scheme gives the default.
  if (url.compare(0, 8, "https://") != 0) url = kKradoServerDefault;
  while (url.size() > 8 && url.back() == '/') url.pop_back();
  return url;
}

KradoNewJob ReadKradoNewJob(const std::string& answer) {
  KradoNewJob job;
  Json::CharReaderBuilder builder;
  // The answer is one flat object; a deeper nesting is refused before the
  // reader's recursion can use up the stack.
  builder["stackLimit"] = 32;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value root;
  std::string errors;
  bool parsed = false;
  try {
    parsed = reader->parse(answer.data(), answer.data() + answer.size(), &root, &errors);
  } catch (const Json::Exception&) {
    parsed = false;  // nested past the limit
  }
  if (!parsed || !root.isObject()) {
    job.error = "The job server's answer is not a JSON object.";
    return job;
  }
  const Json::Value& number = root["job_number"];
  if (!number.isInt()) {
    job.error = "The job server's answer holds no job number.";
    return job;
  }
  job.jobNumber = number.asInt();
  const Json::Value& designer = root["designer"];
  job.designer = designer.isString() ? designer.asString() : std::string();
  job.ok = true;
  return job;
}

INT_PTR CKradoLoginDlg::DoModal() {
  return DoPWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kKradoLoginDialogId)), parent_,
                         &DialogProc, reinterpret_cast<LPARAM>(this));
}

bool CKradoLoginDlg::OnLogin() {
  const std::string user = GetDlgItemString(dialog_, kKradoUserName);
  const std::string password = GetDlgItemString(dialog_, kKradoPassword);
  const std::string url = AddUrlQueryItem(GetKradoJobServerURL() + "/api/newjob", "designer", user);
  std::string answer;
  int status = 0;
  GetWebResponse(answer, url, status, false, user.c_str(), password.c_str(), nullptr, true);
  KradoNewJob job;
  if (status == 401)
    job.error = "The job server refused the user name or password.";
  else if (status != 200)
    job.error = answer.empty() ? std::string("No answer from the job server.") : answer;
  else
    job = ReadKradoNewJob(answer);
  if (!job.ok) {
    AppMessageBox(TranslateText(job.error.c_str()), nullptr, MB_OK | MB_ICONWARNING);
    return false;
  }
  LAYOUTPAGE& page = page_;
  page.JobNumber = FormatTemp("%d", job.jobNumber);
  page.JobDesigner = job.designer;
  AppMessageBox(FormatTemp(TranslateText("New job %s begun"), page.JobNumber.c_str()), nullptr,
                MB_OK | MB_ICONWARNING);
  return true;
}

INT_PTR CKradoLoginDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CKradoLoginDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      self = reinterpret_cast<CKradoLoginDlg*>(lParam);
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      self->dialog_ = dialog;
      return TRUE;
    case WM_COMMAND:
      if (!self) return FALSE;
      switch (LOWORD(wParam)) {
        case IDOK:
          if (self->OnLogin()) EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}
