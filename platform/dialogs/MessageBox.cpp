#include "platform/dialogs/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <utility>

#include "platform/windows/WindowInternals.h"
#include "platform/dialogs/MessageBoxInternals.h"

namespace message_box_internals {

unsigned g_beepCount = 0;

}  // namespace message_box_internals

using message_box_internals::g_beepCount;

namespace {

// Nobody can answer a real box on these platforms.
bool Headless() {
  QString name = QGuiApplication::platformName();
  return name == "offscreen" || name == "minimal";
}

QPushButton* AddButton(QMessageBox& box, int id) {
  switch (id) {
    case IDOK:
      return box.addButton(QMessageBox::Ok);
    case IDCANCEL:
      return box.addButton(QMessageBox::Cancel);
    case IDABORT:
      return box.addButton(QMessageBox::Abort);
    case IDRETRY:
      return box.addButton(QMessageBox::Retry);
    case IDIGNORE:
      return box.addButton(QMessageBox::Ignore);
    case IDYES:
      return box.addButton(QMessageBox::Yes);
    case IDNO:
      return box.addButton(QMessageBox::No);
    case IDTRYAGAIN:
      return box.addButton(QObject::tr("&Try Again"), QMessageBox::AcceptRole);
    case IDCONTINUE:
      return box.addButton(QObject::tr("&Continue"), QMessageBox::AcceptRole);
    default:
      return nullptr;
  }
}

QMessageBox::Icon IconOf(UINT style) {
  switch (style & MB_ICONMASK) {
    case MB_ICONSTOP:
      return QMessageBox::Critical;
    case MB_ICONQUESTION:
      return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
      return QMessageBox::Warning;
    case MB_ICONINFORMATION:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

}  // namespace

std::vector<int> MessageBoxButtons(UINT style) {
  switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
      return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
      return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
      return {IDYES, IDNO};
    case MB_RETRYCANCEL:
      return {IDRETRY, IDCANCEL};
    case MB_CANCELTRYCONTINUE:
      return {IDCANCEL, IDTRYAGAIN, IDCONTINUE};
    default:
      return {IDOK};
  }
}

int MessageBoxDefaultAnswer(UINT style) {
  std::vector<int> buttons = MessageBoxButtons(style);
  size_t index = (style & MB_DEFMASK) >> 8;
  return buttons[index < buttons.size() ? index : 0];
}

int MessageBox(HWND owner, const char* text, const char* caption, UINT style) {
  MessageBoxRecord record;
  record.owner = owner;
  record.caption = caption ? caption : "Error";
  record.text = text ? text : "";
  record.style = style;
  record.buttons = MessageBoxButtons(style);
  int defaultAnswer = MessageBoxDefaultAnswer(style);
  if (MessageBoxScript::Enabled() || !QApplication::instance() || Headless()) {
    return MessageBoxScript::Answer(std::move(record), defaultAnswer);
  }

  QWidget* parent = nullptr;
  if (QWidget* w = WindowWidget(owner)) parent = w->window();
  if (!parent) parent = QApplication::activeWindow();
  QMessageBox box(parent);
  box.setWindowTitle(QString::fromStdString(record.caption));
  box.setText(QString::fromStdString(record.text));
  box.setIcon(IconOf(style));
  box.setWindowModality((style & (MB_TASKMODAL | MB_SYSTEMMODAL)) || !parent ? Qt::ApplicationModal
                                                                             : Qt::WindowModal);
  if (style & MB_TOPMOST) box.setWindowFlag(Qt::WindowStaysOnTopHint);
  std::vector<std::pair<QPushButton*, int>> map;
  for (int id : record.buttons) {
    if (QPushButton* b = AddButton(box, id)) {
      map.emplace_back(b, id);
      if (id == defaultAnswer) box.setDefaultButton(b);
      // Escape answers Cancel, or OK on a box with OK alone.
      if (id == IDCANCEL || record.buttons.size() == 1) box.setEscapeButton(b);
    }
  }
  box.exec();
  int answer = record.buttons.size() == 1 ? record.buttons[0] : IDCANCEL;
  for (auto& [button, id] : map) {
    if (box.clickedButton() == button) answer = id;
  }
  return answer;
}

BOOL MessageBeep(UINT) {
  ++g_beepCount;
  QApplication::beep();
  return TRUE;
}
