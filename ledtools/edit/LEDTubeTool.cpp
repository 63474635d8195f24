// CLEDTubeTool: the glow's wheel steps, the start and end of the tool and
// the commands that start it.
#include "ledtools/edit/LEDTubeTool.h"

#include <algorithm>

#include "core/DeveloperMode.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/drawing/BufferedDraw.h"
#include "editor/tools/ToolSwitch.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/base/PartIteration.h"
#include "led/LEDTubeBuild.h"
#include "platform/gdi/Gdi.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/KeyState.h"
#include "platform/windows/Timers.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/VirtualKeys.h"
#include "render/DrawingEngine.h"
#include "render/DrawingEngineSelection.h"
#include "render/EditorPens.h"
#include "services/resources/ResourceCursors.h"
#include "services/settings/SettingsStore2.h"

namespace {

// Stays null until a bar installs itself, and the uses in this file test for null, so the tool
// also works with no bar. The pointer is borrowed: nothing here deletes it.
CLEDTubeBarLink* g_barLink = nullptr;

// The change for one full wheel notch: from 0 to 1 takes 12.5 notches, so the thirteenth is cut
// off at the limit.
constexpr float kWheelStep = 0.08f;
// The outline drawn over the glow.
constexpr float kHandleOutlineWidth = 0.001f;
constexpr COLORREF kHandleOutlineColour = 0x000000;
// The nearest outline point is searched at any distance.
constexpr double kNearestSearchReach = 1.0e7;
constexpr int kWheelNotch = 120;
// Edit-box change notices of the commands the tool previews on.
constexpr UINT kEditChanged = 0x300;
constexpr UINT kPreviewCommands[] = {7472, 7482, 7887};

void SetToolCursor(unsigned id) {
  if (HCURSOR cursor = LoadResCursor(id)) SetCursor(cursor);
}

}  // namespace

CLEDTubeBarLink* GetLEDTubeBarLink() { return g_barLink; }
void SetLEDTubeBarLink(CLEDTubeBarLink* link) { g_barLink = link; }

// GetNextPart starts from a null position, which yields the group's first member. The result can
// be null, so callers test it before use.
CGraphic* LEDTubeGraphicOf(CBaseGraphic* object) {
  if (!object) return nullptr;
  if (object->Type & EO_GROUP) {
    void* position = nullptr;
    return CBaseGraphic::GetAsPartSafe(GetNextPart(object, position));
  }
  return CBaseGraphic::GetAsPartSafe(object);
}

CLEDTubeTool::CLEDTubeTool() = default;
CLEDTubeTool::~CLEDTubeTool() = default;

// An editor that is no CPartEditor leaves graphic_ null. The tool is still made, and the press,
// wheel and drawing handlers then return early.
int CLEDTubeTool::InitTool(CGraphicsEditor* editor) {
  CEditTool::Init(editor);
  auto* parts = dynamic_cast<CPartEditor*>(editor);
  graphic_ = LEDTubeGraphicOf(parts ? parts->GetCurrentObject() : nullptr);
  m_pGraphic = graphic_;
  m_pPart = graphic_;
  m_Type = kLEDTubeToolType;
  m_ToolId = static_cast<int>(IDM_LED_TUBE_TOOL);
  m_PropBarId = kLEDTubeBarId;
  m_HelpTopic = "c/IDH_GLOW";
  // The bar is attached after graphic_ is set, so a bar that asks for Edited() at this moment gets
  // the new graphic.
  if (CLEDTubeBarLink* bar = GetLEDTubeBarLink()) bar->AttachTool(this);
  if (graphic_) graphic_->Flags6 |= PF6_GLOW;
  if (parts) DrawStart(nullptr, nullptr, 0);
  lastDrag_ = FPOINT(0, 0);
  StartFinalDrawTimer(true);
  if (parts) parts->ShowHint(kLEDTubeHint);
  m_hCursor = LoadResCursor(kLEDTubeCursor);
  if (m_hCursor) SetCursor(m_hCursor);
  return 0;
}

// GetTickCount counts milliseconds and wraps to 0 after about 49.7 days, so ages must be taken by
// unsigned subtraction, not by comparing two stamps.
void CLEDTubeTool::NoteChange() { lastChange_ = GetTickCount(); }

void CLEDTubeTool::OnPaint() {
  CEditTool::OnPaint();
  // A repaint starts from the plain picture: the outline and a shown line
  // are drawn once more.
  DrawHandles();
  // Drawn without touching lineShown_: the line is on the screen once again, and the next
  // ShowFeedbackTo takes it away with one more draw.
  DrawFeedbackLine();
}

// A cursor 3 units from the outline gives 3 outside and -3 inside. When the answer is false,
// signedDistance has not been written.
bool CLEDTubeTool::NearestOutlinePoint(const FPOINT& cursor, FPOINT& nearest,
                                       double& signedDistance) const {
  CDrawingEngine* engine = GetDrawingEngine();
  if (!graphic_ || !engine) return false;
  double distance = 0;
  if (!engine->FindNearestPathPoint(graphic_, cursor.x, cursor.y, kNearestSearchReach, &distance,
                                    nullptr, &nearest))
    return false;
  // Outside the outline is the glow's side: positive there.
  FPOINT local;
  // The path search takes the cursor in layout units, but the inside test works on the graphic's
  // own elements, so the point must first go into local coordinates. A graphic without elements
  // counts as outside.
  graphic_->LayoutToLocalInto(cursor, local);
  const bool inside = graphic_->Vecs && graphic_->Vecs->IsPointInside(local.x, local.y);
  signedDistance = inside ? -distance : distance;
  return true;
}

// Does nothing while lineShown_ is false. Callers therefore set the flag before drawing a new line
// and clear it after erasing the old one, never the other way round.
void CLEDTubeTool::DrawFeedbackLine() {
  auto* parts = dynamic_cast<CPartEditor*>(m_pEditor);
  HDC dc = parts ? parts->GetDeviceContext() : nullptr;
  if (!dc || !lineShown_) return;
  HGDIOBJ old = SelectObject(dc, CEditorPens::Global().GetXorPen(kXorPenBlack));
  // Not-XOR with a black pen inverts the pixels below, so a second pass over the same points
  // restores them exactly.
  parts->DrawLineROP(dragLine_.start, dragLine_.end, R2_NOTXORPEN);
  SelectObject(dc, old);
}

// The old line is erased from dragLine_, so dragLine_ must keep its points until that draw is
// done. The buffered section makes erasing and redrawing appear as one change.
void CLEDTubeTool::ShowFeedbackTo(const FPOINT& cursor, bool firstPress) {
  auto* parts = dynamic_cast<CPartEditor*>(m_pEditor);
  if (!parts) return;
  FPOINT nearest;
  double signedDistance = 0;
  const bool found = NearestOutlinePoint(cursor, nearest, signedDistance);
  BeginBufferedDraw(parts);
  // The line drawn before goes by drawing it again.
  DrawFeedbackLine();
  previousLine_ = dragLine_;
  lineShown_ = false;
  // A press 2 units inside the outline still shows its line. A drag to the same place has a signed
  // distance of -2 and shows none, nor does one exactly on the outline.
  if (found && (firstPress || signedDistance > 0)) {
    dragLine_.InitPoints(nearest, cursor);
    lineShown_ = true;
    DrawFeedbackLine();
  }
  EndBufferedDraw(parts);
}

// The capture brings moves and the release here even when the cursor leaves the work window.
// Without a graphic no drag begins, so later moves just set the cursor.
LRESULT CLEDTubeTool::OnLButtonDown(WPARAM, LPARAM lParam) {
  if (!graphic_ || !m_pEditor) return 1;
  lastDrag_ = m_pEditor->WindowToReal(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  ShowFeedbackTo(lastDrag_, true);
  if (HWND work = m_pEditor->GetWorkWindow()) SetCapture(work);
  SetToolCursor(kLEDTubeDragCursor);
  dragging_ = true;
  return 1;
}

LRESULT CLEDTubeTool::OnMouseMove(WPARAM keys, LPARAM lParam) {
  if (auto* parts = dynamic_cast<CPartEditor*>(m_pEditor)) parts->ShowHint(kLEDTubeHint);
  // The button state is tested beside dragging_, so a move with the button already up draws no
  // line even if its release never arrived.
  if (dragging_ && (keys & MK_LBUTTON) && m_pEditor) {
    glowOrigin_ = m_pEditor->WindowToReal(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    ShowFeedbackTo(glowOrigin_, false);
    return 1;
  }
  SetToolCursor(kLEDTubeMoveCursor);
  return 1;
}

LRESULT CLEDTubeTool::OnLButtonUp(WPARAM, LPARAM) {
  if (dragging_) ReleaseCapture();
  dragging_ = false;
  // The line goes with the drag.
  if (auto* parts = dynamic_cast<CPartEditor*>(m_pEditor); parts && lineShown_) {
    BeginBufferedDraw(parts);
    // Must run while lineShown_ is still true; with the flag cleared first, the draw would return
    // early and leave the line on the screen.
    DrawFeedbackLine();
    EndBufferedDraw(parts);
  }
  lineShown_ = false;
  return 1;
}

namespace {
// The commands the tool's command slot takes, beside its switch: the
// preview commands (answered "not taken" after acting).
const bool kLEDTubeCommandsListed = RegisterLayoutSwitchCommands(
    {"CLEDTubeTool::OnCommand",
     {std::begin(kPreviewCommands), std::end(kPreviewCommands)},
     &RunToolControlHook<CLEDTubeTool>});
}  // namespace

LRESULT CLEDTubeTool::OnCommand(WPARAM id, LPARAM lParam) {
  if (OnBarControl(id, lParam)) return 1;
  return CEditTool::OnCommand(id, lParam);
}

// The low word of id is the command, the high word the edit box's notice code. With no bar, or
// while the bar holds its notices back, the preview is skipped but the answer is still true.
bool CLEDTubeTool::OnBarControl(WPARAM id, LPARAM) {
  const UINT command = LOWORD(id);
  if (HIWORD(id) != kEditChanged ||
      std::find(std::begin(kPreviewCommands), std::end(kPreviewCommands), command) ==
          std::end(kPreviewCommands))
    return false;
  CLEDTubeBarLink* bar = GetLEDTubeBarLink();
  if (bar && !bar->IsHoldingNotifications()) bar->OnPreview();
  return true;
}

void CLEDTubeTool::OnDestroy() {
  // After Process has finished the tool this is skipped, so the tool is not ended a second time.
  if (!finished_) Cancel();
  // The bar must let go of its pointer before the tool is gone.
  if (CLEDTubeBarLink* bar = GetLEDTubeBarLink()) bar->AttachTool(nullptr);
  if (dragging_) ReleaseCapture();
  dragging_ = false;
  CEditTool::OnDestroy();
}

// Colour messages that come through LEDTubeToolProc do not reach this method: the procedure hands
// them to the bar itself, with fixed flags.
LRESULT CLEDTubeTool::OnColorPicked(WPARAM flags, const TOOLCOLORRECORD* record) {
  if (record && (flags & 0x1))
    if (CLEDTubeBarLink* bar = GetLEDTubeBarLink()) bar->SetPickedColor(flags, record);
  return 1;
}

void CLEDTubeTool::StepGlow(int delta, bool ctrl, bool shift) {
  if (!graphic_) return;
  // The division is done in float, so a fine wheel's part notches count: a delta of 30 gives a
  // step of 0.02, where integer division would give 0.
  const float step = (static_cast<float>(delta) / kWheelNotch) * kWheelStep;
  SOFTSHADOW& glow = graphic_->SoftShadow;
  // Ctrl wins when both keys are down. With Ctrl, a delta of -240 is a step of -0.16, so an
  // opacity of 0.1 stops at 0. With no key, one notch forward takes an inset of 0 to -0.08, a
  // larger glow.
  if (ctrl)
    glow.Opacity = std::clamp(glow.Opacity + step, 0.0f, 1.0f);
  else if (shift)
    glow.Softness = std::clamp(glow.Softness + step, 0.0f, 1.0f);
  else
    glow.Inset -= step;
  NoteChange();
  CLEDTubeBarLink* bar = GetLEDTubeBarLink();
  if (bar) bar->UpdateBar();
  graphic_->FlagRegen(0, 0, 0, 0);
  // The preview comes last, once the new value is stored and the graphic is marked for
  // regeneration.
  if (bar) bar->OnPreview();
}

LRESULT CLEDTubeTool::OnMouseWheel(WPARAM wParam, LPARAM) {
  const WPARAM keys = LOWORD(wParam);
  StepGlow(GET_WHEEL_DELTA_WPARAM(wParam), (keys & MK_CONTROL) != 0, (keys & MK_SHIFT) != 0);
  return 1;
}

void CLEDTubeTool::EndNow() {
  // Set before EndTool, so that an OnDestroy reached from there finds the tool finished and does
  // not call Cancel.
  finished_ = true;
  EndTool();
}

// Writes no settings and puts nothing back: the glow keeps the values the wheel gave it.
void CLEDTubeTool::Cancel() {
  if (finished_) return;
  EndNow();
}

// Without bit 0x1 nothing happens. The undo group is closed before EndNow, because OnDestroy
// detaches the bar.
int CLEDTubeTool::Process(UINT flags) {
  if (flags & 0x1) {
    if (graphic_ && CurrentSettingsStore) {
      CurrentSettingsStore->SetFloat("GlowOpacity", graphic_->SoftShadow.Opacity);
      CurrentSettingsStore->SetFloat("GlowSoftness", graphic_->SoftShadow.Softness);
    }
    if (CLEDTubeBarLink* bar = GetLEDTubeBarLink()) bar->CloseUndoGroup();
    EndNow();
  }
  return 1;
}

void CLEDTubeTool::DrawHandles() {
  // Over a glow the letter's own outline is lost: a thin black outline
  // shows where it lies.
  if (!graphic_ || !graphic_->SoftShadow.Shadow) return;
  // The outline is drawn with the graphic's own stroke, so the whole stroke is saved and put back;
  // otherwise the letter would keep the thin black one.
  const STROKE saved = graphic_->Stroke;
  graphic_->Stroke.Width = kHandleOutlineWidth;
  graphic_->Stroke.Color.SetRGB(kHandleOutlineColour);
  graphic_->DrawInColor(kHandleOutlineColour);
  graphic_->Stroke = saved;
}

LRESULT LEDTubeToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                        LPARAM lParam) {
  if (message == kToolMsgCreate) {
    auto* made = new CLEDTubeTool();
    made->InitTool(editor);
    // The cast to the base class comes first, so the number returned is the address of the
    // CEditTool that later messages pass back as the tool.
    return reinterpret_cast<LRESULT>(static_cast<CEditTool*>(made));
  }
  if (message == kToolMsgColorPicked) {
    // The picked colour is the tube's; the selection keeps its own (0: the
    // tool took the message).
    if (CLEDTubeBarLink* bar = GetLEDTubeBarLink())
      bar->SetPickedColor(kPickedTubeColorFlags, reinterpret_cast<const TOOLCOLORRECORD*>(lParam));
    return 0;
  }
  if (!tool) return 0;
  return DispatchToTool<CLEDTubeTool>(tool, message, wParam, lParam);
}

void StartLEDTubeToolCommand(CLayoutEditor& editor) {
  // Tested before the switch, so that the current tool stays in place when there is nothing to
  // edit.
  if (!LEDTubeGraphicOf(editor.GetCurrentObject())) return;
  CEditTool* tool = SwitchEditTool(editor, &LEDTubeToolProc, 0, 0);
  // The bar opens only if the switch really produced this tool.
  if (dynamic_cast<CLEDTubeTool*>(tool)) editor.ActivatePropBar(kLEDTubeBarId, 1, false);
  editor.DBUpdate(kRedrawAll, nullptr);
}

void RebuildLEDTubesCommand(CLayoutEditor& editor) {
  if (!IsDeveloperMode()) return;
  CBaseGraphic* object = editor.GetCurrentObject();
  if (!object) return;
  UpdateLEDTubesOfGroup(object);
  if (object->Type & EO_PART) StartLEDTubeToolCommand(editor);
}
