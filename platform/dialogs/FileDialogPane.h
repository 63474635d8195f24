// The extension pane of the program's file dialog: a dialog made from a
// template with its own procedure and control ids, shown inside the file
// dialog beside the file list. The pane's dialog is destroyed (its
// procedure hears WM_DESTROY) before the file dialog's widgets go. The
// pane keeps the template's width and grows with the file dialog's height;
// its dialog hears each new size as WM_SIZE.
// Platform-internal: it is a Qt widget.
#pragma once

#include <QWidget>
#include <string>

#include "platform/windows/WinTypes.h"

class FileDialogPane : public QWidget {
 public:
  FileDialogPane(const std::string& templateName, INT_PTR (*proc)(HWND, UINT, WPARAM, LPARAM),
                 LPARAM param, QWidget* parent);
  ~FileDialogPane() override;

  // The pane's dialog window; null when the template is unknown.
  HWND Dialog() const { return dialog_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  HWND dialog_ = nullptr;
  QWidget* form_ = nullptr;
};
