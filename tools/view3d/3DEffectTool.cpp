// C3DEffectTool: the start, the light and camera drags and wheel turns, and
// the end of the three 3D effect tools.
#include "tools/view3d/3DEffectTool.h"

#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"
#include "editor/selection/SelectionMarks.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "led/live/view3d/3DView.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/WinMessages.h"
#include "render/DIBRenderSurface.h"
#include "render/RenderSurface.h"
#include "services/resources/ResourceAccelerators.h"
#include "tools/bevel/BevLoops.h"
#include "tools/view3d/3DBevelTool.h"
#include "tools/view3d/3DTool.h"
#include "tools/view3d/RealConvexTool.h"
#include "ui/propbars/view3d/3DEffectPropBar.h"

namespace {

// One slot per Effect3DKind, indexed by the enum's order. Start fills the slot; OnDestroy and the
// destructor empty it only while it still holds the tool that is ending.
C3DEffectTool* g_tools[3] = {nullptr, nullptr, nullptr};

int IndexOf(Effect3DKind kind) { return static_cast<int>(kind); }

POINT PointOf(LPARAM lParam) {
  // The cast through SHORT keeps the sign. During a captured drag the pointer can lie left of or
  // above the window, and a low word of 0xFFFB must read as -5, not 65531.
  return POINT{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
}

// The camera moves a fifth of a layout unit per window pixel dragged; the
// light rises a tenth and the camera five units per wheel notch.
// The tools' key table, loaded from the resource module.
constexpr unsigned k3DToolKeys = 391;
constexpr double kCameraPerPixel = 0.2;
constexpr double kLightPerNotch = 0.1;
constexpr double kCameraPerNotch = 5;

}  // namespace

C3DEffectTool* Get3DEffectTool(Effect3DKind kind) { return g_tools[IndexOf(kind)]; }

// Only the 3D object has a camera to steer, so it starts in mode 0 (camera). For the bevel and the
// convex, Wheel doesn't look at the mode.
C3DEffectTool::C3DEffectTool(Effect3DKind kind)
    : kind_(kind), mode_(kind == Effect3DKind::Object ? 0 : 1) {}

C3DEffectTool::~C3DEffectTool() {
  // The comparison matters: a tool that was never started, or whose slot a later tool of the same
  // kind took over, must not unregister the running one.
  if (g_tools[IndexOf(kind_)] == this) g_tools[IndexOf(kind_)] = nullptr;
}

C3DEffectPropBar* C3DEffectTool::GetBar() const { return Get3DEffectPropBar(kind_); }

// Has to run before OnToolCreated, which relies on the parts_, part_ and m_PropBarId set here. A
// selection that yields no part still starts the tool, but painting, dragging and the wheel then
// return early.
void C3DEffectTool::Start(CPartEditor* editor) {
  parts_ = editor;
  switch (kind_) {
    case Effect3DKind::Bevel:
      m_ToolId = k3DBevelToolId;
      m_PropBarId = k3DBevelBarId;
      break;
    case Effect3DKind::Convex:
      m_ToolId = kRealConvexToolId;
      m_PropBarId = kRealConvexBarId;
      break;
    case Effect3DKind::Object:
      m_ToolId = k3DObjectToolId;
      m_PropBarId = k3DObjectBarId;
      break;
  }
  CBaseGraphic* selected = editor->GetCurrentObject();
  m_pGraphic = selected;
  if (kind_ == Effect3DKind::Object) {
    part_ = CBaseGraphic::GetAsGraphicSafe(selected);
  } else {
    // A group is represented by its first member and a single graphic by itself. m_pGraphic keeps
    // the selection as a whole, and that is what the bar is given later.
    group_ = CBaseGraphic::GetAsGroupSafe(selected);
    CBaseGraphic* first = group_ ? group_->GetFirstMember() : CBaseGraphic::ToGraphic(selected);
    part_ = first ? first->GetAsPart() : nullptr;
  }
  m_pPart = part_;
  // The marks drawn once more are taken away.
  if (selected) DrawSelectionHandles(selected, editor, 0, false);
  g_tools[IndexOf(kind_)] = this;
  if (C3DEffectPropBar* bar = GetBar()) {
    bar->SetTool(this, true);
    // The bar belongs to the kind, not to this tool, so its controls may already exist from an
    // earlier start.
    if (!bar->AreItemsBuilt()) bar->CreateItems();
  }
}

void C3DEffectTool::OnToolCreated() {
  CEditTool::OnToolCreated();
  if (parts_) parts_->ActivatePropBar(m_PropBarId, 1, false);
  if (!part_) return;
  // Testing the flag first keeps an existing effect's values and avoids an extra undo step when
  // the tool is started on a graphic that already has the effect.
  if (!HasEffect3DFlag(part_, kind_)) AddEffect3D(part_, kind_);
  if (C3DEffectPropBar* bar = GetBar()) {
    bar->SetTool(this, true);
    bar->SetObject(m_pGraphic, true);
  }
  part_->RegenAndUpdate(0);
  if (parts_) parts_->DBUpdate(kRedrawAll, nullptr);
}

void C3DEffectTool::Refresh() {
  // With a bar the redraw is left to its preview; without one the editor is redrawn directly, so a
  // drag still shows.
  if (C3DEffectPropBar* bar = GetBar()) {
    bar->UpdateBar();
    bar->OnPreview();
  } else if (parts_) {
    parts_->DBUpdate(kRedrawAll, nullptr);
  }
}

void C3DEffectTool::OnPaint() {
  if (!part_ || !parts_) return;
  auto* surface = dynamic_cast<CDIBRenderSurface*>(GetCurrentRenderSurface());
  // The 3D view draws into a DIB's memory, so on another kind of surface, or before the bitmap is
  // allocated, the light preview is left out.
  if (!surface || !surface->IsAllocated()) return;
  View3DTarget target;
  target.surface = surface;
  target.device = parts_->GetClientRect();
  // Computed from the same rectangle as the device area, so that both describe one region and the
  // preview lines up with the layout.
  target.world = parts_->WindowToRealRect(target.device);
  target.clip = target.device;
  C3DView& view = C3DView::Get();
  view.SetTarget(target);
  // Leaving here skips End as well, since no drawing has begun.
  if (!view.MakeCurrent(surface)) return;
  const Effect3DValues v = ReadEffect3D(*part_, kind_);
  if (kind_ == Effect3DKind::Object) {
    const FRECT& bounds = part_->Tool3D.Rect1;
    const DPOINT3 centre{(bounds.left + bounds.right) / 2.0, (bounds.top + bounds.bottom) / 2.0, 0,
                         0};
    view.BeginPerspective(part_->Tool3D.Eye, centre, bounds);
    view.DrawReferenceBox(2);
    view.SetLight(v.light);
    view.DrawLightMarker(v.light, 0.3);
  } else {
    // The light is kept relative to the centre of the part's rotated
    // bounds (a drag puts it under the pointer), so the box and the marker
    // stand on that centre rather than on the layout's origin.
    view.BeginOrtho();
    const FRECT bounds = part_->GetRotatedBounds();
    const DPOINT3 centre{(bounds.left + bounds.right) / 2.0, (bounds.top + bounds.bottom) / 2.0, 0,
                         0};
    view.DrawReferenceBox(1, centre);
    view.SetLight(v.light);
    view.DrawLightMarker(v.light, 0.3, centre);
  }
  view.End();
}

void C3DEffectTool::PressAt(POINT at) {
  last_ = at;
  dragging_ = true;
}

void C3DEffectTool::DragTo(POINT at, bool shift) {
  if (!part_ || !parts_) return;
  // The bevel and the convex have only a light to drag, so Shift makes a difference for the 3D
  // object alone.
  if (kind_ != Effect3DKind::Object || shift) {
    // The light is placed absolutely, under the pointer, and doesn't use last_; the camera below
    // moves relative to it.
    SetEffect3DLightFromPoint(*part_, kind_, parts_->WindowToReal(at.x, at.y));
  } else {
    // Moving from x 100 to x 110 shifts the eye by 10 * 0.2 = 2 units. last_ is advanced at the
    // end of every step, so each move adds only its own distance.
    part_->Tool3D.Eye.x += (at.x - last_.x) * kCameraPerPixel;
    part_->Tool3D.Eye.y += (at.y - last_.y) * kCameraPerPixel;
  }
  Refresh();
  last_ = at;
}

void C3DEffectTool::Wheel(int delta, bool ctrl, bool shift) {
  // Division drops partial notches and nothing is carried over: 300 gives 2, -240 gives -2, and 60
  // gives 0, which ends the call without a refresh.
  const int notches = delta / 120;
  if (!part_ || notches == 0) return;
  if (kind_ == Effect3DKind::Object) {
    // For the 3D object, Shift alone moves the camera in mode 0, while mode 1 needs Ctrl as well
    // to move the light. The other combinations return before Refresh.
    if (!shift) return;
    if (mode_ == 0) {
      part_->Tool3D.Eye.z += notches * kCameraPerNotch;
    } else if (ctrl) {
      part_->Tool3D.Light.z += notches * kLightPerNotch;
    } else {
      return;
    }
  } else {
    if (!ctrl) return;
    // The whole value set is read, changed and written back, so one path serves both record
    // layouts. Three notches raise z by 0.3.
    Effect3DValues v = ReadEffect3D(*part_, kind_);
    v.light.z += notches * kLightPerNotch;
    WriteEffect3D(*part_, kind_, v);
  }
  Refresh();
}

// Follows a change of the current graphic while the tool runs. If the new one is null or not a
// part, part_ becomes null and the tool idles until the next change; the bar is told in either
// case.
void C3DEffectTool::TakeGraphic(CBaseGraphic* graphic) {
  m_pGraphic = graphic;
  if (parts_) parts_->SwapCurrentObject(graphic);
  if (CGraphic* part = graphic ? graphic->GetAsPart() : nullptr) {
    part_ = part;
    m_pPart = part;
  } else {
    part_ = nullptr;
    m_pPart = nullptr;
  }
  if (C3DEffectPropBar* bar = GetBar()) bar->SetObject(graphic, true);
}

LRESULT C3DEffectTool::OnLButtonDown(WPARAM, LPARAM lParam) {
  PressAt(PointOf(lParam));
  if (parts_)
    if (HWND work = parts_->GetWorkWindow()) SetCapture(work);
  return 0;
}

LRESULT C3DEffectTool::OnMouseMove(WPARAM keys, LPARAM lParam) {
  // The key state is checked besides dragging_, so that a release which never reached OnLButtonUp
  // doesn't leave the drag stuck to the pointer.
  if (dragging_ && (keys & MK_LBUTTON)) DragTo(PointOf(lParam), (keys & MK_SHIFT) != 0);
  return CEditTool::OnMouseMove(keys, lParam);
}

LRESULT C3DEffectTool::OnLButtonUp(WPARAM, LPARAM) {
  dragging_ = false;
  // Capture is given up only if the work window holds it; another window's capture is left alone.
  if (parts_ && parts_->GetWorkWindow() && GetCapture() == parts_->GetWorkWindow())
    ReleaseCapture();
  return 0;
}

LRESULT C3DEffectTool::OnMouseWheel(WPARAM wParam, LPARAM lParam) {
  const int delta = static_cast<SHORT>(HIWORD(wParam));
  const WORD keys = LOWORD(wParam);
  const bool ctrl = (keys & MK_CONTROL) != 0;
  const bool shift = (keys & MK_SHIFT) != 0;
  // Mirrors the conditions in Wheel and must change with them; otherwise a turn would be swallowed
  // here without effect. With Shift alone in mode 1, for example, the 3D object passes the turn to
  // the base class.
  const bool mine = kind_ == Effect3DKind::Object ? shift && (mode_ == 0 || ctrl) : ctrl;
  if (!mine) return CEditTool::OnMouseWheel(wParam, lParam);
  Wheel(delta, ctrl, shift);
  return 0;
}

HACCEL C3DEffectTool::ToolAccelTableHandle() const {
  // Loaded on the first call and shared by the tools of all three kinds.
  static const HACCEL keys = LoadResAccelerators(k3DToolKeys);
  return keys;
}

namespace {
// The commands the tool's command slot takes, beside its switch: the
// property bar's settings and the two modes.
const bool k3DEffectCommandsListed = RegisterLayoutSwitchCommands(
    {"C3DEffectTool::OnCommand",
     {7276, 7278, 7609, 7816, 7820, 7931, kCmd3DModeCamera, kCmd3DModeLight},
     [](CLayoutEditor& editor, UINT command) {
       C3DEffectTool tool(Effect3DKind::Bevel);
       return RunToolCommand(tool, editor, command);
     }});
}  // namespace

LRESULT C3DEffectTool::OnCommand(WPARAM id, LPARAM lParam) {
  switch (LOWORD(id)) {
    case 7276:
    case 7278:
    case 7609:
    case 7816:
    case 7820:
    case 7931:
      if (C3DEffectPropBar* bar = GetBar()) bar->Setting(bar->FindItemControl(LOWORD(id)));
      return 0;
    case kCmd3DModeCamera:
      mode_ = 0;
      return 0;
    case kCmd3DModeLight:
      mode_ = 1;
      return 0;
    default:
      break;
  }
  return CEditTool::OnCommand(id, lParam);
}

LRESULT C3DEffectTool::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kMsgCurrentGraphic) {
    TakeGraphic(reinterpret_cast<CBaseGraphic*>(lParam));
    return 0;
  }
  // Answered here so that the base class doesn't handle the focus change.
  if (message == WM_SETFOCUS) return 1;
  return CEditTool::WindowProc(message, wParam, lParam);
}

int C3DEffectTool::Process(UINT) {
  if (C3DEffectPropBar* bar = GetBar()) {
    // The values are applied while the tool is still in place, before the switch to the layout
    // tool.
    bar->Apply(nullptr, 0);
    bar->ToLayoutTool();
  }
  return 1;
}

void C3DEffectTool::Finish() {
  if (C3DEffectPropBar* bar = GetBar()) {
    bar->UpdateBar();
    bar->OnPreview();
  }
}

void C3DEffectTool::OnDestroy() {
  // A newer tool of the same kind may already have attached itself to the shared bar, so the bar
  // is detached only if it still points here.
  if (C3DEffectPropBar* bar = GetBar(); bar && bar->GetTool() == this) bar->SetTool(nullptr, false);
  if (g_tools[IndexOf(kind_)] == this) g_tools[IndexOf(kind_)] = nullptr;
  if (parts_) parts_->DBUpdate(kRedrawAll, nullptr);
  CEditTool::OnDestroy();
}

void InstallView3DTools() {
  Set3DMeshBuilders(&BuildBevelPolygons, &BuildConvexPolygons);
  SetLayoutToolFactory(kCmd3DBevel, &C3DBevelToolProc);
  SetLayoutToolFactory(kCmd3D, &C3DBevelToolProc);
  SetLayoutToolFactory(kCmdRealConvex, &CRealConvexToolProc);
  SetLayoutToolFactory(kCmd3DTool, &C3DToolProc);
}
