/*
 * Turns pointer movement into slant changes on one graphic. StartItalicizer makes the operator and
 * hands over ItalicizerCallback, which routes move, release and Ctrl events to Track, End and
 * ZeroSlant. These share totalSlant, the slant reached so far, so a move adds only the difference
 * between the wanted slant and that value. Begin has to run before any event, because it fills the
 * pointers the others dereference and opens the undo action. End settles that action, and the
 * destructor calls it when no release came.
 */
#include "tools/Italicizer.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/GeomConstants.h"
#include "core/Units.h"
#include "editor/PartEditor.h"
#include "editor/tools/EditTool.h"
#include "geometry/curves/Angles.h"
#include "geometry/curves/Lines.h"
#include "graphics/Graphic.h"
#include "graphics/actions/VGAction.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "services/resources/ResourceCursors.h"
#include "services/resources/ResourceStrings.h"
#include "tools/PlacementChange.h"
#include "ui/controls/InfoBarCtrl.h"
#include "ui/toolbars/Notifier.h"

namespace {
constexpr unsigned kSlantCursor = 24;
// The slope that stands for a vertical line.
constexpr double kVerticalSlope = 10000000.0;

void ShowSlantCursor() {
  // When the cursor cannot be loaded the present one stays, since SetCursor with null would take
  // the pointer off the screen.
  HCURSOR cursor = LoadResCursor(kSlantCursor);
  if (cursor) SetCursor(cursor);
}
}  // namespace

DIREDITOP* StartItalicizer(CPartEditor* editor, CBaseGraphic* graphic, float x, float y) {
  if (!editor || !graphic) return nullptr;
  auto* op = new ITALICIZER;
  BeginDirectEditOp(op, &ItalicizerCallback, editor, graphic);
  op->Begin(editor, graphic, x, y);
  return op;
}

LRESULT ItalicizerCallback(DIREDITOP* op, CGraphicsEditor*, UINT event, WPARAM keyState,
                           LPARAM point) {
  auto* italicizer = static_cast<ITALICIZER*>(op);
  switch (event) {
    case 1:
      italicizer->Track(keyState, point);
      return 1;
    case 2:
      italicizer->End(keyState, point);
      return 1;
    case 3:
      italicizer->ZeroSlant();
      return 1;
    default:
      return 0;
  }
}

ITALICIZER::~ITALICIZER() {
  // End dereferences the graphic, so it runs here only while the graphic still exists.
  if (!ended_ && CBaseGraphic::IsValidPtr(graphic)) End(0, 0);
  delete action;
}

void ITALICIZER::Begin(CPartEditor* editor_, CBaseGraphic* target, float x, float y) {
  parts = editor_;
  graphic = target;
  start = cursor = FPOINT(x, y);
  viewEnclosed = parts->ViewEnclosesGraphic(graphic, 0) ? 1 : 0;
  std::string label;
  CBaseGraphic::GetShortLabel(graphic, label);
  char name[360];
  std::snprintf(name, sizeof name, "Slant '%s'", label.c_str());
  action = new CVGAction(name, graphic, true, true);
  startSlant = totalSlant = graphic->Italic;
  frozen = 0;
  PrepareForTransform(false, 0);
  graphic->MarkNoSoftShadow(2);
  ShowSlantCursor();
  parts->ShowHint(7055);
}

void ITALICIZER::ShowSlant() {
  char text[120];
  std::snprintf(text, sizeof text, GetResString(7758),
                FormatUnitsInSlot(totalSlant * kRadToDeg, 1, false));
  SetInfoBarField(nullptr, text);
}

void ITALICIZER::Track(WPARAM, LPARAM lParam) {
  if (frozen) return;
  cursor = parts->WindowToReal(static_cast<SHORT>(LOWORD(lParam)),
                               static_cast<SHORT>(HIWORD(lParam)));
  if (action) action->SetName("Slant");
  ShowSlantCursor();
  // A group folds each change into its members at once and keeps no slant
  // of its own, so its slant is measured on its frame at the start.
  const CBaseGraphic& frame = graphic->GetAsGroup() ? startCopy : *graphic;
  const FPOINT top = frame.GetAnchorUM();
  const FPOINT bottom = frame.GetAnchorLM();
  const double rotation = frame.Rotation;
  const double t = std::tan(rotation);
  // At rotation 0 the tangent is 0 and -1 / t would divide by zero, hence the very steep slope. At
  // 45 degrees t is 1 and the perpendicular is -1.
  const double perpendicular = t == 0 ? kVerticalSlope : -1.0 / t;
  // The cursor projected onto the line of the graphic's top edge.
  FPOINT projected;
  if (!LineSlopeIntersection(projected, top, t, cursor, perpendicular)) return;
  const double a = bottom.AngleTo(projected);
  // For an unrotated graphic with its lower anchor at (0, 0) and the projected point at (10, 10),
  // a is 45 degrees against an upright of 90, so 45 is wanted. If totalSlant is already 30, only
  // 15 more is added.
  const double wanted = AngleDifference(rotation + kHalfPi, a);
  const double change = AngleDifference(wanted, totalSlant);
  graphic->AddSlant(change);
  totalSlant += change;
  DrawNew(0, 0);
  ShowSlant();
}

// Works as a toggle: the first call zeroes the slant and makes Track return early, the next only
// lifts the freeze, so the slant stays 0 until the pointer moves again.
void ITALICIZER::ZeroSlant() {
  if (frozen) {
    frozen = 0;
    return;
  }
  EmptyHook();
  ShowSlantCursor();
  if (totalSlant != 0) {
    // A part's own slant, so that it lands on 0 exactly; a group keeps
    // none of its own.
    graphic->AddSlant(graphic->GetAsGroup() ? -totalSlant
                                            : -static_cast<double>(graphic->Italic));
    totalSlant = 0;
  }
  DrawNew(0, 0);
  ShowSlant();
  frozen = 1;
}

void ITALICIZER::End(WPARAM, LPARAM) {
  if (ended_) return;
  // Set before the work starts, so that the destructor does not finish the drag a second time.
  ended_ = true;
  busy = 1;
  ReleaseCapture();
  graphic->UnmarkNoSoftShadow();
  graphic->ClearForceXORDraw();
  // The owning group's bounds follow the change (a group of its own).
  if (CBaseGraphic* owner = graphic->GetAsGroup() ? graphic : graphic->OwnerGroup)
    owner->RecalcGroup(false);
  if (CEditTool* tool = parts->GetTool()) tool->UpdatePropBar();
  // Sent after RecalcGroup, so a listener that reads the group's bounds gets the new ones.
  GetPostEditNotifier().NotifyList(reinterpret_cast<LPARAM>(graphic), nullptr, false, false);
  graphic->OnTransformA(1);
  CommitOrDiscard(action, graphic, startCopy);
  graphic->RegenAndUpdate(0);
  DrawFinalEnd();
}
