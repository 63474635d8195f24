// The program's file dialog window over QFileSystemModel: a folder line
// with an Up button, the file list as details (QTreeView) or thumbnails
// (QListView), an optional preview pane with a picture, the date and size
// fields, extra check boxes and buttons, then the file name and the type.
// Platform-internal: it exposes Qt types. Program code uses FileDialog.h.
//
// Open: the chosen file must exist; save: its folder must exist, a name
// without extension takes the type's, and replacing a file is asked first.
// The hook of the request hears every change (FileDialog.h).
#pragma once

#include <QDialog>
#include <QPixmap>
#include <QStringList>
#include <map>
#include <utility>
#include <vector>

#include "platform/dialogs/FileDialog.h"

class PreviewBoxLabel;
class QCheckBox;
class QTimer;
class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListView;
class QStackedWidget;
class QTreeView;

class ProgramFileDialog : public QDialog, public FileDialogControl {
 public:
  ProgramFileDialog(FileDialogRequest& request, QWidget* parent);

  // The chosen file after accept().
  QString ChosenPath() const { return chosen_; }

  // FileDialogControl.
  std::string Folder() const override;
  void GoToFolder(const std::string& folder) override;
  int TypeIndex() const override;
  void SetFieldText(int id, const std::string& text) override;
  void SetChecked(int id, bool checked) override;
  void SetPreviewDib(const void* packedDib, std::size_t size) override;
  void SetThumbnailView(bool on) override;
  bool ThumbnailView() const override;
  RECT WindowRect() const override;
  void SelectNameStem() override;
  void ClearPreviewBox() override;
  void RefuseChoice() override { refused_ = true; }
  void StartTimer(int id, int milliseconds) override;
  void StopTimer(int id) override;

  // For tests: the widgets as a user sees them.
  QLineEdit* NameEdit() const { return nameEdit_; }
  QComboBox* TypeBox() const { return typeBox_; }
  QLabel* Field(int id) const;
  QLineEdit* PageEdit() const { return pageEdit_; }
  // Where the preview picture lies in its pane (empty without one).
  // Only the tests call it; defined in tests/support/probes.
  QRect PreviewArea() const;
  // Presses one of the caller's buttons or the page buttons.
  // Only the tests call it; defined in tests/support/probes.
  void PressButton(int id);
  // The preview picture as shown (null when cleared).
  // Only the tests call it; defined in tests/support/probes.
  QPixmap PreviewPicture() const;
  // Selects the file of the list as a click would.
  // Only the tests call it; defined in tests/support/probes.
  bool SelectInList(const QString& fileName);

  // Takes the file name box as OK does: a folder is listed, a file chosen.
  void TakeName();

 protected:
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Notify(FileDialogNotice notice);
  void ApplyType(int index);
  void SetFolder(const QString& folder);
  void Selected(const QModelIndex& index);
  void Activated(const QModelIndex& index);
  // The suffix of the type's first pattern ("*.lm" gives "lm").
  // In a save dialog, gives a name with a listed type's extension the
  // extension of the type now chosen.
  void MatchNameToType();
  QString DefaultSuffix() const;

  FileDialogRequest& request_;
  std::vector<std::pair<std::string, std::string>> types_;
  QFileSystemModel* model_ = nullptr;
  QLineEdit* folderEdit_ = nullptr;
  QStackedWidget* views_ = nullptr;
  QTreeView* details_ = nullptr;
  QListView* thumbnails_ = nullptr;
  PreviewBoxLabel* preview_ = nullptr;
  QLineEdit* pageEdit_ = nullptr;
  QLabel* pageCount_ = nullptr;
  QLabel* counts_ = nullptr;
  std::vector<std::pair<int, QTimer*>> timers_;
  bool refused_ = false;
  QLabel* date_ = nullptr;
  QLabel* size_ = nullptr;
  std::vector<std::pair<int, QCheckBox*>> checks_;
  QLineEdit* nameEdit_ = nullptr;
  QComboBox* typeBox_ = nullptr;
  QString chosen_;
  bool shown_ = false;
};
