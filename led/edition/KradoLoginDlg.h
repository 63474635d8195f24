// CKradoLoginDlg: "Krado Login" (template 593), the start of a new job on
// the edition's job server: the designer's user name (2003) and password
// (2120) go as the request's credentials, over TLS only, to
// "<server>/api/newjob?designer=<user name>" (the server from the setting
// "KradoJobServerURL", an "https://" address); the JSON answer's
// "job_number" and "designer" become the layout's job number and designer,
// and "New job %s begun" says so. A refused login, a failed request or an
// answer without a whole job number says why and stores nothing; the
// dialog stays open to try again. The password is never logged or kept.
// User-interface thread only.
#pragma once

#include <string>

#include "platform/windows/WinTypes.h"

struct LAYOUTPAGE;

constexpr unsigned kKradoLoginDialogId = 593;
constexpr int kKradoUserName = 2003;
constexpr int kKradoPassword = 2120;
constexpr const char* kKradoServerSetting = "KradoJobServerURL";
constexpr const char* kKradoServerDefault = "https://jobs.lumaform.com";

// The job server's base address: the setting when it is an "https://"
// address, else the default; a trailing "/" dropped.
std::string GetKradoJobServerURL();

// What the job server answered: the job number and designer, or why there
// is none.
struct KradoNewJob {
  bool ok = false;
  int jobNumber = 0;
  std::string designer;
  std::string error;
};
// Reads the server's JSON answer: an object whose "job_number" is a whole
// number (a missing "designer" reads as empty).
KradoNewJob ReadKradoNewJob(const std::string& answer);

class CKradoLoginDlg {
 public:
  // The job number and designer go into the layout's page data.
  CKradoLoginDlg(HWND parent, LAYOUTPAGE& page) : parent_(parent), page_(page) {}

  INT_PTR DoModal();
  // The dialog made modeless (tests); Login and Cancel end it as in DoModal.
  // Only the tests call it; defined in tests/support/probes.
  HWND Create();

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  // False when the dialog stays open.
  bool OnLogin();

  HWND parent_;
  LAYOUTPAGE& page_;
  HWND dialog_ = nullptr;
};
