// The live LED tool's answers to the editor: mouse moves and drags, the
// end handles' turning, its keyboard commands, a picked colour, the undo
// steps of its light changes, and its creation by the layout editor.
#include <algorithm>
#include <cmath>

#include "core/AppMessageBox.h"
#include "core/DeveloperMode.h"
#include "core/FormatText.h"
#include "core/GeomConstants.h"
#include "core/logs/Trace.h"
#include "editor/BasePartEditor.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/tools/ToolSwitch.h"
#include "geometry/curves/Angles.h"
#include "graphics/Graphic.h"
#include "graphics/base/PartIteration.h"
#include "led/LEDData.h"
#include "led/live/LightCache.h"
#include "led/live/LiveLEDSettings.h"
#include "led/live/LiveLightsAction.h"
#include "led/runs/LEDWire.h"
#include "led/stats/LEDLetterQueries.h"
#include "ledtools/edit/LiveLEDTool.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/KeyState.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "services/resources/ResourceCursors.h"
#include "services/resources/ResourceStrings.h"

namespace {

// Bits of the flags word that Windows sends with mouse messages, the same as MK_CONTROL and
// MK_LBUTTON.
constexpr WPARAM kCtrl = 0x8;
constexpr WPARAM kLeftButton = 0x1;
constexpr int kCursorOverLight = 1211;
constexpr int kCursorOverHandle = 25;
constexpr int kCursorOverWire = 23230;
constexpr int kMoveHint = 6099;
// The bar items the tool writes.
constexpr int kItemRelative = 6113;
constexpr int kItemIntensity = 7628;
// The name of the tool's undo steps.
constexpr const char* kLightsStepName = "Live LED Modules";
// Commands of the tool's key table.
constexpr UINT kCmdAutoAdd = 7633;
constexpr UINT kCmdFullAuto = 24944;
constexpr UINT kCmdAddToEnd = 24894;
constexpr UINT kCmdDelete = 24891;
constexpr UINT kCmdInsert = 24892;
constexpr UINT kCmdRelease = 24895;
constexpr UINT kCmdLocate = 24899;
constexpr UINT kCmdNothingShiftF = 24900;
constexpr UINT kCmdDebug = 24897;
constexpr UINT kCmdStrokeRadars = 24946;
constexpr UINT kCmdSideReflections = 24938;
constexpr UINT kCmdNothingZ = 24732;
constexpr UINT kCmdCellMap = 24948;
constexpr UINT kCmdAnalyse = 24950;
constexpr UINT kCmdFillStrokes = 24955;
// The angle within which a turned module snaps to an axis, degrees.
constexpr double kSnapDegrees = 5.0;

// The tool whose lights an undo step may rebuild.
CLiveLEDTool* g_activeTool = nullptr;
// The grid bar's readout of the cell under the cursor, installed by the bar.
LiveLEDReadout g_cellReadout = nullptr;
constexpr unsigned kTextSelectFirst = 50147;  // "Select a graphic or group first."

// The angle turned onto 0, 90, 180 or 270 degrees when it lies within the
// snap angle of one of them (360 counting as 0).
double SnapToAxis(double angle, double degrees) {
  // The tolerance comes in degrees, while the angle and the result are radians. With 5 degrees, 93
  // becomes 90 and 97 stays as it is.
  const double quarter = kPi / 2, tolerance = degrees * kRadar1Degree;
  double a = std::fmod(angle, 2 * kPi);
  // fmod keeps the sign of its input, so a negative angle is lifted into the range from 0 to a
  // full turn: -3 degrees becomes 357.
  if (a < 0) a += 2 * kPi;
  // The loop runs to k = 4 so that angles just below a full turn snap too: 357 degrees matches 360
  // and comes back as 0.
  for (int k = 0; k <= 4; ++k)
    if (std::fabs(a - k * quarter) <= tolerance) return k == 4 ? 0 : k * quarter;
  return a;
}

// A cursor that cannot be loaded leaves the present one in place.
void SetCursorRes(int id) {
  if (HCURSOR cursor = LoadResCursor(static_cast<unsigned>(id))) SetCursor(cursor);
}

// The procedure through which the editor creates and drives the tool. The create message brings
// the graphic in lParam and answers with the new tool, or with 0 when there is nothing to work on
// or the tool refuses the graphic. Later messages go to the tool's own handlers.
LRESULT LiveLEDToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                        LPARAM lParam) {
  if (message == kToolMsgCreate) {
    auto* graphic = reinterpret_cast<CGraphic*>(lParam);
    if (!editor || !graphic) return 0;
    auto* made = new CLiveLEDTool();
    // The base is tied to the editor first, since the set-up on the graphic runs on a tool that
    // already belongs to one. The call is qualified to pick the base's overload, not the one
    // taking a graphic.
    made->CEditTool::Init(editor);
    if (made->Init(graphic) != 0) {
      delete made;
      return 0;
    }
    // The class has two bases, so the pointer is converted to CEditTool before it is turned into a
    // number. A receiver reading the number back as a CEditTool pointer would otherwise depend on
    // the order of the bases.
    return reinterpret_cast<LRESULT>(static_cast<CEditTool*>(made));
  }
  if (!tool) return 1;
  return DispatchToTool<CLiveLEDTool>(tool, message, wParam, lParam);
}

}  // namespace

void SetLiveLEDReadout(LiveLEDReadout readout) { g_cellReadout = readout; }

// Without an installed read-out the value is dropped, so callers need not know whether the bar
// exists.
void ShowLiveLEDReadout(int item, float value) {
  if (g_cellReadout) g_cellReadout(item, value);
}

CLiveLEDTool* GetActiveLiveLEDTool() { return g_activeTool; }

// The hook that an undo step calls after rebuilding a graphic's lights. It is static and gets only
// the graphic, so it finds the tool through g_activeTool and ignores graphics the tool is not
// working on.
void CLiveLEDTool::LightsRestored(CGraphic* graphic) {
  CLiveLEDTool* tool = g_activeTool;
  if (!tool || graphic != tool->m_pPart) return;
  // The undo step made the lights anew: nothing may point at the old ones.
  tool->m_pHitLight = tool->m_pProbeLight = tool->m_pHandleLight = nullptr;
  tool->m_Selection.clear();
  tool->m_bDragging = tool->m_bProbing = tool->m_bJustPlaced = 0;
  tool->m_nHoverHandle = -1;
  const int n = tool->LightCount();
  // The list may have become shorter: with 8 lights cut to 5, a current index of 7 becomes 4, and
  // an empty list gives -1, which means no current light.
  if (tool->m_nCurLight >= n) tool->m_nCurLight = n - 1;
  tool->MergeAndRedraw(true);
}

// Opens the undo step before the lights change. While a step is pending further calls do nothing,
// so a drag may call this on every move and still end as one step that starts from the state
// before the first move.
void CLiveLEDTool::BeginLightChange() {
  if (m_pPendingAction || !m_pPart) return;
  m_pPendingAction = new CLiveLightsAction(kLightsStepName, m_pPart, __LINE__, __FILE__);
}

// Closes the pending step, and does nothing when none is open, as after a click that changed no
// light. The tool owns the action until CommitIfChanged accepts it; a step without a change is
// deleted here.
void CLiveLEDTool::EndLightChange() {
  CLiveLightsAction* action = m_pPendingAction;
  m_pPendingAction = nullptr;
  if (action && !action->CommitIfChanged()) delete action;
}

// Registers this tool as the one whose lights an undo step may rebuild. The tool and the hook are
// set together because LightsRestored needs both.
void CLiveLEDTool::Activate() {
  g_activeTool = this;
  CLiveLightsAction::SetRestoredHook(&CLiveLEDTool::LightsRestored);
}

void CLiveLEDTool::Deactivate() {
  // A tool that is no longer the active one must leave the registration alone, or it would cut its
  // successor off from the undo steps.
  if (g_activeTool != this) return;
  g_activeTool = nullptr;
  CLiveLightsAction::SetRestoredHook(nullptr);
}

// Ends whatever the button press began. The drag, probe and handle states are cleared and the undo
// step that the moves opened is closed. While m_bFinishing is set nothing is touched and the
// answer is 1.
LRESULT CLiveLEDTool::OnLButtonUp(WPARAM, LPARAM) {
  if (m_bFinishing) return 1;
  DrawNew(0);
  m_bJustPlaced = m_bDragging = m_bProbing = 0;
  m_pHandleLight = nullptr;
  m_nHoverHandle = -1;
  EndLightChange();
  return 0;
}

LRESULT CLiveLEDTool::OnMouseMove(WPARAM flags, LPARAM point) {
  return MoveAt(flags, PointOf(point));
}

// Follows the cursor in order of priority: the cell read-out, then a running probe, then the light
// or wire end under the cursor, and last a drag of the current light. The probe and the handle
// turn return early, so one move never also drags a light.
LRESULT CLiveLEDTool::MoveAt(WPARAM flags, const FPOINT& layout) {
  // 1.
  if (m_bFinishing) return 1;
  if (m_pEditor) ShowHint(kMoveHint);
  FPOINT at = layout;
  // From here on the point is in the graphic's own coordinates, as the lights and cells are. It is
  // kept in m_ptMouse because the keyboard commands for inserting, adding and locating have no
  // point of their own and work at the last cursor position.
  if (m_pPart) m_pPart->LayoutToLocalInto(layout, at);
  m_ptMouse = at;
  // 2.
  if (m_Cells.IsEmpty()) return 0;
  const int cell = m_Cells.FindCell(at.x, at.y);
  if (cell >= 0 && g_cellReadout) {
    const LEDCell& c = m_Cells.cells[static_cast<std::size_t>(cell)];
    const LiveLEDSettings& settings = GetLiveLEDSettings();
    // A white point of 0 would make the division below fail, so 1 stands in for it. With a white
    // point of 200, a cell of intensity 150 reads 0.75 relative and 150 absolute.
    const float white = settings.LEDWhitePoint != 0 ? settings.LEDWhitePoint : 1.0f;
    g_cellReadout(kItemRelative, static_cast<float>(c.intensity) / white);
    g_cellReadout(kItemIntensity, static_cast<float>(c.intensity));
  }
  // 3.
  if (m_bProbing && m_pProbeLight) {
    DragProbe(at);
    return 0;
  }
  // 4.
  int index = -1;
  LEDLight* under = HitTestLight(at, index);
  const bool down = (flags & kLeftButton) != 0;
  // Looks for a wire end of the current light under the cursor and keeps the light and the end
  // number together; -1 goes with no light.
  auto testEnds = [this, &at] {
    int end = -1;
    m_pHandleLight = HitTestCurrentEnds(at, end);
    m_nHoverHandle = m_pHandleLight ? end : -1;
    SetCursorRes(kLiveLEDCursor);
  };
  // Without a current light, or during a drag, a light under the cursor takes precedence and the
  // handle is dropped, so that a drag cannot turn into a rotation halfway.
  if (!LightAt(m_nCurLight) || m_bDragging) {
    if (under) {
      m_pHandleLight = nullptr;
      SetCursorRes(kCursorOverLight);
    } else if (m_bDragging) {
      m_pHandleLight = nullptr;
      SetCursorRes(kLiveLEDCursor);
    } else {
      testEnds();
    }
  } else if (under) {
    // Both values are checked because the branches above clear the handle light but leave the end
    // number as it was.
    SetCursorRes(kCursorOverLight);
  } else if (m_pHandleLight && m_nHoverHandle >= 0) {
    SetCursorRes(kCursorOverHandle);
    // The ends are not tested again in this branch, so a turn goes on when the cursor leaves the
    // pick distance. The button release clears the handle.
    if (down) RotateWithHandle(at);
    return 0;
  } else {
    testEnds();
  }
  // 5.
  if (!down) {
    if (m_pHandleLight) {
      SetCursorRes(kCursorOverHandle);
    } else if (m_pLights) {
      FPOINT hit;
      int k = -1;
      // One window pixel in layout length, so a wire is equally easy to hit at every zoom.
      const float tolerance = m_pEditor ? m_pEditor->WindowToRealLength(1) : 0.01f;
      if (m_pLights->HitTestWires(at, tolerance, hit, k)) SetCursorRes(kCursorOverWire);
    }
    return 0;
  }
  // 6. A drag of the current light.
  if (m_bDragging && LightAt(m_nCurLight)) DragCurrent(at, flags);
  return 0;
}

// Moves the current light to the point and then pulls wires back to their permitted length. Which
// side is pulled depends on the neighbour the light came closer to, so the distances are taken
// before and after the move.
void CLiveLEDTool::DragCurrent(const FPOINT& at, WPARAM flags) {
  LEDLight* current = LightAt(m_nCurLight);
  if (!current || !m_pLights) return;
  BeginLightChange();
  LEDLight* previous = GetPrevInRun();
  LEDLight* next = GetNextInRun();
  const auto distance = [current](const LEDLight* other) {
    // A missing neighbour counts as 1e7 away both before and after the move, so it never appears
    // to have come closer.
    return other ? FPOINT(current->x, current->y).DistanceTo(FPOINT(other->x, other->y)) : 1e7;
  };
  const double beforePrev = distance(previous), beforeNext = distance(next);
  current->MoveTo(at.x, at.y);
  current->module.UpdateGeometry(1.0f);
  if (GetLiveLEDSettings().LEDAutoCenter) AutoCenterLight(current);
  // If the previous light goes from 3 to 2.5 away and the next from 3 to 3.6, only prev is set.
  // When both neighbours fall behind, neither is set and the pull below starts from the current
  // light without a preferred side.
  bool prev = beforePrev > distance(previous);
  bool nextCloser = beforeNext > distance(next);
  if (!prev && !nextCloser) {
    if (!previous)
      prev = true;
    else if (!next)
      nextCloser = true;
  }
  m_pLights->OrientLights();
  // Ctrl held down skips the pull, so the light stays where it was dragged even if a wire becomes
  // too long.
  if (!(flags & kCtrl)) {
    if (m_bJustPlaced)
      ForceWireLengthFrom(m_nCurLight);
    else if (prev || nextCloser)
      ForceWireLengthFrom2(m_nCurLight, prev, nextCloser, true);
    else
      ForceWireLengthFrom(m_nCurLight);
  }
  LightUp(current);
  // The grid holds the sum of all lights, so it is accumulated anew after one light has moved. No
  // re-orientation is asked for, as OrientLights has already run above.
  MergeLights(-1, false);
  if (m_pEditor) DrawNew(32);
}

// Turns the current light by the wire end held in m_nHoverHandle, 0 for the exit and 1 for the
// entry. Between two lights the turn must leave a wire that fits, or it is undone; at an end of
// the run it is simply accepted.
void CLiveLEDTool::RotateWithHandle(const FPOINT& cursor) {
  LEDLight* light = LightAt(m_nCurLight);
  if (!light || !m_pPart) return;
  BeginLightChange();
  // 1.
  FPOINT centre(light->module.x, light->module.y);
  m_pPart->MapLocalToLayout(centre);
  // The position is saved with the angle because the wire pull below may move the light, and
  // taking back a turn has to restore both.
  const float savedX = light->module.x, savedY = light->module.y;
  const double savedAngle = light->module.forward_angle;
  // The wire to be checked is the one at the held end: from this light to the next for the exit,
  // from the previous light to this one for the entry.
  LEDLight* first = m_nHoverHandle == 0 ? light : GetPrevInRun();
  LEDLight* second = m_nHoverHandle == 0 ? GetNextInRun() : light;
  // 2.
  double angle = m_nHoverHandle == 0 ? centre.AngleTo(cursor) : cursor.AngleTo(centre);
  angle = SnapToAxis(angle, kSnapDegrees);
  light->module.forward_angle = angle;
  if (first && second) {
    // 3. A turn that leaves the pair's wire too long is taken back.
    ForceWireLengthFrom2(m_nCurLight, true, false, true);
    ForceWireLengthFrom2(m_nCurLight, false, true, true);
    LEDWIRE wire;
    // The spacing limit less the module's own length is what remains for the wire: a spacing of 6
    // and a length of 2 leave 4.
    const double limit = CLEDModule::GetMaxSpacing(&first->module) - first->module.GetLength();
    wire.CalcModuleWire(&first->module, &second->module, limit, 1.05f, 0.95f, false);
    if (wire.DoesNotFit()) {
      light->module.x = savedX;
      light->module.y = savedY;
      light->module.forward_angle = savedAngle;
      light->module.UpdateGeometry(1.0f);
      if (m_pEditor) DrawNew(32);
      return;
    }
    light->module.UpdateGeometry(1.0f);
    // Marks the direction as set by hand, so that a later accumulation with re-orientation does
    // not turn the light along its run again.
    light->flags |= kLightOriented;
  } else {
    // 4.
    light->module.UpdateGeometry(1.0f);
    // With no light at the held end there is no wire to fit, so the turn stands and only the
    // remaining neighbours are pulled.
    light->flags |= kLightOriented;
    ForceWireLengthFrom2(m_nCurLight, true, false, true);
    ForceWireLengthFrom2(m_nCurLight, false, true, true);
  }
  if (m_pEditor) DrawNew(32);
}

void CLiveLEDTool::DeleteLights() {
  if (!LightAt(m_nCurLight) || !m_pLights) return;
  const auto removeAt = [this](int index) {
    if (LEDLight* light = LightAt(index)) {
      // Nothing may point at a light that goes.
      if (m_pHitLight == light) m_pHitLight = nullptr;
      if (m_pHandleLight == light) m_pHandleLight = nullptr;
      if (m_pProbeLight == light) m_pProbeLight = nullptr;
      // The light leaves the list before the cache gives it up, and its pointer is not used after
      // that.
      m_pLights->RemoveAt(index);
      LightCache::RemoveLight(light);
    }
  };
  if (m_Selection.empty()) {
    removeAt(m_nCurLight);
  } else {
    const int count = static_cast<int>(m_Selection.size());
    // The list closes up after each removal, so the same index is used every time: a first index
    // of 3 and 4 selected lights remove what were lights 3, 4, 5 and 6. This relies on the
    // selection being one unbroken stretch that starts at m_nSelFirst.
    for (int i = 0; i < count; ++i) removeAt(m_nSelFirst);
    m_nCurLight = m_nSelFirst;
    m_Selection.clear();
  }
  // The current index now names the light that followed the removed ones. Past the end it falls
  // back to the last light, or to -1 when none is left.
  const int n = LightCount();
  if (m_nCurLight >= n) m_nCurLight = n - 1;
}

// Puts a new light halfway between the hit light and a neighbour, on the side nearer to the
// cursor, facing along the run. At index 0 the light goes to the cursor position itself and in
// front of the list.
void CLiveLEDTool::InsertLight() {
  LEDLight* hit = m_pHitLight;
  if (!hit || !m_pLights || m_nCurLight < 0) return;
  const int i = m_nCurLight;
  FPOINT at = m_ptMouse;
  double facing = 0;
  bool after = false;
  if (i >= 1) {
    const LEDLight* previous = LightAt(i - 1);
    const FPOINT h(hit->x, hit->y);
    if (previous) {
      const FPOINT p(previous->x, previous->y);
      at = FPOINT((p.x + h.x) / 2, (p.y + h.y) / 2);
      facing = p.AngleTo(h);
    }
    if (const LEDLight* next = GetNextInRun()) {
      const FPOINT n(next->x, next->y);
      const FPOINT between((h.x + n.x) / 2, (h.y + n.y) / 2);
      // With lights at 0, 4 and 8 on a line, the hit one at 4 and the cursor at 5, the midpoints
      // are 2 and 6. The second is nearer, so the light goes to 6, behind the hit one.
      if (m_ptMouse.DistanceTo(between) < m_ptMouse.DistanceTo(at)) {
        at = between;
        facing = h.AngleTo(n);
        after = true;
      }
    }
  }
  LEDLight* light = MakeLight(at);
  if (!light) return;
  light->SetForwardAngle(facing, false);
  // At index 0 the facing is only a placeholder, so the light stays unoriented and gets its
  // direction from the run in the accumulation that OnCommand starts next.
  if (i > 0) light->flags |= kLightOriented;
  m_pLights->InsertAt(light, after ? i + 1 : i);
  // Inserted in front, the new light pushes the hit one up by one and the index follows it;
  // inserted behind, the index moves on to the new light.
  ++m_nCurLight;
  LightUp(light);
}

// Extends a run from the hit light to the cursor. At the start of a run the new light goes in
// front and faces the hit one; elsewhere it goes behind and faces away from it.
void CLiveLEDTool::AddToEnd() {
  LEDLight* hit = m_pHitLight;
  if (!hit || !LightAt(m_nCurLight) || !m_pLights) return;
  const FPOINT h(hit->x, hit->y);
  LEDLight* light = MakeLight(m_ptMouse);
  if (!light) return;
  if (m_nCurLight == 0 || LightCount() == 0 || IsCurrentRunStart()) {
    light->SetForwardAngle(m_ptMouse.AngleTo(h), false);
    light->flags |= kLightOriented;
    // The run-start mark passes from the hit light to the new one, so the run still has one
    // beginning and is not split between the two.
    hit->flags &= ~kLightRunStart;
    m_pLights->InsertAt(light, m_nCurLight);
    light->flags |= kLightRunStart;
  } else {
    light->SetForwardAngle(h.AngleTo(m_ptMouse), false);
    hit->flags &= ~kLightRunStart;
    if (IsCurrentLast())
      m_pLights->Add(light);
    else
      m_pLights->InsertAt(light, m_nCurLight + 1);
  }
  LightUp(light);
}

namespace {
// The commands the tool's command slot takes, beside its switch.
const bool kOnCommandListed = RegisterLayoutSwitchCommands(
    {"CLiveLEDTool::OnCommand",
     {kCmdAutoAdd, kCmdFullAuto, kCmdDelete, kCmdInsert, kCmdAddToEnd, kCmdRelease, kCmdLocate,
      kCmdDebug, kCmdStrokeRadars, kCmdSideReflections, kCmdCellMap, kCmdAnalyse,
      kCmdFillStrokes},
     &RunToolCommandHook<CLiveLEDTool>,
     0, 0,
     // Taken to stop them going further, doing nothing.
     {kCmdNothingShiftF, kCmdNothingZ}});
}  // namespace

LRESULT CLiveLEDTool::OnCommand(WPARAM id, LPARAM lParam) {
  const UINT command = static_cast<UINT>(LOWORD(id));
  LiveLEDSettings& settings = GetLiveLEDSettings();
  switch (command) {
    case kCmdAutoAdd:
      AutoFillOnce();
      return 0;
    case kCmdFullAuto:
      AutoFill();
      return 0;
    case kCmdDelete:
    case kCmdInsert:
    case kCmdAddToEnd:
      // The three commands that change the list share one undo step, which is closed before the
      // face is accumulated and redrawn.
      BeginLightChange();
      if (command == kCmdDelete)
        DeleteLights();
      else if (command == kCmdInsert)
        InsertLight();
      else
        AddToEnd();
      EndLightChange();
      MergeAndRedraw(true);
      return 0;
    case kCmdRelease:
      // Releasing a light lets it follow its run again at the next re-orientation. The first light
      // of the list is left out.
      if (m_pHitLight && m_nCurLight != 0 && (m_pHitLight->flags & kLightOriented)) {
        BeginLightChange();
        m_pHitLight->flags &= ~kLightOriented;
        EndLightChange();
        if (m_pEditor) DrawNew(0);
      }
      return 0;
    case kCmdLocate:
      AnalyseAndLocate(m_ptMouse);
      return 0;
    case kCmdNothingShiftF:
    case kCmdNothingZ:
      return 0;
    case kCmdDebug:
      // The toggles are written straight to the settings object, so they are not state of this
      // tool.
      settings.LEDLiveDebug = !settings.LEDLiveDebug;
      if (m_pEditor) DrawNew(32);
      return 0;
    case kCmdStrokeRadars:
      ShowStrokeRadars();
      return 0;
    case kCmdSideReflections:
      settings.LEDSideReflections2 = !settings.LEDSideReflections2;
      MergeLights(-1, true);
      if (m_pEditor) DrawNew(0);
      return 0;
    case kCmdCellMap:
      settings.LEDShowCellMap = !settings.LEDShowCellMap;
      ResetGridCellValues();
      if (m_pEditor) DrawNew(0);
      return 0;
    case kCmdAnalyse:
      AnalyseStrokes(true);
      return 0;
    case kCmdFillStrokes:
      FillStrokes();
      return 0;
    default:
      return CEditTool::OnCommand(id, lParam);
  }
}

LRESULT CLiveLEDTool::OnColorPicked(WPARAM, const TOOLCOLORRECORD* record) {
  // The record is read in place as a CColor6, so the two types must keep the same layout.
  const CColor6* picked = reinterpret_cast<const CColor6*>(record);
  if (!m_pPart || !picked) return 0;
  m_pPart->SetFillColor(*picked, 0);
  MergeAndRedraw(true);
  return 0;
}

bool StartLiveLEDTool(CLayoutEditor& editor, CGraphic* graphic) {
  if (!graphic) return false;
  // A refusal gives the fallback part edit tool, which becomes the tool.
  CEditTool* tool = SwitchEditTool(editor, &LiveLEDToolProc, 0, reinterpret_cast<LPARAM>(graphic));
  auto* live = dynamic_cast<CLiveLEDTool*>(tool);
  if (!live) return false;
  live->Activate();
  editor.DBUpdate(kRedrawAll, nullptr);
  return true;
}

// The walk over a selection stops at the first LED letter and otherwise falls back on the first
// part seen: a plain part followed by an LED letter gives the letter, two plain parts give the
// first.
CGraphic* LiveLEDToolGraphic(CBaseGraphic* current) {
  if (!current) return nullptr;
  if (CGraphic* part = CBaseGraphic::GetAsPartSafe(current); part && !part->IsGroup())
    return part;
  // A selection of several graphics: its first LED letter, else its first
  // part.
  current->RefreshGroup();
  CGraphic* first = nullptr;
  void* position = nullptr;
  while (CBaseGraphic* member = GetNextPart(current, position)) {
    CGraphic* part = CBaseGraphic::GetAsPartSafe(member);
    if (!part) continue;
    if (HasLEDModules(part)) return part;
    if (!first) first = part;
  }
  return first;
}

void StartLiveLEDToolCommand(CLayoutEditor& editor) {
  CGraphic* graphic = LiveLEDToolGraphic(editor.GetCurrentObject());
  if (!graphic) {
    AppMessageBox(TranslateText(GetResString(kTextSelectFirst)), nullptr,
                  MB_OK | MB_ICONINFORMATION);
    return;
  }
  StartLiveLEDTool(editor, graphic);
}
