#include "platform/dialogs/CredentialsPrompt.h"
#include "platform/dialogs/CredentialsPromptInternals.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <mutex>
#include <utility>

namespace credentials_prompt_internals {

std::mutex g_handlerLock;
CredentialsPromptHandler g_handler;

}  // namespace credentials_prompt_internals

using credentials_prompt_internals::g_handlerLock;
using credentials_prompt_internals::g_handler;

namespace {

bool ShowCredentialsDialog(const std::string& address, std::string& user, std::string& password) {
  QDialog dialog(QApplication::activeWindow());
  dialog.setWindowTitle(QObject::tr("Enter Network Password"));
  auto* layout = new QVBoxLayout(&dialog);
  auto* text = new QLabel(QObject::tr("The server at %1 requires a user name and password.")
                              .arg(QString::fromStdString(address)));
  text->setWordWrap(true);
  layout->addWidget(text);
  auto* form = new QFormLayout;
  auto* userEdit = new QLineEdit(QString::fromStdString(user));
  auto* passwordEdit = new QLineEdit(QString::fromStdString(password));
  passwordEdit->setEchoMode(QLineEdit::Password);
  form->addRow(QObject::tr("User name:"), userEdit);
  form->addRow(QObject::tr("Password:"), passwordEdit);
  layout->addLayout(form);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted) return false;
  user = userEdit->text().toStdString();
  password = passwordEdit->text().toStdString();
  return true;
}
}  // namespace

bool PromptForCredentials(const std::string& address, std::string& user, std::string& password) {
  CredentialsPromptHandler handler;
  {
    std::lock_guard<std::mutex> hold(g_handlerLock);
    handler = g_handler;
  }
  if (handler) return handler(address, user, password);
  // Without a user interface there is nobody to ask.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
  return ShowCredentialsDialog(address, user, password);
}
