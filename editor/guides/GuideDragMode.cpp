#include "editor/guides/GuideDragMode.h"

#include <cmath>

#include "editor/PartEditor.h"
#include "editor/guides/Guideline.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/WinMessages.h"
#include "ui/propbars/PropBar.h"

namespace {

void Show(CGraphicsEditor* editor, const Guideline& guide) {
  guide.Draw(*editor, R2_NOTXORPEN, false);
}

// The snap coordinate nearest the value within the distance, else the value.
float Snapped(const std::vector<float>& snaps, float value, float distance) {
  float best = value;
  float bestDistance = distance;
  for (float s : snaps) {
    const float d = std::fabs(s - value);
    if (d <= bestDistance) {
      best = s;
      bestDistance = d;
    }
  }
  return best;
}

// The bits a guide's set shares: an x-height guide (fixed and companion
// bits) is one of all x-height guides, any other one of the guides with its
// two green bits. None: the guide is of no set.
DWORD SetMask(const Guideline& guide) {
  const DWORD both = kGuideFixed | kGuideCompanion;
  if ((guide.flags & both) == both) return both;
  return guide.flags & (kGuideGreen1 | kGuideGreen2);
}

// Every guide of the moved guide's set goes to the moved guide's distance
// from its partner, on the side of its own nearest companion where it was.
void RespaceSet(CPartEditor& parts, const Guideline& moved, const Guideline& partner) {
  const DWORD mask = SetMask(moved);
  if (!mask) return;
  const float distance = std::fabs(partner.y - moved.y);
  for (Guideline* g = parts.FindGuideWithFlags(nullptr, mask); g;
       g = parts.FindGuideWithFlags(g, mask))
    parts.OffsetGuideFromNearest(*g, distance);
}

}  // namespace

std::intptr_t GuideDragModeProc(CEditorMode* mode, CGraphicsEditor* editor, UINT message,
                                WPARAM wParam, LPARAM lParam) {
  auto* drag = static_cast<CGuideDragMode*>(mode);
  switch (message) {
    case kModeName:
      return reinterpret_cast<std::intptr_t>("MoveGuide");
    case kModeCreate: {
      auto* parts = dynamic_cast<CPartEditor*>(editor);
      auto* guide = reinterpret_cast<Guideline*>(lParam);
      if (!parts || !guide) return 0;
      if (wParam) guide = parts->AddGuide(*guide, true);
      if (!guide) return 0;
      auto* made = new CGuideDragMode;
      made->guide = guide;
      made->created = wParam != 0;
      if (!made->created && (guide->flags & (kGuideGreen1 | kGuideGreen2 | kGuideCompanion)))
        made->partner = parts->FindNearestParallelGuide(*guide);
      if (CPropBar* bar = CPropBar::GetCurrentPropBar())
        bar->CollectGuideSnaps(*editor, made->snapX, made->snapY);
      return reinterpret_cast<std::intptr_t>(made);
    }
    case kModeDestroy:
      delete drag;
      return 0;
    case WM_MOUSEMOVE: {
      if (!drag || !drag->guide) return 1;
      Guideline& guide = *drag->guide;
      // The guide is drawn by the layout as well: the first move takes it
      // off the picture, each later one the line of the move before.
      Show(editor, guide);
      const FPOINT p = editor->WindowToReal(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      const auto* parts = dynamic_cast<CPartEditor*>(editor);
      const float distance = parts ? parts->GetSnapDistance() : 0.0f;
      if (guide.IsHorizontal())
        guide.y = Snapped(drag->snapY, p.y, distance);
      else if (guide.IsVertical())
        guide.x = Snapped(drag->snapX, p.x, distance);
      else
        guide.x = p.x, guide.y = p.y;
      Show(editor, guide);
      drag->drawn = true;
      SetCursor(LoadCursor(nullptr, guide.IsHorizontal() ? IDC_SIZENS
                                    : guide.IsVertical() ? IDC_SIZEWE
                                                         : IDC_SIZEALL));
      return 0;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      // A drag started on a ruler held the mouse for the work window.
      if (GetCapture() && GetCapture() == editor->GetWorkWindow()) ReleaseCapture();
      if (auto* parts = dynamic_cast<CPartEditor*>(editor);
          parts && drag && drag->guide && drag->partner && drag->drawn)
        RespaceSet(*parts, *drag->guide, *drag->partner);
      if (CPropBar* bar = CPropBar::GetCurrentPropBar(); bar && drag && drag->guide) {
        if (drag->created)
          bar->OnGuideAdded(drag->guide);
        else
          bar->OnGuideMoved(drag->guide);
      }
      editor->DBUpdate(kRedrawAll, nullptr);
      return 1;
    default:
      return 0;
  }
}
