// The vector edit tool: its start, painting, status texts, commands, the
// window messages and its end. The mouse and keys are in
// VecEditTool_mouse.cpp.
#include "tools/vecedit/VecEditTool.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "core/logs/Trace.h"
#include "core/undo/HistoryLogging.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "neon/NeonTubeEnds.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiRegions.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/Menus.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Timers.h"
#include "platform/windows/WinMessages.h"
#include "render/ViewFlags.h"
#include "services/AppFlags.h"
#include "services/resources/ResourceAccelerators.h"
#include "services/resources/ResourceCursors.h"
#include "services/resources/ResourceMenus.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "tools/BezierCurveFit.h"
#include "tools/vecedit/Mirrorer.h"
#include "tools/vecedit/ModalTubeSupports.h"
#include "tools/vecedit/SelVec.h"
#include "tools/vecedit/VecChangeAction.h"
#include "tools/vecedit/VecEditOp.h"
#include "tools/vecedit/VecJoin.h"
#include "ui/controls/InfoBarCtrl.h"
#include "ui/propbars/CircleCsrPropBar.h"
#include "ui/propbars/VecEditPropBar.h"

namespace {

constexpr int kCursorEdit = 23;
constexpr int kCursorAdd = 43;
constexpr const char* kCursorDelete = "delmodal";
constexpr int kCursorHover = 23234;
constexpr int kPropBarVecEdit = 33011;
constexpr int kPropBarLED = 33063;
constexpr int kPropBarNeon = 33006;
constexpr UINT kCmdSmoothing = 319;
constexpr UINT kCmdDeleteMode = 318;
constexpr UINT kMsgShowPropBar = 2106;
constexpr UINT kMsgContextMenu = 2085;
constexpr int kQuerySmoothing = 4;

int SettingInt(const char* key, const char* fallback) {
  return CurrentSettingsStore ? CurrentSettingsStore->GetInt(nullptr, key, fallback)
                              : std::atoi(fallback);
}

}  // namespace

CVecEditTool* GetVecEditTool(CPartEditor* editor) {
  return editor ? dynamic_cast<CVecEditTool*>(editor->GetVecEditTool()) : nullptr;
}

CVecEditTool::~CVecEditTool() {
  m_Handles.clear();
  m_pOp = ::EndVecEditOp(m_pOp);
  m_pPick = DeleteSELVEC(m_pPick, false);
  m_pSecondPick = DeleteSELVEC(m_pSecondPick, false);
  if (m_pParts && m_pParts->GetVecEditTool() == this) m_pParts->SetVecEditTool(nullptr);
}

UINT CVecEditTool::GetCommandId() const {
  if (m_Mode & VEM_LED) return kCmdLEDDigitize;
  return (m_Mode & VEM_ADD) ? kCmdOnScreenDig : kCmdVecEditTool;
}

void CVecEditTool::Start(CPartEditor* editor, DWORD mode) {
  m_pParts = editor;
  m_Mode = mode;
  m_ToolId = (mode & VEM_ADD) ? kVecEditAddToolId : kVecEditToolId;
  m_Type = m_ToolId;
  m_NeonConnectMode = SettingInt("NeonConnectMode", "0");
  m_OSDFlags = 0;
  m_MenuMode = m_StickyCommand = 271;
  m_CurPoint = FPOINT(10000000.0f, 10000000.0f);
  m_AnchorPoint = FPOINT(0, 0);
  m_HelpTopic = "c/IDH_VECTOREDITING";
  m_ModeName = "VectorEditingTool";
  m_CircleCursor.SetEditor(editor);
  editor->SetVecEditTool(this);

  CBaseGraphic* current = editor->GetCurrentObject();
  auto* part = current ? current->GetAsPart() : nullptr;
  if (part && part->Vecs && part->CanEdit()) {
    const bool neonOnly = (mode & (VEM_NEON | VEM_LED)) && !part->IsNeon() && !(mode & VEM_NEONDIG);
    if (!neonOnly) {
      SetGraphic(part);
      m_pPart = part;
      part->Type |= EO_VECEDIT;
      if (!Globals.ShowNeonTubes) RemoveTubeData(part);
    }
  }
  if (CGraphic* g = Graphic()) {
    m_pVecs = g->Vecs;
    RefreshModeAndCursor();
    if (m_pVecs && m_pVecs->GetCount() > 0) g->Update(0, 0);
  }
  ShowModePropBar(true);
  SetCsrHandle();
  if (CGraphic* g = Graphic()) {
    if (g->Flags3 & PF3_SIGNBLANK) g->TrimSignBlankAfterSharpTurn();
    g->Update(0, 0);
  }
  // The digitizing start state comes with on-screen digitizing.
  m_pLoopStart = m_pCurVec = nullptr;
  m_hHoverCursor = LoadResCursor(kCursorHover);
  UpdateHints();
  editor->DBUpdate(kRedrawAll, nullptr);
}

void CVecEditTool::ShowModePropBar(bool always) {
  const int bar = (m_Mode & VEM_LED)    ? kPropBarLED
                  : (m_Mode & VEM_NEON) ? kPropBarNeon
                                        : kPropBarVecEdit;
  if (!always && (m_PropBarId == 0 || bar == m_PropBarId)) return;
  m_PropBarId = bar;
  HWND work = m_pParts ? m_pParts->GetWorkWindow() : nullptr;
  if (work) ::PostMessage(work, kMsgShowPropBar, 1, m_PropBarId);
}

void CVecEditTool::SetToolType(DWORD kind) {
  if ((m_Mode & VEM_LED) && !(kind & VEM_LED)) TraceMsg("SetToolType(): switching off LED!");
  m_Mode &= ~(VEM_NEON | VEM_LED);
  m_Mode |= kind;
}

void CVecEditTool::SetCsrHandle() {
  TraceMsg("SetCsrHandle(): osd = %d", (m_Mode & VEM_ADD) ? 1 : 0);
  if (m_Mode & VEM_DELETE)
    m_hCursor = LoadResCursorByName(kCursorDelete);
  else
    m_hCursor = LoadResCursor((m_Mode & VEM_ADD) ? kCursorAdd : kCursorEdit);
}

void CVecEditTool::ToggleAddMode() {
  m_Mode ^= VEM_ADD;
  SetCsrHandle();
  if (m_hCursor) SetCursor(m_hCursor);
}

void CVecEditTool::Deselect() {
  m_pPick = DeleteSELVEC(m_pPick, true);
  if (CVecEditPropBar* bar = GetVecEditPropBar()) bar->UpdateBar();
}

void CVecEditTool::SwitchGraphic(CGraphic* from, CGraphic* to) {
  if (from && CGraphic::IsValidGraphic(from)) CGraphic::RecalcBoundsKeepPlace(from);
  if (from != to) {
    RestoreTubeData(from);
    if (!Globals.ShowNeonTubes) RemoveTubeData(to);
  }
  SetGraphic(to);
  m_pPart = to;
  m_pVecs = to ? to->Vecs : nullptr;
  if (to) to->Type |= EO_VECEDIT;
  RefreshModeAndCursor();
}

void CVecEditTool::AfterHistoryStep() {
  CGraphic* g = Graphic();
  const bool gone = g && !CGraphic::IsValidGraphic(g);
  if (!gone && (!g || g->Vecs == m_pVecs)) return;
  m_pOp = ::EndVecEditOp(m_pOp);
  m_pPick = DeleteSELVEC(m_pPick, false);
  m_pSecondPick = DeleteSELVEC(m_pSecondPick, false);
  m_pLoopStart = m_pCurVec = m_pLastAdded = nullptr;
  if (gone) {
    m_pPart = nullptr;
    m_pGraphic = nullptr;
    m_pVecs = nullptr;
  } else {
    m_pVecs = g->Vecs;
  }
  m_Handles.clear();
}

void CVecEditTool::EndVecEditOp() { m_pOp = ::EndVecEditOp(m_pOp); }

void CVecEditTool::AttachToAction(CAction* action) {
  auto* graphic = action ? dynamic_cast<CGraphic*>(action->GetGraphic()) : nullptr;
  if (!graphic) return;
  SetGraphic(graphic);
  m_pPart = graphic;
  m_pVecs = graphic->Vecs;
  graphic->RecalcBoundsAndOrigin(0, 0, nullptr);
  graphic->CalcAllLoopDirections();
  if (VEC* item = action->GetListItem()) {
    m_pPick = DeleteSELVEC(m_pPick, false);
    m_pPick = CreateSELVEC(m_pParts, graphic, kPickNode, item, &item->end, false, false);
    m_pCurVec = item;
  } else {
    m_pLoopStart = nullptr;
  }
}

void CVecEditTool::OnPaint() {
  CGraphic* g = Graphic();
  // The overlays are drawn again only where the layout was painted again:
  // elsewhere they still show, and inverting them there would erase them.
  HDC dc = m_pParts ? m_pParts->GetDeviceContext() : nullptr;
  const int saved = dc ? SaveDC(dc) : 0;
  if (dc) {
    const RECT& r = m_pParts->GetPaintRect();
    if (r.right > r.left && r.bottom > r.top)
      IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
  }
  if (g && CGraphic::IsValidGraphic(g) && m_pParts) {
    // The halo goes under every inverted overlay, which then toggles over
    // it as over the layout.
    if (m_pPick && !m_pPick->selection) DrawPickHalo(m_pPick);
    if ((m_Mode & VEM_MARKNODES) || (m_pParts->GetViewFlags() & kViewShowNodeMarkers))
      g->DrawNodeMarkers(false, DSTINVERT);
    if (m_pPick) {
      if (m_pPick->selection)
        DrawSelectionMarks(g, m_pPick->selection, 1);
      else
        DrawPickHighlight(m_pPick);
    }
  }
  if (m_pOp) m_pOp->HandleMessage(WM_PAINT, 0, 0);
  // The start handle of a new loop's first Bezier, drawn again.
  if (g && CGraphic::IsValidGraphic(g)) OSDigRedrawControlLine(g);
  // The painted area lost the circle: it is drawn there again.
  if (m_CircleCursor.IsShown()) m_CircleCursor.Draw();
  if (dc) RestoreDC(dc, saved);
  UpdateHints();
  RebuildHandleList();
}

void CVecEditTool::ToggleCircleCursor() {
  CCircleCsrPropBar* bar = GetCircleCsrPropBar();
  if (m_Mode & VEM_CIRCLECSR) {
    m_Mode &= ~VEM_CIRCLECSR;
    if (bar && bar->GetOwner() == &m_CircleCursor) bar->DetachCursor();
    m_CircleCursor.Hide();
    return;
  }
  m_Mode |= VEM_CIRCLECSR;
  if (m_pParts) m_CircleCursor.SetPos(m_pParts->WindowToReal(m_MousePoint.x, m_MousePoint.y));
  m_CircleCursor.Show();
  if (bar) bar->AttachCursor(&m_CircleCursor);
}

void CVecEditTool::RebuildHandleList() {
  // A step of an undo group may give the graphic another list and draw
  // before the tool hears of the whole step: the list is taken again.
  if (CGraphic* edited = Graphic(); edited && edited->Vecs != m_pVecs) AfterHistoryStep();
  m_Handles.clear();
  CGraphic* g = Graphic();
  if (!g || !m_pVecs || !m_pParts) return;
  for (VEC* v = m_pVecs->GetFirst(); v; v = m_pVecs->GetNext(v)) {
    if (!(v->flags & (VT_START | VT_LINE | VT_ARC | VT_BEZIER))) continue;
    m_Handles.push_back(g->LocalToWindow(v->end, *m_pParts));
    if (v->flags & VT_BEZIER) {
      m_Handles.push_back(g->LocalToWindow(v->GetCP1(), *m_pParts));
      m_Handles.push_back(g->LocalToWindow(v->GetCP2(), *m_pParts));
    }
  }
}

bool CVecEditTool::IsNearHandle(POINT point) const {
  const int tolerance = SettingInt("Globals.VecProx", "7");
  for (const POINT& h : m_Handles)
    if (std::abs(h.x - point.x) < tolerance && std::abs(h.y - point.y) < tolerance) return true;
  return false;
}

void CVecEditTool::UpdateHints() {
  if (!m_pParts) return;
  const bool smoothing = m_pOp && m_pOp->HandleMessage(kOpMsgQuery, 0, 0) == kQuerySmoothing;
  if (smoothing)
    CGraphicsEditor::EnableCommand(kCmdSmoothing);
  else
    CGraphicsEditor::DisableCommand(kCmdSmoothing);
  if (m_Mode & VEM_DELETE)
    CGraphicsEditor::EnableCommand(kCmdDeleteMode);
  else
    CGraphicsEditor::DisableCommand(kCmdDeleteMode);
  int hint = kHintVecEdit;
  if (m_Mode & VEM_DELETE)
    hint = kHintModalDelete;
  else if (smoothing)
    hint = kHintSmooth;
  else if (m_Mode & (VEM_NEON | VEM_LED))
    hint = kHintNeonLED;
  else if (m_Mode & VEM_ADD)
    hint = IdleDigitizeHint();
  m_pParts->ShowHint(-hint);
  CGraphicsEditor::EnableCommand(GetCommandId());
}

HACCEL CVecEditTool::ToolAccelTableHandle() const {
  static const HACCEL vector = LoadResAccelerators(2324);
  static const HACCEL neon = LoadResAccelerators(31007);
  static const HACCEL led = LoadResAccelerators(31017);
  if (m_Mode & VEM_LED) return led;
  if (m_Mode & VEM_NEON) return neon;
  return vector;
}

bool CVecEditTool::CommandApplies(UINT id) const {
  if (m_pOp) return false;
  const VEC* picked = m_pPick && !m_pPick->IsSelection() ? m_pPick->element : nullptr;
  const DWORD kind = picked ? picked->flags : 0;
  switch (id) {
    case kCmdMakeLine:
      return (kind & (VT_ARC | VT_BEZIER)) != 0;
    case kCmdMakeArc:
    case kCmdAddArc:
      return (kind & (VT_LINE | VT_BEZIER)) != 0;
    case kCmdMakeBezier:
      return (kind & (VT_ARC | VT_LINE)) != 0;
    case kCmdInsertNow:
      return picked && m_pPick->previous && !(kind & VT_START);
    case kCmdDeleteVec:
    case kCmdEditDelete:
      return picked || (m_pPick && m_pPick->IsSelection());
    case kCmdSetStartEnd:
      return picked && (m_pPick->flags & kPickLoopClosed);
    case kCmdJoinStartEnd:
      return picked && (kind & (VT_START | VT_END));
    case kCmdBreakLoop:
      // An open loop's start, or its end picked as a node, is open already.
      if (!picked) return false;
      if (m_pPick->flags & kPickLoopClosed) return true;
      return !(kind & VT_START) && !(m_pPick->type == kPickNode && (kind & VT_END));
    case kCmdToggleCorner:
      return picked && m_pPick->next && (VEC::IsBezier(picked) || VEC::IsBezier(m_pPick->next));
    case kCmdMirrorX:
    case kCmdMirrorY:
      return m_pPart != nullptr;
    case kCmdCircleCursor:
    case kCmdCircleSmaller:
    case kCmdCircleLarger:
    // No rule limits these: the neon settings and tube switch, Exit Mode
    // and the limit to the selected graphic.
    case 168:
    case 174:
    case 22030:
    case 25493:
    case kCmdOnScreenDig:
    case kCmdConnectMode:
      return true;
    case 23011:  // tube support, or a tangent arc without a pick
      return IsDigitizing() || picked != nullptr;
    case kCmdConnector:
    case 1181:  // Blackout
      return (kind & (VT_LINE | VT_ARC | VT_BEZIER)) != 0;
    case 166:    // Special Bend
    case 25489:  // 3D Convex
    case 25615:  // the LED marks
    case 25645:
    case 25675:
    case 25676:
    case 906:    // the loop end mark
    case 23442:  // guides at the node
    case 23443:
      return picked != nullptr;
    case kCmdSharpCorner:
      // A corner arc between two elements that are not Beziers.
      return (kind & VT_ARC) && m_pPick->previous && m_pPick->next &&
             !VEC::IsBezier(m_pPick->previous) && !VEC::IsBezier(m_pPick->next);
    case kCmdSquareUpEnd:
      return m_pPick && m_pPick->IsSelection();
    case kCmdConnectNeonTubes:
    case kCmdNeonConnect:
    case kCmdConnectLEDStrokes:
    case kCmdConnectLEDRunsWithWire:
      return m_pPick != nullptr && m_pPart != nullptr;
    case kCmdSetOMD2:
    case kCmdSetOMD4:
      return m_pPart != nullptr && m_pVecs != nullptr;
    case kCmdMoveOpening:
      return picked && (m_pPick->flags & kPickLoopClosed) && m_pPart && IsNeonOrLEDDigitizing();
    case kCmdCreateDoubleback:
      return picked && (kind & (VT_START | VT_END)) && m_pPart;
    case kCmdJoinTSection:
      return picked && (kind & (VT_START | VT_END)) && m_pPart;
    case kCmdReverseNeonLoop:
      return m_pPick != nullptr && m_pLastAdded != nullptr;
    default:
      if (IsDigitizeCommand(id) && (id != kCmdDigCancel || IsDigitizing()))
        return DigitizeCommandApplies(id);
      // Commands whose operations are not built stay greyed.
      return HousingCommandApplies(id);
  }
}

void CVecEditTool::UpdateCmdUI() {
  UpdateHints();
  for (UINT id : {kCmdMakeLine,
                  kCmdMakeArc,
                  kCmdAddArc,
                  kCmdMakeBezier,
                  kCmdInsertNow,
                  kCmdDeleteVec,
                  kCmdSetStartEnd,
                  kCmdBreakLoop,
                  kCmdToggleCorner,
                  kCmdSharpCorner,
                  kCmdSquareUpEnd,
                  kCmdSetOMD2,
                  kCmdSetOMD4,
                  kCmdJoinStartEnd,
                  186u,
                  1184u,
                  1185u,
                  1188u,
                  1190u,
                  1191u,
                  10106u,
                  10107u,
                  10108u,
                  10110u,
                  11023u,
                  kCmdMoveOpening,
                  kCmdCreateDoubleback,
                  kCmdJoinTSection,
                  kCmdReverseNeonLoop,
                  kCmdDigStartLoop,
                  kCmdDigLine,
                  kCmdDigTanArc,
                  kCmdDigArcMid,
                  kCmdDigBezier,
                  kCmdDigCircle,
                  kCmdDigRect,
                  kCmdDigCloseWithLine}) {
    if (CommandApplies(id))
      CGraphicsEditor::EnableCommand(id);
    else
      CGraphicsEditor::DisableCommand(id);
  }
  // The styles of the housings library.
  for (UINT id : HousingStyleCommands()) {
    if (CommandApplies(id))
      CGraphicsEditor::EnableCommand(id);
    else
      CGraphicsEditor::DisableCommand(id);
  }
}

namespace {

// The commands whose rows the tool's menu rules set: the context menus' and
// the main menu's Node Editing rows.
// clang-format off
constexpr UINT kMenuRuleIds[] = {
    kCmdInsertNow, kCmdMakeLine, kCmdMakeArc, kCmdMakeBezier, kCmdBreakLoop, kCmdSetStartEnd,
    kCmdJoinStartEnd, kCmdEditDelete, kCmdMoveOpening, kCmdConnector, kCmdConnectLEDStrokes,
    kCmdConnectLEDRunsWithWire, kCmdNeonConnect, kCmdReverseNeonLoop, 25615u, 25645u, 25675u,
    25676u, 168u, 174u, kCmdSetOMD2, kCmdSetOMD4, 906u, kCmdCircleSmaller, kCmdCircleLarger, 1190u,
    1191u, 11023u, 25493u, 22030u, kCmdAddArc};
// clang-format on

}  // namespace

void CVecEditTool::ApplyMenuStates(HMENU menu) const {
  if (!menu) return;
  // Entries the menu does not hold are left alone.
  for (UINT id : kMenuRuleIds)
    EnableMenuItem(menu, id, MF_BYCOMMAND | (CommandApplies(id) ? MF_ENABLED : MF_GRAYED));
  // The LED marks of the picked node are checked when it has them; the
  // limit to the selected graphic while it is on.
  for (UINT id : {kCmdConnector, 25615u, 25645u, 25675u, 25676u, 25493u})
    CheckMenuItem(menu, id, MF_BYCOMMAND | (CommandChecked(id) ? MF_CHECKED : MF_UNCHECKED));
}

LRESULT CVecEditTool::ShowPickMenu(UINT flags) {
  if (!m_pPick || !m_pParts) return 1;
  static HMENU vector = LoadResMenu(kMenuVecEdit);
  static HMENU led = LoadResMenu(kMenuLEDVecEdit);
  HMENU menu = (m_Mode & VEM_LED) ? led : vector;
  HMENU popup = menu ? GetSubMenu(menu, 0) : nullptr;
  if (!popup) return 1;
  ApplyMenuStates(popup);
  POINT at{0, 0};
  GetCursorPos(&at);
  const UINT chosen = static_cast<UINT>(TrackPopupMenu(popup, flags | TPM_RETURNCMD, at.x, at.y, 0,
                                                       m_pParts->GetWorkWindow(), nullptr));
  // A greyed entry does nothing, even when chosen.
  if (chosen && CommandApplies(chosen)) OnCommand(chosen, 0);
  return 1;
}

namespace {

// The commands the tool's own dispatcher takes (with or without a pick or
// a graphic, in either mode), housing styles aside.
// clang-format off
constexpr UINT kToolCommandIds[] = {
    kCmdMakeLine, kCmdMakeArc, kCmdMakeBezier, kCmdAddArc, 166u, kCmdCircleCursor, 168u, 169u,
    kCmdMoveOpening, kCmdCreateDoubleback, 174u, 1107u, 186u, 1184u, 1185u, 1188u, 1190u, 1191u,
    10106u, 10107u, 10108u, kCmdInsertNow, kCmdSetStartEnd, kCmdBreakLoop, kCmdJoinStartEnd,
    kCmdSetOMD4, kCmdSetOMD2, 318u, 399u, 906u, kCmdCircleSmaller, kCmdCircleLarger, 1181u,
    kCmdMirrorX, kCmdMirrorY, kCmdStartNeon, kCmdDeleteVec, kCmdConnector, 10110u, 11023u,
    kCmdEditDelete, kCmdCommonPointEditing, 22030u, kCmdConnectNeonTubes, kCmdConnectLEDStrokes,
    kCmdNeonConnect, kCmdJoinTSection, 23442u, 23443u, kCmdReverseNeonLoop, kCmdAddTubeSupports,
    kCmdToggleCorner, kCmdSharpCorner, 24323u, kCmdOnScreenDig, kCmdConnectMode, 23011u,
    kCmdDigStartLoop, kCmdDigLine, kCmdDigTanArc, kCmdDigArcMid, kCmdDigBezier, kCmdDigCircle,
    kCmdDigRect, kCmdDigCloseWithLine, kCmdOSDigAbsolute, kCmdLEDCompInc, kCmdLEDCompDec,
    kCmdBezierCurveFit, 25489u, 25493u, 25615u, kCmdConnectLEDRunsWithWire, 25645u, 25675u, 25676u,
    kCmdSquareUpEnd};
// clang-format on
bool IsToolCommand(UINT id) {
  return std::find(std::begin(kToolCommandIds), std::end(kToolCommandIds), id) !=
         std::end(kToolCommandIds);
}

}  // namespace

LRESULT CVecEditTool::OnCommand(WPARAM id, LPARAM lParam) {
  // A running operation takes its own commands first; the others wait for
  // its end.
  if (m_pOp) {
    int finished = 0;
    if (m_pOp->OnCommand(static_cast<UINT>(LOWORD(id)), &finished)) {
      if (finished) {
        // The operation changed the outline: a text line keeps its letters
        // where they now stand; the pick and the status text go with it.
        if (CGraphic* g = Graphic(); g && (g->Type & EO_TEXTLINE)) g->Type |= EO_MANKERNED;
        EndVecEditOp();
        Deselect();
        SetInfoBarField(nullptr, "");
        if (m_pParts) m_pParts->DBUpdate(0x10000, nullptr);
      }
      return 0;
    }
    // Not the operation's: one of the tool's own ends the operation, its
    // step kept (they change the list it points into), and goes on to the
    // tool; the others go on as they would without it.
    if (!IsToolCommand(static_cast<UINT>(LOWORD(id)))) return CEditTool::OnCommand(id, lParam);
    // Add mode stays as it is while an operation runs.
    if (LOWORD(id) == kCmdOnScreenDig) return 0;
    EndVecEditOp();
    Deselect();
    SetInfoBarField(nullptr, "");
  }
  const VEC* picked = m_pPick && !m_pPick->IsSelection() ? m_pPick->element : nullptr;
  const DWORD kind = picked ? picked->flags : 0;
  const UINT command = static_cast<UINT>(LOWORD(id));
  // Esc drops the element being digitized only; the finished ones stay.
  if (command == 23026 && IsDigitizing() && (m_OSDFlags & OSD_PENDING)) {
    CancelDigitizing();
    return 0;
  }
  LogVecEditCommand(command);
  // A command the tool takes answers 0, so that it goes no further; the
  // commands that need a pick or a graphic are taken without one too.
  if (OnProgramCommand(command)) return 0;
  // The digitizing steps in either mode; the cancel of the element being
  // digitized only in add mode.
  if (IsDigitizeCommand(command) && (command != kCmdDigCancel || IsDigitizing()) &&
      OnDigitizeCommand(command))
    return 0;
  if (OnTubeCommand(command)) return 0;
  switch (command) {
    case kCmdMakeLine:
      if (kind & (VT_ARC | VT_BEZIER)) {
        MakeLine();
        Regenerate();
      }
      return 0;
    case kCmdMakeArc:
      if (kind & (VT_LINE | VT_BEZIER)) {
        MakeArc();
        Regenerate();
      }
      return 0;
    case kCmdAddArc:
      // Converts the picked element as Make Arc does.
      if (kind & (VT_LINE | VT_BEZIER)) {
        MakeArc();
        Regenerate();
      }
      return 0;
    case kCmdToggleCorner:
      ToggleCorner();
      Regenerate();
      return 0;
    case kCmdSharpCorner:
      if ((kind & VT_ARC) && SharpenCorner()) Regenerate();
      return 0;
    case kCmdSquareUpEnd:
      if (SquareUpRoundedStrokeEnd()) Regenerate();
      return 0;
    case kCmdCircleCursor:
      ToggleCircleCursor();
      return 0;
    case kCmdCommonPointEditing:
      if (CVecEditPropBar* bar = GetVecEditPropBar()) bar->ToggleCommonPointEditing();
      return 0;
    case kCmdAddTubeSupports:
      // Each click of the mode adds or removes a tube support.
      if (Graphic())
        m_pOp = StartVecEditOp(&ModalTubeSupportsProc, m_pParts, Graphic(), nullptr, POINT{0, 0}, 0,
                               true, 0);
      return 0;
    case kCmdCircleSmaller:
    case kCmdCircleLarger:
      m_CircleCursor.GrowPercent(LOWORD(id) == kCmdCircleSmaller ? -1.0f : 1.0f);
      if (CCircleCsrPropBar* bar = GetCircleCsrPropBar()) bar->UpdateBar();
      return 0;
    case kCmdMirrorX:
    case kCmdMirrorY:
      if (CGraphic* g = Graphic()) {
        const DWORD bit = LOWORD(id) == kCmdMirrorX ? PF2_MIRROR_X : PF2_MIRROR_Y;
        g->Flags2 ^= bit;
        UpdateMirrorCentre();
      }
      return 0;
    case kCmdSetOMD2:
    case kCmdSetOMD4:
      SetOMD(command == kCmdSetOMD2 ? 2 : 4);
      return 0;
    case kCmdMakeBezier:
      if (kind & (VT_ARC | VT_LINE)) MakeBezier();
      Regenerate();
      return 0;
    case kCmdInsertNow:
      InsertNode();
      return 0;
    case kCmdSetStartEnd:
      if (picked && (m_pPick->flags & kPickLoopClosed)) MoveToStartEnd(true, nullptr);
      return 0;
    case kCmdConnectNeonTubes:
    case kCmdNeonConnect:
      ConnectNeonTubes();
      return 0;
    case kCmdConnectLEDStrokes:
      ConnectLEDStrokes();
      return 0;
    case kCmdConnectLEDRunsWithWire:
      ConnectLEDRunsWithWire();
      return 0;
    case kCmdJoinStartEnd:
      // The picked loop end follows the pointer until a click joins it.
      if (picked && (kind & (VT_START | VT_END)) && Graphic()) {
        m_Mode |= VEM_JOINING;
        m_pOp = StartVecEditOp(&VecJoinProc, m_pParts, Graphic(), m_pPick, POINT{0, 0}, 0, true, 0);
        if (!m_pOp) m_Mode &= ~VEM_JOINING;
      }
      return 0;
    case kCmdBreakLoop:
      BreakLoop();
      return 0;
    case kCmdBezierCurveFit:
      // The curve fit runs until Esc, from the pick or the node under the
      // pointer.
      if (Graphic())
        m_pOp = StartVecEditOp(&BezierCurveFitProc, m_pParts, Graphic(), m_pPick, m_MousePoint, 0,
                               true, 0);
      return 0;
    case kCmdEditDelete:
      TraceMsg("VE IDM_DELETE");
      [[fallthrough]];
    case kCmdDeleteVec:
      if (m_pPick && m_pPick->IsSelection()) {
        // A refused deletion leaves the graphic as it was.
        if (DeleteSelectedVecs()) {
          AfterVecEdit();
          Regenerate();
        }
      } else if (picked) {
        DeleteVec();
        AfterVecEdit();
        Regenerate();
      }
      return 0;
    default: {
      LRESULT result = 1;
      if (OnHousingCommand(static_cast<UINT>(LOWORD(id)), lParam, &result)) return result;
      if (OnFlagCommand(static_cast<UINT>(LOWORD(id)))) return 0;
      break;
    }
  }
  // The base ends or finishes the tool on its commands.
  return CEditTool::OnCommand(id, lParam);
}

void CVecEditTool::Destroy() {
  CGraphicsEditor::DisableCommand(GetCommandId());
  CGraphicsEditor::DisableCommand(kCmdSmoothing);
  if (CurrentSettingsStore) CurrentSettingsStore->SetInt("NeonConnectMode", m_NeonConnectMode);
  m_pOp = ::EndVecEditOp(m_pOp);
  if (CCircleCsrPropBar* bar = GetCircleCsrPropBar()) {
    if (bar->GetOwner() == &m_CircleCursor) bar->DetachCursor();
  }
  // The circle's size is the tool's setting: the next tool starts with it.
  m_CircleCursor.SaveSize();
  // A tool change drops the element being digitized; the finished ones stay.
  CancelDigitizing();
  CGraphic* g = Graphic();
  if (g && CGraphic::IsValidGraphic(g)) {
    if (m_pParts) m_pParts->SimpleSelectGraphic(g);
    Deselect();
    TraceMsg("VET: destroy: deleting mirror guides");
    if (m_pParts) {
      if (CBaseGraphic::HasPF2Flags(g, PF2_MIRROR_X)) m_pParts->DeleteGuidesOfKind(kGuideMirrorX);
      if (CBaseGraphic::HasPF2Flags(g, PF2_MIRROR_Y)) m_pParts->DeleteGuidesOfKind(kGuideMirrorY);
    }
    g->ClearForceXORDraw();
    g->Update(0, 0);
    if (m_Mode & VEM_CHANGED) {
      g->RecalcBoundsAndOrigin(0, 0, nullptr);
      g->CalcAllLoopDirections();
    }
    RestoreTubeData(g);
  } else {
    m_pPick = DeleteSELVEC(m_pPick, false);
  }
  m_pLoopStart = m_pCurVec = nullptr;
  if (m_pParts && m_pParts->GetVecEditTool() == this) m_pParts->SetVecEditTool(nullptr);
  CEditTool::OnDestroy();
}

LRESULT CVecEditTool::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
      return OnChar(wParam, lParam);
    case WM_LBUTTONDOWN: {
      // A press the tool's picking declines digitizes in digitize mode; so
      // does Shift near the open loop's start, which closes the loop.
      const POINT at{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
      if (ShiftClosesAt(wParam, at)) {
        const int before = DigitizedCount();
        const LRESULT taken = OSDigLeftDown(wParam, at);
        m_DigPressTaken = taken == 0;
        RedrawAfterDigitizing(before);
        return taken;
      }
      LRESULT taken = OnLButtonDown(wParam, lParam);
      if (taken != 0 && IsDigitizing() && !m_pOp) {
        const int before = DigitizedCount();
        taken = OSDigLeftDown(wParam, at);
        m_DigPressTaken = taken == 0;
        RedrawAfterDigitizing(before);
      }
      return taken;
    }
    case WM_LBUTTONUP:
      return ButtonUp(message, wParam, lParam);
    case WM_INITMENU:
      // The editor's own rules have set the menu's states; the tool's
      // rules for its commands come last.
      ApplyMenuStates(reinterpret_cast<HMENU>(wParam));
      return 0;
    case WM_LBUTTONDBLCLK:
    case kMsgContextMenu:
      // With a pick: the tool's context menu.
      return ShowPickMenu(message == kMsgContextMenu ? 6 : 4);
    case WM_RBUTTONDOWN:
      // The editor's right-button zoom goes on; the circle goes first.
      m_CircleCursor.Hide();
      return 1;
    case WM_CHAR:
      return 1;
    case kToolMsgPrePaint:
      // A graphic drawn in colour, or a tube or an LED path, is drawn as it
      // is; an outline view draws the edited graphic inverting.
      if (CGraphic* g = Graphic(); g && CGraphic::IsValidGraphic(g) && m_pParts) {
        if ((m_pParts->GetViewFlags() & kViewShowColors) || g->IsNeon() || g->IsLED())
          g->ClearForceXORDraw();
        else
          g->SetForceXORDraw();
      }
      return 1;
    default:
      return CEditTool::WindowProc(message, wParam, lParam);
  }
}

LRESULT VecEditToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                        LPARAM lParam) {
  if (message == kToolMsgCreate) {
    auto* parts = dynamic_cast<CPartEditor*>(editor);
    if (!parts) return 0;
    auto* made = new CVecEditTool();
    made->Init(editor);
    made->Start(parts, static_cast<DWORD>(wParam));
    return reinterpret_cast<LRESULT>(made);
  }
  auto* self = dynamic_cast<CVecEditTool*>(tool);
  if (!self) return 0;
  if (message == WM_DESTROY) {
    self->WindowProc(WM_DESTROY, wParam, lParam);
    delete self;
    return 0;
  }
  return self->WindowProc(message, wParam, lParam);
}

CVecEditTool* ActivateVecEditTool(CPartEditor* editor, CGraphic* graphic) {
  CVecEditTool* tool = dynamic_cast<CVecEditTool*>(editor->GetTool());
  if (!tool) {
    if (CEditTool* old = editor->GetTool()) {
      editor->SetEditTool(nullptr);
      DestroyEditTool(old, editor);
    }
    editor->SimpleSelectGraphic(nullptr);
    tool = dynamic_cast<CVecEditTool*>(CreateEditTool(&VecEditToolProc, editor, 0, 0));
    editor->SetEditTool(tool);
    if (!tool) return nullptr;
  }
  if (tool->GetCurPart() != graphic) {
    tool->Deselect();
    tool->m_pLastAdded = nullptr;
    CGraphic* old = tool->GetCurPart();
    const bool markers = (editor->GetViewFlags() & kViewShowNodeMarkers) != 0;
    if (old && markers && CGraphic::IsValidGraphic(old)) old->DrawNodeMarkers(false, DSTINVERT);
    tool->SetGraphic(graphic);
    tool->m_pPart = graphic;
    tool->m_pVecs = graphic->Vecs;
    graphic->Type |= EO_VECEDIT;
    if (markers) graphic->DrawNodeMarkers(false, DSTINVERT);
  } else if (tool->m_pPick) {
    tool->Deselect();
  }
  tool->m_pLastAdded = nullptr;
  return tool;
}

namespace {
// The commands the family's starter takes: its tools, and the switch of the
// on-screen digitizing's click mode.
const bool kVecEditStarterListed = RegisterLayoutSwitchCommands(
    {"CPartEditor::StartVecEditTool",
     {kCmdVecEditTool, kCmdOnScreenDig, kCmdNeonDig, kCmdLEDDigitize, kCmdLoopEditTool,
      kCmdFreehandDraw, kCmdPopupOSDMenu},
     [](CLayoutEditor& e, UINT c) { return static_cast<int>(e.StartVecEditTool(c)); }});

// While the list's probe runs, a dialog that a command opens (the options
// sheet of the neon settings) is cancelled as soon as its loop runs.
class ProbeDialogCanceller {
 public:
  ProbeDialogCanceller() { timer_ = SetTimer(nullptr, 0, 10, &Cancel); }
  ~ProbeDialogCanceller() {
    if (timer_) KillTimer(nullptr, timer_);
  }
  ProbeDialogCanceller(const ProbeDialogCanceller&) = delete;
  ProbeDialogCanceller& operator=(const ProbeDialogCanceller&) = delete;

 private:
  static void Cancel(HWND, UINT, UINT_PTR, DWORD) {
    if (CurrentDialogWindow)
      SendMessage(CurrentDialogWindow, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  }
  UINT_PTR timer_ = 0;
};

// The tool's own commands; a housing style goes on to the next dispatcher
// after the tool.
const bool kVecEditCommandsListed =
    RegisterLayoutSwitchCommands({"CVecEditTool::OnCommand",
                                  {std::begin(kToolCommandIds), std::end(kToolCommandIds)},
                                  &RunToolCommandHook<CVecEditTool>,
                                  0,
                                  0,
                                  // Taken while the tool is current so that they go no further.
                                  {159u, 290u, 26247u},
                                  [](CLayoutEditor&) -> std::shared_ptr<void> {
                                    return std::make_shared<ProbeDialogCanceller>();
                                  }});
}  // namespace

void InstallVecEditTool() {
  for (UINT command : {kCmdVecEditTool, kCmdOnScreenDig, kCmdNeonDig, kCmdLEDDigitize})
    SetLayoutToolFactory(command, &VecEditToolProc);
  SetLayoutCommandHandler(LayoutCommandStep::VecEditTools,
                          [](CLayoutEditor& editor, HWND, WPARAM wParam, LPARAM) -> LRESULT {
                            return editor.StartVecEditTool(LOWORD(wParam));
                          });
}
