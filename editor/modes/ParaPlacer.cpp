/*
 * Lets a pasted paragraph follow the mouse as an XOR outline and adds a copy of it to the layout
 * on a click. The window procedure makes the placer, turns mouse messages into moves and ends the
 * mode on a click, Escape or the right button. The pasted graphic itself only carries the
 * position; the copy taken at the start is what gets added, together with an optional frame. The
 * undo group open at the start is closed once, by the click or by the abandoning.
 */
#include "editor/modes/ParaPlacer.h"

#include "core/logs/ActivityLog.h"
#include "core/logs/Trace.h"
#include "core/startup/AppGlobals.h"
#include "core/undo/UndoGroups.h"
#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "render/device/DeviceHelpers.h"
#include "services/resources/ResourceCursors.h"
#include "text/ParaText.h"
#include "text/TextEngine2.h"

namespace {

constexpr unsigned kPlacerCursor = 32;
constexpr int kPlaceHint = 7022;

void LogLine(const char* text) { CActivityLog::Global().AddText(text); }

// The outline of the paragraph being placed, drawn and erased alike.
void DrawOutline(ParaPlacer& placer) {
  if (placer.graphic) placer.graphic->DrawXorFrame(*placer.editor, GetAppGlobals().redPen);
}

// Drawing the same XOR outline a second time removes it, so this must run before the graphic
// moves; otherwise the old outline stays on screen.
void EraseOutline(ParaPlacer& placer) {
  if (placer.drawn) DrawOutline(placer);
  placer.drawn = false;
}

}  // namespace

void ParaPlacer::Start(int optionWord, CGraphic* placedGraphic) {
  option = (optionWord & 0x1) != 0;
  cursor = LoadResCursor(kPlacerCursor);
  if (!cursor) cursor = LoadCursor(nullptr, IDC_CROSS);
  graphic = placedGraphic;
  drawn = false;
  openGroups = GetOpenGroupCount();
  SetCursor(cursor);
  if (HWND work = editor->GetWorkWindow()) SetCapture(work);
  editor->ShowHint(-kPlaceHint);
  source = graphic;
  if (!graphic) return;
  if (graphic->ParaText) graphic->ParaText->CalcGraphicBounds(*graphic);
  // The corner is kept before the origin is reset, because a frame is later moved by the distance
  // from here.
  startCorner = graphic->GetTopLeft();
  graphic->SetOrigin(0, 0);
  drawn = false;
  CGraphic::CloneInto(*graphic, copy, GCOPY_KEEP_LINKID);
  const POINT at = GetCursorDevicePos(editor->m_hDC);
  // The position is packed into 16-bit halves like a mouse message, and unpacking restores the
  // sign: x = -5 travels as 0xFFFB and comes back as -5.
  OnMouseMove(MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y)));
}

void ParaPlacer::OnMouseMove(LPARAM point) {
  if (!graphic) return;
  SetCursor(cursor);
  const FPOINT mouse = editor->WindowToReal(GET_X_LPARAM(point), GET_Y_LPARAM(point));
  EraseOutline(*this);
  drawn = true;
  const FPOINT corner = graphic->GetTopLeft();
  FPOINT companion = mouse;
  FPOINT snapped = corner;
  // The offset from the present corner to the mouse is offered for snapping; without a snap the
  // corner goes exactly to the mouse.
  const FPOINT at = editor->SnapPoint(companion, snapped, corner.x, corner.y, mouse.x - corner.x,
                                      mouse.y - corner.y, nullptr)
                        ? snapped
                        : mouse;
  graphic->MoveTopLeftTo(at.x, at.y);
  const FPOINT topLeft = graphic->GetTopLeft();
  TraceMsg("placing at UL %f,%f  Org %f,%f", topLeft.x, topLeft.y, graphic->Org.x, graphic->Org.y);
  DrawOutline(*this);
}

bool ParaPlacer::OnLeftButtonDown() {
  LogLine("Placer.LeftButtonDown");
  EraseOutline(*this);
  // Without a graphic nothing is added; capture and undo group are left to Abandon, which runs
  // when the mode is destroyed.
  if (!source) {
    TraceMsg("Trying paste non-part!");
    return false;
  }
  // The copy was taken at origin (0, 0), so it needs the origin the outline was moved to.
  copy.Org = graphic->Org;
  // The frame joins the layout beside its paragraph, which is linked to it
  // there and fitted into it.
  CGraphic* addedFrame = nullptr;
  if (frame) {
    // The frame moves as far as its paragraph did.
    const FPOINT corner = graphic->GetTopLeft();
    // With a start corner of (2, 5) and a present corner of (10, 9), the frame moves by (8, 4).
    frame->Translate(corner.x - startCorner.x, corner.y - startCorner.y, 0);
    addedFrame = editor->AddPart(*frame, true, false, 0);
  }
  placed = editor->AddImportedObject(copy, option, false, false, addedFrame);
  if (placed && placed->ParaText) {
    // As after a load: a pasted paragraph's letters are set up again from
    // their fonts (the copy may carry none of their outlines) and laid out
    // at the new place.
    placed->ParaText->Flags |= PT_FORCE_VECTOR_COPY;
    CTextEngine2::Instance().RegenAfterLoad(*placed);
    placed->RegenAndUpdate(0);
  }
  if (placed) editor->DBUpdate(kRedrawAll, nullptr);
  ReleaseCapture();
  LogLine("Placer.LeftButtonDown.2");
  if (IsActionGroupOpen()) CloseActionGroup(__LINE__, __FILE__, true);
  // Zero tells the Abandon that follows on destruction that the group is already dealt with, so it
  // closes no outer one.
  openGroups = 0;
  LogLine("Placer.LeftButtonDown.3");
  return placed != nullptr;
}

// Escape runs this twice, once for the key and once for the destruction; the cleared outline flag
// and group count leave the second run nothing to do.
void ParaPlacer::Abandon() {
  EraseOutline(*this);
  if (GetCapture() == editor->GetWorkWindow()) ReleaseCapture();
  // The paste's step ends with the placing; nothing placed leaves no step.
  if (openGroups > 0 && GetOpenGroupCount() >= openGroups)
    CloseActionGroup(__LINE__, __FILE__, false);
  openGroups = 0;
}

std::intptr_t ParaPlacerProc(CEditorMode* mode, CGraphicsEditor* editor, UINT message,
                             WPARAM wParam, LPARAM lParam) {
  auto* placer = static_cast<ParaPlacer*>(mode);
  switch (message) {
    case kModeName:
      return reinterpret_cast<std::intptr_t>("Paratext Placer");
    case kModeCreate: {
      auto* parts = dynamic_cast<CPartEditor*>(editor);
      if (!parts) return 0;
      auto* made = new ParaPlacer;
      made->editor = parts;
      made->Start(static_cast<int>(wParam), reinterpret_cast<CGraphic*>(lParam));
      return reinterpret_cast<std::intptr_t>(made);
    }
    case kModeDestroy:
      if (placer) placer->Abandon();
      delete placer;
      return 0;
    case WM_MOUSEMOVE:
      if (placer) placer->OnMouseMove(lParam);
      return 0;
    case WM_LBUTTONDOWN:
      if (placer) placer->OnLeftButtonDown();
      // The answer is 1 even when nothing was placed, so a single click always ends the mode.
      return 1;
    case WM_KEYDOWN:
      if (wParam != VK_ESCAPE) return 0;
      [[fallthrough]];
    case WM_RBUTTONDOWN:
    case WM_DESTROY:
      if (placer) placer->Abandon();
      return 1;
    default:
      return 0;
  }
}

bool StartParaPlacer(CPartEditor& editor, CGraphic* pasted, std::unique_ptr<CGraphic> frame) {
  editor.m_pMode = DeleteMode(editor.m_pMode, &editor);
  editor.m_pMode = CreateMode(&ParaPlacerProc, &editor, 1, reinterpret_cast<LPARAM>(pasted));
  // Creation has room only for the option word and the graphic, so the frame follows afterwards;
  // the first mouse move has already run by then, but only the click uses the frame.
  if (auto* placer = dynamic_cast<ParaPlacer*>(editor.m_pMode)) placer->frame = std::move(frame);
  return editor.m_pMode != nullptr;
}
