// CBugPersonalInfo: the dialog (template 337) in which the user says how
// the maker can reach them about a bug report: company 1001, contact 1002,
// e-mail 1003 and phone 1005. The caller fills the four texts before and
// reads them after OK; Cancel leaves them. User-interface thread only.
#pragma once

#include <string>

#include "platform/windows/WinTypes.h"

constexpr unsigned kBugPersonalInfoTemplate = 337;
constexpr int kBugCompany = 1001;
constexpr int kBugContact = 1002;
constexpr int kBugEmail = 1003;
constexpr int kBugPhone = 1005;

class CBugPersonalInfo {
 public:
  explicit CBugPersonalInfo(HWND parent) : parent_(parent) {}

  // IDOK or IDCANCEL.
  INT_PTR DoModal();

  std::string company;
  std::string contact;
  std::string email;
  std::string phone;

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

  HWND parent_;
};

// The report-a-bug command: the dialog opens with the settings "BugCompany",
// "BugContact", "BugEmail" and "BugPhone"; OK stores the four texts, and
// while the stored e-mail is empty the dialog comes again. Then the report
// page (the host of the setting "BugReportHost", the path "/bugs/") opens in
// the user's browser with the four texts, the version and the release word
// as its query. False when the user cancelled or the page could not be
// opened (the reason shown).
bool ReportBug(HWND owner);

// The report page's address: every value percent-encoded, so that the page
// receives exactly what was typed ("&" and "#" included). Empty when the
// host is no web address.
std::string BugReportAddress(const std::string& host, const std::string& company,
                             const std::string& contact, const std::string& email,
                             const std::string& phone, const std::string& version);
