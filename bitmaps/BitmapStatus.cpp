/*
 * Turns the progress calls of a long operation into messages to a progress bar window; without a
 * window nothing is sent and the operation still goes on.
 */
#include "bitmaps/BitmapStatus.h"

#include "platform/windows/MessageQueue.h"

namespace {
constexpr UINT kSetRange = 1025;
constexpr UINT kSetPosition = 1026;
}  // namespace

CBitmapStatus::CBitmapStatus(CLeadBitmap* bitmap, HWND progressBar)
    : bitmap_(bitmap), bar_(progressBar) {
  if (!bar_) return;
  SendMessage(bar_, kSetRange, 0, MAKELPARAM(0, 100));
  SendMessage(bar_, kSetPosition, 0, 0);
}

int CBitmapStatus::StatusCallBack(int percent) {
  if (bar_) SendMessage(bar_, kSetPosition, static_cast<WPARAM>(percent), 0);
  return 1;
}
