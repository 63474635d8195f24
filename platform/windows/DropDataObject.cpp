#include "platform/windows/DropDataObject.h"

#include <QWidget>

#include "platform/windows/HostWidget.h"

#include "platform/windows/MessageQueue.h"
#include "platform/windows/WindowInternals.h"
#include "platform/windows/WindowPosition.h"

bool DropDataObject::GetNextFormat(DropDataFormat* format) {
  if (next_ >= formats_.size()) return false;
  if (format) *format = formats_[next_];
  ++next_;
  return true;
}

HDROP DropDataObject::GetGlobalData(const DropDataFormat& format, POINT point) const {
  if (format.format != CF_HDROP) return nullptr;
  return MakeDropHandle(format.paths, point);
}

void RegisterDropTarget(HWND hwnd, BOOL target) {
  WindowState* w = WindowLookup(hwnd);
  if (!w) return;
  w->dropTarget = target != FALSE;
  if (w->widget) w->widget->setAcceptDrops(w->dropTarget || w->acceptFiles);
}

HWND FindDropTarget(HWND hwnd) {
  for (HWND target = hwnd; target;) {
    WindowState* w = WindowLookup(target);
    if (!w) return nullptr;
    if (w->dropTarget) return target;
    target = w->parent;
  }
  return nullptr;
}

DWORD DeliverDataDrop(HWND hwnd, DropStage stage, DropDataObject& data, POINT point) {
  HWND target = FindDropTarget(hwnd);
  if (!target) return DROPEFFECT_NONE;
  if (target != hwnd) {
    ClientToScreen(hwnd, &point);
    ScreenToClient(target, &point);
  }
  DropRequest request{stage, &data, point};
  return static_cast<DWORD>(
      ::SendMessage(target, WM_DATADROP, reinterpret_cast<WPARAM>(&request), 0));
}
