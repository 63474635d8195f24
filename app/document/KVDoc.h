// CKVDoc: the document of the program's single-document template. It holds
// no layout data (the layout lives in the layout editor): it carries the
// path and title of the current layout file, which SetDocumentPath sets
// whenever a layout is opened or saved, and it sends layouts, snapshots and
// support files by e-mail through the user's mail program.
//
// Mail attachments made for a send go into the "Mail" folder of the data
// folder and stay there, since the mail program reads them after the
// hand-over; files there older than a day are deleted at the next send.
//
// Ownership: made with the document template and kept to the end of the
// program; the one document is reachable through GetKVDoc. User-interface
// thread only.
#pragma once

#include <ctime>
#include <string>

#include "document/DocLayoutLink.h"
#include "platform/framework/Document.h"
#include "platform/system/MailSender.h"

// Messages of the mail commands.
constexpr unsigned kMailNotInstalledMessage = 61840;
constexpr unsigned kMailFailedMessage = 61842;

class CKVDoc : public CDocument {
 public:
  // Becomes the program's document.
  CKVDoc();
  ~CKVDoc() override;

  bool OnNewDocument() override;
  // The layout differs from its file, as the layout editor's undo history
  // says; without a layout editor, the document's own flag.
  bool IsModified() const override;

  // The commands the view leaves to its document: a command runs
  // OnCommand, an update request answers IsCommandEnabled.
  bool OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override;
  // Runs a command of the document; false for a command it does not handle.
  bool OnCommand(unsigned id);
  // Whether a send command is enabled: all of them only while the layout
  // holds graphics; those that export (JPEG, EPS, PDF, Illustrator) only
  // once the layout can export too. False for other commands.
  bool IsCommandEnabled(unsigned id) const;

  // The name check before a layout mail: a layout without a name asks to be
  // saved first. True when the mail may follow (the layout has graphics
  // and a name).
  bool CheckLayoutNamed();

  // The sends. OnCommand runs the name check before a layout send, as the
  // layout view's own commands do before they call these.
  void SendLayoutFile();
  void SendJPEGSnapshot();
  void SendEPS();
  void SendPDF(const float* pageSize = nullptr);  // width and height in inches, or none
  void SendAI();
  void SendHistoryLog();
  void SendCrashDump();

  // The name a mailed layout file shows: the layout file's name (the title
  // with ".lyt" when there is no path and the title has no point) with its
  // extension replaced by the given one.
  std::string AttachmentName(const char* extension) const;

  // Sends one message; the result of the mail sender, or -1 when the mail
  // program is missing (after message 61840).
  int SendMail(const MailMessage& message, bool crashDumpFailureText = false);
};

// The program's document; null before it is made.
CKVDoc* GetKVDoc();

// The "Mail" folder of the data folder, made when missing, after deleting
// the files there older than a day.
std::string PrepareMailFolder();

// "Crash Dump File: <m>-<d>-<yyyy> <h>:<min> AM" (or "PM") of a local time:
// no leading zeros, the hour on the 12-hour clock (0 and 12 show as 12).
std::string CrashDumpSubject(const std::tm& time);

// Settings of the support mails, with their placeholder defaults.
std::string SupportHistoryLogAddress();
std::string SupportPersonName();
std::string SupportPersonAddress();
