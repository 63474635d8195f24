// CPartEditor: the first two levels of the editor's command handling, the
// copy and cut of the selection, and the view toggles.
#include <cstdio>

#include "core/AppMessageBox.h"
#include "core/dialogs/ValueDialog.h"
#include "core/help/ShowHelpTopic.h"
#include "core/logs/ActivityLog.h"
#include "core/logs/Trace.h"
#include "core/startup/LibInit.h"
#include "core/undo/ActionGroupScope.h"
#include "core/undo/ActionHistory.h"
#include "core/undo/HistoryLogging.h"
#include "core/undo/UndoGroups.h"
#include "debug/DebugCommands.h"
#include "debug/DebugFlags.h"
#include "debug/GdiObjectStats.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"
#include "editor/guides/GuideDragMode.h"
#include "editor/guides/Guideline.h"
#include "editor/modes/CopyStyleMode.h"
#include "editor/modes/EditorMode.h"
#include "editor/selection/SelectionHooks.h"
#include "editor/tools/EditTool.h"
#include "effects/penfill/PenFill.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/records/DesignStyle.h"
#include "graphics/smoothing/SmoothVectors.h"
#include "layers/StylePropsDlg.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/system/Clipboard.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "render/EditorPens.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/SimpleSettingsStore.h"
#include "ui/dialogs/smoothing/LineFillDlg.h"
#include "ui/dialogs/smoothing/SmoothNodesDlg.h"
#include "ui/propbars/PropBar.h"

namespace {

// The show command of the Layout bar.
constexpr int kLayoutBarShowCommand = 33019;

constexpr UINT kMsgIsEditBox = 2653;
constexpr UINT kCmdDeleteSelection = 11109;
constexpr UINT kTextEditTool = 309;
constexpr unsigned kStrCleanRoughPaths = 40004;
constexpr unsigned kStrConvertToLines = 40005;
constexpr unsigned kStrNoSystemInformation = 6632;
constexpr double kChordAngleDegrees = 1.0;
constexpr int kWideLineWidth = 30;

bool g_showGdiStats = false;
bool g_pixelDumps = false;

void Log(const char* identifier, const char* label = nullptr) {
  CActivityLog& log = CActivityLog::Global();
  if (!log.IsEnabled()) return;
  log.LogCommand(identifier);
  if (label) log.LogCommand(label);
}

// The message the edit boxes of the program's bars answer.
UINT IsEditBoxMessage() {
  static const UINT message = RegisterWindowMessage("KV7_WM_IS_EDIT_BOX");
  return message;
}

bool IsEditBox(HWND window) { return window && SendMessage(window, IsEditBoxMessage(), 0, 0) != 0; }

constexpr UINT kCmdZoomAll = 214;
constexpr UINT kCmdZoomObject = 914;

// The info bar describes the current object anew once a command changed its
// vectors: its counts of lines, arcs and curves are no longer those shown.
void ShowNewFigures(CPartEditor& editor, CBaseGraphic* current) {
  if (current && GetSelectionHooks().drawSelInfo)
    GetSelectionHooks().drawSelInfo(editor, current, current, true, false, 1);
}

// The weld's clean-up deletes the closed loops whose direction does not fit
// their nesting. A part's open strokes have no direction to fit, and as
// loops of the nesting they would make the closed loops they cross look
// out of sequence: they are set aside for the clean-up and put back after
// it, as drawn.
void CleanupWeld(CGraphic& part) {
  VECLIST* vecs = part.Vecs;
  if (!vecs || !vecs->HasOpenLoops()) {
    part.ReorderLoops(1, 0);
    return;
  }
  VECLIST strokes;
  for (VEC* start = vecs->NextLoopStart(nullptr); start; start = vecs->NextLoopStart(start)) {
    if (vecs->IsLoopClosed(start)) continue;
    VEC* end = vecs->FindLoopEnd(start);
    for (VEC* v = start; v; v = vecs->GetNext(v)) {
      strokes.AddVec(*v);
      if (v == end) break;
    }
  }
  VECLIST* closed = vecs->CopyClosedLoops();
  vecs->RemoveAll();
  vecs->AppendList(closed);
  VECLIST::Destroy(closed);
  const int deleted = part.ReorderLoops(1, 0);
  part.Vecs->AppendList(&strokes);
  if (deleted) CGraphic::RecalcBoundsKeepPlace(&part);
}

}  // namespace

bool CPartEditor::IsInEditBox(HWND focus) {
  return focus && (IsEditBox(focus) || IsEditBox(GetParent(focus)));
}

CGraphic* CPartEditor::GetCurPart() const {
  return current_ && current_->IsGraphic() ? current_->GetAsPart() : nullptr;
}

CBaseGraphic* CPartEditor::GetCurGroup() const {
  return current_ && current_->IsGroup() ? current_ : nullptr;
}

namespace {
// The commands OnCommand takes, beside its switch. The part editor's level
// runs after the layout editor's chain, for the layout editor too.
const bool kOnCommandListed = RegisterLayoutSwitchCommands(
    {"CPartEditor::OnCommand",
     {kCmdLayoutTool, 137, 175, 176, 26282, 283, 916, kCmdZoomAll, kCmdZoomObject, 1101, 1288,
      22017, 24034, 24797, 25566, 278, 285, 1294, 8924, 24790, 23119, 23733, 23734, 23738,
      23741, 23742, 23746, 22039, 23028, 24572, 910},
     // Above zero when its own switch took it; the tool's answer (zero) and
     // "not mine" (-1) are not.
     [](CLayoutEditor& e, UINT c) { return static_cast<int>(e.OnCommand(c, 0)); },
     0, 0,
     // Taken and only logged: nothing further is done with them here.
     {23117, 1287}});
}  // namespace

LRESULT CPartEditor::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  CGraphic* part = GetCurPart();
  switch (id) {
    case kCmdLayoutTool:
      EndCurrentTool();
      return 1;
    case 137:
      Log("IDM_MAKETANGENT1PASS");
      SendMessage(GetWorkWindow(), WM_COMMAND, kCmdLayoutTool, 0);
      if (current_) current_->ForceTangency(nullptr, 1, 0.0);
      ShowNewFigures(*this, current_);
      return 1;
    case 175:
      Log("IDM_EDIT_CUT", "Cut");
      if (HWND focus = GetFocus(); focus && SendMessage(focus, kMsgIsEditBox, 0, 0)) {
        TraceMsg("CUT -> delete char");
        SendMessage(focus, WM_CHAR, 46, 339);
        return 1;
      }
      [[fallthrough]];
    case 176:
      if (id == 176) Log("IDM_EDIT_COPY", "Copy");
      if (HWND focus = GetFocus(); IsInEditBox(focus)) {
        SendMessage(focus, WM_COPY, 0, 0);
        return 1;
      }
      scaledCopy_ = false;
      return CopyOrCut(id);
    case 26282:
      Log("IDM_EDIT_COPY_SCALED", "Copy Scaled");
      scaledCopy_ = true;
      return CopyOrCut(id);
    case 283: {
      Log("IDM_CLEANUP", "Cleanup");
      SendMessage(GetWorkWindow(), WM_COMMAND, kCmdLayoutTool, 0);
      if (!part || !part->Vecs) return 1;
      auto* action = new COVDeepAction("Cleanup", part, false, 0, __LINE__, __FILE__);
      CSimpleSettingsStore& store = TheSimpleSettingsStore();
      float angle = static_cast<float>(store.GetInt(nullptr, "nCleanUpTan", "2"));
      if (!AskValueNumber(
              "Filtering Tangency", "Angle: ",
              "Determines how many redundant arcs are removed during the filtering "
              "process. A larger angle removes more arcs, but may alter the data a lot.",
              &angle)) {
        delete action;
        return 1;
      }
      part->Vecs->Cleanup(1.0, 0.0008, angle, 0, 0.0, 0.5);
      part->Regenerate(0, false, true);
      part->Update(0, 0);
      store.SetInt("nCleanUpTan", static_cast<int>(angle));
      action->Commit();
      ShowNewFigures(*this, current_);
      return 1;
    }
    case 916: {
      Log("IDM_TOOLS_CONVERT_TOCHORDS", "To Chords");
      if (!current_) return 1;
      const char* name = GetResString(kStrConvertToLines);
      StartActionGroup(name, __LINE__, __FILE__);
      BeginBatchUpdate();
      ForEachPartOf(current_, [&](CGraphic* member) {
        auto* action = new COVDeepAction(name, member, false, 0, __LINE__, __FILE__);
        member->ToChords(kChordAngleDegrees, 0, 0, 0);
        action->Commit();
        member->Update(0, 0);
      });
      StopActionGroup(__LINE__, __FILE__);
      EndBatchUpdate();
      ShowNewFigures(*this, current_);
      return 1;
    }
    case kCmdZoomAll:
      Log("IDM_VIEW_ZOOM_ALL", "Zoom All");
      ZoomAllCmd();
      return 1;
    case kCmdZoomObject:
      Log("IDM_VIEW_ZOOM_OBJECT", "Zoom Object");
      ZoomToCurrent();
      return 1;
    case 1101:
      Log("IDM_CLEANUPWELD", "Cleanup Weld");
      if (part) CleanupWeld(*part);
      ShowNewFigures(*this, part);
      return 1;
    case 1288:
      // The part's loops in the order of a walk from the left edge, each to
      // the nearest start at the height reached.
      Log("IDM_SORTBYX", "Sort by X");
      if (!part || !part->Vecs) return 1;
      part->Vecs->ReorderLoopsByTravel();
      part->Regenerate(0, false, true);
      part->Update(0, 0);
      ShowNewFigures(*this, part);
      return 1;
    case 22017:
      Log("IDM_WIDELINES", "Wide lines");
      CreateWidePens(kWideLineWidth);
      return 1;
    case 23117:
      Log("IDM_DELETE_INI");
      return 1;
    case 24034:
      ShowHelpTopic("c/IDH_TIPS");
      return 1;
    case 24797: {
      Log("IDM_NEWCLEANUPVECTORS_NOARCS", "New Cleanup Vectors - no arcs");
      const char* name = GetResString(kStrCleanRoughPaths);
      StartActionGroup(name, __LINE__, __FILE__);
      if (current_)
        ForEachPartOf(current_, [](CGraphic* member) { SmoothRevectorized(member, true, false); });
      StopActionGroup(__LINE__, __FILE__);
      ShowNewFigures(*this, current_);
      return 1;
    }
    case 25566:
      // The system information program of the original system is not
      // there: the notice is shown and nothing is started.
      AppMessageBox(GetResString(kStrNoSystemInformation), nullptr, MB_OK | MB_ICONINFORMATION);
      return 1;
    case 278:
      ToggleAutoSquare();
      return 1;
    case 285:
      ToggleShowGuides();
      return 1;
    case 910:
      Log("IDM_REVERSEALLLOOPS", "Reverse all loops");
      ReverseAllLoops();
      return 1;
    // Show Loop Numbers is taken first by the loop edit tool's bar; here
    // it only stops going further.
    case 1287:
      Log("IDPB_LOOP_EDIT_SHOWLOOPNUMS", "Show loop numbers");
      return 1;
    case 1294: {
      Log("IDM_TOOLS_OPTIMIZE_VECTORS");
      // The smooth vectors tool, through the factory its area registers;
      // without one (or without a graphic) the layout tool stays.
      EDITTOOLPROC factory = GetLayoutToolFactory(1294);
      if (!factory || !current_) {
        SendMessage(GetWorkWindow(), WM_COMMAND, kCmdLayoutTool, 0);
        return 1;
      }
      if (m_pTool && !m_pTool->CanReplace()) return 1;
      if (m_pTool) {
        CEditTool* old = m_pTool;
        m_pTool = nullptr;
        DestroyEditTool(old, this);
      }
      SetEditTool(CreateEditTool(factory, this, 0, 0));
      return 1;
    }
    case 8924: {
      Log("IDM_PENFILL");
      // Pen strokes inside the current part's outline, added to its own
      // vectors, as one undo step.
      if (!part || !part->Vecs) return 1;
      LineFillValues& kept = KeptLineFillValues();
      if (!LineFillDlg(GetWorkWindow(), kept)) return 1;
      {
        CActionGroupScope group("Pen Fill", __LINE__, __FILE__);
        auto* action = new COVDeepAction("Pen Fill", part, false, 0, __LINE__, __FILE__);
        PenFill(GetWorkWindow(), *part->Vecs, kept.penWidth, kept.overlap, kept.insetFirst,
                *part->Vecs);
        action->Commit();
      }
      if (m_pTool) m_pTool->SetGraphic(part);
      part->FlagRegen(0, 0, 0, 0);
      part->Update(0, 0);
      ShowNewFigures(*this, part);
      return 1;
    }
    case 24790:
      Log("IDM_SMOOTHNODES");
      OpenSmoothNodesDialog(this);
      return 1;
    case 22039:
      Log("IDM_EDITBTAT");
      EditBezierToArcTangency();
      return 1;
    case 23028:
      Log("IDM_TAB");
      OnTabKey();
      return 1;
    case 23119:
      Log("IDM_DEBUGFLAGS");
      EditDebugFlags();
      return 1;
    case 23733:
      Log("IDM_COPYSTYLE", "Copy style");
      CopyStyle();
      return 1;
    case 23734:
      Log("IDM_PASTESTYLE", "Paste style");
      PasteStyle();
      return 1;
    case 23738:
      Log("IDM_EDITSTYLE", "Edit style");
      EditStyle();
      return 1;
    case 23741:
      Log("IDM_COPYSTYLETO");
      StartCopyStyleMode(*this, kCopyStyleTo);
      return 1;
    case 23742:
      Log("IDM_COPYSTYLEFROM");
      StartCopyStyleMode(*this, kCopyStyleFrom);
      return 1;
    case 23746:
      Log("IDM_CREATENEWSTYLE", "Create new style");
      CreateNewStyle();
      return 1;
    case 24572:
      Log("IDM_EDIT_PURGEHISTORY", "Purge history");
      PurgeHistory();
      return 1;
    default:
      break;
  }
  if (OnExtraCommand(wParam)) return 1;
  // The developer's commands come last, and only in the developer mode.
  if (auto* layout = dynamic_cast<CLayoutEditor*>(this);
      layout && OnDebugCommand(*layout, GetWorkWindow(), wParam, lParam))
    return 1;
  if (!toolHadCommand_ && m_pTool && m_pTool->GetMessageProc() &&
      m_pTool->SendToCallback(WM_COMMAND, wParam, lParam) == 0)
    return 0;
  return -1;
}

void CPartEditor::EditBezierToArcTangency() {
  CSettingsStore2* store = CurrentSettingsStore;
  if (!store) return;
  float tangency = 1;
  store->GetFloat(&tangency, "BezToArcTan", "1");
  // Cancel leaves the value as it was; it is written back all the same.
  AskValueNumber("Bezier to Arc Tangency", "Tangent Angle: ",
                 "Determines how many arcs will be created from the original bezier curves. A "
                 "larger angle will result in fewer arcs.",
                 &tangency);
  store->SetFloat("BezToArcTan", tangency);
}

void CPartEditor::OnTabKey() {
  // The text edit tool takes the command before it comes here.
  const auto shown = [](CPropBar* bar) { return bar && bar->GetSafeHwnd() && bar->IsVisible(); };
  CPropBar* bar = dynamic_cast<CPropBar*>(CWnd::FromHandlePermanent(GetDefaultPropBar()));
  if (!shown(bar)) bar = m_pTool ? m_pTool->m_pPropBar : nullptr;
  if (shown(bar)) bar->FocusFirstItem();
}

void CPartEditor::PurgeHistory() {
  NoSelection();
  // The history's Clear empties the history list with it.
  LogHistoryText("Clearing Actions - PurgeHistory");
  if (m_pHistory) m_pHistory->Clear();
  DBUpdate(kRedrawAll, nullptr);
}

namespace {
// The commands OnExtraCommand takes, beside its switch.
const bool kOnExtraCommandListed = RegisterLayoutSwitchCommands(
    {"CPartEditor::OnExtraCommand",
     {10018, 15001, 15002, 157, 23509, 286, 23089, 24194, 293, 296, 1290, 8292},
     [](CLayoutEditor& e, UINT c) { return e.OnExtraCommand(c); },
     0, 0,
     // Taken and only logged.
     {138}});
}  // namespace

int CPartEditor::OnExtraCommand(WPARAM wParam) {
  switch (static_cast<WORD>(wParam)) {
    case 138:
      Log("IDM_EDIT_PROPERTIES");
      return 1;
    case 293:
      Log("IDM_FIXPARTDATA");
      if (FixPartData()) ShowNewFigures(*this, current_);
      return 1;
    case 296:
      Log("IDM_CALCBOUNDS");
      CalcBounds();
      ShowNewFigures(*this, current_);
      return 1;
    case 1290:
      Log("IDM_TOOLS_FIXALLPARTDATA");
      // The fine repair.
      if (FixAllPartData(1)) ShowNewFigures(*this, current_);
      return 1;
    case 8292:
      Log("IDM_SORTPARTDATA");
      SortPartData();
      return 1;
    case 10018:
      Log("IDM_VIEW_SHOWLOOPDIR");
      ToggleLoopDirection();
      return 1;
    case 15001:
      Log("IDM_VERTRULER");
      StartRulerGuideDrag(false);
      return 1;
    case 15002:
      Log("IDM_HORZRULER");
      StartRulerGuideDrag(true);
      return 1;
    case 157:
    case 23509:
      // Layout Size and Layout Properties: the page is edited in the
      // Layout bar.
      Log(LOWORD(wParam) == 157 ? "IDM_LAYOUTSIZE" : "IDM_LAYOUTPROPERTIES");
      ActivatePropBar(kLayoutBarShowCommand, 1, true);
      return 1;
    case 286:
      Log("IDM_VIEW_RULERS");
      ToggleRulers();
      return 1;
    case 23089:
      Log("IDM_SHOWGDISTATS");
      g_showGdiStats = !g_showGdiStats;
      ShowGdiStatsWindow(GetWorkWindow(), g_showGdiStats);
      return 1;
    case 24194:
      Log("IDM_PIXELDUMPS");
      g_pixelDumps = !g_pixelDumps;
      return 1;
    default:
      return 0;
  }
}

LRESULT CPartEditor::CopyOrCut(UINT id) {
  if (m_pTool && m_pTool->GetMessageProc() && m_pTool->SendToCallback(WM_COMMAND, id, 0) == 0)
    return 0;
  if (CopySelectionToClipboard() && id == 175) {
    // The pictures are drawn from the part, which the cut takes away.
    RenderAllDelayedClipboardFormats();
    // The text tool takes the delete for the letter after its caret: the
    // cut ends it and takes away the line it copied.
    if (m_pTool && m_pTool->IsToolId(kTextEditTool)) {
      CBaseGraphic* line = GetCurrentObject();
      EndCurrentTool();
      if (line && CBaseGraphic::IsValidPtr(line) && !CBaseGraphic::IsLocked(line)) {
        DeleteGraphic(line, true, true, 0, false, true);
        DBUpdate(0x10000, nullptr);
      }
      return 1;
    }
    SendMessage(GetWorkWindow(), WM_COMMAND, kCmdDeleteSelection, 0);
  }
  return 1;
}

void CPartEditor::ToggleLoopDirection() {
  SetViewFlags(kViewShowLoopDir, !(GetViewFlags() & kViewShowLoopDir));
  DBUpdate(kRedrawAll, nullptr);
}

void CPartEditor::ToggleAutoSquare() {
  SetViewFlags(kViewAutoSquare, !(GetViewFlags() & kViewAutoSquare));
}

void CPartEditor::ToggleShowGuides() {
  SetViewFlags(kViewShowGuides, !(GetViewFlags() & kViewShowGuides));
  DBUpdate(kRedrawAll, nullptr);
}

void CPartEditor::CreateWidePens(int width) { CEditorPens::Global().CreateWidePens(width); }

bool CPartEditor::StartRulerGuideDrag(bool horizontal) {
  HWND work = GetWorkWindow();
  if (!work || m_pMode) return false;
  // The new guide starts at the pointer and follows it out of the ruler
  // into the layout; the work window takes the mouse until the release.
  POINT p{};
  GetCursorPos(&p);
  ScreenToClient(work, &p);
  const FPOINT at = WindowToReal(p.x, p.y);
  const Guideline guide = Guideline::FromPosition(horizontal ? kGuideHorizontal : kGuideVertical,
                                                  horizontal ? at.y : at.x);
  m_pMode = CreateMode(&GuideDragModeProc, this, 1, reinterpret_cast<LPARAM>(&guide));
  if (!m_pMode) return false;
  SetCapture(work);
  return true;
}

bool CPartEditor::PasteStyle() {
  CBaseGraphic* current = GetCurrentObject();
  const UINT format = GetLibClipboardFormat(kCfDesignStyle);
  if (!current || !format) return false;
  if (!OpenClipboard(GetWorkWindow())) {
    TraceMsg("PasteStyle: the clipboard did not open");
    return false;
  }
  CDesignStyle style;
  const bool read = IsClipboardFormatAvailable(format) && style.FromClipboardData(GetClipboardData(format));
  CloseClipboard();
  if (!read) return false;
  style.ApplyTo(current);
  current->UpdateEffects(1, 1);
  return true;
}

bool CPartEditor::CopyStyle() {
  CBaseGraphic* current = GetCurrentObject();
  const UINT format = GetLibClipboardFormat(kCfDesignStyle);
  if (!current || !format) return false;
  CDesignStyle style = current->Style;
  style.CopyStyleFrom(current);
  HGLOBAL block = style.ToClipboardData();
  if (!block) return false;
  if (!OpenClipboard(GetWorkWindow())) {
    GlobalFree(block);
    return false;
  }
  EmptyClipboard();
  const bool put = SetClipboardData(format, block) != nullptr;
  CloseClipboard();
  if (!put) GlobalFree(block);
  return put;
}

bool CPartEditor::EditStyle() {
  CBaseGraphic* current = GetCurrentObject();
  CDesignStyle style(current ? current->Style.GetName() : nullptr);
  if (current) style.CopyStyleFrom(current);
  CStylePropsDlg dialog(GetEditorHwnd(), &style);
  if (current) dialog.OfferApply(true);
  if (dialog.DoModal() != IDOK) return false;
  if (dialog.IsApplyOn() && current) {
    style.ApplyTo(current);
    current->UpdateEffects(1, 1);
  }
  RefreshStyleBars();
  return true;
}

bool CPartEditor::CreateNewStyle() {
  CDesignStyle style("New Style", true);
  CStylePropsDlg dialog(GetEditorHwnd(), &style);
  if (dialog.DoModal() != IDOK) return false;
  RefreshStyleBars();
  return true;
}

void CPartEditor::RefreshStyleBars() {
  // The bars and the info bar that show the current object read its
  // colours and its style name again; its marks stay as they are.
  if (CBaseGraphic* current = GetCurrentObject())
    SelectGraphic(current, false, false, 0, 0, 0, false, false);
  DBUpdate(kRedrawAll, nullptr);
}
