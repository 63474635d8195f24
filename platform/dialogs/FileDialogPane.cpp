#include "platform/dialogs/FileDialogPane.h"

#include <QVBoxLayout>

#include "platform/dialogs/Dialog.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowInternals.h"

FileDialogPane::FileDialogPane(const std::string& templateName,
                               INT_PTR (*proc)(HWND, UINT, WPARAM, LPARAM), LPARAM param,
                               QWidget* parent)
    : QWidget(parent) {
  setObjectName("fileDialogPane");
  dialog_ = CreateDialogParam(nullptr, templateName.c_str(), nullptr, proc, param);
  form_ = dialog_ ? WindowWidget(dialog_) : nullptr;
  if (!form_) return;
  // The pane's window becomes a plain widget of this one.
  const QSize size = form_->size();
  form_->setParent(this, Qt::Widget);
  form_->move(0, 0);
  form_->show();
  setFixedSize(size);
}

FileDialogPane::~FileDialogPane() {
  // The pane's window owns its widget: it leaves this one before the
  // window goes, so that neither deletes it twice.
  if (form_) {
    form_->hide();
    form_->setParent(nullptr);
  }
  if (dialog_ && IsWindow(dialog_)) DestroyWindow(dialog_);
}
