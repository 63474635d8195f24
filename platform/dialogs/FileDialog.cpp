/*
 * Sends each file request to the first taker in a fixed order: an installed runner, then the
 * script, then the real window. The script and window paths write the choice into the request and
 * return 1, or return 2 before assigning either result; a runner's return value is passed on
 * unchanged.
 */
#include "platform/dialogs/FileDialog.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QLocale>

#include "platform/dialogs/FileDialogScript.h"
#include "platform/dialogs/ProgramFileDialog.h"
#include "platform/windows/WindowInternals.h"
#include "platform/dialogs/FileDialogInternals.h"

namespace file_dialog_internals {

FileDialogRunner& Runner() {
  static FileDialogRunner runner;
  return runner;
}

}  // namespace file_dialog_internals

using file_dialog_internals::Runner;

namespace {

// Nobody can answer a real dialog on these platforms.
bool Headless() {
  const QString name = QGuiApplication::platformName();
  return name == "offscreen" || name == "minimal";
}


}  // namespace

// Only a "|" completes a piece, so text after the last one is lost: "A|*.a|B" gives the single
// pair A, *.a.
std::vector<std::pair<std::string, std::string>> SplitFileTypeList(const std::string& typeList) {
  std::vector<std::pair<std::string, std::string>> pairs;
  std::vector<std::string> pieces;
  std::string piece;
  for (char c : typeList) {
    if (c == '|') {
      pieces.push_back(piece);
      piece.clear();
    } else {
      piece += c;
    }
  }
  // Pieces alternate between text and patterns; an empty text ends the list.
  for (std::size_t i = 0; i + 1 < pieces.size(); i += 2) {
    if (pieces[i].empty()) break;
    pairs.emplace_back(pieces[i], pieces[i + 1]);
  }
  return pairs;
}

int RunFileDialog(FileDialogRequest& request) {
  if (Runner()) return Runner()(request);
  // Widgets need a QApplication, so a null cast (no application, or one without widgets) also goes
  // to the script, and the platform name is asked for only once one exists.
  if (FileDialogScript::Enabled() || !qobject_cast<QApplication*>(QCoreApplication::instance()) ||
      Headless()) {
    const std::optional<FileDialogAnswer> answer = FileDialogScript::Answer(request);
    if (!answer) return 2;
    request.path = answer->path;
    request.typeIndex = answer->typeIndex;
    return 1;
  }
  return ShowFileDialogWindow(request);
}

int ShowFileDialogWindow(FileDialogRequest& request) {
  QWidget* parent = nullptr;
  if (QWidget* w = WindowWidget(request.owner)) parent = w->window();
  // Without an owner widget the active window becomes the parent; that may be null too.
  if (!parent) parent = QApplication::activeWindow();
  ProgramFileDialog dialog(request, parent);
  // An accepted dialog with an empty path counts as cancelled.
  if (dialog.exec() != QDialog::Accepted || dialog.ChosenPath().isEmpty()) return 2;
  request.path = QDir::toNativeSeparators(dialog.ChosenPath()).toStdString();
  request.typeIndex = dialog.TypeIndex();
  return 1;
}

std::string FormatLongFileDate(std::int64_t secondsSince1970) {
  // The day is taken in local time, so one timestamp can give different dates in different time
  // zones.
  const QDate date = QDateTime::fromSecsSinceEpoch(secondsSince1970).date();
  return QLocale::system().toString(date, QLocale::LongFormat).toStdString();
}
