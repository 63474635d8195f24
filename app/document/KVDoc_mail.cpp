/*
 * Builds the mails of the document and hands them to the mail sender. Snapshots and exports are
 * written into the mail folder under an attachment name, support files are copied there, and a
 * layout is attached straight from its own path. The sends then meet in SendMail, which disables
 * the main window during the hand-over and reports failures. CheckLayoutNamed is a separate step
 * that the layout sends do not run themselves, so their caller has to.
 */
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "app/document/KVDoc.h"
#include "app/document/SendJPEGDlg.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/ProductQueries.h"
#include "core/files/DataFiles.h"
#include "core/files/PathHelpers.h"
#include "core/undo/CrashArchive.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/ProgramFile.h"
#include "platform/system/PlatformTime.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/WindowPosition.h"
#include "raster/ExportRendering.h"
#include "services/AppFlags.h"
#include "services/ApplicationFolders.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/Registry.h"
#include "services/settings/SettingsStore2.h"
#include "ui/BusyCursor.h"

namespace {

namespace fs = std::filesystem;

// Files of the mail folder older than this are deleted at the next send.
constexpr auto kMailFileLifetime = std::chrono::hours(24);

constexpr const char* kSupportName = "Orvanta Support";

std::string Setting(const char* key, const char* defaultText) {
  return CurrentSettingsStore ? CurrentSettingsStore->GetString(key, defaultText) : defaultText;
}

// The path a file to be mailed under the name gets in the mail folder; the
// name loses any folder part.
std::string MailFilePath(const std::string& name) {
  // Asking for a path also runs the clean-up of old mail files, so a mail with two copies runs it
  // twice.
  return (fs::path(PrepareMailFolder()) / GetFileNameFromPath(name.c_str())).string();
}

// A copy of the file in the mail folder under the name, so that the mail
// shows that name and the mail program finds the file whatever happens to
// the original; the original path when it cannot be copied (the send then
// reports a missing file).
std::string MailCopy(const std::string& source, const std::string& name) {
  std::string target = MailFilePath(name);
  std::error_code ec;
  fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec);
  return ec ? source : target;
}

// The subject carries the last write time of the program file, which tells one build from another;
// when that time cannot be read or converted, a fixed text takes its place.
std::string ProgramFileSubject() {
  std::error_code ec;
  fs::file_time_type written = fs::last_write_time(GetProgramFilePath(), ec);
  std::tm local{};
  if (ec) return "(Cannot get version)";
  // The file clock may count from another epoch than the system clock, so the time is converted
  // before it becomes a time_t.
  auto system = std::chrono::file_clock::to_sys(written);
  if (!PlatformLocalTime(std::chrono::system_clock::to_time_t(
                             std::chrono::time_point_cast<std::chrono::system_clock::duration>(system)),
                         &local))
    return "(Cannot get version)";
  return CrashDumpSubject(local);
}

}  // namespace

std::string SupportHistoryLogAddress() {
  return Setting("Mail.SupportHistoryLogAddress", "history-log@example.com");
}
std::string SupportPersonName() { return Setting("Mail.SupportPersonName", "Support Engineer"); }
std::string SupportPersonAddress() {
  return Setting("Mail.SupportPersonAddress", "support@example.com");
}

std::string PrepareMailFolder() {
  fs::path folder = fs::path(ApplicationFolders::DataFolder()) / "Mail";
  std::error_code ec;
  fs::create_directories(folder, ec);
  auto oldest = fs::file_time_type::clock::now() - kMailFileLifetime;
  // If the folder cannot be opened, the error code makes this an end iterator and the loop does
  // not run; the path is returned all the same, and writing into it then fails at the caller.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    std::error_code fileError;
    // On an error last_write_time returns the smallest time, which would look older than the
    // limit. Testing fileError after the comparison keeps such a file from being deleted.
    // Subfolders are left alone.
    if (entry.is_regular_file(fileError) && entry.last_write_time(fileError) < oldest && !fileError)
      fs::remove(entry.path(), fileError);
  }
  return folder.string();
}

std::string CrashDumpSubject(const std::tm& time) {
  // Hour 0 gives 0 and becomes 12 AM, 12 gives 0 and becomes 12 PM, and 13 gives 1 PM. AM or PM is
  // taken from the full 24-hour value, since the reduced one no longer tells them apart.
  int hour = time.tm_hour % 12;
  if (hour == 0) hour = 12;
  char text[80];
  std::snprintf(text, sizeof text, "Crash Dump File: %d-%d-%d %d:%d %s", time.tm_mon + 1,
                time.tm_mday, time.tm_year + 1900, hour, time.tm_min,
                time.tm_hour < 12 ? "AM" : "PM");
  return text;
}

bool CKVDoc::CheckLayoutNamed() {
  CDocLayoutLink* link = GetDocLayoutLink();
  if (!link) return false;
  // Reads the title afresh at each call, because saving can change it between the two checks.
  auto named = [link] {
    std::string title = link->GetTitle();
    return !title.empty() && title != "Untitled";
  };
  if (!named()) {
    int answer = AppMessageBox(TranslateText(GetResString(kSaveBeforeMailMessage)), nullptr,
                               MB_YESNO | MB_ICONQUESTION);
    if (answer != IDYES) return false;
    link->Save();
  }
  // Save gives no answer that is used here; a layout that still has no name after it stops the
  // mail at this second check.
  return link->HasGraphics() && named();
}

int CKVDoc::SendMail(const MailMessage& message, bool crashDumpFailureText) {
  CBusyCursorScope busy;
  MailSender& sender = GetMailSender();
  if (!sender.IsAvailable()) {
    AppMessageBox(GetResString(kMailNotInstalledMessage), nullptr, MB_OK | MB_ICONEXCLAMATION);
    return -1;
  }
  // The owner stays disabled while the mail program takes the message.
  HWND owner = MainAppWindow;
  // EnableWindow returns zero when the window was enabled before. Only then is it enabled again
  // below, so an owner that something else had disabled stays disabled.
  bool disabled = owner && EnableWindow(owner, FALSE) == 0;
  int result = sender.Send(message, owner);
  // The owner is enabled before it is made active, as a disabled window cannot take input.
  if (disabled) EnableWindow(owner, TRUE);
  if (owner) SetActiveWindow(owner);
  // A cancelled mail or a failed login brings up no message; the caller still gets the code.
  if (result != kMailSuccess && result != kMailUserAbort && result != kMailLoginFailure) {
    if (crashDumpFailureText) {
      char text[200];
      std::snprintf(text, sizeof text, TranslateText("Send mail failed: error code %d"), result);
      AppMessageBox(text, nullptr, MB_OK | MB_ICONWARNING);
    } else {
      AppMessageBox(GetResString(kMailFailedMessage), nullptr, MB_OK | MB_ICONEXCLAMATION);
    }
  }
  return result;
}

// Attaches the layout file itself, not a copy, so edits that have not been saved are missing from
// the mail. A document without a path sends nothing and shows no message.
void CKVDoc::SendLayoutFile() {
  if (GetPathName().empty()) return;
  MailMessage message;
  message.attachments.push_back(
      {GetPathName(), GetFileNameFromPath(GetPathName().c_str())});
  SendMail(message);
}

void CKVDoc::SendJPEGSnapshot() {
  CDocLayoutLink* link = GetDocLayoutLink();
  if (!link) return;
  float width = 0, height = 0;
  // Without a current object the page sets the proportions; the dialog uses the two numbers for
  // their ratio alone.
  if (!link->GetCurrentObjectSize(width, height)) link->GetPageSize(width, height);
  CSendJPEGDlg dialog(width, height);
  if (dialog.DoModal(MainAppWindow) != IDOK) return;
  int compression = JpegCompressionOfQuality(dialog.GetQuality());
  std::string name = AttachmentName(".jpg");
  std::string path = MailFilePath(name);
  std::error_code ec;
  // A snapshot from an earlier send under the same name is deleted before the new one is written.
  fs::remove(path, ec);
  bool written;
  {
    // The export rendering state lasts for this block, so it has ended before the mail program is
    // called.
    CExportRenderingScope exporting;
    written = link->ExportJPEGSnapshot(path, dialog.GetWidth(), compression);
  }
  if (!written) return;
  MailMessage message;
  message.attachments.push_back({path, name});
  SendMail(message);
}

namespace {

// The shared path of the EPS, PDF and AI sends: name the attachment, export into the mail folder,
// then mail the result. A missing link or a failed export ends it without a mail.
void SendExport(CKVDoc& doc, const MailExportRequest& request, const char* extension) {
  CDocLayoutLink* link = GetDocLayoutLink();
  if (!link) return;
  std::string name = doc.AttachmentName(extension);
  std::string path = MailFilePath(name);
  bool written;
  {
    CExportRenderingScope exporting;
    written = link->ExportWithDriver(path, request);
  }
  if (!written) return;
  MailMessage message;
  message.attachments.push_back({path, name});
  doc.SendMail(message);
}

}  // namespace

void CKVDoc::SendEPS() { SendExport(*this, {MailExportDriver::EPS, 0}, ".eps"); }

void CKVDoc::SendPDF(const float* pageSize) {
  MailExportRequest request{MailExportDriver::PDF, 14};
  request.emailImages = true;
  CDocLayoutLink* link = GetDocLayoutLink();
  float w, h;
  // What counts here is whether there is a current object; its size is not passed on.
  if (link && link->GetCurrentObjectSize(w, h)) request.flags |= kExportCurrentObjectFlag;
  // A given page size must point to two floats, the width first.
  if (pageSize) {
    request.hasPageSize = true;
    request.pageWidth = pageSize[0];
    request.pageHeight = pageSize[1];
  }
  SendExport(*this, request, ".pdf");
}

void CKVDoc::SendAI() { SendExport(*this, {MailExportDriver::AI, 6}, ".ai"); }

void CKVDoc::SendHistoryLog() {
  MailMessage message;
  message.attachments.push_back({MailCopy(GetDataFilePath("HISTORY.LOG"), "HISTORY.LOG"), "HISTORY.LOG"});
  message.subject = "History Log";
  message.recipients.push_back({kSupportName, SupportHistoryLogAddress()});
  SendMail(message);
}

// Mails the newest crash archive together with the history log, then offers to delete the log.
// Both files are copied to the mail folder first, under different names so that neither copy
// replaces the other.
void CKVDoc::SendCrashDump() {
  // The crash archiver registers the newest archive.
  std::string archive;
  // A value that is missing and one that is present but empty are treated alike.
  if (!CRegistry(HKEY_LOCAL_MACHINE).ReadString(kCrashDumpKey, kCrashDumpValue, archive) ||
      archive.empty()) {
    AppMessageBox("Unable to retrieve dump filename from registry", nullptr,
                  MB_OK | MB_ICONWARNING);
    return;
  }
  std::string archiveName = GetFileNameFromPath(archive.c_str());
  MailMessage message;
  message.attachments.push_back({MailCopy(archive, archiveName), archiveName});
  message.attachments.push_back({MailCopy(GetDataFilePath("HISTORY.LOG"), "history.log"), "history.log"});
  message.subject = ProgramFileSubject();
  message.note = "Crash notes:\n\n";
  message.recipients.push_back({SupportPersonName(), SupportPersonAddress()});
  // The flag makes a failure show the numeric error code instead of the general message.
  SendMail(message, true);
  if (AppMessageBox(TranslateText("Delete history.log file?"), nullptr,
                    MB_YESNO | MB_ICONWARNING) == IDYES) {
    std::error_code ec;
    // This deletes the log in the data folder; the copy made for the mail stays in the mail
    // folder.
    fs::remove(GetDataFilePath("HISTORY.LOG"), ec);
  }
}
