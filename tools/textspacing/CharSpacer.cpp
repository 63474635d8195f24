/*
 * Changes the spacing of a whole text line by dragging one of its ends. Begin fixes the end that
 * stays and the base line; each drag step drops the pointer onto that line, and the distance to
 * the fixed end becomes the wanted width. SetLineWidth shares the difference from the present
 * width among the gaps and applies it through the text engine. Natural returns to zero spacing by
 * the same route, and End either commits the action opened in Begin or deletes it when nothing
 * changed.
 */
#include "tools/textspacing/CharSpacer.h"

#include <cmath>
#include <cstdio>

#include "core/Units.h"
#include "core/logs/Trace.h"
#include "editor/PartEditor.h"
#include "editor/actions/TextJustifyAction.h"
#include "editor/tools/EditTool.h"
#include "geometry/curves/Lines.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/windows/FocusCapture.h"
#include "services/resources/ResourceStrings.h"
#include "text/TextEngine.h"
#include "ui/controls/InfoBarCtrl.h"
#include "ui/toolbars/Notifier.h"

namespace {

constexpr int kPrompt = 7087;
constexpr int kStatus = 7756;
// Stands in for the infinite slope of a vertical line, which would otherwise need a division by
// zero.
constexpr double kVerticalSlope = 10000000.0;
// The tightest spacing a drag may set.
constexpr double kMinSpacing = -0.75;
constexpr int kAlignRight = 2;

}  // namespace

DIREDITOP* BeginLetterSpacing(CPartEditor* editor, CGraphic* text, int handleIndex) {
  if (!editor || !text) return nullptr;
  auto* op = new CHARSPACER;
  BeginDirectEditOp(op, &LetterSpacingHandler, editor, text);
  op->Begin(editor, text, handleIndex);
  return op;
}

LRESULT LetterSpacingHandler(DIREDITOP* op, CGraphicsEditor*, UINT kind, WPARAM, LPARAM point) {
  auto* spacer = static_cast<CHARSPACER*>(op);
  switch (kind) {
    case 1:
      spacer->Track(point);
      return 1;
    case 2:
      spacer->End();
      return 1;
    case 3:
      // Ctrl's first press only, not its release or the repeats.
      if (!(static_cast<DWORD>(point) & 0xC0000000u)) spacer->Natural();
      return 1;
    default:
      return 0;
  }
}

CHARSPACER::~CHARSPACER() {
  if (!ended_ && CBaseGraphic::IsValidPtr(text)) End();
  delete action;
}

void CHARSPACER::Begin(CPartEditor* editor_, CGraphic* target, int handleIndex) {
  parts = editor_;
  text = target;
  graphic = target;
  CTextEngine* engine = CBaseGraphic::GetTextEngine(text);
  if (engine) {
    engine->InitLetterSpacing(text);
    engine->RefreshSpacing(text);
  }
  // Opened before the alignment may change below, so that undoing the step brings the old
  // alignment back too.
  action = new COVDeepAction("Letter Space", text, false, 0, __LINE__, __FILE__);
  // The lower-left handle of a left-aligned text: right-aligned first, so
  // that its right end stays; inside the same step.
  if (handleIndex == 0 && CBaseGraphic::GetAlignment(text) == 0)
    SetTextAlignmentKeepingPosition(text, kAlignRight);
  startWidth = text->GetWidth();
  lowerLeft = text->GetAnchorLL();
  lowerRight = text->GetAnchorLR();
  const bool right = (text->Type & EO_RIGHT) != 0;
  centred = (text->Type & EO_CENTERED) ? 1 : 0;
  // Chooses the dragged end and the one that stays. Right-aligned text is always stretched from
  // its left end; for centred text the fixed point is then replaced by the middle.
  if (right || (centred && handleIndex == 0)) {
    linePoint = lowerLeft;
    fixedEnd = lowerRight;
  } else {
    linePoint = lowerRight;
    fixedEnd = lowerLeft;
  }
  if (centred) fixedEnd = text->GetAnchorLM();
  slope = std::tan(text->Rotation);
  // The slope of the perpendicular to the base line: a rotation of 45 degrees gives 1 and -1.
  normalSlope = slope == 0 ? kVerticalSlope : -1.0 / slope;
  handle = handleIndex;
  const int characters = engine ? engine->GetTextLen(text) : 0;
  // Five characters have four gaps. With no gap, as in a text of one letter or none, the drag and
  // Natural do nothing.
  gaps = characters > 0 ? characters - 1 : 0;
  newSpacing = text->CharSpacing;
  // Asking for the present width moves no letter and leaves changed_ false, but sets newSpacing
  // from the text's current spacing.
  SetLineWidth(startWidth);
  perGapChange = 0;
  PrepareForTransform(false, 0);
  text->MarkNoSoftShadow(2);
  if (parts) parts->ShowHint(kPrompt);
}

// Works from the text's present width, so repeated steps do not add up errors from the start of
// the drag. Going from 120 to 140 over 5 gaps adds 4 to each; with equal layout and local units,
// an average character width of 10 and a present delta of 1, the spacing becomes (1 + 4) / 10 =
// 0.5.
void CHARSPACER::SetLineWidth(double width) {
  if (!text || gaps == 0) return;
  const double difference = width - text->GetWidth();
  TraceMsg("******** C/S: Add %s", FormatUnitsInSlot(difference, 0, false));
  perGapChange = difference / gaps;
  const double local = text->ScaleToLocal(static_cast<float>(perGapChange));
  if (text->FontAvgCharWidth == 0) return;
  const double spacing = (text->CharSpacingDelta + local) / text->FontAvgCharWidth;
  // A spacing that is too tight is ignored, not clamped: the text keeps the last one accepted.
  if (spacing < kMinSpacing) return;
  newSpacing = spacing;
  TraceMsg("m_NewSpacing = %f", newSpacing);
  CTextEngine* engine = CBaseGraphic::GetTextEngine(text);
  if (!engine) return;
  engine->SetLetterSpacing(text, static_cast<float>(newSpacing));
  engine->RefreshSpacing(text);
  if (local != 0) {
    engine->OffsetLetters(text, static_cast<float>(local));
    engine->RefreshSpacing(text);
    changed_ = true;
  }
  text->SetTextWidth(0);
}

// The spacing is shown as a percentage, so 0.25 appears as 25. A longer message is cut to fit the
// buffer.
void CHARSPACER::ShowStatus() {
  char line[120];
  std::snprintf(line, sizeof line, GetResString(kStatus),
                FormatUnitsInSlot(newSpacing * 100, 0, false));
  status = line;
  SetInfoBarField(nullptr, line);
}

void CHARSPACER::Track(LPARAM lParam) {
  if (!parts) return;
  TrackTo(
      parts->WindowToReal(static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))));
}

void CHARSPACER::TrackTo(const FPOINT& cursor) {
  if (!text || gaps == 0) return;
  EmptyHook();
  FPOINT foot;
  // Finds the foot of the perpendicular from the pointer, so movement across the base line has no
  // effect on the width.
  if (!LineSlopeIntersection(foot, cursor, normalSlope, linePoint, slope)) return;
  double width = foot.DistanceTo(fixedEnd);
  // The distance runs from the middle, so 30 means a full width of 60.
  if (centred) width *= 2;
  SetLineWidth(width);
  TraceMsg("CHARSPACER: new width = %f", width);
  text->OnVectorPathChanged(0);
  DrawNew(0, 0);
  ShowStatus();
}

void CHARSPACER::Natural() {
  if (!text || gaps == 0) return;
  CTextEngine* engine = CBaseGraphic::GetTextEngine(text);
  if (!engine) return;
  // Must be read before newSpacing is reset, since the current spacing is one of its arguments.
  const double natural = engine->GetUnspacedWidth(text, static_cast<float>(newSpacing), 0);
  newSpacing = 0;
  EmptyHook();
  // The natural width is in the text's own units; both scales bring it to the layout units
  // SetLineWidth expects.
  SetLineWidth(natural * text->scale * text->xScale);
  // The natural spacing exactly, whatever the rounding of the widths.
  newSpacing = 0;
  engine->SetLetterSpacing(text, 0);
  if (parts) {
    if (CEditTool* tool = parts->GetTool()) tool->UpdatePropBar();
  }
  DrawNew(0, 0);
  ShowStatus();
}

void CHARSPACER::End() {
  if (ended_) return;
  ended_ = true;
  busy = 1;
  ReleaseCapture();
  if (!text) return;
  text->UnmarkNoSoftShadow();
  text->ClearNoDraw(0);
  // changed_ is set only when letters were really offset, so a press without a drag leaves no undo
  // step.
  if (gaps == 0 || !changed_) {
    // Nothing moved: no step.
    delete action;
    action = nullptr;
    DrawFinalEnd();
    return;
  }
  // The spacing the last step showed; the letters already stand there.
  if (CTextEngine* engine = CBaseGraphic::GetTextEngine(text)) {
    engine->SetLetterSpacing(text, static_cast<float>(newSpacing));
    engine->RefreshSpacing(text);
    if (text->Type & EO_TEXTLINE) text->Type |= EO_MANKERNED;
    text->SetTextWidth(0);
    engine->RebuildLetterHandles(text);
  }
  GetPostEditNotifier().NotifyList(reinterpret_cast<LPARAM>(text), nullptr, false, false);
  if (parts) {
    if (CEditTool* tool = parts->GetTool()) tool->UpdatePropBar();
  }
  COVDeepAction* done = action;
  // From here the action is no longer the operator's to delete.
  action = nullptr;
  done->Commit();
  text->OnRasterChange(1, 1);
  text->FlagRegen(0, 0, 0, 0);
  text->Update(0, 0);
  DrawFinalEnd();
}
