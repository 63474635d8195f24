#include "platform/windows/DropFiles.h"

#include <QWidget>
#include <cstring>
#include <set>

#include "platform/windows/DropFilesInternals.h"
#include "platform/windows/HostWidget.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WindowInternals.h"
#include "platform/windows/WindowPosition.h"

namespace {

// The handles given out and not yet finished, so that a stale or foreign
// handle is recognised instead of read.
std::set<HDROP>& LiveDrops() {
  static std::set<HDROP> drops;
  return drops;
}

}  // namespace

bool IsLiveDrop(HDROP drop) { return drop && LiveDrops().count(drop) != 0; }

void DragAcceptFiles(HWND hwnd, BOOL accept) {
  WindowState* w = WindowLookup(hwnd);
  if (!w) return;
  w->acceptFiles = accept != FALSE;
  if (w->widget) w->widget->setAcceptDrops(w->acceptFiles || w->dropTarget);
}

bool DragAcceptsFiles(HWND hwnd) {
  WindowState* w = WindowLookup(hwnd);
  return w && w->acceptFiles;
}

UINT DragQueryFile(HDROP drop, UINT index, char* buffer, UINT size) {
  if (!IsLiveDrop(drop)) return 0;
  if (index == 0xFFFFFFFFu) return static_cast<UINT>(drop->paths.size());
  if (index >= drop->paths.size()) return 0;
  const std::string& path = drop->paths[index];
  if (!buffer) return static_cast<UINT>(path.size());
  if (size == 0) return 0;
  const std::size_t n = std::min<std::size_t>(path.size(), size - 1);
  std::memcpy(buffer, path.data(), n);
  buffer[n] = 0;
  return static_cast<UINT>(n);
}

void DragFinish(HDROP drop) {
  if (!IsLiveDrop(drop)) return;
  LiveDrops().erase(drop);
  delete drop;
}

HDROP MakeDropHandle(const std::vector<std::string>& paths, POINT point) {
  HDROP drop = new DROPRECORD{paths, point};
  LiveDrops().insert(drop);
  return drop;
}

bool DeliverDroppedFiles(HWND hwnd, const std::vector<std::string>& paths, POINT point) {
  if (paths.empty()) return false;
  HWND target = hwnd;
  while (target && !DragAcceptsFiles(target)) {
    WindowState* w = WindowLookup(target);
    if (!w || !w->parent) return false;
    POINT screen = point;
    ClientToScreen(target, &screen);
    target = w->parent;
    point = screen;
    ScreenToClient(target, &point);
  }
  if (!target) return false;
  HDROP drop = MakeDropHandle(paths, point);
  ::SendMessage(target, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
  // A receiver that did not finish the handle leaves it here to be freed.
  DragFinish(drop);
  return true;
}
