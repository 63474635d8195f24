// Handing a mail to the user's mail program, which shows it for the user to
// edit and send. The program's sender runs "xdg-email" with an argument
// list (never a shell line); tests put a recorder of their own in its
// place. The mail program reads the attachments after xdg-email has
// returned, so they must stay on disk after a send.
#pragma once

#include <string>
#include <vector>

#include "platform/windows/WinTypes.h"

struct MailRecipient {
  std::string name;     // display name; may be empty
  std::string address;  // the address, optionally behind an "smtp:" address type
};

struct MailAttachment {
  std::string path;  // the file to attach (absolute)
  std::string name;  // the name the mail shows; xdg-email shows the file's own
};

struct MailMessage {
  std::string subject;  // empty: none
  std::string note;     // the body; empty: none
  std::vector<MailRecipient> recipients;
  std::vector<MailAttachment> attachments;
};

// Send results, with the numbers the program tests.
constexpr int kMailSuccess = 0;
constexpr int kMailUserAbort = 1;
constexpr int kMailFailure = 2;
constexpr int kMailLoginFailure = 3;
constexpr int kMailAttachmentNotFound = 11;
constexpr int kMailBadRecipient = 15;

class MailSender {
 public:
  virtual ~MailSender() = default;
  // False when there is no mail program to hand mails to.
  virtual bool IsAvailable() = 0;
  // Hands the message over; one of the results above. Blocks until the
  // hand-over is done.
  virtual int Send(const MailMessage& message, HWND owner) = 0;
};

// The sender in use: the xdg-email sender unless a test set another.
MailSender& GetMailSender();
// Puts a sender in place (not owned); null puts the xdg-email sender back.
// Only the tests call it; defined in tests/support/probes.
void SetMailSender(MailSender* sender);

// The arguments xdg-email is given for a message: "--utf8", "--subject"
// with the subject and "--body" with the note when they are not empty, one
// "--attach" with the path per attachment, then the recipients' addresses
// (the "smtp:" address type dropped). Empty when a recipient's address is
// empty, begins with "-" or holds a control character, or an attachment
// path is not absolute: such a message is not sent (kMailBadRecipient,
// kMailAttachmentNotFound).
std::vector<std::string> XdgEmailArguments(const MailMessage& message);
