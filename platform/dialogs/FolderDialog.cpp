#include "platform/dialogs/FolderDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "platform/dialogs/FolderDialogScript.h"
#include "platform/windows/WindowInternals.h"

namespace {

// Nobody can answer a real dialog on these platforms.
bool Headless() {
  const QString name = QGuiApplication::platformName();
  return name == "offscreen" || name == "minimal";
}

std::string WithoutTrailingSeparator(QString path) {
  while (path.size() > 1 && (path.endsWith('/') || path.endsWith('\\'))) path.chop(1);
  return QDir::toNativeSeparators(path).toStdString();
}

// True when the folder lies in the root (or there is no root).
bool InsideRoot(const QString& root, const QString& folder) {
  if (root.isEmpty()) return true;
  const QString base = QDir::cleanPath(QFileInfo(root).absoluteFilePath());
  const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
  return path == base || path.startsWith(base.endsWith('/') ? base : base + '/');
}

class QtFolderControl : public FolderDialogControl {
 public:
  QtFolderControl(QFileDialog& dialog, QLabel* status) : dialog_(dialog), status_(status) {}

  void SetSelection(const std::string& folder) override {
    const QString path = QString::fromStdString(folder);
    if (path.isEmpty() || !QFileInfo(path).isDir()) return;
    dialog_.setDirectory(path);
  }
  void SetStatusText(const std::string& text) override {
    statusText_ = text;
    if (status_) status_->setText(QString::fromStdString(text));
  }
  void EnableOK(bool enable) override {
    okEnabled_ = enable;
    if (auto* box = dialog_.findChild<QDialogButtonBox*>())
      for (QAbstractButton* button : box->buttons())
        if (box->buttonRole(button) == QDialogButtonBox::AcceptRole) button->setEnabled(enable);
  }
  std::string Selection() const override {
    return WithoutTrailingSeparator(dialog_.directory().absolutePath());
  }
  std::string StatusText() const override { return statusText_; }
  bool OKEnabled() const override { return okEnabled_; }

 private:
  QFileDialog& dialog_;
  QLabel* status_;
  std::string statusText_;
  bool okEnabled_ = true;
};

std::optional<std::string> ShowFolderDialogWindow(const FolderDialogRequest& request,
                                                  const FolderDialogHooks& hooks) {
  QWidget* parent = nullptr;
  if (QWidget* w = WindowWidget(request.owner)) parent = w->window();
  if (!parent) parent = QApplication::activeWindow();
  QFileDialog dialog(parent, QString::fromStdString(request.title));
  dialog.setObjectName("FolderBrowser");
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  const QString root = QString::fromStdString(request.root);
  dialog.setDirectory(root.isEmpty() ? QDir::homePath() : root);

  QLabel* status = nullptr;
  if ((request.flags & kBrowseStatusText) != 0) {
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
      status = new QLabel(&dialog);
      status->setObjectName("FolderBrowserStatus");
      status->setTextInteractionFlags(Qt::TextSelectableByMouse);
      grid->addWidget(status, grid->rowCount(), 0, 1, grid->columnCount());
    }
  }
  QtFolderControl control(dialog, status);
  auto selected = [&](const QString& path) {
    if (!InsideRoot(root, path)) {
      dialog.setDirectory(root);
      return;
    }
    if (hooks.selChanged)
      hooks.selChanged(control,
                       QFileInfo(path).isDir() ? WithoutTrailingSeparator(path) : std::string());
  };
  QObject::connect(&dialog, &QFileDialog::currentChanged, &dialog, selected);
  QObject::connect(&dialog, &QFileDialog::directoryEntered, &dialog, selected);
  if (hooks.init) hooks.init(control);

  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty() || chosen.front().isEmpty()) return std::nullopt;
  return WithoutTrailingSeparator(chosen.front());
}

}  // namespace

std::optional<std::string> RunFolderDialog(const FolderDialogRequest& request,
                                           const FolderDialogHooks& hooks) {
  if (FolderDialogScript::Enabled() || !qobject_cast<QApplication*>(QCoreApplication::instance()) ||
      Headless())
    return FolderDialogScript::Answer(request, hooks);
  return ShowFolderDialogWindow(request, hooks);
}
