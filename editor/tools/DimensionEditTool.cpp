// The dimension tool: creating dimensions with the mouse, dragging their
// handles, snapping and tying handles to graphics, and its commands.
#include "editor/tools/DimensionEditTool.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "bitmaps/Color6.h"
#include "core/GeomConstants.h"
#include "core/ProgressSink.h"
#include "core/WindowHelpers.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"
#include "editor/tools/DimensionIdleHandler.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/actions/PropActionScope.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/host/GraphicHost.h"
#include "graphics/records/Dimension.h"
#include "layers/Dimension.h"
#include "layers/DimensionAction.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/WinMessages.h"
#include "services/IdleHandlerSet.h"
#include "services/resources/ResourceAccelerators.h"
#include "services/resources/ResourceCursors.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "ui/propbars/DimPropBar.h"
#include "ui/toolbars/Notifier.h"

namespace {

constexpr unsigned kCursorCreate = 23228;
constexpr unsigned kCursorMove = 23231;
constexpr unsigned kCursorSnapped = 23233;
constexpr unsigned kCursorIdle = 23247;
constexpr int kHintTool = 17161;
constexpr int kHintSecondPoint = 6601;
constexpr int kHintDimensionLine = 6602;
constexpr int kHintMoveHandle = 6603;
constexpr int kHintSelectOrCreate = 6604;
constexpr int kHintCreate = 6605;
constexpr int kHintOverHandle = 6606;
constexpr unsigned kAccelTable = 240;
constexpr int kHandleReach = 12;  // pixels
constexpr DWORD kNewDimensionPF2 = 0x20000;
constexpr int kDefaultArrowBits = 32;
constexpr UINT kDrawStartFlags = kDrawWholeLayout | kDrawTrackClient;

// The tool that GetCurrent returns. Start sets it; OnDestroy and the destructor clear it only if
// it still points at the tool that is going, so a newer tool is not lost.
CDimensionEditTool* g_dimensionTool = nullptr;

// The fallback is text because the settings store takes it in that form; with no store it is
// parsed here, so "32" gives 32.
int SettingInt(const char* key, const char* fallback) {
  return CurrentSettingsStore ? CurrentSettingsStore->GetInt(nullptr, key, fallback)
                              : std::atoi(fallback);
}

void SetSettingInt(const char* key, int value) {
  if (CurrentSettingsStore) CurrentSettingsStore->SetInt(key, value);
}

double Angle(const FPOINT& from, const FPOINT& to) {
  // atan2 answers between minus pi and pi, and negative results are moved up by a full turn. From
  // (0, 0) to (1, -1) it gives -pi/4, which becomes 7/4 pi. Two equal points give 0.
  double a = std::atan2(to.y - from.y, to.x - from.x);
  if (a < 0) a += 2 * kPiExact;
  return a;
}

// The pointers are gathered in the order of the editor's walk and still belong to the editor.
// Callers can change the dimensions without being in the middle of that walk.
std::vector<CGraphic*> Dimensions(const CPartEditor& editor) {
  std::vector<CGraphic*> out;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position))
    if (g->Flags2 & PF2_DIMENSION) out.push_back(g);
  return out;
}

void SetCursorOf(HCURSOR cursor) {
  if (cursor) SetCursor(cursor);
}

}  // namespace

CDimensionEditTool* CDimensionEditTool::GetCurrent() { return g_dimensionTool; }

CDimensionEditTool::CDimensionEditTool() = default;

CDimensionEditTool::~CDimensionEditTool() {
  // A repaint still pending must not reach a tool that is gone.
  if (idle_) CIdleHandlerSet::Get().Remove(idle_.get());
  // Null once OnDestroy has run, because that commits the open step and drops the pointer. A step
  // still held here goes without a commit.
  delete dragAction_;
  if (g_dimensionTool == this) g_dimensionTool = nullptr;
}

DWORD CDimensionEditTool::KindOfDrag(const FPOINT& from, const FPOINT& to) {
  const double dx = to.x - from.x;
  // A drag straight up or down has no usable slope and gets a very large one, so it counts as
  // vertical, and so does a drag of no length. From (0, 0), a drag to (3, 4) has slope 1.33 and is
  // vertical, one to (4, 3) has 0.75 and is horizontal; exactly 1 is horizontal too.
  const double slope = dx == 0 ? 10000000.0 : std::fabs((to.y - from.y) / dx);
  return slope > 1 ? DIM_VERTICAL : DIM_HORIZONTAL;
}

void CDimensionEditTool::Start(CPartEditor* editor, CGraphic* dimension) {
  parts_ = editor;
  m_Type = kDimensionToolType;
  m_ToolId = static_cast<int>(kCmdDimensionTool);
  m_PropBarId = kDimPropBarShowId;
  m_HelpTopic = "c/IDH_DIMENSIONS";
  g_dimensionTool = this;
  // The link choice outlives the tool: it is read here and written back by ToggleLink and
  // OnDestroy.
  link_ = SettingInt("Globals.DimLink", "0") != 0;
  idle_ = std::make_unique<CDimensionIdleHandler>();
  CIdleHandlerSet::Get().Append(idle_.get());
  cursorCreate_ = LoadResCursor(kCursorCreate);
  cursorMove_ = LoadResCursor(kCursorMove);
  cursorSnapped_ = LoadResCursor(kCursorSnapped);
  cursorIdle_ = LoadResCursor(kCursorIdle);
  m_hCursor = cursorCreate_;
  // The tool can exist without an editor. The methods that need one test parts_ for this reason,
  // and PointOf then answers the origin.
  if (!parts_) return;
  parts_->ActivatePropBar(kDimPropBarShowId, 1, false);
  parts_->ShowHint(kHintTool);
  if (CDimPropBar* bar = GetDimPropBar()) bar->SetTool(this, false);
  // Started on an existing dimension, the tool edits it and leaves create mode, so a press away
  // from its handles does not make a new one.
  if (dimension && (dimension->Flags2 & PF2_DIMENSION)) {
    current_ = dimension;
    createMode_ = false;
    SetGraphic(dimension);
    if (CDimPropBar* bar = GetDimPropBar()) bar->SetObject(dimension, true);
  }
  if (CBaseGraphic* shown = parts_->GetCurrentObject()) DrawStart(shown, nullptr, kDrawStartFlags);
  parts_->RedrawLayout(0);
  {
    CBusyScope busy;
    // Gathers the lines that SnapPoint works with, which can take a while in a full layout, hence
    // the busy scope. The set depends on diagonalSnaps_, so the command that toggles it builds the
    // set again.
    snapper_.Build(*parts_, parts_->GetPageWidth(), parts_->GetPageHeight(), vertexSnap_,
                   diagonalSnaps_);
  }
  TraceMsg("Dumping all dimensions\n-------------\n");
  for (CGraphic* d : Dimensions(*parts_)) {
    TraceMsg("dimension: DimFlags = 0x%X", static_cast<unsigned>(d->Dimension.Flags));
    for (int i = 0; i < 3; ++i)
      TraceMsg("dimension: DimSnapFlags[%d] = 0x%X", i, static_cast<unsigned>(d->Dimension.Snap[i]));
    TraceMsg("dimension: SourceID = %s", d->SourceID.Format().c_str());
  }
}

HACCEL CDimensionEditTool::ToolAccelTableHandle() const {
  // Loaded once from the language's resources.
  static HACCEL table = LoadResAccelerators(kAccelTable);
  return table;
}

FPOINT CDimensionEditTool::PointOf(LPARAM lParam) const {
  const int x = static_cast<SHORT>(LOWORD(lParam));
  const int y = static_cast<SHORT>(HIWORD(lParam));
  return parts_ ? parts_->WindowToReal(x, y) : FPOINT(0, 0);
}

void CDimensionEditTool::MarkHandles(CGraphic* dimension, bool grab) {
  if (!parts_ || !dimension) return;
  CDimension::DrawDimensionHandles(dimension, parts_);
  if (grab) CDimension::DrawGrabHandles(dimension, parts_);
}

void CDimensionEditTool::OnPaint() {
  if (!parts_) return;
  // The current dimension alone gets the grab handles as well as the plain ones.
  for (CGraphic* d : Dimensions(*parts_)) MarkHandles(d, d == current_);
}

void CDimensionEditTool::DrawHandles() { MarkHandles(current_, true); }

void CDimensionEditTool::NotifyBar(CGraphic* dimension) {
  GetPropbarNotifier().NotifyList(reinterpret_cast<LPARAM>(dimension), nullptr, false, false);
  // The tool's own bar follows also while it is not shown yet.
  if (CDimPropBar* bar = GetDimPropBar(); bar && bar->GetTool() == this)
    bar->SetObject(dimension, true);
}

void CDimensionEditTool::UpdateBar() {
  if (CDimPropBar* bar = GetDimPropBar()) bar->UpdateBar();
}

// A handle drag does not draw on each move; it queues the idle handler, so that a run of quick
// moves can share one repaint. dragSteps_ counts the moves since the last IdleRedraw.
void CDimensionEditTool::TriggerIdle() {
  ++dragSteps_;
  TraceMsg("Triggering dimensions for idle update");
  if (idle_) CIdleHandlerSet::Get().Add(idle_.get());
}

void CDimensionEditTool::IdleRedraw() {
  DrawNew(0);
  dragSteps_ = 0;
}

void CDimensionEditTool::Recalc(bool withLabel) {
  if (!current_) return;
  // Update is called on both sides of the rebuild, since the dimension can cover one area with its
  // old data and another with the new.
  current_->Update(0, 0);
  CDimension::RecalcDimensionData(current_, withLabel);
  current_->Update(0, 0);
}

void CDimensionEditTool::EraseSnapLines() {
  // The lines are drawn in not-xor mode, so the second drawing removes them. Without the flag, a
  // call with nothing on the screen would make old lines appear.
  if (!snapLinesShown_ || !parts_) return;
  for (int i = 0; i < shownCount_; ++i) shownLines_[i].Draw(*parts_, R2_NOTXORPEN, false);
  snapLinesShown_ = false;
  shownCount_ = 0;
}

// Moves p onto a nearby snap line or crossing and returns true, or leaves p alone and returns
// false. The index is the handle being placed: 0 and 1 are the measured points, 2 is the dimension
// line, which does not snap. Alt turns snapping on even when the setting is off, and also shows
// the lines that were hit.
bool CDimensionEditTool::SnapPoint(FPOINT& p, int index, WPARAM keys) {
  (void)keys;
  const bool alt = IsAltKeyDown();
  const bool wanted = SettingInt("Globals.SnapDimensionsToGraphics", "1") != 0 || alt;
  if (!wanted || index == 2 || stage_ == 3 || !parts_) return false;
  // The reach is half as large again as the editor's snap distance: 0.1 becomes 0.15.
  const double tolerance = 1.5 * parts_->GetSnapDistance();
  const CDimensionSnapper::Result r = snapper_.Snap(p, tolerance);
  // Must come before shownLines_ is filled again, since erasing needs the very lines that were
  // drawn.
  EraseSnapLines();
  if (!r.snapped) {
    if (current_ && index >= 0) CDimension::SetSnapFlags(current_->Dimension, index, 0);
    lastSnapAngled_ = false;
    return false;
  }
  p = r.point;
  if (alt) {
    shownLines_[0] = r.first->line;
    shownCount_ = 1;
    if (r.second) shownLines_[shownCount_++] = r.second->line;
    for (int i = 0; i < shownCount_; ++i) shownLines_[i].Draw(*parts_, R2_NOTXORPEN, false);
    snapLinesShown_ = true;
    TraceMsg("DrawNewSnapLines: %s", r.second ? "two" : "one");
  }
  const DWORD bits = r.flags & DIM_ALIGN_MASK;
  LINKID link = r.first->link;
  // At a crossing of two lines the first one's link is preferred; the second only fills in when
  // the first has none.
  if (!link.IsSet() && r.second) link = r.second->link;
  lastSnapAngled_ = r.first->IsAngled();
  lastSnapAngle_ = r.first->line.angle;
  // The result goes into the dimension only while one of its handles is being dragged or placed.
  // Before that it is kept in the pending members, from which CreateDimension takes it.
  if (current_ && (dragging_ || stage_ != 0)) {
    DIMENSION& d = current_->Dimension;
    // With linking on, the handle records how it is aligned and to which graphic. With linking
    // off, the snap still moves the point, but the ties of the dimension are removed. Sources has
    // entries for the two measured points only, hence the test of index.
    if (link_) {
      CDimension::SetSnapFlags(d, index, bits);
      if (index < 2) d.Sources[index] = link;
    } else {
      CDimension::SetSnapFlags(d, index, 0);
      if (index < 2) d.Sources[0] = d.Sources[1] = LINKID();
      current_->SourceID = LINKID();
    }
  } else {
    pendingSnap_ = bits;
    pendingLink_ = link;
    TraceMsg("have NO part set");
  }
  if (lastSnapAngled_) {
    TraceMsg("Snapping to diagonal!");
    if (stage_ == 0 && current_ && (current_->Dimension.Flags & DIM_DIAG)) {
      TraceMsg("Forcing DIM_DIAG");
      current_->Dimension.Angle = lastSnapAngle_ + kPiExact / 2;
      current_->Dimension.Flags = (current_->Dimension.Flags & ~DIM_KIND_MASK) | DIM_DIAG;
    }
  }
  return true;
}

// Finds the nearest handle of all dimensions, up to and including 12 pixels away. When two are
// equally near, the one found first wins. Without a hit index keeps its value, so callers set it
// to -1 beforehand.
CGraphic* CDimensionEditTool::HandleAt(POINT at, int& index) const {
  if (!parts_) return nullptr;
  CGraphic* best = nullptr;
  double nearest = kHandleReach;
  for (CGraphic* d : Dimensions(*parts_)) {
    for (int i = 0; i < 3; ++i) {
      const POINT h = parts_->RealToWindow(d->Dimension.Handles[i]);
      const double distance = std::hypot(h.x - at.x, h.y - at.y);
      if (distance < nearest || (distance == nearest && !best)) {
        nearest = distance;
        best = d;
        index = i;
      }
    }
  }
  return best;
}

// Builds the dimension in a local graphic and lets the editor add a copy; from then on the copy is
// the one that counts. All three handles start at the press, and the following moves pull the
// second and third away. stage_ becomes 2 only at the end, so a failed add leaves the tool as it
// was, ready for another press.
void CDimensionEditTool::CreateDimension(const FPOINT& at, WPARAM keys) {
  (void)keys;
  handle_ = -1;
  // OnLButtonUp compares the release with this point to tell a drag from a click.
  lastPress_ = at;
  grab_ = at;
  CGraphic g;
  g.Create(nullptr, dynamic_cast<CGraphicHost*>(parts_), false);
  g.SetName("Dimension");
  g.Flags2 |= PF2_DIMENSION | kNewDimensionPF2;
  CColor6 colour;
  colour.InitFromCOLORREF(GetDimensionOptions() & kOptionWhiteDimensions ? RGB(255, 255, 255)
                                                                         : RGB(0, 0, 0));
  g.SetFillColor(colour, 0);
  g.SetStroke(colour, false, 0);
  g.SetStrokeWidth(Globals.DimLineWidth, true, false);
  DIMENSION& d = g.Dimension;
  d.Snap[0] = pendingSnap_;
  d.Sources[0] = d.Sources[1] = link_ ? pendingLink_ : LINKID();
  if (!link_) d.Snap[0] = 0;
  d.Handles[0] = d.Handles[1] = d.Handles[2] = at;
  const bool angled = angledCreate_ || shiftAngled_ || lastSnapAngled_;
  if (angled) angledCreate_ = true;
  d.Flags = angled ? DIM_DIAG : DIM_HORIZONTAL;
  const int arrows = SettingInt("DimArrowEndType", "32");
  TraceMsg("Getting default arrow type = %d", arrows);
  CDimension::SetArrowType(d, static_cast<DWORD>(arrows) & DIM_ARROW_MASK);
  // A stored setting without any arrow bit, such as 0, falls back to 32.
  if (!(d.Flags & DIM_ARROW_MASK)) CDimension::SetArrowType(d, kDefaultArrowBits);
  // The measuring direction is square to the line that was snapped to: a line at pi/6 gives pi/6 +
  // pi/2 = 2/3 pi.
  d.Angle = angled && lastSnapAngled_ ? lastSnapAngle_ + kPiExact / 2 : 0;

  CGraphic* made = parts_->AddPartCopy(g, true, false);
  if (!made) return;
  if (CLayerList* layers = parts_->GetLayerList()) {
    bool created = false;
    if (CLayer* layer = layers->FindLayer("Dimensions", true, &created)) {
      layer->SetFlag(LF_CANBEACTIVE | LF_EDIT, false);
      // Colour and pen style are set on a newly made layer only, so that changes made to an
      // existing one are kept.
      if (created) {
        layer->SetFlag(LF_CUT, false);
        layer->SetPenStyle(0);
        CColor6 black;
        black.InitFromCOLORREF(RGB(0, 0, 0));
        layer->SetColor(black);
      }
      made->SetLayerId(layer->GetId());
    }
  }
  current_ = made;
  Recalc(true);
  SetGraphic(made);
  TraceMsg("New dimension arrow type = %d", CDimension::GetArrowType(made->Dimension));
  DrawStart(made, nullptr, kDrawStartFlags);
  NotifyBar(made);
  stage_ = 2;
}

// A dimension can be made in two ways. Press, drag and release finishes it at the release. With
// single clicks, the first press creates it (stage_ 2), the second fixes the measured point
// (stage_ 3) and the third fixes the dimension line (stage_ 0). Outside creation, a press takes a
// handle first, then makes a dimension in create mode, and otherwise looks for a graphic to
// select.
LRESULT CDimensionEditTool::OnLButtonDown(WPARAM keys, LPARAM lParam) {
  if (!parts_) return 1;
  shiftAngled_ = false;
  EraseSnapLines();
  const FPOINT p = PointOf(lParam);
  lastMouse_ = POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
  if (stage_ == 2) {
    lastPress_ = p;
    stage_ = 3;
    UpdateBar();
    return 0;
  }
  if (stage_ == 3) {
    stage_ = 0;
    angledCreate_ = false;
    Recalc(true);
    NotifyBar(current_);
    UpdateBar();
    return 0;
  }
  int index = -1;
  if (CGraphic* d = HandleAt(lastMouse_, index)) {
    if (current_ != d) {
      MarkHandles(current_, false);
      current_ = d;
    }
    handle_ = index;
    // The drag starts from the handle's own position, not from the pointer, so the handle does not
    // jump by the few pixels between the two.
    grab_ = d->Dimension.Handles[index];
    SetGraphic(d);
    NotifyBar(d);
    if (HWND work = parts_->GetWorkWindow()) SetCapture(work);
    // The area covered before the drag, which OnLButtonUp invalidates to clear the old picture.
    d->GetDeviceBounds(dragRect_, parts_, 0, true);
    DrawStart(d, nullptr, kDrawStartFlags);
    dragging_ = true;
    delete dragAction_;
    // Opened before the first change, so that the undo step knows the old state; OnLButtonUp
    // commits it.
    dragAction_ = new COVDeepAction("Adjust Dimension", d, false, 0, __LINE__, __FILE__);
  } else if (createMode_) {
    FPOINT at = p;
    // A miss clears the pending values, otherwise the new dimension would take the tie of an
    // earlier snap.
    if (!SnapPoint(at, 0, keys)) pendingSnap_ = 0, pendingLink_ = LINKID();
    CreateDimension(at, keys);
    if (HWND work = parts_->GetWorkWindow()) SetCapture(work);
  } else {
    // A press on another graphic selects it and goes back to the layout
    // tool (posted: this tool is still handling the press).
    void* position = nullptr;
    CGraphic* hit = nullptr;
    while (CGraphic* g = parts_->GetNextGraphic(position)) {
      if (g->Flags2 & PF2_DIMENSION) continue;
      const FRECT b = g->GetRotatedBounds();
      // The loop goes on after a hit, so where graphics overlap the last one in the walk is
      // chosen.
      if (p.x >= b.left && p.x <= b.right && p.y >= b.bottom && p.y <= b.top) hit = g;
    }
    if (hit) {
      parts_->SelectGraphic(hit);
      if (auto* layout = dynamic_cast<CLayoutEditor*>(parts_)) layout->PostLayoutToolCommand();
    }
  }
  UpdateBar();
  return 0;
}

LRESULT CDimensionEditTool::OnMouseMove(WPARAM keys, LPARAM lParam) {
  if (!parts_) return 1;
  const POINT at{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
  // With Alt held, a move message for an unchanged position is dropped; handling it would erase
  // the snap lines and draw them again for nothing.
  if (IsAltKeyDown() && at.x == lastMouse_.x && at.y == lastMouse_.y) {
    TraceMsg("Skipping");
    return 0;
  }
  const FPOINT mouse = PointOf(lParam);
  const FPOINT last = parts_->WindowToReal(lastMouse_.x, lastMouse_.y);
  const FPOINT moved(mouse.x - last.x, mouse.y - last.y);
  lastMouse_ = at;
  const bool shift = (keys & MK_SHIFT) != 0;

  if (dragging_ && current_ && handle_ >= 0) {
    parts_->ShowHint(kHintMoveHandle);
    // grab_ adds up the plain mouse movement and only its copy p is snapped, so a snapped handle
    // can get free again. With a line at 5.3 and a reach of 0.15, grab_ values 5.2, 5.3 and 5.4
    // all put the handle at 5.3, and 5.5 releases it.
    grab_ = FPOINT(grab_.x + moved.x, grab_.y + moved.y);
    FPOINT p = grab_;
    const bool snapped = SnapPoint(p, handle_, keys);
    SetCursorOf(snapped ? cursorSnapped_ : cursorMove_);
    DIMENSION& d = current_->Dimension;
    // Shift while dragging a measured point makes the dimension angled, along the direction from
    // the other point (1 - handle_) to this one.
    if (shift && handle_ < 2) {
      const FPOINT other = d.Handles[1 - handle_];
      d.Flags = (d.Flags & ~DIM_KIND_MASK) | DIM_DIAG;
      d.Angle = Angle(other, p);
    }
    d.Handles[handle_] = p;
    // The same step as in the creation branch below: the dimension line's handle was placed
    // directly, so the rebuild must not move it along the old line.
    if (handle_ == 2) d.LineStart = d.LineEnd;
    Recalc(true);
    TriggerIdle();
    return 0;
  }

  if (stage_ == 2 || stage_ == 3) {
    parts_->ShowHint(stage_ == 2 ? kHintSecondPoint : kHintDimensionLine);
    grab_ = FPOINT(grab_.x + moved.x, grab_.y + moved.y);
    FPOINT p = grab_;
    SnapPoint(p, stage_ == 2 ? 1 : 2, keys);
    DIMENSION& d = current_->Dimension;
    FPOINT& h1 = d.Handles[0];
    if (shift && stage_ == 2) {
      // Holds until the next press, so the dimension stays angled when Shift is let go during the
      // drag.
      shiftAngled_ = true;
      d.Flags = (d.Flags & ~DIM_KIND_MASK) | DIM_DIAG;
    }
    if (stage_ == 2) {
      if (angledCreate_ || shiftAngled_) {
        d.Flags = (d.Flags & ~DIM_KIND_MASK) | DIM_DIAG;
        d.Angle = Angle(h1, p);
      } else {
        const DWORD kind = KindOfDrag(h1, p);
        d.Flags = (d.Flags & ~DIM_KIND_MASK) | kind;
        d.Angle = kind == DIM_VERTICAL ? kPiExact / 2 : 0;
      }
      const bool alt = IsAltKeyDown();
      // A vertical or horizontal dimension measures along one axis, so the second point is put on
      // the axis through the first, and the pointer's sideways distance places the dimension line.
      // From (1, 1) to (2, 5) the drag is vertical: the second handle goes to (1, 5) and the third
      // to (2, 3), halfway up. Alt keeps the second point where the pointer is.
      if (!alt && (d.Flags & DIM_VERTICAL)) {
        d.Handles[1] = FPOINT(h1.x, p.y);
        d.Handles[2] = FPOINT(p.x, (h1.y + p.y) / 2);
      } else if (!alt && (d.Flags & DIM_HORIZONTAL)) {
        d.Handles[1] = FPOINT(p.x, h1.y);
        d.Handles[2] = FPOINT((h1.x + p.x) / 2, p.y);
      } else {
        d.Handles[1] = p;
        d.Handles[2] = FPOINT((h1.x + p.x) / 2, (h1.y + p.y) / 2);
      }
    } else {
      d.Handles[2] = p;
    }
    // Handle 3 was placed here: the rebuild must not carry it along the
    // old line as it does when the measured points move.
    d.LineStart = d.LineEnd;
    Recalc(true);
    DrawNew(0);
    return 0;
  }

  int index = -1;
  if (HandleAt(at, index)) {
    parts_->ShowHint(kHintOverHandle);
    SetCursorOf(cursorMove_);
  } else if (createMode_) {
    pendingPoint_ = mouse;
    if (!SnapPoint(pendingPoint_, 0, keys)) pendingSnap_ = 0, pendingLink_ = LINKID();
    SetCursorOf(cursorCreate_);
    parts_->ShowHint(kHintCreate);
  } else {
    SetCursorOf(cursorIdle_);
    parts_->ShowHint(kHintSelectOrCreate);
  }
  return 0;
}

LRESULT CDimensionEditTool::OnLButtonUp(WPARAM, LPARAM lParam) {
  if (parts_ && GetCapture() == parts_->GetWorkWindow()) ReleaseCapture();
  const FPOINT p = PointOf(lParam);
  // A release at another point than the press ends the creation here, with the dimension line
  // where the drag put it. After a plain click stage_ stays 2 and the next press goes on.
  if (stage_ == 2 && current_ && !(p == lastPress_)) {
    Recalc(true);
    DrawNew(0);
    angledCreate_ = false;
    stage_ = 0;
    NotifyBar(current_);
  } else if (dragging_) {
    dragging_ = false;
    // The member is cleared before the commit, so the step has one owner and neither OnDestroy nor
    // the destructor can handle it again.
    COVDeepAction* step = dragAction_;
    dragAction_ = nullptr;
    EraseSnapLines();
    if (parts_) static_cast<CRealWnd*>(parts_)->InvalidateDeviceRect(dragRect_);
    // The rebuild comes before the commit, so the undo step covers the finished dimension.
    Recalc(true);
    if (step) step->Commit();
    handle_ = -1;
    NotifyBar(current_);
  }
  UpdateBar();
  return 0;
}

void CDimensionEditTool::SetKind(DWORD kind) {
  if (!current_) return;
  MarkHandles(current_, true);
  {
    // The action is made before the flags change and the scope ends after the rebuild, so undo
    // spans the whole change.
    CPropActionScope scope(new CDimensionAction("Set Dimension Type", current_, __LINE__, __FILE__));
    DIMENSION& d = current_->Dimension;
    d.Flags = (d.Flags & ~DIM_KIND_MASK) | kind;
    // The angle has to follow the kind: 0 for horizontal, a quarter turn for vertical, and for an
    // angled dimension the direction between its measured points.
    if (kind == DIM_HORIZONTAL)
      d.Angle = 0;
    else if (kind == DIM_VERTICAL)
      d.Angle = kPiExact / 2;
    else
      d.Angle = Angle(d.Handles[0], d.Handles[1]);
    // The label is rebuilt at once: a dimension never shows without it.
    Recalc(true);
  }
  MarkHandles(current_, true);
}

void CDimensionEditTool::SetArrowBits(DWORD bits) {
  // The choice becomes the default for new dimensions even when none is selected; CreateDimension
  // reads it back.
  SetSettingInt("DimArrowEndType", static_cast<int>(bits));
  TraceMsg("DimArrowEndType (default) = %d", static_cast<int>(bits));
  if (!current_) return;
  CPropActionScope scope(new CDimensionAction("Set Arrow Type", current_, __LINE__, __FILE__));
  CDimension::SetArrowType(current_->Dimension, bits);
  Recalc(true);
}

void CDimensionEditTool::ToggleAutoLength() {
  if (!current_) return;
  CPropActionScope scope(
      new CDimensionAction("Auto Calculated Dimensions", current_, __LINE__, __FILE__));
  // The bit means a fixed length, so the menu's check mark for automatic length shows its
  // opposite.
  current_->Dimension.Flags ^= DIM_FIXED_LENGTH;
  Recalc(true);
  UpdateBar();
}

void CDimensionEditTool::ToggleLink() {
  link_ = !link_;
  SetSettingInt("Globals.DimLink", link_ ? 1 : 0);
  // Turning linking on changes no existing dimension; their ties are made when handles are dragged
  // or placed. Turning it off clears the snap flags of all of them.
  if (link_ || !parts_) return;
  // The stored layout changes: one step for all the dimensions.
  std::vector<CGraphic*> tied;
  for (CGraphic* d : Dimensions(*parts_))
    if (d->Dimension.Snap[0] || d->Dimension.Snap[1] || d->Dimension.Snap[2]) tied.push_back(d);
  // Leaves before the group is opened, so that no empty undo step is made.
  if (tied.empty()) return;
  CActionGroupScope group("Link Dimensions", __LINE__, __FILE__);
  for (CGraphic* d : tied) {
    CPropActionScope scope(new CDimensionAction("Link Dimensions", d, __LINE__, __FILE__));
    for (int i = 0; i < 3; ++i) CDimension::SetSnapFlags(d->Dimension, i, 0);
  }
}

void CDimensionEditTool::DeleteCurrent() {
  if (!current_ || !parts_) return;
  MarkHandles(current_, true);
  CGraphic* gone = current_;
  // The tool lets go of the dimension before DeletePart runs, so nothing called from there finds
  // it through current_ or m_pDrawGraphic.
  current_ = nullptr;
  if (m_pDrawGraphic == gone) m_pDrawGraphic = nullptr;
  SetGraphic(nullptr);
  gone->Update(0, 0);
  parts_->DeletePart(gone, true, true, false, true);
  NotifyBar(nullptr);
}

bool CDimensionEditTool::IsCommandEnabled(UINT id) const {
  switch (id) {
    case kCmdDimDelete:
    case kCmdDimHorizontal:
    case kCmdDimVertical:
    case kCmdDimAngled:
    case kCmdDimArrow1:
    case kCmdDimArrow2:
    case kCmdDimArrow3:
    case kCmdDimAutoLength:
      return current_ != nullptr;
    // The other commands change the tool's modes or options and need no current dimension.
    default:
      return true;
  }
}

bool CDimensionEditTool::IsCommandChecked(UINT id) {
  // Without a current dimension the flags are zero, so none of the kind and arrow commands shows a
  // check mark.
  const DWORD flags = current_ ? current_->Dimension.Flags : 0;
  switch (id) {
    case kCmdDimHorizontal:
      return flags & DIM_HORIZONTAL;
    case kCmdDimVertical:
      return flags & DIM_VERTICAL;
    case kCmdDimAngled:
      return flags & DIM_DIAG;
    case kCmdDimCreateAngled:
      return angledCreate_;
    case kCmdDimCreateMode:
      return createMode_;
    case kCmdDimArrow1:
      return flags & 0x10;
    case kCmdDimArrow2:
      return flags & 0x20;
    case kCmdDimArrow3:
      return flags & 0x40;
    case kCmdDimAutoLength:
      return current_ && !(flags & DIM_FIXED_LENGTH);
    case kCmdDimDiagonalSnaps:
      return diagonalSnaps_;
    case kCmdDimLink:
      return link_;
    case kCmdWhiteDimensions:
      return (GetDimensionOptions() & kOptionWhiteDimensions) != 0;
    default:
      return false;
  }
}

namespace {
// The commands the tool's command slot takes, beside its switch.
const bool kDimensionCommandsListed = RegisterLayoutSwitchCommands(
    {"CDimensionEditTool::OnCommand",
     {kCmdDimHorizontal, kCmdDimVertical, kCmdDimAngled, kCmdDimCreateAngled, kCmdDimCreateMode,
      kCmdDimArrow1, kCmdDimArrow2, kCmdDimArrow3, kCmdDimDelete, kCmdDimAutoLength,
      kCmdDimDiagonalSnaps, kCmdDimLink, kCmdWhiteDimensions},
     &RunToolCommandHook<CDimensionEditTool>});
}  // namespace

LRESULT CDimensionEditTool::OnCommand(WPARAM id, LPARAM lParam) {
  switch (LOWORD(id)) {
    case kCmdDimHorizontal:
      SetKind(DIM_HORIZONTAL);
      return 0;
    case kCmdDimVertical:
      SetKind(DIM_VERTICAL);
      return 0;
    case kCmdDimAngled:
      SetKind(DIM_DIAG);
      return 0;
    case kCmdDimCreateAngled:
      createMode_ = true;
      // Applies to the next dimension only: finishing one, by release or by the third press,
      // clears it again.
      angledCreate_ = true;
      return 0;
    case kCmdDimCreateMode:
      createMode_ = !createMode_;
      return 0;
    case kCmdDimArrow1:
      SetArrowBits(0x10);
      return 0;
    case kCmdDimArrow2:
      SetArrowBits(0x20);
      return 0;
    case kCmdDimArrow3:
      SetArrowBits(0x40);
      return 0;
    case kCmdDimDelete:
      DeleteCurrent();
      return 0;
    case kCmdDimAutoLength:
      ToggleAutoLength();
      return 0;
    case kCmdDimDiagonalSnaps:
      diagonalSnaps_ = !diagonalSnaps_;
      // The snap lines were gathered with the old choice and must be built anew.
      if (parts_ && vertexSnap_)
        snapper_.Build(*parts_, parts_->GetPageWidth(), parts_->GetPageHeight(), vertexSnap_,
                       diagonalSnaps_);
      return 0;
    case kCmdDimLink:
      ToggleLink();
      return 0;
    case kCmdWhiteDimensions:
      if (parts_) ToggleWhiteDimensions(*parts_);
      return 0;
    default:
      return CEditTool::OnCommand(id, lParam);
  }
}

void CDimensionEditTool::OnDestroy() {
  SetSettingInt("Globals.DimLink", link_ ? 1 : 0);
  if (parts_ && GetCapture() == parts_->GetWorkWindow()) ReleaseCapture();
  if (dragAction_) {
    // A drag cut short keeps what it did, as one step.
    COVDeepAction* step = dragAction_;
    dragAction_ = nullptr;
    step->Commit();
  }
  // Done while the editor is still at hand, as the lines are removed by drawing them on it once
  // more.
  EraseSnapLines();
  if (idle_) CIdleHandlerSet::Get().Remove(idle_.get());
  // The bar is released only if it still refers to this tool; another one may have taken it over.
  if (CDimPropBar* bar = GetDimPropBar(); bar && bar->GetTool() == this) bar->SetTool(nullptr, false);
  GetPropbarNotifier().SetToNull(nullptr);
  // The handle marks go with the next paint, which no longer draws them.
  if (parts_) parts_->RedrawLayout(0);
  if (g_dimensionTool == this) g_dimensionTool = nullptr;
  CEditTool::OnDestroy();
}

LRESULT CDimensionEditTool::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEMOVE:
      return OnMouseMove(wParam, lParam);
    case WM_LBUTTONDOWN:
      return OnLButtonDown(wParam, lParam);
    case WM_LBUTTONUP:
      return OnLButtonUp(wParam, lParam);
    default:
      return CEditTool::WindowProc(message, wParam, lParam);
  }
}

// ---- The "White Dimensions" option.

namespace {
// Zero at the start, so dimensions are black until the option is toggled. New ones take their
// colour from it in CreateDimension.
DWORD g_dimensionOptions = 0;
}  // namespace

DWORD GetDimensionOptions() { return g_dimensionOptions; }

void ToggleWhiteDimensions(CPartEditor& editor) {
  g_dimensionOptions ^= kOptionWhiteDimensions;
  CColor6 colour;
  colour.InitFromCOLORREF(g_dimensionOptions & kOptionWhiteDimensions ? RGB(255, 255, 255)
                                                                      : RGB(0, 0, 0));
  // Existing dimensions carry their own fill and stroke colours, so each is recoloured and marked
  // to be rebuilt.
  for (CGraphic* d : Dimensions(editor)) {
    d->SetFillColor(colour, 0);
    d->SetStroke(colour, false, 0);
    d->FlagRegen(0, 0, 0, 0);
  }
  editor.RedrawLayout(0);
}

// ---- Factory.

LRESULT DimensionToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                          LPARAM lParam) {
  if (message == kToolMsgCreate) {
    auto* parts = dynamic_cast<CPartEditor*>(editor);
    if (!parts) return 0;
    auto* made = new CDimensionEditTool();
    made->Init(editor);
    // A tool started on a graphic gets it in lParam; only a graphic of the
    // layout is taken.
    CGraphic* start = nullptr;
    void* position = nullptr;
    // With lParam zero the loop does not run at all and the tool starts without a dimension.
    while (CGraphic* g = lParam ? parts->GetNextGraphic(position) : nullptr)
      if (reinterpret_cast<LPARAM>(g) == lParam) start = g;
    made->Start(parts, start);
    return reinterpret_cast<LRESULT>(made);
  }
  return DispatchToTool<CDimensionEditTool>(tool, message, wParam, lParam);
}

void InstallDimensionTool() { SetLayoutToolFactory(kCmdDimensionTool, &DimensionToolProc); }
