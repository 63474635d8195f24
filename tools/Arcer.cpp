/*
 * Bends a line of text onto a circle while the pointer is dragged. BeginArcLine makes the operator
 * and fills in its geometry, ArcLineHandler passes moves to Track and the button release to
 * Release, and Release has BendText and BuildArcLetters turn the last arc into real letters. The
 * arc is the state they share: Track rewrites it from the pointer position, and preview, letters
 * and the stored effect all read it. The preview is drawn in XOR, so it has to be drawn once more
 * with the old arc before the arc changes.
 */
#include "tools/Arcer.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "core/GeomConstants.h"
#include "core/Units.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionRecorder.h"
#include "core/undo/UndoGroups.h"
#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"
#include "effects/EffectList.h"
#include "effects/kinds/ArcTextEffect.h"
#include "geometry/curves/Angles.h"
#include "geometry/curves/ArcDrawing.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Graphics.h"
#include "graphics/groups/AddGroupOrSelectionAction.h"
#include "graphics/groups/Group.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "services/resources/ResourceCursors.h"
#include "services/resources/ResourceStrings.h"
#include "ui/BusyCursor.h"
#include "ui/controls/InfoBarCtrl.h"

namespace {

// The angles as the arc line writes them: ten significant digits.
constexpr double kFullTurn = 6.283185308;
// A quarter turn leads from the direction of the base line to its normal, and from a radius to the
// tangent a letter stands on.
constexpr double kQuarterTurn = 1.570796327;
// So large against ordinary text that the arc looks straight until the first real move.
constexpr double kStartRadius = 10000;
constexpr unsigned kArcCursor = 34;

// If the cursor can't be loaded, the present one stays, because SetCursor with null would remove
// it from the screen.
void ShowArcCursor() {
  HCURSOR cursor = LoadResCursor(kArcCursor);
  if (cursor) SetCursor(cursor);
}

}  // namespace

DIREDITOP* BeginArcLine(CPartEditor* editor, CBaseGraphic* graphic, const FPOINT& press) {
  if (!editor || !graphic) return nullptr;
  auto* op = new ARCER;
  // This has to come before Begin, which reads graphic, a base field that ARCER doesn't set
  // itself.
  BeginDirectEditOp(op, &ArcLineHandler, editor, graphic);
  op->Begin(editor, press);
  return op;
}

// The cast is unchecked: this handler may be installed only for an ARCER, as BeginArcLine does. A
// result of 0 tells the caller that the event was not used.
LRESULT ArcLineHandler(DIREDITOP* op, CGraphicsEditor*, UINT event, WPARAM, LPARAM point) {
  auto* arcer = static_cast<ARCER*>(op);
  switch (event) {
    case 1:
      arcer->Track(point);
      return 1;
    case 2:
      arcer->Release();
      return 1;
    default:
      return 0;
  }
}

ARCER::~ARCER() {
  // Ended without a release: the preview goes, the text stays straight.
  if (!ended_ && previewShown_ && parts) DrawArcPreview(this, parts);
}

void ARCER::Begin(CPartEditor* editor_, const FPOINT& at) {
  parts = editor_;
  press = current = at;
  arc.radius = kStartRadius;
  // The centre lies straight below the press by the whole radius, so the circle passes through the
  // press point.
  arc.centre = FPOINT(press.x, static_cast<float>(press.y - kStartRadius));
  arc.sweep = 0;
  arc.start = arc.end = kQuarterTurn * 3;
  width = graphic->GetWidth();
  height = graphic->GetHeight();
  // At this radius the text width equals the circumference. A width of 628.3 gives a minimum
  // radius of about 100.
  minRadius = width / kFullTurn;
  lowerLeft = graphic->GetAnchorLL();
  upperMiddle = graphic->GetAnchorUM();
  lowerMiddle = graphic->GetAnchorLM();
  // Both normals follow the text's rotation, so the arc also opens to the right side on rotated
  // text. At rotation 0 they point straight down and straight up.
  downAngle = AngleDifference(graphic->Rotation, kQuarterTurn);
  upAngle = AddAngles(graphic->Rotation, kQuarterTurn);
  dragged = 0;
  TraceMsg("UpAngle = %.2f  DownAngle = %.2f", upAngle * kRadToDeg, downAngle * kRadToDeg);
  // Draws the first preview and sets previewShown_, which Track relies on when it begins by
  // erasing.
  DrawArcPreview(this, parts);
  ShowArcCursor();
  parts->ShowHint(7100);
}

void ARCER::Track(LPARAM lParam) {
  ShowArcCursor();
  // The SHORT casts keep the sign. With the mouse captured, the pointer can be left of or above
  // the window, and 0xFFFB must then read as -5, not 65531.
  current = parts->WindowToReal(static_cast<SHORT>(LOWORD(lParam)),
                                static_cast<SHORT>(HIWORD(lParam)));
  // At the press point the distance is 0 and the radius below would divide by it. The last arc and
  // its preview stay as they are.
  if (current == press) return;
  // Erases the preview while arc still holds the values it was drawn with; it must stay ahead of
  // the changes below.
  DrawArcPreview(this, parts);
  dragged = 1;
  const double d = std::hypot(current.x - press.x, current.y - press.y);
  // The radius falls as the distance grows: 4 * minRadius * minRadius / d. With minRadius 100, a
  // distance of 50 gives 800, 200 gives 200 and 400 gives 100. Farther out the limit below holds
  // it at 100, so the text can't overlap itself by more than a full turn.
  double radius = std::fabs((2 * minRadius) / d * (2 * minRadius));
  if (radius < minRadius) radius = minRadius;
  arc.radius = radius;
  // The side is judged by the direction from the text's lower left corner, not from the press
  // point, and against the text's own rotation.
  const double u = lowerLeft.AngleTo(current);
  if (AngleDifference(graphic->Rotation, u) < 0) {
    // Above the base line: the circle lies above and touches the top.
    arc.centre = upperMiddle + FPOLAR(upAngle, static_cast<float>(radius));
    // Arc length is radius times sweep, so width / radius keeps the text at its own length. Width
    // 100 on radius 50 gives 2 radians, starting 1 radian before the downward normal and ending 1
    // radian after it.
    arc.sweep = width / radius;
    arc.start = AngleDifference(downAngle, arc.sweep / 2);
    arc.end = AddAngles(arc.start, arc.sweep);
  } else {
    // Below: the circle lies below and touches the base line.
    arc.centre = lowerMiddle + FPOLAR(downAngle, static_cast<float>(radius));
    // The negative sweep runs clockwise over the top of the circle, so the text still reads from
    // left to right. BuildArcLetters tells the two sides apart by this sign.
    arc.sweep = -(width / radius);
    arc.start = AddAngles(upAngle, -arc.sweep / 2);
    arc.end = AngleDifference(arc.start, -arc.sweep);
  }
  TraceMsg("delta %.2f  start %.2f  end %.2f", arc.sweep, arc.start, arc.end);
  DrawArcPreview(this, parts);
  char text[160];
  std::snprintf(text, sizeof text, GetResString(7755),
                FormatUnitsInSlotPrec(std::fabs(arc.sweep) * kRadToDeg, 2, GetDisplayUnits() != 0 ? 1 : 4,
                                      false),
                FormatLength(arc.radius, 1, -1));
  SetInfoBarField(nullptr, text);
}

void ARCER::Release() {
  // The flag is set before any other work, so a second release does nothing and the destructor
  // leaves the preview alone.
  if (ended_) return;
  ended_ = true;
  busy = 1;
  // A press without a move leaves the text unbent: the preview is erased and no undo group is
  // opened.
  if (!dragged) {
    if (previewShown_) DrawArcPreview(this, parts);
    ReleaseCapture();
    graphic->Update(0x400, 0);
    return;
  }
  // Read while graphic is still the text, because BendText gives that pointer up.
  const int alignment = CBaseGraphic::GetAlignment(graphic);
  ReleaseCapture();
  DrawArcPreview(this, parts);
  graphic->InvalidateBounds(parts, &bounds);

  {
    StartActionGroup(GetResString(40000), __LINE__, __FILE__);
    // The destructor closes the undo group at the end of the block, whichever way BendText
    // returns, and the layout is recalculated after that.
    struct GroupCloser {
      ~GroupCloser() { StopActionGroup(__LINE__, __FILE__); }
    } closer;
    BendText(alignment);
  }
  parts->RecalcLayout(true, true);
}

void ARCER::BendText(int alignment) {
  // A copy of the text keeps its effects for the result.
  std::unique_ptr<CGraphic> effects;
  if (CGraphic* part = CBaseGraphic::GetAsPartSafe(graphic)) {
    effects = std::make_unique<CGraphic>();
    part->CloneTo(*effects, 0);
  }
  CBaseGraphic* text = graphic;
  graphic = nullptr;  // the text leaves the layout
  parts->NoSelection();
  CGroup* letters = BuildArcLetters(text, arc.centre, arc.radius, arc.start, arc.end, arc.sweep,
                                    height, parts, true);
  // From here on graphic is null until a result exists, so both early returns leave the operator
  // without a graphic.
  if (!letters) return;
  CGraphic* result = parts->CombineObjects(letters, 1, true, true);
  if (!result) return;
  graphic = result;
  result->RemoveParaText(0);
  result->RecalcBoundsAndOrigin(0, 0, nullptr);
  if (effects) result->CopyEffectsFrom(effects.get(), false, false, true, false, 0, "Copy Effects From");
  // The result keeps the arc it was bent on in its arc effect (the text's,
  // when it had one).
  if (!result->EffectList) result->EffectList = new CEffectList;
  auto* effect = dynamic_cast<CArcTextEffect*>(result->EffectList->Find(EFFECT_ARC));
  if (!effect) {
    auto made = std::make_unique<CArcTextEffect>();
    // The plain pointer is taken before the move, since made is empty afterwards.
    effect = made.get();
    result->EffectList->Add(std::move(made));
  }
  // This is the arc as dragged. BuildArcLetters adds the height to its own copy of the radius, so
  // that growth doesn't reach the stored arc.
  effect->Arc = arc;
  // The text's alignment: through the layout editor's justification of the
  // current object, else on the result itself.
  auto* layout = dynamic_cast<CLayoutEditor*>(parts);
  if (layout && parts->GetCurrentObject() == result)
    layout->JustifyText(alignment);
  else
    result->SetAlign(alignment, true, false);
  result->Update(0, 0);
}

// The unnamed end angle is not used: the position of a letter follows from start and sweep alone.
CGroup* BuildArcLetters(CBaseGraphic* graphic, const FPOINT& centre, double radius, double start,
                        double, double sweep, double height, CPartEditor* editor,
                        bool recordAlignUndo) {
  if (!graphic || !editor) return nullptr;
  CBusyCursorScope busy;
  CGraphics list;
  if (graphic->Type & EO_TEXTLINE) {
    CGraphic* text = graphic->GetAsPart();
    if (!text) return nullptr;
    editor->BreakTextIntoLetters(text, recordAlignUndo, false, list);
  } else {
    graphic->ForEachPart([&list](CBaseGraphic* part) { list.Add(part); });
  }
  // Checked before AddNewGroup, so that no empty group is left in the editor.
  if (list.GetSize() == 0) return nullptr;
  // The union starts from the first letter's bounds, not from an empty rectangle, which would pull
  // the point 0,0 into it.
  FRECT bounds = list.GetAt(0)->GetRotatedBounds();
  for (int i = 1; i < list.GetSize(); ++i) {
    const FRECT r = list.GetAt(i)->GetRotatedBounds();
    bounds.left = std::fmin(bounds.left, r.left);
    bounds.right = std::fmax(bounds.right, r.right);
    bounds.bottom = std::fmin(bounds.bottom, r.bottom);
    bounds.top = std::fmax(bounds.top, r.top);
  }
  const FPOINT corner(bounds.left, bounds.bottom);
  const double referenceWidth = bounds.right - bounds.left;
  // With a positive sweep the circle touches the top of the text, so the base line lies one text
  // height farther from the centre.
  if (sweep > 0) radius += height;
  ARC circle;
  circle.centre = centre;
  circle.radius = radius;
  CGroup* group = editor->AddNewGroup(false);
  for (int i = 0; i < list.GetSize(); ++i) {
    CBaseGraphic* letter = list.GetAt(i);
    if (CGraphic* part = letter->GetAsPart()) part->SetAlign(1, true, false);
    const double e = std::hypot(letter->Org.x - corner.x, letter->Org.y - corner.y);
    // The share of the width becomes the same share of the sweep. For width 100, sweep -2 and an
    // origin 25 from the corner, the angle is start - 0.5. With no width, the letters all go to
    // start.
    const double h = AddAngles(start, referenceWidth > 0 ? e / referenceWidth * sweep : 0);
    const FPOINT at = circle.PointAtAngle(h);
    letter->SetOrigin(at.x, at.y);
    // The tangent is a quarter turn from the radius, on opposite sides for the two directions. At
    // the top of an arch 90 - 90 gives 0 degrees, and at the bottom of a bowl 270 + 90 gives a
    // full turn, so the middle letter is upright in both.
    letter->Rotation = static_cast<float>(sweep < 0 ? AngleDifference(h, kQuarterTurn)
                                                    : AddAngles(h, kQuarterTurn));
    const FRECT r = letter->GetRotatedBounds();
    TraceMsg("%s Actual = (%.3f, %.3f, %.3f, %.3f)", letter->Name, static_cast<double>(r.left),
             static_cast<double>(r.bottom), static_cast<double>(r.right),
             static_cast<double>(r.top));
    group->AddGraphic(letter, false, true, true);
  }
  group->Rebuild(true);
  // Undo takes the group away again before it gives the letters back.
  CActionRecorder::Global().Add(new CAddGroupOrSelectionAction(group));
  return group;
}

// Each completed call flips previewShown_, so the flag is right only as long as the preview is
// drawn nowhere else.
void DrawArcPreview(ARCER* op, CPartEditor* editor) {
  if (!op || !editor) return;
  const ARC& arc = op->arc;
  ARC outer = arc;
  outer.radius = arc.radius + op->height;
  // Both arcs in XOR, so that the same preview drawn again erases it.
  HDC dc = editor->GetDeviceContext();
  // The old drawing mode is put back below, because the device context belongs to the editor.
  const int oldRop = SetROP2(dc, R2_NOTXORPEN);
  DrawArcPolyline(arc, editor, true);
  DrawArcPolyline(outer, editor, true);
  SetROP2(dc, oldRop);
  editor->DrawLineROP(arc.PointAtAngle(arc.start), outer.PointAtAngle(arc.start), R2_NOTXORPEN);
  editor->DrawLineROP(arc.PointAtAngle(arc.start + arc.sweep),
                      outer.PointAtAngle(arc.start + arc.sweep), R2_NOTXORPEN);
  op->previewShown_ = !op->previewShown_;
}
