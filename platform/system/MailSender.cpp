/*
 * Hands a message to the desktop's mail program by running xdg-email as a child process.
 * GetMailSender picks the sender; the built-in one checks the message, has XdgEmailArguments build
 * the list, runs the program and turns its exit code into a kMail result. Send and
 * XdgEmailArguments share the same checks: Send uses them to name the reason, the list builder to
 * answer nothing for a message that does not fit.
 */
#include "platform/system/MailSender.h"
#include "platform/system/MailSenderInternals.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace mail_sender_internals {

MailSender* g_sender = nullptr;

}  // namespace mail_sender_internals

using mail_sender_internals::g_sender;

namespace {

// xdg-email starts the mail program and returns; a hand-over that takes
// longer than this has hung.
constexpr int kXdgEmailTimeoutMs = 60000;

bool HasControlCharacter(const std::string& text) {
  // The unsigned type matters: as signed chars, UTF-8 bytes from 0x80 up would be negative and
  // count as below 0x20.
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7F) return true;
  return false;
}

std::string PlainAddress(const std::string& address) {
  if (address.size() > 5 && (address.compare(0, 5, "smtp:") == 0 || address.compare(0, 5, "SMTP:") == 0))
    return address.substr(5);
  return address;
}

bool RecipientsFit(const MailMessage& message) {
  for (const MailRecipient& recipient : message.recipients) {
    std::string address = PlainAddress(recipient.address);
    // The stripped address is tested, because "smtp:-x" would otherwise reach xdg-email as the
    // option "-x".
    if (address.empty() || address[0] == '-' || HasControlCharacter(address)) return false;
  }
  return true;
}

bool AttachmentsFit(const MailMessage& message) {
  for (const MailAttachment& attachment : message.attachments)
    if (attachment.path.empty() || attachment.path[0] != '/') return false;
  return true;
}

class XdgEmailSender : public MailSender {
 public:
  bool IsAvailable() override {
    return !QStandardPaths::findExecutable(QStringLiteral("xdg-email")).isEmpty();
  }

  int Send(const MailMessage& message, HWND) override {
    // Both checks come before the arguments are built: for a message that does not fit the list is
    // empty, and xdg-email would be started with nothing to do.
    if (!RecipientsFit(message)) return kMailBadRecipient;
    if (!AttachmentsFit(message)) return kMailAttachmentNotFound;
    QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (program.isEmpty()) return kMailFailure;
    QStringList arguments;
    for (const std::string& argument : XdgEmailArguments(message))
      arguments << QString::fromStdString(argument);
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted()) return kMailFailure;
    if (!process.waitForFinished(kXdgEmailTimeoutMs)) {
      process.kill();
      // kill only requests the end; this waits for it, so that the process object does not go
      // while its child still runs.
      process.waitForFinished();
      return kMailFailure;
    }
    // The exit code means nothing after a crash, so this test comes before the switch.
    if (process.exitStatus() != QProcess::NormalExit) return kMailFailure;
    // xdg-email: 0 done, 2 a file does not exist, others a failure.
    switch (process.exitCode()) {
      case 0:
        return kMailSuccess;
      case 2:
        return kMailAttachmentNotFound;
      default:
        return kMailFailure;
    }
  }
};

XdgEmailSender g_xdgEmailSender;

}  // namespace

MailSender& GetMailSender() { return g_sender ? *g_sender : g_xdgEmailSender; }

std::vector<std::string> XdgEmailArguments(const MailMessage& message) {
  if (!RecipientsFit(message) || !AttachmentsFit(message)) return {};
  std::vector<std::string> arguments{"--utf8"};
  if (!message.subject.empty()) arguments.insert(arguments.end(), {"--subject", message.subject});
  if (!message.note.empty()) arguments.insert(arguments.end(), {"--body", message.note});
  for (const MailAttachment& attachment : message.attachments)
    arguments.insert(arguments.end(), {"--attach", attachment.path});
  for (const MailRecipient& recipient : message.recipients)
    arguments.push_back(PlainAddress(recipient.address));
  return arguments;
}
