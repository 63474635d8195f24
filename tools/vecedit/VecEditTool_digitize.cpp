// The elements of on-screen digitizing: a finished rubber band becomes an
// element of the edited graphic's list, inserted after the current element
// as its loop's new end. Loops are started and closed here, circles and
// rectangles added as whole loops, and the graphic to digitize into is
// made when there is none. Every finished element is one undo step named
// for it; the element being digitized is not in the list until then.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/logs/Trace.h"
#include "editor/PartEditor.h"
#include "geometry/savec/LineIntersections.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "led/database/LEDModules.h"
#include "neon/NeonTubeEnds.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/FocusCapture.h"
#include "render/ViewFlags.h"
#include "render/partdraw.h"
#include "services/settings/SettingsStore2.h"
#include "tools/vecedit/BufferedStep.h"
#include "tools/vecedit/SelVec.h"
#include "tools/vecedit/VecEditTool.h"

namespace {

// Turns finished rubber bands and whole shapes into elements of the edited graphic's list. The
// segment functions share one path: refresh the current element, open a deep step, append with
// AppendDigVec, commit, then make the new element the pick. Circles and rectangles build a
// complete loop first and hand it to AddShapeLoop. DigitizeCloseLoop sets OSD_CLOSING and calls
// the finisher for the band in progress. m_pCurVec, m_pLoopStart and m_pLastAdded carry the place
// in the loop from one call to the next.
constexpr const char* kSourceFile = "VecEditTool_digitize";
// 120 degrees clockwise.
constexpr double kThirdTurnCW = -2.0943951026666667;
constexpr float kCrossTolerance = 0.001f;

int SettingInt(const char* key, const char* fallback) {
  return CurrentSettingsStore ? CurrentSettingsStore->GetInt(nullptr, key, fallback)
                              : std::atoi(fallback);
}

double SettingDouble(const char* key, const char* fallback) {
  return CurrentSettingsStore ? CurrentSettingsStore->GetFloat(nullptr, key, fallback)
                              : std::atof(fallback);
}

void RememberSegmentType(UINT id) {
  if (CurrentSettingsStore) CurrentSettingsStore->SetInt("Globals.OSDigMode", static_cast<int>(id));
}

// Call this before the list changes. The caller must then finish the step, either by committing it
// or by releasing its data and deleting it. The current element may be null, as for the first loop
// in an empty graphic.
COVDeepAction* OpenStep(const char* name, CGraphic* g, VEC* current) {
  auto* step = new COVDeepAction(name, g, false, 0, __LINE__, kSourceFile);
  step->SetListItem(current);
  return step;
}

// Whether the layout segment a-b crosses the straight line p-q without
// either end of a-b lying on q.
bool SegmentMeetsLine(const FPOINT& a, const FPOINT& b, const FPOINT& p, const FPOINT& q) {
  // A stroke that begins or stops exactly at the line's end point touches it without crossing.
  if (a == q || b == q) return false;
  FPOINT at;
  if (IntersectSegments(a, b, p, q, at)) return true;
  // Within the tolerance of an end of the other line counts as crossing.
  FPOINT foot;
  VEC line(VT_LINE, b.x, b.y);
  line.NearestPoint(a, p, foot);
  // t is the foot's fraction along a-b times the squared length. For a (0,0), b (10,0) and p
  // (4,0.0005) the foot is (4,0), t is 40 and len2 is 100, and the gap of 0.0005 is within the
  // tolerance, so it counts as crossing. A foot on a or b itself gives a t of 0 or len2 and does
  // not count.
  const double t =
      (double(foot.x) - a.x) * (double(b.x) - a.x) + (double(foot.y) - a.y) * (double(b.y) - a.y);
  const double len2 =
      (double(b.x) - a.x) * (double(b.x) - a.x) + (double(b.y) - a.y) * (double(b.y) - a.y);
  return t > 0 && t < len2 && foot.DistanceTo(p) < kCrossTolerance;
}

}  // namespace

VEC* CVecEditTool::RefreshLoopState() {
  CGraphic* g = Graphic();
  m_pVecs = g ? g->Vecs : nullptr;
  if (!m_pVecs || m_pVecs->GetCount() == 0) {
    m_pLoopStart = m_pCurVec = nullptr;
    return nullptr;
  }
  RefreshCurrentVec();
  m_pLoopStart = m_pCurVec ? m_pVecs->FindLoopStart(m_pCurVec) : nullptr;
  // A closed loop takes no more elements, so it has no current one, though m_pLoopStart still
  // points at it. DigitizeCloseLoop relies on this to leave a closed loop alone.
  if (m_pCurVec && m_pVecs->IsLoopClosed(m_pCurVec)) m_pCurVec = nullptr;
  return m_pCurVec;
}

CGraphic* CVecEditTool::CreateDigitizeGraphic() {
  if (!m_pParts) return nullptr;
  CGraphic work;
  work.Create(nullptr, nullptr, false);
  work.Org = FPOINT(0, 0);
  work.FillColor.Clear();
  if (IsLEDDigitizing()) {
    work.Flags3 |= PF3_LED;
    if (SettingInt("Globals.UseNewLEDFlow", "0")) work.Flags4 |= PF4_USE_NEW_FLOW;
    if (SettingInt("Globals.PlaceModulesAtCorners", "0"))
      work.Flags4 |= PF4_PLACE_MODULES_AT_CORNERS;
  }
  CGraphic* made = m_pParts->AddPartOnLayer(work, false, false, 0);
  if (!made) return nullptr;
  made->Type |= EO_PART | EO_VECEDIT;
  if (IsLEDDigitizing())
    if (CLEDModule* module = GetLEDModules().GetCurrentModule()) made->AssignLEDModule(module);
  SetGraphic(made);
  m_pPart = made;
  m_pVecs = made->Vecs;
  m_pLoopStart = m_pCurVec = m_pLastAdded = nullptr;
  m_pParts->SimpleSelectGraphic(made);
  // Local coordinates change with the graphic, so the current point is worked out again from the
  // raw one.
  made->LayoutToLocalInto(m_RawPoint, m_CurPoint);
  return made;
}

void CVecEditTool::DigitizeStartLoop() {
  CGraphic* g = Graphic();
  if (!g) return;
  // A lone node is both start and end of its loop; AppendDigVec takes VT_END off it when the next
  // element arrives.
  const VEC start(VT_START | VT_END, m_CurPoint.x, m_CurPoint.y);
  if (m_pCurVec && m_pCurVec->IsStart() && m_pCurVec->IsEnd()) {
    // A loop of one node is open: a second start would leave it empty.
    MessageBeep(MB_OK);
    return;
  }
  if (m_pCurVec) m_pCurVec->flags |= VT_END;
  COVDeepAction* step = OpenStep("Digitize Start Loop", g, m_pCurVec);
  VEC* added = AppendDigVec(start);
  if (!added) {
    step->ReleaseData();
    delete step;
    return;
  }
  m_pCurVec = m_pLoopStart = m_pLastAdded = added;
  CGraphic::RecalcBoundsKeepPlace(g);
  step->Commit();
  if (m_pParts && m_pParts->GetDeviceContext()) {
    BufferedStep buffered(m_pParts);
    g->DrawHandleAt(m_CurPoint, 0);
  }
  const UINT remembered = static_cast<UINT>(SettingInt("Globals.OSDigMode", "275"));
  if (IsLEDDigitizing()) {
    m_MenuMode = kCmdDigStartLoop;
    // DigitizeFollowUp calls RemoveBeziers for LED strokes, so a remembered Bezier command gives
    // way to the line command.
    m_StickyCommand = remembered == kCmdDigBezier ? kCmdDigLine : remembered;
  } else {
    m_MenuMode = m_StickyCommand = remembered;
  }
  m_pPick = DeleteSELVEC(m_pPick, false);
  m_pPick = CreateSELVEC(m_pParts, g, kPickNode, m_pCurVec, &m_CurPoint, true, false);
  m_OSDFlags &= ~OSD_MIDPTARC;
  m_Mode |= VEM_CHANGED;
}

bool CVecEditTool::LEDSegmentCrosses(const FPOINT& to) {
  CGraphic* g = Graphic();
  if (!g || !m_pCurVec || !m_pParts) return false;
  // Compared in layout coordinates, since each graphic has its own local ones.
  const FPOINT a = g->LocalToLayoutPoint(m_pCurVec->end.x, m_pCurVec->end.y);
  const FPOINT b = g->LocalToLayoutPoint(to.x, to.y);
  void* position = nullptr;
  while (CGraphic* other = m_pParts->GetNextGraphic(position)) {
    if (other == g || !other->Vecs || CBaseGraphic::HasPF3Flags(other, PF3_LED_MODULES)) continue;
    VECLIST* list = other->Vecs;
    VEC* prev = nullptr;
    for (VEC* v = list->GetFirst(); v; prev = v, v = list->GetNext(v)) {
      // Arcs, Beziers and start points are not tested, but the loop header still makes them prev,
      // so a line after an arc gets its proper start.
      if (!(v->flags & VT_LINE) || v->IsStart() || !prev) continue;
      const FPOINT p = other->LocalToLayoutPoint(prev->end.x, prev->end.y);
      const FPOINT q = other->LocalToLayoutPoint(v->end.x, v->end.y);
      if (SegmentMeetsLine(a, b, p, q)) return true;
    }
  }
  return false;
}

void CVecEditTool::DigitizeLine(bool eraseBand) {
  CGraphic* g = Graphic();
  if (!g) return;
  BufferedStep buffered(m_pParts);
  if (m_pParts) {
    FPOINT snapped;
    // A value of 1 snaps y, 2 snaps x and 3 both. A snap on one axis leaves the other coordinate
    // as it was.
    m_GuideSnapFlags = m_pParts->SnapToGuides(m_RawPoint, FPOINT(0, 0), 0, nullptr, snapped) & 3;
    if (m_GuideSnapFlags) {
      FPOINT local;
      g->LayoutToLocalInto(snapped, local);
      if (m_GuideSnapFlags & 1) m_CurPoint.y = local.y;
      if (m_GuideSnapFlags & 2) m_CurPoint.x = local.x;
    }
  }
  VEC line(VT_LINE, m_CurPoint.x, m_CurPoint.y);
  RefreshCurrentVec();
  if (!m_pCurVec) return;
  const bool closing = (m_OSDFlags & OSD_CLOSING) && m_pLoopStart;
  // Squaring up is skipped when closing, because the end has to land on the loop's start rather
  // than on an axis.
  if (!closing && m_pParts && (m_pParts->GetViewFlags() & kViewAutoSquare))
    SnapToAxis(line.end, m_pCurVec, SettingDouble("Globals.aSnapAngle", "5"), false);
  // The band on screen stands for the new line; a line digitized from the
  // popup menu erases what its band showed.
  if (eraseBand) g->DrawVecXOR(&line, m_pCurVec, nullptr);
  if (closing) {
    // Guide snapping above may have moved the point, so the end is set from the loop's start
    // itself.
    line.SetEndPoint(m_pLoopStart->end, m_pCurVec);
    line.flags |= VT_END;
  }
  // Tested before a step is opened, so there is none to give up here. DigitizeStartLoop starts at
  // m_CurPoint and opens its own step.
  if (IsLEDDigitizing() && LEDSegmentCrosses(line.end)) {
    // A stroke never crosses another graphic's line: a new loop starts at
    // the end point instead.
    m_CurPoint = line.end;
    m_OSDFlags &= ~(OSD_LINE | OSD_BANDSHOWN | OSD_CLOSING);
    DigitizeStartLoop();
    return;
  }
  COVDeepAction* step = OpenStep("Digitize Line", g, m_pCurVec);
  VEC* added = AppendDigVec(line);
  m_pCurVec = added;
  step->Commit();
  if (closing && added) CloseDigitizedLoop(added);
  m_MenuMode = m_StickyCommand = kCmdDigLine;
  RememberSegmentType(kCmdDigLine);
  m_OSDFlags &= ~(OSD_LINE | OSD_CLOSING | OSD_BANDSHOWN);
  m_Mode |= VEM_CHANGED;
  DigitizeFollowUp();
  m_pPick = DeleteSELVEC(m_pPick, false);
  if (added) m_pPick = CreateSELVEC(m_pParts, g, kPickNode, added, &added->end, true, false);
}

void CVecEditTool::CloseDigitizedLoop(VEC* closing) {
  CGraphic* g = Graphic();
  closing->flags |= VT_END;
  g->FlagRegen(0, 0, 0, 0);
  // XOR drawing undoes itself when repeated, so the pair of calls around the direction calculation
  // leaves the screen as it was wherever both draw the same. The callers make sure that
  // m_pLoopStart is set.
  g->DrawLoopXOR(m_pLoopStart, nullptr, 0);
  m_pVecs->CalcLoopDirection(m_pLoopStart);
  g->DrawLoopXOR(m_pLoopStart, nullptr, 0);
  m_pCurVec = nullptr;
}

void CVecEditTool::FinishDigArc(const VEC& element, bool tangent) {
  CGraphic* g = Graphic();
  if (!g) return;
  TraceMsg("FinishDigArc()");
  BufferedStep buffered(m_pParts);
  RefreshCurrentVec();
  if (!m_pCurVec) return;
  COVDeepAction* step = OpenStep("Digitize Arc", g, m_pCurVec);
  // The mid point's marker goes; the band stays as the arc's drawing.
  if (!tangent) g->DrawHandleAt(m_AnchorPoint, 0);
  VEC arc = element;
  const bool closing = (m_OSDFlags & OSD_CLOSING) && m_pLoopStart;
  if (closing) {
    arc.SetEndPoint(m_pLoopStart->end, m_pCurVec);
    arc.flags |= VT_END;
  }
  VEC* added = AppendDigVec(arc);
  m_pCurVec = added;
  step->Commit();
  m_OSDFlags &= ~(OSD_MIDPTARC | OSD_TANARC | OSD_BANDSHOWN | OSD_LINE);
  ReleaseCapture();
  // A closed loop is followed by a new one, so the start command comes next and the remembered
  // segment type is left alone. Otherwise the type is stored, and DigitizeStartLoop picks it up
  // for the next loop.
  if (closing && added) {
    CloseDigitizedLoop(added);
    m_MenuMode = m_StickyCommand = kCmdDigStartLoop;
  } else {
    m_MenuMode = m_StickyCommand = tangent ? kCmdDigTanArc : kCmdDigArcMid;
    RememberSegmentType(m_StickyCommand);
  }
  m_OSDFlags &= ~OSD_CLOSING;
  m_Mode |= VEM_CHANGED;
  DigitizeFollowUp();
  m_pPick = DeleteSELVEC(m_pPick, false);
  if (added) m_pPick = CreateSELVEC(m_pParts, g, kPickNode, added, &added->end, true, false);
}

void CVecEditTool::FinishDigBezier() {
  CGraphic* g = Graphic();
  if (!g) return;
  TraceMsg("FinishDigBezier()");
  if (m_OSDFlags & OSD_BEZIER_STARTHANDLE) {
    // The start handle stays: its end is the first control point of the
    // loop's first Bezier.
    m_OSDFlags &= ~(OSD_BEZIER_STARTHANDLE | OSD_BEZIER | OSD_BEZIER_CP3);
    m_Dig.pendingBezier = VEC();
    return;
  }
  BufferedStep buffered(m_pParts);
  RefreshCurrentVec();
  // Zero flags mean that no Bezier is pending; the modes are cleared and no step is made.
  if (!m_pCurVec || !m_Dig.pendingBezier.flags) {
    m_OSDFlags &= ~(OSD_BEZIER | OSD_BEZIER_CP3 | OSD_CLOSING);
    m_Dig.pendingBezier = VEC();
    return;
  }
  VEC bezier = m_Dig.pendingBezier;
  // Drawing again in XOR takes the band and its two handle lines off the screen. The bare line
  // element is there to supply the start point.
  if (m_OSDFlags & OSD_BEZIER_CP3) {
    VEC previous(VT_LINE, m_pCurVec->end.x, m_pCurVec->end.y);
    g->DrawVecXOR(&bezier, &previous, nullptr);
    g->DrawSegmentXOR(m_pCurVec->end, bezier.GetCP1());
    g->DrawSegmentXOR(bezier.GetCP2(), bezier.end);
  }
  if (bezier.GetCP2() == bezier.end) {
    // No handle was dragged: a straight line, unless it continues a smooth
    // Bezier.
    bezier.flags &= ~VT_TANGENT;
    // After a smooth Bezier the element stays a curve. Otherwise a second control point lying on
    // the end, such as both at (10,0), makes it a plain line to (10,0).
    const bool afterSmooth = VEC::IsBezier(m_pCurVec) && (m_pCurVec->flags & VT_TANGENT);
    if (!afterSmooth)
      bezier = VEC((bezier.flags & ~VT_BEZIER) | VT_LINE, bezier.end.x, bezier.end.y);
  } else {
    bezier.flags |= VT_TANGENT;
  }
  const bool closing = (m_OSDFlags & OSD_CLOSING) && m_pLoopStart;
  // Done after the choice between line and curve, which compares the control point with the end as
  // digitized.
  if (closing) bezier.SetEndPoint(m_pLoopStart->end, m_pCurVec);
  const bool firstOfLoop = m_pCurVec->IsStart();
  COVDeepAction* step = OpenStep("Digitize Bezier", g, m_pCurVec);
  VEC* added = AppendDigVec(bezier);
  m_pCurVec = added;
  step->Commit();
  if (added) VEC_DrawXOR(g, added, m_pVecs->GetPrev(added), nullptr, R2_COPYPEN, 1);
  m_OSDFlags &= ~(OSD_BEZIER | OSD_BEZIER_CP3 | OSD_CLOSING);
  m_MenuMode = kCmdDigBezier;
  m_Mode |= VEM_CHANGED;
  m_pPick = DeleteSELVEC(m_pPick, false);
  if (added) m_pPick = CreateSELVEC(m_pParts, g, kPickNode, added, &added->end, true, false);
  m_Dig.handleStart = m_Dig.handleBezier = VEC();
  m_Dig.pendingBezier = VEC();
  if (firstOfLoop && m_pParts) m_pParts->DBUpdate(0x10000, nullptr);
}

void CVecEditTool::DigitizeCircle() {
  CGraphic* g = Graphic();
  if (!g) return;
  BufferedStep buffered(m_pParts);
  const FPOINT c((m_AnchorPoint.x + m_CurPoint.x) / 2, (m_AnchorPoint.y + m_CurPoint.y) / 2);
  const double r = m_CurPoint.DistanceTo(c);
  if (m_OSDFlags & OSD_SHAPESHOWN) {
    VEC start(VT_START, m_AnchorPoint.x, m_AnchorPoint.y), circle;
    circle.SetArc(m_AnchorPoint, c, 6.283185308, VT_ARC | VT_CW);
    g->DrawVecXOR(&circle, &start, nullptr);
  }
  COVDeepAction* step = OpenStep("Digitize Circle", g, m_pCurVec);
  std::vector<VEC> loop;
  loop.emplace_back(VT_START, m_AnchorPoint.x, m_AnchorPoint.y);
  const double a = c.AngleTo(m_AnchorPoint);
  // The anchor and current points span a diameter. From (0,0) to (10,0) the centre is (5,0) and
  // the start angle 180 degrees, so the arcs end at 60, -60 and -180 degrees: (7.5,4.33),
  // (7.5,-4.33) and back at (0,0).
  for (int i = 1; i <= 3; ++i) {
    const FPOINT end = c.PlusPolar(FPOLAR(a + i * kThirdTurnCW, r));
    VEC arc;
    arc.SetArc(end, c, kThirdTurnCW, VT_ARC);
    loop.push_back(arc);
  }
  // The computed last point can be off by rounding, so the anchor is copied in to make the loop
  // close exactly.
  loop.back().end = m_AnchorPoint;
  loop.back().flags |= VT_END;
  AddShapeLoop(loop);
  m_OSDFlags &= ~(OSD_SHAPESHOWN | OSD_CIRCLE | OSD_CLOSING);
  m_pCurVec = nullptr;
  ReleaseCapture();
  step->Commit();
}

void CVecEditTool::DigitizeRectangle() {
  CGraphic* g = Graphic();
  if (!g) return;
  BufferedStep buffered(m_pParts);
  const float left = std::min(m_AnchorPoint.x, m_CurPoint.x);
  const float right = std::max(m_AnchorPoint.x, m_CurPoint.x);
  const float bottom = std::min(m_AnchorPoint.y, m_CurPoint.y);
  const float top = std::max(m_AnchorPoint.y, m_CurPoint.y);
  // Clockwise with y upward, to match the flag AddShapeLoop sets; the first corner is repeated to
  // close the loop. Dragging between (2,5) and (8,1) gives (2,1), (2,5), (8,5), (8,1), (2,1).
  const FPOINT corners[5] = {
      {left, bottom}, {left, top}, {right, top}, {right, bottom}, {left, bottom}};
  if (m_OSDFlags & OSD_SHAPESHOWN)
    for (int i = 0; i < 4; ++i) g->DrawSegmentXOR(corners[i], corners[i + 1]);
  COVDeepAction* step = OpenStep("Digitize Rectangle", g, m_pCurVec);
  std::vector<VEC> loop;
  loop.emplace_back(VT_START, left, bottom);
  for (int i = 1; i < 5; ++i) loop.emplace_back(VT_LINE, corners[i].x, corners[i].y);
  loop.back().flags |= VT_END;
  AddShapeLoop(loop);
  m_OSDFlags &= ~(OSD_SHAPESHOWN | OSD_RECT | OSD_CLOSING);
  m_pCurVec = nullptr;
  ReleaseCapture();
  step->Commit();
}

void CVecEditTool::AddShapeLoop(std::vector<VEC>& loop) {
  CGraphic* g = Graphic();
  VEC* previous = nullptr;
  for (VEC& element : loop) {
    // The callers must build their loops clockwise for this flag to be true.
    element.flags |= VT_CW;
    VEC* added = g->AddVector(element, false, false, false);
    m_pVecs = g->Vecs;
    // An element that could not be added is passed over, and the next one is drawn from the last
    // that was.
    if (!added) continue;
    if (previous) g->DrawVecXOR(added, previous, nullptr);
    previous = added;
    m_pLastAdded = added;
  }
  CGraphic::RecalcBoundsKeepPlace(g);
  g->FlagRegen(0, 0, 0, 0);
  m_pLoopStart = nullptr;
  m_Mode |= VEM_CHANGED;
}

void CVecEditTool::DigitizeCloseLoop() {
  CGraphic* g = Graphic();
  if (!g) return;
  RefreshLoopState();
  if (!m_pLoopStart || !m_pCurVec) return;
  m_CurPoint = m_pLoopStart->end;
  m_OSDFlags |= OSD_CLOSING;
  // The finishers read OSD_CLOSING to put their end on the loop's start. An arc band on screen or
  // a pending Bezier is finished as what it is; with neither, a straight line closes the loop.
  if ((m_OSDFlags & OSD_TANARC) && (m_OSDFlags & OSD_BANDSHOWN)) {
    FinishDigArc(m_Dig.tanArcBand, true);
  } else if ((m_OSDFlags & OSD_MIDPTARC) && (m_OSDFlags & OSD_BANDSHOWN)) {
    FinishDigArc(MidPointArc(m_pLoopStart->end), false);
  } else if (IsNormalKind() && (m_OSDFlags & OSD_BEZIER) && m_Dig.pendingBezier.flags) {
    FinishDigBezier();
  } else {
    m_OSDFlags &= ~OSD_BEZIER;
    DigitizeLine(false);
  }
  g->Update(0, 0);
}

void CVecEditTool::DigitizeFollowUp() {
  if (!IsNeonOrLEDDigitizing()) return;
  // A stroke being digitized has no runs until it is LEDized: LED
  // digitizing stays on for it.
  const bool led = IsLEDDigitizing();
  // RemoveBeziers may end LED digitizing, so the mode was read beforehand and VEM_LED is set again
  // afterwards, provided the graphic carries PF3_LED.
  RemoveBeziers();
  CGraphic* g = Graphic();
  if (led && g && CBaseGraphic::HasPF3Flags(g, PF3_LED)) m_Mode |= VEM_LED;
}
