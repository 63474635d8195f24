#include "editor/tools/WordSpacer.h"

#include <cmath>
#include <cstdio>

#include "core/Units.h"
#include "core/logs/Trace.h"
#include "editor/PartEditor.h"
#include "editor/actions/TextJustifyAction.h"
#include "editor/tools/EditTool.h"
#include "geometry/curves/Lines.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/windows/FocusCapture.h"
#include "services/resources/ResourceStrings.h"
#include "text/TextEngine.h"
#include "ui/controls/InfoBarCtrl.h"
#include "ui/toolbars/Notifier.h"

namespace {

constexpr int kPrompt = 7122;
constexpr int kStatus = 7756;
// The slope that stands for a vertical line.
constexpr double kVerticalSlope = 10000000.0;
// The normal space width: word spacing 100 %.
constexpr double kNormalSpaceWidth = 5;
// The alignments SetTextAlignmentKeepingPosition takes.
constexpr int kAlignLeft = 0;
constexpr int kAlignRight = 2;

const char* Units(double value) { return FormatUnitsInSlot(value, 0, false); }

}  // namespace

void ReSpaceText(CGraphic* text, double dx, double d) {
  if (!text || !text->Vecs) return;
  int k = 0;
  const char* cursor = text->Name;
  for (VEC* v = text->Vecs->GetFirst(); v; v = text->Vecs->GetNext(v)) {
    if (v->IsNewPart()) {
      const double shift = k * d;
      TraceMsg("ReSpaceText: delta %f", shift);
      v->end.x = static_cast<float>(v->end.x + shift);
      // The space's own record does not take its own width.
      if (*cursor == ' ') ++k;
      if (*cursor) ++cursor;
      continue;
    }
    if (v->flags == 0) continue;
    const float shift = static_cast<float>(dx + k * d);
    v->end.x += shift;
    if (v->flags & (VT_ARC | VT_BEZIER)) v->aux.x += shift;
    if (v->flags & VT_BEZIER) {
      FPOINT cp1 = v->GetCP1();
      cp1.x += shift;
      v->SetCP1(cp1);
    }
  }
  text->Size.cx = static_cast<float>(text->Size.cx + k * d);
  text->FlagRegen(0, 0, 0, 0);
}

DIREDITOP* StartWordSpacer(CPartEditor* editor, CGraphic* text, bool startFlag, int handle) {
  if (!editor || !text) return nullptr;
  auto* op = new WORDSPACER;
  BeginDirectEditOp(op, &WordSpacerCallback, editor, text);
  op->Begin(editor, text, startFlag, handle);
  return op;
}

LRESULT WordSpacerCallback(DIREDITOP* op, CGraphicsEditor*, UINT event, WPARAM keyState,
                           LPARAM point) {
  auto* spacer = static_cast<WORDSPACER*>(op);
  switch (event) {
    case 1:
      spacer->Track(keyState, point);
      return 1;
    case 2:
      spacer->End(keyState, point);
      return 1;
    case 3:
      // Ctrl's first press only: neither its release (bit 31) nor the
      // repeats of a held key (bit 30), so that a drag begun with Ctrl
      // held is not reset at every repeat.
      if (!(static_cast<DWORD>(point) & 0xC0000000u)) spacer->Normal();
      return 1;
    default:
      return 0;
  }
}

WORDSPACER::~WORDSPACER() {
  if (!ended_ && CBaseGraphic::IsValidPtr(text)) End(0, 0);
  delete action;
}

void WORDSPACER::Begin(CPartEditor* editor_, CGraphic* target, bool startFlag, int handle) {
  parts = editor_;
  text = target;
  graphic = target;
  action = new COVDeepAction("Word Space", text, false, 0, __LINE__, __FILE__);
  // The pressed lower handle is the dragged end: a left-aligned text
  // pressed on the left is right-aligned first, a right-aligned one pressed
  // on the right left-aligned, inside the same step.
  const int alignment = CBaseGraphic::GetAlignment(text);
  if (handle == 0 && alignment == kAlignLeft)
    SetTextAlignmentKeepingPosition(text, kAlignRight);
  else if (handle == 1 && alignment == kAlignRight)
    SetTextAlignmentKeepingPosition(text, kAlignLeft);
  spaces = 0;
  for (const char* c = text->Name; *c; ++c)
    if (*c == ' ') ++spaces;
  TraceMsg("%d spaces found", spaces);
  startWordSpacing = text->WordSpacing;
  startSpaceWidth = startWordSpacing / 200 * 10;
  addPerWord = 0;
  startWidth = width = text->GetWidth();
  leftShift = 0;
  if (text->Vecs)
    for (VEC* v = text->Vecs->GetFirst(); v; v = text->Vecs->GetNext(v)) startVecs_.push_back(*v);
  startBounds_ = text->Actual;
  startSizeX_ = text->Size.cx;
  startTextRight_ = text->TextRight;

  placement = (text->Type & EO_RIGHT) ? 1 : (text->Type & EO_CENTERED) ? 2 : 0;
  dragLeft = placement == 1 || (placement == 2 && !startFlag);
  const FPOINT left = text->GetAnchorLL(), right = text->GetAnchorLR();
  dragAnchor = dragLeft ? left : right;
  fixedAnchor = dragLeft ? right : left;
  slope = std::tan(text->Rotation);
  normalSlope = slope == 0 ? kVerticalSlope : -1.0 / slope;

  ComputeSpacing();
  PrepareForTransform(false, 0);
  DrawNew(0, 0);
  if (parts) parts->ShowHint(kPrompt);
}

void WORDSPACER::ComputeSpacing() {
  if (spaces > 0) addPerWord = (width - startWidth) / spaces;
  const double scale = text && text->scale != 0 ? text->scale : 1;
  const double newSpaceWidth = addPerWord / scale + startSpaceWidth;
  newWordSpacing = startSpaceWidth != 0 ? newSpaceWidth / startSpaceWidth * startWordSpacing : 0;
  devSpacing = 0;
  if (parts) {
    const POINT a = parts->RealToWindow(FPOINT(static_cast<float>(addPerWord), 0));
    const POINT o = parts->RealToWindow(FPOINT(0, 0));
    devSpacing = (a.x - o.x) * std::cos(text ? text->Rotation : 0);
  }
  TraceMsg("[AddPerWord %s]", Units(addPerWord));
  TraceMsg("[OrigSpaceWidth %s]", Units(startSpaceWidth));
  TraceMsg("[new_space_width %s]", Units(newSpaceWidth));
  TraceMsg("[NewWordSpacing %s]", Units(newWordSpacing));
  TraceMsg("[DevSpacing %s]", Units(devSpacing));
}

void WORDSPACER::Respace() {
  if (!text || !text->Vecs) return;
  // Back to the press, then the current spacing.
  text->Vecs->RemoveAll();
  for (const VEC& v : startVecs_) text->Vecs->AddVec(v);
  text->Actual = startBounds_;
  text->Size.cx = startSizeX_;
  text->TextRight = startTextRight_;
  const double scale = text->scale != 0 ? std::fabs(text->scale) : 1;
  const double x = text->xScale != 0 ? std::fabs(text->xScale) : 1;
  const double dx = leftShift / scale / x;
  const double d = addPerWord / scale / x;
  ReSpaceText(text, dx, d);
  text->Actual.left = static_cast<float>(startBounds_.left + dx);
  text->Actual.right = static_cast<float>(startBounds_.right + dx + spaces * d);
  text->TextRight = text->Actual.right;
}

void WORDSPACER::SetWidth(double w) {
  if (spaces == 0) return;
  const double grow = w - startWidth;
  width = w;
  leftShift = placement == 2 ? -grow / 2 : dragLeft ? -grow : 0;
  ComputeSpacing();
  Respace();
}

void WORDSPACER::ShowStatus() const {
  char text_[120];
  std::snprintf(text_, sizeof text_, GetResString(kStatus), Units(newWordSpacing));
  SetInfoBarField(nullptr, text_);
}

void WORDSPACER::Track(WPARAM, LPARAM lParam) {
  if (spaces == 0 || !parts) return;
  moved = 1;
  const FPOINT cursor =
      parts->WindowToReal(static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam)));
  // The cursor projected onto the baseline through the dragged end.
  FPOINT projected;
  if (!LineSlopeIntersection(projected, dragAnchor, slope, cursor, normalSlope)) return;
  // Signed along the baseline from the fixed end towards the dragged one.
  const double ux = dragAnchor.x - fixedAnchor.x, uy = dragAnchor.y - fixedAnchor.y;
  const double length = std::sqrt(ux * ux + uy * uy);
  double w =
      length > 0
          ? ((projected.x - fixedAnchor.x) * ux + (projected.y - fixedAnchor.y) * uy) / length
          : projected.DistanceTo(fixedAnchor);
  if (text->xScale < 0) w = -w;
  TraceMsg("new_width: %s", Units(w));
  SetWidth(w);
  DrawNew(0, 0);
  ShowStatus();
}

void WORDSPACER::Normal() {
  if (spaces == 0) return;
  moved = 1;
  const double scale = text->scale != 0 ? text->scale : 1;
  SetWidth(startWidth + (kNormalSpaceWidth - startSpaceWidth) * scale * spaces);
  DrawNew(0, 0);
  ShowStatus();
}

void WORDSPACER::End(WPARAM, LPARAM) {
  if (ended_) return;
  ended_ = true;
  busy = 1;
  ReleaseCapture();
  if (spaces > 0 && moved && width != startWidth) {
    text->WordSpacing = static_cast<float>(newWordSpacing);
    TraceMsg("[pTextLine->WordSpacing %s]", Units(newWordSpacing));
    Respace();
    if (text->Type & EO_TEXTLINE) text->Type |= EO_MANKERNED;
    if (CTextEngine* engine = CBaseGraphic::GetTextEngine(text))
      engine->RefreshLetterPositions(text);
    if (parts) {
      if (CEditTool* tool = parts->GetTool()) tool->UpdatePropBar();
    }
    GetPostEditNotifier().NotifyList(reinterpret_cast<LPARAM>(text), nullptr, false, false);
    COVDeepAction* done = action;
    action = nullptr;
    done->Commit();
  } else {
    // Nothing changed: the letters as they were and no step.
    if (text->Vecs && moved) {
      text->Vecs->RemoveAll();
      for (const VEC& v : startVecs_) text->Vecs->AddVec(v);
      text->Actual = startBounds_;
      text->Size.cx = startSizeX_;
      text->TextRight = startTextRight_;
    }
    delete action;
    action = nullptr;
  }
  text->FlagRegen(0, 0, 0, 0);
  text->Update(0, 0);
  DrawFinalEnd();
}
