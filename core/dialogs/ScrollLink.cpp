/*
 * Keeps a scroll bar and an edit field showing the same number. The link structure holds the
 * value; the bar always runs from 0 to 100, and a scale factor maps the value onto it.
 * InitScrollLink must fill the structure before the other functions use it, and UpdateScrollLink
 * then carries the stored value to both controls. ReadScrollLink goes the other way but only
 * returns what was typed, so the caller has to store it.
 */
#include "core/dialogs/ScrollLink.h"

#include <algorithm>
#include <cmath>

#include "core/dialogs/DialogValues.h"
#include "platform/dialogs/Dialog.h"
#include "platform/windows/ScrollBars.h"
#include "platform/windows/Window.h"

namespace {

constexpr int kScrollRange = 100;

}  // namespace

ScrollLink* InitScrollLink(ScrollLink* link, HWND dialog, int scrollBarId, int editId,
                           float minimum, float maximum, float smallStep, float largeStep,
                           float value, std::uint32_t flags) {
  if (!link) return nullptr;
  float span = std::fabs(maximum - minimum);
  link->dialog = dialog;
  link->scrollBarId = scrollBarId;
  link->editId = editId;
  link->minimum = minimum;
  link->maximum = maximum;
  link->value = value;
  // An empty range would give an infinite scale and no position at all.
  link->scale = maximum != minimum ? kScrollRange / (maximum - minimum) : 0.0f;
  link->smallStep = smallStep != 0 ? smallStep : span / 100;
  link->largeStep = largeStep != 0 ? largeStep : span / 10;
  // A busy bit passed in by the caller would make the update below return without doing anything.
  link->flags = flags & ~kScrollLinkBusy;
  SetScrollRange(GetDlgItem(dialog, scrollBarId), SB_CTL, 0, kScrollRange, TRUE);
  return UpdateScrollLink(link, true, false);
}

ScrollLink* UpdateScrollLink(ScrollLink* link, bool writeText, bool clampToMaximum) {
  // Changing the edit text can send a change notification that leads back here before the first
  // call has finished. The busy bit ends such a nested call at once.
  if (!link || (link->flags & kScrollLinkBusy)) return link;
  link->flags |= kScrollLinkBusy;
  link->value = std::max(link->value, link->minimum);
  // The maximum applies only on request, so a larger value can be kept; its computed position then
  // exceeds 100.
  if (clampToMaximum) link->value = std::min(link->value, link->maximum);
  if (link->flags & kScrollLinkWhole) link->value = std::trunc(link->value);
  int position = static_cast<int>((link->value - link->minimum) * link->scale);
  SetScrollPos(GetDlgItem(link->dialog, link->scrollBarId), SB_CTL, position, TRUE);
  if (writeText) {
    if (link->flags & kScrollLinkWhole) {
      SetDlgItemFloat(link->dialog, link->editId, link->value, 0);
    } else if (link->flags & kScrollLinkLength) {
      SetDlgItemLength(link->dialog, link->editId, link->value);
    } else {
      SetDlgItemFloat(link->dialog, link->editId, link->value, 3);
    }
  }
  link->flags &= ~kScrollLinkBusy;
  return link;
}

float ReadScrollLink(const ScrollLink* link) {
  if (!link) return 0;
  double value = (link->flags & kScrollLinkLength) ? GetDlgItemLength(link->dialog, link->editId)
                                                   : GetDlgItemNumber(link->dialog, link->editId);
  // Limited at the minimum only, as in an update without clamping; a typed value above the maximum
  // is returned as it is.
  return std::max(static_cast<float>(value), link->minimum);
}

bool IsScrollLinkBar(const ScrollLink* link, HWND window) {
  // The test for a null window matters because GetDlgItem answers null for a missing control, and
  // two nulls would compare equal.
  return link && window && GetDlgItem(link->dialog, link->scrollBarId) == window;
}
