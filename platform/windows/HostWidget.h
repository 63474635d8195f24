// The Qt widget behind one window: it shows the window's backing image and
// turns Qt's input, close, activation and geometry events into the window's
// messages. Platform layer only.
#pragma once

#include <QWidget>

#include "platform/windows/WinTypes.h"

class HostWidget : public QWidget {
 public:
  HostWidget(HWND hwnd, QWidget* parent, Qt::WindowFlags flags);
  ~HostWidget() override;

  HWND Handle() const { return hwnd_; }

  // Cuts the tie to the window record (the window is being destroyed).
  void Detach() { hwnd_ = nullptr; }

  // True while any host widget is inside one of its event handlers, when
  // deleting a widget directly would pull it from under Qt.
  static bool InsideEvent();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  // Local files dragged over or dropped on a window that accepts them.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  HWND hwnd_;
};
