// The shadow tool: its start, the previews, the drags, the bar's values and
// buttons, and the apply that makes the shadows.
#include "tools/shadow/ShadowTool.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/LibSettings.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "core/undo/ActionRecorder.h"
#include "core/undo/UndoGroups.h"
#include "editor/LayoutCommandChain.h"
#include "editor/PartEditor.h"
#include "effects/extrude/CurveSettingsScope.h"
#include "effects/extrude/ExtrudedPlaneBuilder.h"
#include "geometry/curves/Angles.h"
#include "geometry/smooth/ForceTangency.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/groups/AddGroupOrSelectionAction.h"
#include "graphics/groups/Group.h"
#include "graphics/groups/GroupChange.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/RectOps.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WindowPosition.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/SettingsStore2.h"
#include "tools/cutting/SelfIntersections.h"
#include "tools/cutting/ToolSettings.h"
#include "tools/shadow/ExtrudedShadow.h"
#include "ui/propbars/shadow/ShadowPropBar.h"

namespace {

constexpr const char* kSource = "ShadowTool";
// The value of the Windows EN_CHANGE notification, found in the high word of a control's command.
constexpr UINT kEnChange = 0x300;
constexpr int kHintReady = 6004;
constexpr int kHintOutline = 6005;
constexpr int kHintMove = 6006;
constexpr int kTextShadow = 40192;
// The chord angle span of the preview computation (degrees).
constexpr double kPreviewChordSpan = 6.0;
// Equal to the default outline in ExtrudedShadow.cpp, so with an outline of 0 the preview and the
// finished shadow use the same amount.
constexpr float kExtrudedMinOutline = 0.005f;
// Outline options of the previews: no weld and no clean-up.
constexpr std::uint64_t kPreviewOutline = 0x1800;
constexpr std::uint64_t kPreviewOutlineNoWeld = 0x1000;
// The default shift: 3 % of the graphic's height right and down.
constexpr float kDefaultShiftFactor = 0.03f;
// Shadow loops smaller than this share of the shadow's height go.
constexpr float kSmallLoopShare = 0.05f;

// Set by the constructor and again by Start; the destructor and OnDestroy clear it only if it
// still names the tool that is going.
CShadowTool* g_shadowTool = nullptr;

// The halves are read as signed numbers, because a captured mouse can lie left of or above the
// window: a low word of 0xFFFB becomes -5, not 65531.
POINT PointOf(LPARAM lParam) {
  return POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
}

CColor6 Rgb(COLORREF rgb) {
  CColor6 c;
  c.SetRGB(rgb);
  return c;
}

// The list outlined by the distance (own units) with the options, as a new
// list; a copy of the list when the distance is 0 or nothing comes of it.
VECLIST* OutlinedCopy(VECLIST* list, double distance, std::uint64_t options) {
  // A null list still yields an empty list, so callers get a result they can use without a test.
  if (!list) return new VECLIST("VEC");
  if (distance != 0 && list->GetCount() > 0) {
    if (VECLIST* out = list->OutlineVectors(distance, options, nullptr, 0, nullptr, 0, 0, nullptr, 0))
      return out;
  }
  return list->Clone();
}

// Gives a preview new vectors and strips stroke and blender, so that it is drawn as a plain filled
// shape. Bounds are recalculated after the vectors change, since they depend on them.
void TakeVectors(CGraphic& g, VECLIST* list) {
  g.SetVectors(list, false, false, false);
  g.ClearStroke();
  g.DeleteBlender();
  g.RecalcBoundsDefault();
  g.FlagRegen(0, 0, 0, 0);
}

// The distance of p from the element (own units): from a line's infinite
// line, from an arc's circle.
double Distance(const VEC& e, const FPOINT& start, const FPOINT& p) {
  // The result is signed: positive outside the arc's circle, negative inside. DragOutline drops
  // the sign and decides inside or outside by the whole shape.
  if (e.flags & VT_ARC) {
    const FPOINT c = e.GetCentre();
    const double radius = std::hypot(start.x - c.x, start.y - c.y);
    return std::hypot(p.x - c.x, p.y - c.y) - radius;
  }
  const double dx = e.end.x - start.x;
  const double dy = e.end.y - start.y;
  const double length = std::hypot(dx, dy);
  // A line without length has no direction, and the division below would be by zero; the distance
  // to its start point stands in.
  if (length == 0) return std::hypot(p.x - start.x, p.y - start.y);
  // Cross product over length, positive to the left of the line's direction. From (0,0) to (10,0),
  // the point (3,2) gives (10*2 - 0*3) / 10 = 2.
  return (dx * (p.y - start.y) - dy * (p.x - start.x)) / length;
}

}  // namespace

CShadowTool* GetShadowTool() { return g_shadowTool; }

CShadowTool::CShadowTool() { g_shadowTool = this; }

CShadowTool::~CShadowTool() {
  if (g_shadowTool == this) g_shadowTool = nullptr;
}

// Collects the graphics to shadow, loads the settings, builds the detached previews and hides the
// originals. False means there was nothing to work on, and ShadowToolProc then deletes the tool;
// both failure exits come before any graphic is hidden or the bar is tied.
bool CShadowTool::Start(CPartEditor* editor, DWORD startFlags) {
  parts_ = editor;
  CBaseGraphic* current = editor->GetCurrentObject();
  if (!current) return false;
  group_ = current->GetAsGroup();
  graphics_.clear();
  if (group_) {
    void* position = nullptr;
    // Walks the editor's graphics and keeps those nested at any depth in the group. Members
    // without a vector list are left out, because later code uses Vecs of each collected graphic
    // unchecked.
    while (CGraphic* g = editor->GetNextGraphic(position))
      if (group_->ContainsNested(g) && g->Vecs) graphics_.push_back(g);
  } else if (CGraphic* part = current->GetAsPart(); part && part->Vecs) {
    graphics_.push_back(part);
  }
  if (graphics_.empty()) return false;
  CGraphic* graphic = graphics_.front();
  g_shadowTool = this;
  m_ToolId = kCmdShadowTool;
  m_PropBarId = kShadowBarId;
  m_HelpTopic = "c/IDH_SHADOWTOOL";
  m_pGraphic = current;
  m_pPart = graphic;

  outline = ToolSettingFloat("ShadowOutline", "0");
  shift = FPOINT(ToolSettingFloat("ShadowShift.x", "0"), ToolSettingFloat("ShadowShift.y", "0"));
  outlinePct = ToolSettingFloat("ShadowOutlinePercent", "0");
  perspectivePct = ToolSettingFloat("ShadowPerspPct", "75");
  TraceMsg("Initial ShadowPerspPct = %g", perspectivePct);
  dropShadow = ToolSettingInt("DropShadow", "1") != 0;
  noWeld = ToolSettingInt("NoWeld", "0") != 0;
  merge = ToolSettingInt("ShOpt1", "1") != 0;
  extruded = (startFlags & kShadowStartExtruded) != 0;
  perspective = (startFlags & kShadowStartPerspective) != 0;
  cast = (startFlags & kShadowStartCast) != 0;
  // Perspective is a form of the extruded shadow, so the rest of the tool may rely on extruded
  // being set with it.
  if (perspective) extruded = true;
  if (extruded && outlinePct == 0) outlinePct = 1;
  referenceSize = graphic->GetHeight();
  // A stored outline wins over the percentage. Only an outline of 0 is derived: height 200 with
  // the 1 percent given to extruded shadows makes 200 * 1 / 100 = 2.
  if (referenceSize > 0 && outlinePct != 0 && outline == 0)
    outline = referenceSize * outlinePct / 100;
  // Element count decides how much is recalculated per step: 299 elements are previewed whole, 300
  // start with a single loop. The bar's preview check can change this later.
  fullPreview = graphic->Vecs->GetCount() < 300;

  // The previews: the source copy drawn on top, the outlined face and the
  // moved copy of the outline.
  sourceCopy_ = std::make_unique<CGraphic>(*graphic, 0);
  // The copy must not count as a member of the source's group. The three other previews are cloned
  // from it afterwards and so start out detached and visible as well.
  sourceCopy_->OwnerGroup = nullptr;
  sourceCopy_->dwOwnerID = 0;
  sourceCopy_->ClearNoDraw(0);
  facePreview_ = std::make_unique<CGraphic>(*sourceCopy_, 0);
  planesPreview_ = std::make_unique<CGraphic>(*sourceCopy_, 0);
  facePreview_->ClearVectors();
  shadowPreview_ = std::make_unique<CGraphic>(*sourceCopy_, 0);
  // The source's vectors as they were at the start, from which CalcShadow outlines the flat shadow
  // each time, so that outlines do not add up.
  startVectors_.reset(sourceCopy_->Vecs ? sourceCopy_->Vecs->Clone() : new VECLIST("VEC"));
  const bool blackFill = graphic->GetFillRGB() == 0;
  if (!blackFill && graphic->HasColor(true))
    shadowPreview_->SetFillColor(Rgb(0), 0);
  else
    shadowPreview_->SetFillColor(Rgb(RGB(92, 92, 92)), 0);
  shadowPreview_->DeleteBlender();
  shadowColor = Rgb(0);
  faceColor = CColor6();

  // The originals stay hidden while the previews stand in for them. Each way out has to go through
  // ShowGraphics, or they would remain invisible in the layout.
  for (CGraphic* g : graphics_) g->SetNoDraw(0);
  // No stored shift, or one that would put the shadow out of the window:
  // 3 % of the height right and down.
  const float h = sourceCopy_->GetHeight();
  // Y points up, so down is negative: a height of 200 gives the shift (6, -6).
  const FPOINT fallback(kDefaultShiftFactor * h, -kDefaultShiftFactor * h);
  if (shift.x == 0 && shift.y == 0) shift = fallback;
  PlaceShadowPreview();
  if (HWND work = editor->GetWorkWindow()) {
    RECT client{};
    ::GetClientRect(work, &client);
    const RECT r = editor->RealToWindowRect(shadowPreview_->GetRotatedBounds());
    // Strict comparisons: a shadow that merely touches the window's edge counts as outside. The
    // test below also requires a client area with some width, so a window not yet sized does not
    // discard the stored shift.
    const bool meets = r.right > client.left && r.left < client.right && r.bottom > client.top &&
                       r.top < client.bottom;
    if (client.right > client.left && !meets) {
      shift = fallback;
      PlaceShadowPreview();
    }
  }
  // Runs once the shift is final, because the walls of an extruded preview are built from it.
  CalcShadow();
  editor->ShowHint(kHintReady);
  if (CShadowPropBar* bar = GetShadowPropBar()) {
    bar->SetTool(this, true);
    if (!bar->AreItemsBuilt()) bar->CreateItems();
  }
  return true;
}

void CShadowTool::OnToolCreated() {
  if (parts_) parts_->ActivatePropBar(kShadowBarId, 1, false);
  if (CShadowPropBar* bar = GetShadowPropBar()) {
    bar->SetTool(this, true);
    _UpdatePropBar(true);
  }
  if (parts_) parts_->DBUpdate(kRedrawAll, nullptr);
}

// Perspective is tested first, since extruded is set along with it and would otherwise answer for
// both.
bool CShadowTool::IsToolId(int id) {
  if (perspective) return id == static_cast<int>(kCmdPerspectiveShadowTool);
  if (extruded) return id == static_cast<int>(kCmdExtrudedShadowTool);
  return id == static_cast<int>(kCmdShadowTool);
}

// Sets only position, slant and size of the shadow preview and leaves its vectors alone, which
// makes it cheap enough for each step of a move. It starts from sourceCopy_ and the whole shift,
// so repeated calls do not accumulate.
void CShadowTool::PlaceShadowPreview() {
  if (!shadowPreview_ || !sourceCopy_) return;
  if (cast) {
    // Standing on the source's base: slanted towards the top moved by the
    // horizontal shift, taller or shorter by the vertical one.
    shadowPreview_->Org = sourceCopy_->Org;
    shadowPreview_->Italic = sourceCopy_->Italic;
    FPOINT frame[8];
    sourceCopy_->GetFramePoints(frame);
    const FPOINT lowerLeft = frame[0];
    const FPOINT upperLeft = frame[2];
    const double upright = std::atan2(upperLeft.y - lowerLeft.y, upperLeft.x - lowerLeft.x);
    // The slant is the angle between the left edge as it stands and the same edge with its top
    // moved sideways. With the lower corner at (0,0), the upper at (0,100) and a horizontal shift
    // of 100, the edges stand at 90 and 45 degrees, 45 apart.
    const double leaning =
        std::atan2(upperLeft.y - lowerLeft.y, upperLeft.x + shift.x - lowerLeft.x);
    shadowPreview_->Italic += static_cast<float>(AngleDifference(upright, leaning));
    // Height 100 with a vertical shift of -30 gives 70. A shift that would bring the height to 0
    // or below leaves the size unchanged.
    const float height = sourceCopy_->GetHeight() + shift.y;
    if (height > 0) shadowPreview_->SetSize(shadowPreview_->GetWidth(), height);
  } else {
    shadowPreview_->Org = FPOINT(sourceCopy_->Org.x + shift.x, sourceCopy_->Org.y + shift.y);
  }
  shadowPreview_->FlagRegen(0, 0, 0, 0);
}

// Rebuilds the vectors of the face, shadow and wall previews from the source copy, the outline and
// the current mode, then places them. It draws nothing; Redraw pairs it with DrawPreview, while
// Start and OnColorPicked also call it directly.
void CShadowTool::CalcShadow() {
  if (!sourceCopy_ || !sourceCopy_->Vecs) return;
  TraceMsg("{{{{{{{{{{{{ Shadow: calc start");
  float p = outline;
  if (extruded && p == 0) p = kExtrudedMinOutline;
  CCurveSettingsScope curves;
  curves.SetChordSpanDegrees(kPreviewChordSpan);
  const double local = sourceCopy_->LayoutToLocalDistance(p);
  // Emptied first, so that walls from an earlier shift or mode cannot be painted when this pass
  // builds none.
  planesPreview_->ClearVectors();
  // The partial preview of a large graphic outlines only the loop of the
  // handle element (the first loop before any press).
  std::unique_ptr<VECLIST> partial;
  VECLIST* source = sourceCopy_->Vecs;
  if (!fullPreview) {
    VEC* loopStart = nullptr;
    int index = 0;
    for (VEC* v = source->GetFirst(); v; v = source->GetNext(v), ++index) {
      // Remembers the latest loop start up to the handle. With loops starting at elements 0 and 5
      // and handle 7, the loop at 5 is taken; a handle of -1 stops at the first element.
      if (v->IsStart()) loopStart = v;
      if (index >= handleIndex_) break;
    }
    if (loopStart) {
      partial = std::make_unique<VECLIST>("VEC");
      source->CopyLoopTo(partial.get(), loopStart);
      source = partial.get();
    }
  }
  // While the button is down, even an extruded shadow is previewed flat, which spares building the
  // walls at each mouse step. ReleaseAt recalculates once the button is up.
  if (!extruded || buttonDown_) {
    TakeVectors(*facePreview_, OutlinedCopy(source, local, kPreviewOutline));
    TakeVectors(*shadowPreview_, partial ? facePreview_->Vecs->Clone()
                                         : OutlinedCopy(startVectors_.get(), local,
                                                        kPreviewOutlineNoWeld));
  } else if (p >= 0) {
    TakeVectors(*facePreview_, OutlinedCopy(source, local, kPreviewOutline));
    TakeVectors(*shadowPreview_, facePreview_->Vecs->Clone());
    CGraphic back(*shadowPreview_, 0);
    back.Org = facePreview_->Org;
    // The shift is in layout units but the vectors are in the graphic's own, so it is converted
    // before the back is moved and the builder is called.
    const FPOINT d(sourceCopy_->ScaleToLocal(shift.x), sourceCopy_->ScaleToLocalY(shift.y));
    if (back.Vecs) {
      // Scaling comes before the offset, otherwise the shift would shrink too: x = 10 at 75
      // percent with an offset of 4 ends at 11.5, while the other order would give 10.5.
      if (perspective) back.Vecs->Scale(perspectivePct / 100.0);
      back.Vecs->Offset(d.x, d.y);
    }
    planesPreview_ = std::make_unique<CGraphic>(*sourceCopy_, 0);
    ExtrudedPlaneBuilder builder;
    builder.merge = merge ? 1 : 0;
    builder.Build(planesPreview_.get(), d, *facePreview_, back);
    planesPreview_->Org = sourceCopy_->Org;
    planesPreview_->SetFillColor(shadowColor, 0);
    planesPreview_->ClearStroke();
    planesPreview_->DeleteBlender();
    if (!dropShadow) {
      // With the face cut out, the face preview is enlarged by a thousandth of its width, 0.5 for
      // a width of 500. PaintPreviews then lays it in white over the walls.
      const FRECT box = facePreview_->Vecs->GetBounds();
      TakeVectors(*facePreview_, OutlinedCopy(facePreview_->Vecs, 0.001 * (box.right - box.left),
                                              kPreviewOutline));
    }
  }
  facePreview_->Org = sourceCopy_->Org;
  // Placed again after the vectors and bounds have been replaced, since a cast shadow's size is
  // set on the new shape.
  PlaceShadowPreview();
  facePreview_->FlagRegen(0, 0, 0, 0);
  TraceMsg("Shadow calc end }}}}}}}}}}}");
}

void CShadowTool::Redraw() {
  // While updating is above 0 the bar is being filled by the tool itself, and change messages
  // caused by that must not start a recalculation.
  if (updating) return;
  CalcShadow();
  DrawPreview();
}

void CShadowTool::DrawPreview() {
  if (!parts_) return;
  TraceMsg("DrawPreview");
  // The buffered step repaints only the previews' area. If it answers false, or the tool has
  // ended, the editor is asked for a full redraw instead.
  if (shadowPreview_ && !ended_ &&
      buffers_.DrawStep(parts_, PreviewRect(), [this] { PaintPreviews(); }))
    return;
  parts_->DBUpdate(kRedrawAll, nullptr);
}

// The union of the device rectangles of all four graphics the tool paints. Missing, vectorless and
// empty ones are skipped; with none left the rectangle is empty.
RECT CShadowTool::PreviewRect() const {
  RECT all{0, 0, 0, 0};
  for (CGraphic* g : {sourceCopy_.get(), shadowPreview_.get(), facePreview_.get(),
                      planesPreview_.get()}) {
    if (!g || !g->Vecs || g->Vecs->GetCount() == 0) continue;
    RECT r{0, 0, 0, 0};
    g->GetEffectDeviceRect(r, 1);
    if (r.right <= r.left || r.bottom <= r.top) continue;
    if (all.right <= all.left)
      all = r;
    else
      UnionRect(&all, &all, &r);
  }
  return all;
}

void CShadowTool::OnPaint() {
  if (!shadowPreview_ || ended_) return;
  TraceMsg("shadow: WM_PAINT");
  // The layout under the tool does not change while it runs: for the same
  // view the last picture is shown again.
  if (buffers_.QuickRefresh(parts_)) {
    TraceMsg("Shadow: quick refresh");
    return;
  }
  TraceMsg("Shadow: full refresh");
  // The background has to be taken before the previews are painted, or they would become part of
  // it and stay behind when the shadow moves. The finished picture is taken last, for the quick
  // refresh above.
  buffers_.TakeBackground(parts_);
  PaintPreviews();
  buffers_.TakeResult(parts_, PreviewRect());
}

void CShadowTool::PaintPreviews() {
  TraceMsg("Shadow::Draw start");
  // The shadow first, then the face (or the walls and the face), the
  // graphic itself on top.
  shadowPreview_->SetFillColor(shadowColor, 0);
  // The perspective scale applies to this one drawing only. Without the restore it would compound
  // with each paint: at 75 percent a scale of 2 would become 1.5, then 1.125.
  const float scale = shadowPreview_->scale;
  if (perspective) shadowPreview_->scale = scale * perspectivePct / 100;
  shadowPreview_->FlagRegen(0, 0, 0, 0);
  shadowPreview_->Refresh(0);
  shadowPreview_->scale = scale;
  // Walls are left out during a drag, when the last ones built may belong to an earlier shift.
  if (extruded && !buttonDown_ && planesPreview_->Vecs && planesPreview_->Vecs->GetCount() > 0) {
    planesPreview_->FlagRegen(0, 0, 0, 0);
    planesPreview_->Refresh(0);
  }
  if (facePreview_->Vecs && facePreview_->Vecs->GetCount() > 0) {
    // A cut-out face is imitated with white paint; the real cut happens when the shadow is built.
    facePreview_->SetFillColor(dropShadow ? shadowColor : Rgb(RGB(255, 255, 255)), 0);
    facePreview_->FlagRegen(0, 0, 0, 0);
    facePreview_->Refresh(0);
  }
  sourceCopy_->FlagRegen(0, 0, 0, 0);
  sourceCopy_->Refresh(0);
  TraceMsg("Shadow::Draw end");
}

// Begins a drag and decides its kind. An outline drag needs outlineMode and a source element near
// enough to the point; in other cases the drag moves the shadow. The starting point and shift are
// kept for DragTo.
void CShadowTool::PressAt(const FPOINT& point, bool outlineMode) {
  downPoint_ = point;
  shiftAtDown_ = shift;
  outlineDrag_ = false;
  handleIndex_ = -1;
  if (outlineMode && sourceCopy_ && sourceCopy_->Vecs) {
    // The source element nearest to the point is the handle the outline
    // drag measures from.
    FPOINT local;
    sourceCopy_->LayoutToLocalInto(point, local);
    double best = 0;
    int index = 0;
    FPOINT previous;
    // The index counts loop starts too, though they cannot be handles, because CalcShadow and
    // DragOutline count the same way to find the element again. An element holds only its end, so
    // previous supplies its start.
    for (VEC* v = sourceCopy_->Vecs->GetFirst(); v; v = sourceCopy_->Vecs->GetNext(v), ++index) {
      if (!v->IsStart() && (v->flags & (VT_LINE | VT_ARC))) {
        FPOINT foot;
        v->NearestPoint(previous, local, foot);
        const double d = std::hypot(foot.x - local.x, foot.y - local.y);
        if (handleIndex_ < 0 || d < best) {
          best = d;
          handleIndex_ = index;
        }
      }
      previous = v->end;
    }
    const float tolerance = sourceCopy_->GetHeight() * 0.5f + outline;
    // Best is in the graphic's own units and becomes layout units through the scale. Height 100
    // and outline 3 allow 53; a best of 20 at scale 2 is 40, so the outline drag begins.
    if (handleIndex_ >= 0 && sourceCopy_->scale * best <= tolerance) {
      outlineDrag_ = true;
      if (parts_) parts_->ShowHint(kHintOutline);
    }
  }
  if (!outlineDrag_ && parts_) parts_->ShowHint(kHintMove);
  buttonDown_ = true;
}

void CShadowTool::DragTo(const FPOINT& point) {
  if (!buttonDown_) return;
  if (outlineDrag_) {
    DragOutline(point);
    return;
  }
  // Measured from the press rather than from the last step, so rounding does not build up. Pressed
  // at (10,10) with shift (6,-6), the point (15,8) gives (11,-8).
  shift = FPOINT(point.x - downPoint_.x + shiftAtDown_.x, point.y - downPoint_.y + shiftAtDown_.y);
  PlaceShadowPreview();
  DrawPreview();
  _UpdatePropBar(false);
}

// Finishes at the release point and then recalculates. The button flag must be cleared before
// Redraw, because CalcShadow and PaintPreviews leave out the walls while it is set. Without a
// press before it, a release does nothing.
void CShadowTool::ReleaseAt(const FPOINT& point) {
  if (!buttonDown_) return;
  DragTo(point);
  shiftAtDown_ = shift;
  buttonDown_ = false;
  outlineDrag_ = false;
  Redraw();
  if (parts_) parts_->ShowHint(kHintReady);
  _UpdatePropBar(false);
}

// Makes the outline as wide as the point's distance from the handle chosen by PressAt, so that the
// shadow's edge follows the mouse.
void CShadowTool::DragOutline(const FPOINT& point) {
  if (!sourceCopy_ || !sourceCopy_->Vecs || handleIndex_ < 0) return;
  VEC* handle = nullptr;
  FPOINT start;
  int index = 0;
  for (VEC* v = sourceCopy_->Vecs->GetFirst(); v; v = sourceCopy_->Vecs->GetNext(v), ++index) {
    if (index == handleIndex_) {
      handle = v;
      break;
    }
    start = v->end;
  }
  if (!handle) return;
  FPOINT local;
  sourceCopy_->LayoutToLocalInto(point, local);
  // Outwards is away from the graphic's ink, whichever way its loops run.
  double d = std::fabs(Distance(*handle, start, local));
  if (sourceCopy_->Vecs->IsPointInside(local.x, local.y)) d = -d;
  // Inside the graphic's edge the outline is 0, never negative.
  outline = d < 0 ? 0.0f : static_cast<float>(d * sourceCopy_->scale);
  outlinePct = referenceSize > 0 ? outline / referenceSize * 100 : 0;
  // Filling the bar comes first and leaves updating as it found it, so the Redraw after it is not
  // suppressed by these calls.
  _UpdatePropBar(true);
  Redraw();
}

LRESULT CShadowTool::OnLButtonDown(WPARAM keys, LPARAM lParam) {
  if (!parts_) return 0;
  const POINT at = PointOf(lParam);
  PressAt(parts_->WindowToReal(at.x, at.y), (keys & MK_SHIFT) != 0);
  // With the capture, moves and the release still arrive when the mouse leaves the work window.
  if (HWND work = parts_->GetWorkWindow()) SetCapture(work);
  return 0;
}

LRESULT CShadowTool::OnMouseMove(WPARAM keys, LPARAM lParam) {
  if (!parts_ || !buttonDown_ || !(keys & MK_LBUTTON)) return 0;
  const POINT at = PointOf(lParam);
  DragTo(parts_->WindowToReal(at.x, at.y));
  return 0;
}

LRESULT CShadowTool::OnLButtonUp(WPARAM, LPARAM lParam) {
  if (!parts_) return 0;
  // Only the work window's own capture is released; one held by another window is left alone.
  if (parts_->GetWorkWindow() && GetCapture() == parts_->GetWorkWindow()) ReleaseCapture();
  const POINT at = PointOf(lParam);
  ReleaseAt(parts_->WindowToReal(at.x, at.y));
  return 0;
}

LRESULT CShadowTool::OnLButtonDblClk(WPARAM, LPARAM) {
  Process(1);
  return 0;
}

LRESULT CShadowTool::OnChar(WPARAM key, LPARAM) {
  // 27 is the Escape key.
  if (key == 27) Cancel();
  return 1;
}

namespace {
// The commands the tool's command slot takes, beside its switch: the bar's
// controls (answered "not taken" after acting).
const bool kShadowCommandsListed = RegisterLayoutSwitchCommands(
    {"CShadowTool::OnCommand",
     {kShOutline, kShOutlinePct, kShShiftX, kShShiftY, kShPerspPct, kShTolerance, kShNoWeld,
      kShPreview},
     &RunToolControlHook<CShadowTool>});
}  // namespace

LRESULT CShadowTool::OnCommand(WPARAM id, LPARAM lParam) {
  if (OnBarControl(id, lParam)) return 1;
  return CEditTool::OnCommand(id, lParam);
}

// Takes the commands of the bar's controls. True means the control is one of the tool's, even if
// the notification is ignored; false passes the command on to the base class.
bool CShadowTool::OnBarControl(WPARAM id, LPARAM) {
  const int control = LOWORD(id);
  const bool change = HIWORD(id) == kEnChange;
  CShadowPropBar* bar = GetShadowPropBar();
  // Without a bar the value read is 0; otherwise the bar limits it to a million either way.
  auto value = [&](int item) { return bar ? bar->GetItemValue(item, -1e6f, 1e6f) : 0.0f; };
  switch (control) {
    case kShOutline:
      if (!change || updating) return true;
      outline = value(kShOutline);
      outlinePct = referenceSize > 0 ? outline / referenceSize * 100 : 0;
      // Showing the partner value can send a change message back, which the updating test above
      // then ignores. The count has to be lowered again before Redraw, which does nothing while it
      // is raised.
      ++updating;
      if (bar) bar->ShowItemValue(kShOutlinePct, outlinePct, 0, 0, 0, 0);
      --updating;
      Redraw();
      return true;
    case kShOutlinePct:
      if (!change || updating) return true;
      outlinePct = value(kShOutlinePct);
      // The reverse of the outline case: height 200 at 1.5 percent gives 3. No division is
      // involved, so a height of 0 simply gives 0.
      outline = referenceSize * outlinePct / 100;
      ++updating;
      if (bar) bar->ShowItemValue(kShOutline, outline, 0, 0, 0, 0);
      --updating;
      Redraw();
      return true;
    case kShShiftX:
    case kShShiftY:
      if (!change || updating) return true;
      (control == kShShiftX ? shift.x : shift.y) = value(control);
      Redraw();
      return true;
    case kShPerspPct:
      if (!change) return true;
      perspectivePct = value(kShPerspPct);
      Redraw();
      return true;
    case kShTolerance:
      if (!change) return true;
      // The bar shows the tolerance as 180 minus the threshold: an entry of 30 sets 150, and
      // _UpdatePropBar converts it back the same way.
      SetRoundPointyThreshold(180 - value(kShTolerance));
      Redraw();
      return true;
    case kShNoWeld:
      noWeld = bar && bar->IsItemChecked(kShNoWeld);
      Redraw();
      return true;
    case kShPreview:
      fullPreview = !bar || bar->IsItemChecked(kShPreview);
      Redraw();
      return true;
    default:
      return false;
  }
}

// Bit 0 of the flags selects the face colour, otherwise the shadow colour is set. A null record
// resets the face to a default CColor6 and the shadow to black.
LRESULT CShadowTool::OnColorPicked(WPARAM flags, const TOOLCOLORRECORD* record) {
  const CColor6* picked = reinterpret_cast<const CColor6*>(record);
  if (flags & 1) {
    faceColor = picked ? *picked : CColor6();
    if (sourceCopy_) sourceCopy_->SetFillColor(faceColor, 0);
  } else {
    shadowColor = picked ? *picked : CColor6("Black", nullptr, RGB(0, 0, 0));
    if (shadowPreview_) shadowPreview_->SetFillColor(shadowColor, 0);
  }
  CalcShadow();
  Redraw();
  return 0;
}

void CShadowTool::SetDropShadow(bool on) {
  dropShadow = on;
  Redraw();
}

void CShadowTool::ToggleExtruded() {
  cast = false;
  extruded = !extruded;
  // Perspective cannot stay on without extruded, so it goes off here as well.
  if (!extruded) perspective = false;
  _UpdatePropBar(true);
  Redraw();
}

void CShadowTool::TogglePerspective() {
  cast = false;
  // Switching perspective on brings extruded with it; switching it off leaves a plain extruded
  // shadow.
  if (!perspective) extruded = true;
  perspective = !perspective;
  _UpdatePropBar(true);
  Redraw();
}

// Cast excludes the extruded modes. Leaving it must restore scale, width scale and slant by hand,
// because PlaceShadowPreview sets only the origin when cast is off and the slanted shape would
// remain.
void CShadowTool::ToggleCast() {
  cast = !cast;
  if (cast) {
    extruded = false;
    perspective = false;
  } else if (shadowPreview_ && sourceCopy_) {
    // Back to a moved copy of the source's own shape.
    shadowPreview_->scale = sourceCopy_->scale;
    shadowPreview_->xScale = sourceCopy_->xScale;
    shadowPreview_->Italic = sourceCopy_->Italic;
  }
  _UpdatePropBar(true);
  Redraw();
}

// Writes the tool's values to the bar with updating raised, so that OnBarControl does not take
// them for entries. Without full the outline percentage is left as shown, which suits moves, where
// it does not change.
void CShadowTool::_UpdatePropBar(bool full) {
  CShadowPropBar* bar = GetShadowPropBar();
  if (!bar || !bar->AreItemsBuilt()) return;
  ++updating;
  bar->ShowItemValue(kShShiftX, shift.x, 0, 0, 0, 0);
  bar->ShowItemValue(kShShiftY, shift.y, 0, 0, 0, 0);
  bar->ShowItemValue(kShOutline, outline, 0, 0, 0, 0);
  if (full) bar->ShowItemValue(kShOutlinePct, outlinePct, 0, 0, 0, 0);
  bar->ShowItemValue(kShPerspPct, perspectivePct, 0, 0, 0, 0);
  bar->SetItemCheck(kShPreview, fullPreview);
  bar->SetItemCheck(kShNoWeld, noWeld);
  bar->ShowItemValue(kShTolerance, 180 - GetRoundPointyThreshold(), 0, 0, 0, 0);
  --updating;
}

void CShadowTool::UpdatePropBar() { _UpdatePropBar(true); }

// Shift, outline, percentages and the two switches go under the key names that Start reads.
// Process calls this only after the shift has passed its test, so cancelling stores nothing.
void CShadowTool::SaveSettings() {
  if (!CurrentSettingsStore) return;
  CurrentSettingsStore->SetFloat("ShadowShift.x", shift.x);
  CurrentSettingsStore->SetFloat("ShadowShift.y", shift.y);
  CurrentSettingsStore->SetFloat("ShadowOutline", outline);
  CurrentSettingsStore->SetFloat("ShadowOutlinePercent", outlinePct);
  CurrentSettingsStore->SetFloat("ShadowPerspPct", perspectivePct);
  CurrentSettingsStore->SetInt("DropShadow", dropShadow ? 1 : 0);
  CurrentSettingsStore->SetInt("Extruded", extruded ? 1 : 0);
  CurrentSettingsStore->SetInt("NoWeld", noWeld ? 1 : 0);
}

CGraphic* CShadowTool::CreateExtrudedShadowObject(CGraphic* graphic, float shiftX, float shiftY,
                                                  CGraphic* before) {
  if (!parts_ || !graphic) return nullptr;
  ReleaseCapture();
  ExtrudedShadowOptions options;
  options.outline = outline;
  options.dropShadow = dropShadow;
  options.perspective = perspective;
  options.perspectivePct = perspectivePct;
  options.merge = merge;
  options.noWeld = noWeld;
  CGraphic built;
  // The shadow is built in a local graphic, so a failed build inserts nothing into the layout.
  if (!BuildExtrudedShadow(*graphic, FPOINT(shiftX, shiftY), options, built)) return nullptr;
  if (shadowColor.IsSet()) built.SetFillColor(shadowColor, 0);
  // The shadow goes in ahead of the graphic itself, or ahead of the given one if the source is
  // only a temporary combination.
  CGraphic* shadow = parts_->InsertPartBefore(before ? before : graphic, built, true);
  if (!shadow) return nullptr;
  shadow->ClearNoDraw(0);
  shadow->FlagRegen(0, 0, 0, 0);
  if (faceColor.IsSet()) graphic->SetFillColorWithUndo(faceColor, 0);
  // The precision caps the source's name at 280 characters: "Leaf" gives "Leaf - Shadow".
  std::snprintf(shadow->Name, sizeof shadow->Name, "%.280s - Shadow", graphic->Name);
  TraceMsg("CreateExtrudedShadowObject.Exit");
  return shadow;
}

// Makes the shadows as one undo step, selects the result and ends the tool. It answers 0 if it was
// already applied, has nothing to work on or the shift is zero, and 1 once it has run, even if no
// shadow came of it.
int CShadowTool::Process(UINT) {
  if (!parts_ || graphics_.empty() || applied_) return 0;
  if (CShadowPropBar* bar = GetShadowPropBar(); bar && bar->AreItemsBuilt()) {
    shift = FPOINT(bar->GetItemValue(kShShiftX, -1e6f, 1e6f),
                   bar->GetItemValue(kShShiftY, -1e6f, 1e6f));
  }
  // A shadow without a shift is refused with a beep. Applied_ is still unset here, so the tool
  // stays usable and the user can try again.
  if (shift.x == 0 && shift.y == 0) {
    AppMessageBeep(MB_OK);
    return 0;
  }
  SaveSettings();
  applied_ = true;
  CGraphic* last = nullptr;
  std::vector<CGraphic*> made;
  {
    CActionGroupScope step(GetResString(kTextShadow), __LINE__, kSource);
    // In perspective a group's members are shadowed as one graphic, so that
    // they share one vanishing point; the combined graphic goes again after.
    std::vector<CGraphic*> targets = graphics_;
    CGraphic* combined = nullptr;
    if (group_ && perspective && extruded) {
      for (CGraphic* member : graphics_) member->ClearNoDraw(0);
      combined = parts_->CombineObjects(group_, 0, false, true);
      // If combining fails, targets keeps the separate members and each gets a shadow of its own.
      if (combined) targets = {combined};
    }
    for (CGraphic* graphic : targets) {
      graphic->ClearNoDraw(0);
      // Smooth joints and outlines clockwise, holes counter-clockwise, so
      // that the outlines of the shadow grow outwards.
      auto* prepared = new COVDeepAction("Shadow", graphic, false, 0, __LINE__, kSource);
      // The changes to the source's vectors must stay between the creation of the action and its
      // Commit.
      ForceTangencyOnList(graphic->Vecs, 1.0, 1);
      if (!graphic->Vecs->HasPolyEnds() && CheckGraphicSelfIntersections(graphic, true, "Shadow"))
        graphic->ReorderLoops(0, 0);
      graphic->FlagRegen(0, 0, 0, 0);
      prepared->Commit();
      CGraphic* shadow = nullptr;
      if (extruded) {
        // The shadow of combined members goes behind the group's first one.
        shadow = CreateExtrudedShadowObject(graphic, shift.x, shift.y,
                                            combined ? graphics_.front() : nullptr);
        if (shadow && shadow->Vecs) {
          const FRECT box = shadow->Vecs->GetBounds();
          // The limit follows the shadow's height whichever way top and bottom are ordered: a
          // height of 40 gives 0.05 * 40 = 2.
          shadow->Vecs->DeleteLoopsSmallerThan(kSmallLoopShare * std::fabs(box.top - box.bottom));
          shadow->FlagRegen(0, 0, 0, 0);
        }
      } else {
        CPartEditor::BlockShadowRequest request;
        request.depthX = shift.x;
        request.depthY = shift.y;
        request.outline = outline;
        request.keepLoopDirection = dropShadow;
        request.angled = cast;
        request.fillColor = faceColor.IsSet() ? &faceColor : nullptr;
        shadow = parts_->CreateBlockShadow(graphic, request);
        if (shadow && shadowColor.IsSet()) shadow->SetFillColor(shadowColor, 0);
      }
      // A graphic that yields no shadow is passed over and the others are still made.
      if (shadow) {
        shadow->ClearNoDraw(0);
        last = shadow;
        made.push_back(shadow);
      }
    }
    // Removed only after the loop, which reads its vectors, and inside the same undo step that
    // created it.
    if (combined) parts_->DeleteGraphic(combined, false, true, 0, false, false);
    // The shadows of a group's members make a group of their own, in the
    // same step.
    if (group_ && !combined && !made.empty()) {
      if (CGroup* shadows = parts_->AddNewGroup(false)) {
        std::snprintf(shadows->Name, sizeof shadows->Name, "%.280s - Shadow", group_->Name);
        for (CGraphic* shadow : made)
          CBaseGraphic::AttachGraphic(shadows, shadow, false, true, true, false);
        // Rebuilt once all shadows are attached, so that the group covers every one of them before
        // it is recorded and selected.
        shadows->Rebuild(true);
        CActionRecorder::Global().Add(new CAddGroupOrSelectionAction(shadows));
        AddAction(new CGroupChange(shadows), __LINE__, kSource);
        shadowGroup_ = shadows;
      }
    }
  }
  ShowGraphics();
  if (shadowGroup_)
    parts_->SelectGraphic(shadowGroup_);
  else if (last)
    parts_->SelectGraphic(last);
  parts_->OnGraphicsChanged(0);
  FinishEnd();
  return 1;
}

void CShadowTool::ShowGraphics() {
  // The tool holds plain pointers, so each is checked in case its graphic has been deleted in the
  // meantime.
  for (CGraphic* g : graphics_)
    if (CGraphic::IsValidGraphic(g)) g->ClearNoDraw(0);
}

// Ends the tool once; later calls return at the flag. The switch to the layout tool is posted, and
// the tool has to outlive this call, because Cancel still uses parts_ after it.
void CShadowTool::FinishEnd() {
  if (ended_) return;
  ended_ = true;
  buffers_.Free();
  if (m_pEditor) m_pEditor->PostCommand(kCmdLayoutTool);
}

void CShadowTool::Cancel() {
  ShowGraphics();
  FinishEnd();
  if (parts_) parts_->RecalcLayout(false, true);
}

void CShadowTool::OnDestroy() {
  ShowGraphics();
  if (CShadowPropBar* bar = GetShadowPropBar(); bar && bar->GetTool() == this)
    bar->SetTool(nullptr, false);
  // The first GetCapture test keeps a missing capture from matching a missing work window, as both
  // would be null.
  if (parts_ && GetCapture() && GetCapture() == parts_->GetWorkWindow()) ReleaseCapture();
  buffers_.Free();
  sourceCopy_.reset();
  shadowPreview_.reset();
  facePreview_.reset();
  planesPreview_.reset();
  if (g_shadowTool == this) g_shadowTool = nullptr;
  CEditTool::OnDestroy();
}

// Creates the tool on the create message, with wParam carrying the start flags, and dispatches the
// other messages to it. If Start fails the tool is deleted here, and its destructor clears the
// global pointer.
LRESULT ShadowToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                       LPARAM lParam) {
  if (message == kToolMsgCreate) {
    auto* parts = dynamic_cast<CPartEditor*>(editor);
    if (!parts || !parts->GetCurrentObject()) return 0;
    auto* made = new CShadowTool();
    made->Init(editor);
    if (!made->Start(parts, static_cast<DWORD>(wParam))) {
      delete made;
      return 0;
    }
    return reinterpret_cast<LRESULT>(made);
  }
  return DispatchToTool<CShadowTool>(tool, message, wParam, lParam);
}

void InstallShadowTool() {
  // All four commands share one procedure; the kind of shadow comes from the start flags and not
  // from the command.
  for (UINT command : {kCmdShadowTool, kCmdExtrudedShadowTool, kCmdPerspectiveShadowTool,
                       kCmdCastShadowTool})
    SetLayoutToolFactory(command, &ShadowToolProc);
}
