#include "platform/dialogs/FileDialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include "platform/dialogs/FileDialogScript.h"
#include "platform/windows/WindowInternals.h"

namespace {

// Nobody can answer a real dialog on these platforms.
bool Headless() {
  const QString name = QGuiApplication::platformName();
  return name == "offscreen" || name == "minimal";
}

QString Q(const std::string& text) { return QString::fromStdString(text); }

// "Layout Files (*.lyt;*.lm)" with "*.lyt;*.lm" becomes the name filter
// "Layout Files (*.lyt *.lm)": Qt takes the patterns from the last
// parentheses, so the display text loses its own.
QString NameFilter(const std::string& text, const std::string& patterns) {
  QString name = Q(text).trimmed();
  const qsizetype open = name.lastIndexOf('(');
  if (open > 0 && name.endsWith(')')) name = name.left(open).trimmed();
  QStringList list = Q(patterns).split(';', Qt::SkipEmptyParts);
  for (QString& p : list) p = p.trimmed();
  return name + " (" + list.join(' ') + ")";
}

// The extension of a type's first pattern ("*.lm" gives "lm"); empty for
// patterns that name no single extension.
QString DefaultSuffix(const std::string& patterns) {
  const QString first = Q(patterns).section(';', 0, 0).trimmed();
  if (!first.startsWith("*.")) return {};
  const QString suffix = first.mid(2);
  if (suffix.contains('*') || suffix.contains('?')) return {};
  return suffix;
}

bool HasWildcard(const QString& text) { return text.contains('*') || text.contains('?'); }

}  // namespace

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
  if (!parent) parent = QApplication::activeWindow();
  QFileDialog dialog(parent, Q(request.title));
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);

  const auto types = SplitFileTypeList(request.typeList);
  QStringList filters;
  for (const auto& [text, patterns] : types) filters << NameFilter(text, patterns);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    const int index =
        request.typeIndex >= 1 && request.typeIndex <= filters.size() ? request.typeIndex : 1;
    dialog.selectNameFilter(filters[index - 1]);
    if (request.save) dialog.setDefaultSuffix(DefaultSuffix(types[index - 1].second));
  }
  // A save names the file by the type chosen, as the user changes it.
  if (request.save) {
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, &filters, &types](const QString& filter) {
                       const qsizetype at = filters.indexOf(filter);
                       if (at >= 0)
                         dialog.setDefaultSuffix(DefaultSuffix(types[std::size_t(at)].second));
                     });
  }

  const QFileInfo start(Q(request.path));
  QString folder = Q(request.initialFolder);
  QString name;
  if (folder.isEmpty()) {
    if (!request.path.empty() && start.isDir()) {
      folder = start.absoluteFilePath();
    } else if (!request.path.empty()) {
      folder = start.absolutePath();
      if (!HasWildcard(start.fileName())) name = start.fileName();
    }
  }
  if (!folder.isEmpty() && QDir(folder).exists()) dialog.setDirectory(folder);
  if (!name.isEmpty()) dialog.selectFile(name);

  if (dialog.exec() != QDialog::Accepted) return 2;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return 2;
  request.path = QDir::toNativeSeparators(chosen.front()).toStdString();
  const qsizetype at = filters.indexOf(dialog.selectedNameFilter());
  request.typeIndex = at >= 0 ? static_cast<int>(at) + 1 : 1;
  return 1;
}
