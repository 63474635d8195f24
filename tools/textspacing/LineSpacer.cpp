/*
 * Spreads the lines of a group by one common factor taken from a drag of its top edge.
 * StartLineSpacer registers the operator with LineSpacerProc, which passes drag steps to
 * OnMouseMove and the release to OnButtonUp. During the drag only the working rectangle changes;
 * the members stay as they are until the release compares the working height with the starting
 * height. The outlines are inverted onto the screen, so each drawing has to be matched by a second
 * one from the same rectangle and the same list before either changes.
 */
#include "tools/textspacing/LineSpacer.h"

#include "core/undo/ActionGroupScope.h"
#include "core/undo/ActionRecorder.h"
#include "editor/PartEditor.h"
#include "graphics/Graphic.h"
#include "graphics/actions/PropActionScope.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "graphics/groups/GroupChange.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/WinMessages.h"
#include "render/EditorPens.h"
#include "services/resources/ResourceCursors.h"
#include "tools/textspacing/TextPropsAction.h"

namespace {

constexpr const char* kSourceFile = "LineSpacer";
constexpr unsigned kSpacerCursor = 34;
constexpr int kSpacerHint = 7089;

void ShowSpacerCursor() {
  if (HCURSOR cursor = LoadResCursor(kSpacerCursor)) SetCursor(cursor);
}

// A member's height in layout units: its design height times its scale.
float HeightOf(const CBaseGraphic& member) { return 10.0f * member.scale; }

}  // namespace

DIREDITOP* StartLineSpacer(CPartEditor* parts, CGroup* group) {
  if (!parts || !group) return nullptr;
  auto* op = new LINESPACER;
  // Init reads the inherited graphic and bounds, so the operation has to be registered with its
  // group first.
  BeginDirectEditOp(op, &LineSpacerProc, parts, group);
  op->Init(parts);
  return op;
}

LRESULT LineSpacerProc(DIREDITOP* op, CGraphicsEditor*, UINT code, WPARAM, LPARAM lParam) {
  auto* spacer = static_cast<LINESPACER*>(op);
  switch (code) {
    case 1:
      spacer->OnMouseMove(lParam);
      return 1;
    case 2:
      spacer->OnButtonUp(lParam);
      return 1;
    default:
      return 0;
  }
}

void LINESPACER::Init(CPartEditor* editor_) {
  parts = editor_;
  const float h = graphic->GetHeight();
  working = bounds;
  lines.clear();
  if (CGroup* group = graphic->GetAsGroup())
    for (CBaseGraphic* member : group->GetMembers()) {
      if (!member) continue;
      // Stored as a fraction so that the outlines spread with the drag: a member 30 above the
      // origin of a group 120 high gives 0.25, and at a working height of 200 its outline starts
      // 50 above the bottom. A group without height stores 0 instead of dividing.
      lines.push_back(h != 0 ? (member->Org.y - graphic->Org.y) / h : 0);
      lines.push_back(HeightOf(*member));
    }
  DrawLineMarks();
  ShowSpacerCursor();
  parts->ShowHint(kSpacerHint);
}

void LINESPACER::DrawLineMarks() {
  if (!parts) return;
  const float height = working.top - working.bottom;
  HPEN pen = CEditorPens::Global().GetXorPen(kXorPenBlack);
  for (std::size_t k = 0; k + 1 < lines.size(); k += 2) {
    FRECT mark;
    const float y0 = working.bottom + lines[k] * height;
    mark.InitLBRT(working.left, y0, working.right, y0 + lines[k + 1]);
    parts->DrawRectPolyline(mark, pen, R2_NOTXORPEN);
  }
}

void LINESPACER::OnMouseMove(LPARAM point) {
  ShowSpacerCursor();
  // Erases the outlines at the old top; this has to come before working.top changes, or the old
  // marks would stay on the screen.
  DrawLineMarks();
  // The casts to SHORT keep the sign: a pointer 10 pixels above the window arrives as 0xFFF6 and
  // must read as -10, not 65526.
  const FPOINT at =
      parts->WindowToReal(static_cast<SHORT>(LOWORD(point)), static_cast<SHORT>(HIWORD(point)));
  working.top = at.y;
  DrawLineMarks();
}

void LINESPACER::OnButtonUp(LPARAM) {
  CGroup* group = graphic ? graphic->GetAsGroup() : nullptr;
  if (!group || !parts) return;
  const float startHeight = bounds.top - bounds.bottom;
  // A group dragged from height 100 to 150 gives 1.5; a starting height of zero gives 1, which
  // leaves the spacing unchanged.
  const float f = startHeight != 0 ? (working.top - working.bottom) / startHeight : 1;
  group->RecalcBounds(false, false, true, false, false);
  // Height and origin are read once, before any line moves, so that all lines scale from the same
  // base.
  const float h = group->GetHeight();
  const float newHeight = h * f;
  const float oy = group->Org.y;
  ReleaseCapture();
  // The last outlines are erased while working and lines still hold what was drawn; lines is
  // cleared only further down.
  DrawLineMarks();
  {
    CActionGroupScope scope("Change Line Spacing", __LINE__, kSourceFile);
    CActionRecorder::Global().Add(new CGroupChange(group));
    for (CBaseGraphic* member : group->GetMembers()) {
      CGraphic* line = member ? member->GetAsPart() : nullptr;
      if (!line || !(line->Type & EO_TEXTLINE)) continue;
      const float r = h != 0 ? (line->Org.y - oy) / h : 0;
      CPropActionScope change(
          new CTextPropsAction("Line Spacing Change", line, __LINE__, kSourceFile));
      line->LineSpacing *= f;
      line->Org.y = oy + r * newHeight;
    }
    CActionRecorder::Global().Add(new CGroupChange(group));
    group->RecalcBounds(false, false, true, false, false);
  }
  lines.clear();
  group->Type |= EO_TEXTGROUP;
  group->RecalcBounds(false, false, true, false, false);
  group->Update(1024, 0);
  parts->InvalidateRealRect(bounds, false);
  DrawFinalEnd();
  group->UpdateEffects(1, 1);
}
