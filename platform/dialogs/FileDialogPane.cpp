#include "platform/dialogs/FileDialogPane.h"

#include <QResizeEvent>
#include <QVBoxLayout>

#include "platform/dialogs/Dialog.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowInternals.h"
#include "platform/windows/WindowPosition.h"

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
  setFixedWidth(size.width());
  setMinimumHeight(size.height());
}

void FileDialogPane::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The dialog's window follows through the window layer, so that it
  // hears the size as WM_SIZE.
  if (form_ && dialog_ && IsWindow(dialog_))
    MoveWindow(dialog_, 0, 0, event->size().width(), event->size().height(), TRUE);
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
