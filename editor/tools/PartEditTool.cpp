#include "editor/tools/PartEditTool.h"

#include <cstdlib>
#include <string>

#include "bitmaps/Color6.h"
#include "core/FormatText.h"
#include "core/files/DataFiles.h"
#include "core/help/ShowHelpTopic.h"
#include "core/logs/ActivityLog.h"
#include "core/logs/Trace.h"
#include "core/startup/LibInit.h"
#include "core/undo/HistoryLogging.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"
#include "editor/modes/DirectEditOp.h"
#include "editor/modes/EditorMode.h"
#include "editor/modes/TextPlacerMode.h"
#include "editor/selection/SelectionMarks.h"
#include "editor/tools/GroupBoxTool.h"
#include "editor/tools/SpellPopup.h"
#include "exchange/pdf/PDFOut.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "graphics/host/LayersPanelHook.h"
#include "platform/system/ShellOpen.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "services/resources/ResourceCursors.h"
#include "services/settings/GlobalSettingLookup.h"
#include "services/settings/SettingsStore2.h"
#include "text/TextNote.h"
#include "tools/Mover.h"
#include "tools/border/BorderTool.h"
#include "ui/toolbars/Notifier.h"

namespace {

// Help contexts of the layout tool.
constexpr int kHelpLayoutTool = 194;
constexpr int kHelpSelected = 219;
constexpr int kHelpText = 342;
constexpr int kHelpParaText = 577;
// Cursor resources the tool shows.
constexpr int kCursorStandard = 22;
constexpr int kCursorOverGraphic = 23230;
// The no-selection property bar.
constexpr int kBarNoSelection = 33063;
// The drag distance (pixels, either axis) beyond which an armed click
// starts a move, and from which a click on a locked graphic starts the
// rubber band.
constexpr int kMoveThreshold = 2;
constexpr int kRubberBandThreshold = 2;

int g_helpContext = kHelpLayoutTool;
std::string g_helpTopic = "LayoutTool";
const std::string kOwnTopic = "c/IDH_LAYOUTTOOL";
CBaseGraphic* g_hoverGraphic = nullptr;

void SetHelp(int context, const char* topic) {
  g_helpContext = context;
  if (topic) g_helpTopic = topic;
}

bool DoubleClickGoesToTool() {
  return !CurrentSettingsStore ||
         CurrentSettingsStore->GetInt(nullptr, "Globals.DCGotoTool", "1") != 0;
}

CPartEditor* PartsOf(CGraphicsEditor* editor) { return dynamic_cast<CPartEditor*>(editor); }

FPOINT LayoutPoint(CGraphicsEditor* editor, LPARAM lParam) {
  return editor->WindowToReal(static_cast<SHORT>(LOWORD(lParam)),
                              static_cast<SHORT>(HIWORD(lParam)));
}

bool HasTextHandles(CBaseGraphic* g) {
  return g && ((g->Type & (EO_TEXTLINE | EO_TEXTGROUP)) || g->IsParaText(0));
}

// ---- The rubber band from a click on a locked graphic: the group box.
struct RubberBandMode : CEditorMode {
  GroupBoxState* state = nullptr;
  ~RubberBandMode() override { delete state; }
};

std::intptr_t RubberBandModeProc(CEditorMode* mode, CGraphicsEditor* editor, UINT message, WPARAM,
                                 LPARAM lParam) {
  auto* band = static_cast<RubberBandMode*>(mode);
  CPartEditor* parts = PartsOf(editor);
  switch (message) {
    case kModeName:
      return reinterpret_cast<std::intptr_t>("GroupBox");
    case kModeCreate: {
      auto* made = new RubberBandMode;
      GroupBoxCallback(made->state, parts, kToolCreateMessage, LayoutPoint(editor, lParam));
      return reinterpret_cast<std::intptr_t>(made);
    }
    case kModeDestroy:
      delete band;
      return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
      return band ? GroupBoxCallback(band->state, parts, message, LayoutPoint(editor, lParam)) : 1;
    default:
      return 0;
  }
}

void EndDirectEdit(CGraphicsEditor* editor) {
  if (editor->m_pDirEditOp) editor->m_pDirEditOp = EndDirectEditOp(editor->m_pDirEditOp);
}

// Ends the running direct-edit operation as the release does (also for Esc
// and the work window losing the mouse: what the drag did stays, as one
// undo step). The operation is marked as ending first, so that the capture
// change its own end causes does not end it a second time.
void FinishDirectEdit(CGraphicsEditor* editor, WPARAM wParam, LPARAM lParam) {
  DIREDITOP* op = editor->m_pDirEditOp;
  if (!op || op->ending) return;
  op->ending = 1;
  op->busy = 1;
  if (op->procedure) op->procedure(op, editor, 2, wParam, lParam);
  EndDirectEdit(editor);
}

void ShowHoverHelp(CPartEditor& editor, CBaseGraphic* current) {
  if (CBaseGraphic::TestParaText(current))
    SetHelp(kHelpParaText, nullptr);
  else if (current->Type & (EO_TEXTLINE | EO_CHAR))
    SetHelp(kHelpText, "EditingText");
  else
    SetHelp(kHelpSelected, nullptr);
  editor.ShowHint(DoubleClickGoesToTool() ? 7083 : 7057);
}

LRESULT OnMouseMoveMessage(CPartEditTool* tool, CPartEditor* editor, WPARAM wParam, LPARAM lParam) {
  CGraphicsEditor::EnableCommand(tool->m_AlternateId ? kLayoutToolAlternateCommand
                                                     : kLayoutToolEndCommand);
  CBaseGraphic* current = editor->GetCurrentObject();
  const POINT p{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
  if (wParam & MK_LBUTTON) editor->GetLetterLabelClick().Move(p);
  if (current && (wParam & MK_LBUTTON)) {
    if (DIREDITOP* op = editor->m_pDirEditOp) {
      if (op->procedure && !op->busy) op->procedure(op, editor, 1, wParam, lParam);
      return 0;
    }
    const bool locked = CBaseGraphic::IsLocked(current) || !current->IsNotEffectDependant();
    if (!locked && tool->m_Armed) {
      if (std::abs(p.x - tool->m_ClickPoint.x) > kMoveThreshold ||
          std::abs(p.y - tool->m_ClickPoint.y) > kMoveThreshold) {
        DrawSelectionHandles(current, editor, 0, true);
        tool->m_Highlight = 0;
        // The move starts from the click, so the graphic keeps its place
        // under the pointer; it catches up with the pointer at once.
        const FPOINT press = editor->WindowToReal(tool->m_ClickPoint.x, tool->m_ClickPoint.y);
        editor->m_pDirEditOp = CreateMover(editor, current, wParam, press.x, press.y);
        if (DIREDITOP* op = editor->m_pDirEditOp)
          if (op->procedure) op->procedure(op, editor, 1, wParam, lParam);
        return 0;
      }
    } else if (locked) {
      if (std::abs(p.x - tool->m_LockedClickPoint.x) >= kRubberBandThreshold ||
          std::abs(p.y - tool->m_LockedClickPoint.y) >= kRubberBandThreshold) {
        const LPARAM start = MAKELPARAM(tool->m_LockedClickPoint.x, tool->m_LockedClickPoint.y);
        editor->m_pMode = CreateMode(&RubberBandModeProc, editor, 0, start);
        if (editor->m_pMode)
          editor->m_pMode->proc(editor->m_pMode, editor, WM_MOUSEMOVE, wParam, lParam);
        return 0;
      }
      return 0;
    }
    tool->SetToolCursor(kCursorStandard);
    editor->ShowHint(7101);
    return 0;
  }

  if (!current) {
    SetHelp(kHelpLayoutTool, "LayoutTool");
    CBaseGraphic* found = nullptr;
    editor->SelectAtPoint(wParam, lParam, nullptr, true, &found);
    g_hoverGraphic = found;
    if (found) {
      tool->SetToolCursor(kCursorOverGraphic);
      editor->ShowHint(7102);
      return 0;
    }
    tool->SetToolCursor(kCursorStandard);
    editor->ShowHint(7056);
    return 1;
  }

  // A current object and no button: its handles first, then what lies
  // under the pointer.
  if (HasTextHandles(current) && editor->TextHandleHitTest(p.x, p.y, wParam, false)) return 0;
  if (editor->TransformHandleHitTest(p.x, p.y, wParam, false)) return 0;
  CBaseGraphic* found = nullptr;
  editor->SelectAtPoint(wParam, lParam, nullptr, true, &found);
  g_hoverGraphic = found;
  const LRESULT answer = found ? 0 : 1;
  tool->SetToolCursor(found ? kCursorOverGraphic : kCursorStandard);
  if (found && CBaseGraphic::GetSelectTarget(found) == current) {
    ShowHoverHelp(*editor, current);
  } else if (found) {
    SetHelp(kHelpLayoutTool, "LayoutTool");
    editor->ShowHint(7102);
  } else {
    SetHelp(kHelpLayoutTool, "LayoutTool");
    editor->ShowHint(7056);
  }
  return answer;
}

LRESULT OnLeftButtonDown(CPartEditTool* tool, CPartEditor* editor, WPARAM wParam, LPARAM lParam) {
  if (HWND work = editor->GetWorkWindow()) SetFocus(work);
  CBaseGraphic* current = editor->GetCurrentObject();
  if (current && !CBaseGraphic::IsValidPtr(current)) editor->NoSelection();
  if (editor->GetGraphicCount() == 0 && editor->GetGroupCount() == 0) return 0;
  // A click on a note's collapse arrow folds or unfolds the note.
  if (ToggleTextNoteAt(*editor, static_cast<SHORT>(LOWORD(lParam)),
                       static_cast<SHORT>(HIWORD(lParam))))
    return 0;
  if (editor->LeftButtonDown(tool, wParam, lParam) != 0) {
    LogHistoryText("CPartEditor::WM_LBUTTONDOWN: not handled");
    return 1;
  }
  return 0;
}

LRESULT OnLeftButtonUp(CPartEditTool* tool, CPartEditor* editor, WPARAM wParam, LPARAM lParam) {
  const POINT p{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
  if (editor->GetLetterLabelClick().Release(*editor, p)) return 0;
  CBaseGraphic* current = editor->GetCurrentObject();
  if (!current) return 1;
  LogHistoryText("Part editor: Left button up");
  tool->m_Highlight = 0;
  if (editor->m_pDirEditOp) {
    LogHistoryText("Left button up - end deop");
    FinishDirectEdit(editor, wParam, lParam);
    return 0;
  }
  CBaseGraphic* found = nullptr;
  editor->SelectAtPoint(wParam, lParam, nullptr, true, &found);
  if (found && CBaseGraphic::GetSelectTarget(found) == editor->GetCurrentObject()) {
    tool->SetToolCursor(kCursorStandard);
    editor->ShowHint(DoubleClickGoesToTool() ? 7083 : 7057);
  }
  return 1;
}

LRESULT OnKey(CPartEditTool* tool, CPartEditor* editor, UINT message, WPARAM wParam,
              LPARAM lParam) {
  if (OfferMessageToMode(editor, message, wParam, lParam)) return 0;
  if (editor->m_pDirEditOp && message == WM_KEYDOWN && wParam == static_cast<WPARAM>(VK_ESCAPE)) {
    FinishDirectEdit(editor, 0, 0);
    return 0;
  }
  if (OfferModifierKeyToDirectEdit(editor, wParam, lParam)) return 0;
  if (message == WM_KEYDOWN) return tool->OnChar(wParam, lParam);
  return tool->WindowProc(message, wParam, lParam);
}

// ---- Context menus and the double-click.

// The menus of the current object, loaded on first use.
constexpr unsigned kMenuGroup = 108;
constexpr unsigned kMenuPart = 110;
constexpr unsigned kMenuTextLine = 111;
constexpr unsigned kMenuTransparentPart = 23223;
// Menu flags of the context-menu message and of a double-click.
constexpr UINT kMenuFlagsMessage = 6;
constexpr UINT kMenuFlagsDoubleClick = 4;
// The bar a double-click on nothing switches to.
constexpr int kBarDoubleClickOnNothing = 33019;
HMENU g_groupMenu = nullptr;
HMENU g_partMenu = nullptr;
HMENU g_textLineMenu = nullptr;
HMENU g_transparentPartMenu = nullptr;

LRESULT ShowToolContextMenu(CPartEditor* editor, UINT flags, bool doubleClick) {
  CBaseGraphic* current = editor->GetCurrentObject();
  if (!current) {
    if (doubleClick) editor->ActivatePropBar(kBarDoubleClickOnNothing, 1, true);
    return 0;
  }
  if (current->Type & EO_TEXTLINE) {
    editor->ShowContextMenu(g_textLineMenu, kMenuTextLine, 0, 3, 3, flags);
  } else if ((current->Type & EO_SHAPE) && (current->Type & EO_HORZMIRROR)) {
    // A border is edited by the border tool; there is no menu.
    if (auto* layout = dynamic_cast<CLayoutEditor*>(editor)) {
      layout->ResetEditTool(false);
      if (EDITTOOLPROC factory = GetLayoutToolFactory(kCmdLayoutBorder))
        ReplaceEditTool(*editor, factory, 0);
    }
  } else if (CGraphic* part = current->GetAsPart()) {
    if (part->NeedsTransparency(0) && !part->IsPhotoMask())
      editor->ShowContextMenu(g_transparentPartMenu, kMenuTransparentPart, 0, 3, 3, flags);
    else
      editor->ShowContextMenu(g_partMenu, kMenuPart, 0, 3, 3, flags);
  } else if (current->GetAsGroup()) {
    editor->ShowContextMenu(g_groupMenu, kMenuGroup, 0, 3, 3, flags);
  }
  editor->ShowHint(7103);
  return 0;
}

LRESULT OnDoubleClick(CPartEditor* editor) {
  // The kern cursor's double-click belongs to the text handles, which come
  // with the handle operations.
  if (DoubleClickGoesToTool()) {
    if (auto* layout = dynamic_cast<CLayoutEditor*>(editor))
      return layout->OnDoubleClickTool(editor->GetCurrentObject());
    return 1;
  }
  return ShowToolContextMenu(editor, kMenuFlagsDoubleClick, true);
}

// The text line a right-click at the window point is for: the current
// object when it is one, else the member of the current group whose bounds
// hold the point.
CGraphic* TextLineAt(CPartEditor* editor, LPARAM point) {
  CBaseGraphic* current = editor->GetCurrentObject();
  if (CGraphic* text = CBaseGraphic::GetAsPartSafe(current);
      text && CBaseGraphic::IsTextPart(text, true))
    return text;
  CGroup* group = current ? current->GetAsGroup() : nullptr;
  if (!group) return nullptr;
  const FPOINT at = editor->WindowToReal(GET_X_LPARAM(point), GET_Y_LPARAM(point));
  for (CBaseGraphic* member : group->GetMembers()) {
    CGraphic* text = CBaseGraphic::GetAsPartSafe(member);
    if (!text || !CBaseGraphic::IsTextPart(text, true)) continue;
    const FRECT r = text->GetRotatedBounds();
    if (at.x >= r.left && at.x <= r.right && at.y >= r.bottom && at.y <= r.top) return text;
  }
  return nullptr;
}

LRESULT OnRightButtonDown(CPartEditor* editor, UINT message, WPARAM wParam, LPARAM lParam) {
  // Ctrl+right-click on the current text line opens its spelling popup;
  // otherwise the click belongs to the mode, or to the editor.
  if (wParam & MK_CONTROL)
    if (CGraphic* text = TextLineAt(editor, lParam)) {
      GetSpellPopup().MispelledWord(text, lParam);
      return 0;
    }
  return OfferMessageToMode(editor, message, wParam, lParam) ? 0 : 1;
}

}  // namespace

HACCEL CPartEditTool::ToolAccelTableHandle() const {
  static HACCEL table = [] {
    const ACCEL entries[] = {{static_cast<BYTE>(FVIRTKEY | FNOINVERT), static_cast<WORD>(VK_DELETE),
                              static_cast<WORD>(kCmdDeleteSelection)}};
    return CreateAcceleratorTable(entries, 1);
  }();
  return table;
}

CPartEditTool::CPartEditTool() {
  m_Type = kLayoutToolType;
  m_ModeName = "LayoutTool";
}

int CPartEditTool::Init(CGraphicsEditor* editor) {
  CEditTool::Init(editor);
  m_pPartEditor = PartsOf(editor);
  m_pPart = nullptr;
  m_pGraphic = nullptr;
  m_Type = kLayoutToolType;
  m_ToolId = kLayoutToolEndCommand;
  m_Armed = 0;
  SetHelp(kHelpLayoutTool, "LayoutTool");
  m_HelpTopic = kOwnTopic;
  m_PropBarId = 0;
  m_pReserved = ToolAccelTableHandle();
  SetToolCursor(kCursorStandard);
  m_Highlight = 0;
  CGraphicsEditor::EnableCommand(kLayoutToolEndCommand);
  m_LockedClickPoint = POINT{0, 0};
  CPartEditor::SetPropBarSwitchLock(false);
  return 0;
}

const std::string& CPartEditTool::GetHelpTopic() {
  static const std::string topic = "LayoutTool";
  return topic;
}

int CPartEditTool::GetPropBarId() {
  CGraphic* g = CBaseGraphic::GetAsGraphicSafe(m_pGraphic);
  if (!g) return kHelpLayoutTool;
  if (g->IsParaText(0)) return kHelpParaText;
  if (g->Type & (EO_TEXTLINE | EO_CHAR)) return kHelpText;
  return kHelpLayoutTool;
}

LRESULT CPartEditTool::OnChar(WPARAM key, LPARAM) {
  if (key >= static_cast<WPARAM>(VK_LEFT) && key <= static_cast<WPARAM>(VK_DOWN)) {
    if (m_pPartEditor) m_pPartEditor->Nudge(static_cast<UINT>(key));
    return 0;
  }
  return 1;
}

namespace {
// The commands the part edit tool's command slot takes, beside its switch;
// the spelling popup's suggestions are its own menu's while it is open.
const bool kOnCommandListed = RegisterLayoutSwitchCommands(
    {"CPartEditTool::OnCommand",
     {kCmdDeleteSelection, kCmdContextDelete, kCmdProperties, kCmdHelp, kCmdSequencePart,
      kCmdPrintParts, kCmdPdfPreview, kCmdAlwaysShowVecHandles, kCmdConvertFlatBlends,
      kCmdShowTimer},
     &RunToolCommandHook<CPartEditTool>, 0, 0,
     // Taken and only logged.
     {kCmdCompactLayout, kCmdOpenRecover}});
}  // namespace

LRESULT CPartEditTool::OnCommand(WPARAM id, LPARAM lParam) {
  // The context menus' Delete row deletes as the Delete key does: nothing
  // else answers its command, and the row did nothing.
  if (LOWORD(id) == kCmdDeleteSelection || LOWORD(id) == kCmdContextDelete) {
    TraceMsg("PE IDM_DELETE");
    // The Delete key in the layers list deletes the list's layer instead.
    if (LayersPanelDeletesSelectedLayer(GetFocus())) {
      TraceMsg("[@LayerListBox] deleted with Del key");
      return 0;
    }
    CBaseGraphic* graphic = m_pGraphic;
    if (!graphic || !m_pPartEditor || CBaseGraphic::IsLocked(graphic) || graphic->OwnerGroup)
      return 1;
    m_pPartEditor->DeleteGraphic(graphic, true, true, 0, false, true);
    m_pPartEditor->DBUpdate(0x10000, nullptr);
    return 0;
  }
  if (LOWORD(id) == kCmdProperties) {
    // A text line opens in the text entry; the properties of other
    // graphics are shown by the default property bar, which comes with its
    // part.
    CActivityLog::Global().LogCommand("IDM_EDIT_PROPERTIES");
    CGraphic* part = CBaseGraphic::GetAsGraphicSafe(m_pGraphic);
    TEXTENTRYPROC entry = GetTextEntryProc();
    if (!m_pPartEditor || !part || !(part->Type & EO_TEXTLINE) || part->ParaText || !entry)
      return 1;
    entry(*m_pPartEditor, 0);
    return 0;
  }
  switch (LOWORD(id)) {
    case kCmdHelp:
      CActivityLog::Global().LogCommand("IDM_HELP");
      ShowToolHelp();
      return 0;
    case kCmdSequencePart: {
      CActivityLog::Global().LogCommand("IDM_SEQUENCEPART");
      // The direction of every loop of the part is worked out again.
      CGraphic* part = CBaseGraphic::GetAsGraphicSafe(m_pGraphic);
      if (!part || !part->Vecs) return 0;
      for (VEC* v = part->Vecs->GetFirst(); v; v = part->Vecs->GetNext(v))
        if (v->flags & VT_START) part->CalcLoopDirection(v, 0);
      part->Update(0, 0);
      part->FlagRegen(0, 0, 0, 0);
      return 0;
    }
    case kCmdPrintParts: {
      CActivityLog::Global().LogCommand("IDM_PRINTPARTS");
      if (!m_pPartEditor) return 0;
      void* position = nullptr;
      while (CGraphic* g = m_pPartEditor->GetNextGraphic(position))
        DebugPrintf("[ Name %s ]  [ Org %f %f ]  [ Size %f %f ]  [ Vectors %ld ]  ", g->Name,
                 static_cast<double>(g->Org.x), static_cast<double>(g->Org.y),
                 static_cast<double>(g->GetBaseBounds().Width()),
                 static_cast<double>(g->GetBaseBounds().Height()),
                 static_cast<long>(g->Vecs ? g->Vecs->GetCount() : 0));
      return 0;
    }
    case kCmdPdfPreview:
      CActivityLog::Global().LogCommand("IDM_PDFOUT");
      PreviewAsPdf();
      return 0;
    case kCmdAlwaysShowVecHandles:
      CActivityLog::Global().LogCommand("IDM_ALWAYSSHOWVECHANDLES");
      ToggleGlobalSwitch("Globals.AlwaysShowVecHandles");
      if (m_pPartEditor) m_pPartEditor->DBUpdate(0x10000, nullptr);
      return 0;
    case kCmdConvertFlatBlends:
      CActivityLog::Global().LogCommand("IDM_TOOLS_CONVERT_CONVERTFLATBLENDSTOSIMPLEFILLS");
      if (auto* layout = dynamic_cast<CLayoutEditor*>(m_pPartEditor)) layout->ConvertFlatBlends();
      return 0;
    case kCmdCompactLayout:
      CActivityLog::Global().LogCommand("IDM_COMPACTLAYOUT");
      return 0;
    case kCmdOpenRecover:
      CActivityLog::Global().LogCommand("IDM_OPEN_RECOVER");
      return 0;
    case kCmdShowTimer:
      ToggleGlobalSwitch("Globals.ShowTimer");
      if (m_pPartEditor) m_pPartEditor->RecalcLayout(true, true);
      return 0;
    default:
      break;
  }
  // While the spelling popup is open, its commands are the choice of a
  // suggestion (or a dictionary command) for the line it was opened on: a
  // member of the selected group when the click found one, else the
  // tool's part.
  CSpellPopup& popup = GetSpellPopup();
  if (popup.Owns(LOWORD(id))) {
    CGraphic* text = popup.GetText();
    if (!text) text = CBaseGraphic::GetAsPartSafe(m_pGraphic);
    popup.OnCommand(text, LOWORD(id));
    return 0;
  }
  return CEditTool::OnCommand(id, lParam);
}

void CPartEditTool::ShowToolHelp() {
  HWND focus = GetFocus();
  if (!focus) return;
  // A window that shows help of its own answers 150.
  if (::SendMessage(focus, GetContextHelpMessage(), 0, 0) == 150) return;
  const bool webHelp = !CurrentSettingsStore ||
                       CurrentSettingsStore->GetIntDefault("Globals.WebHelpMode", 1) != 0;
  ShowHelpTopic(webHelp ? GetHelpTopic().c_str() : "c/App.wHelpContext");
}

void CPartEditTool::ToggleGlobalSwitch(const char* key) {
  // The settings record holds what the drawing reads; the store follows.
  ToggleGlobalSetting(key, 0, true);
}

int CPartEditTool::PreviewAsPdf() {
  static int counter = 0;
  if (!m_pPartEditor) return 0;
  const std::string path = GetDataFilePath(FormatTemp("test%d.pdf", ++counter));
  CPartEditor::ExportRequest request;
  request.driver = new CPDFOut(1.4f);
  const bool written = m_pPartEditor->ExportWithDriver(path.c_str(), request) == 1;
  if (written) PlatformShellOpen(path);
  return counter;
}

void CPartEditTool::OnToolCreated() {
  CPartEditor* editor = m_pPartEditor;
  if (!editor) return;
  if (CBaseGraphic* current = editor->GetCurrentObject()) {
    CBaseGraphic* top = CBaseGraphic::GetSelectTarget(current);
    editor->SelectGraphic(top, true, false, 0, 0, 1, false, true);
    if (top && (top->Type & (EO_REGEN | 0x8))) top->Update(1024, 0);
  } else {
    editor->ActivatePropBar(kBarNoSelection, 1, true);
    editor->DeselectObj(this, true);
  }
  if (HWND work = editor->GetWorkWindow()) ::PostMessage(work, WM_SETFOCUS, 0, 0);
}

void CPartEditTool::SetToolCursor(int resourceId) {
  m_CursorId = resourceId;
  m_hCursor = LoadResCursor(static_cast<unsigned>(resourceId));
  if (!m_hCursor) m_hCursor = LoadCursor(nullptr, IDC_ARROW);
  if (m_pEditor && m_pEditor->GetWorkWindow()) SetCursor(m_hCursor);
}

LRESULT PartEditToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                         LPARAM lParam) {
  if (message == kToolMsgCreate) {
    auto* made = new CPartEditTool();
    made->m_AlternateId = wParam != 0;
    made->Init(editor);
    return reinterpret_cast<LRESULT>(made);
  }
  if (!tool) return 0;
  auto* self = dynamic_cast<CPartEditTool*>(tool);
  CPartEditor* parts = PartsOf(editor);
  if (!self || !parts) {
    if (message == WM_DESTROY) {
      tool->OnDestroy();
      delete tool;
      return 0;
    }
    return tool->WindowProc(message, wParam, lParam);
  }
  switch (message) {
    case WM_DESTROY:
      if (CBaseGraphic* current = parts->GetCurrentObject())
        DrawSelectionHandles(current, parts, 0, true);
      CGraphicsEditor::DisableCommand(kLayoutToolEndCommand);
      tool->OnDestroy();
      delete tool;
      return 0;
    case WM_SETFOCUS:
      return 1;
    case WM_PAINT:
      if (CBaseGraphic* current = parts->GetCurrentObject())
        DrawSelectionHandles(current, parts, 0, true);
      return 0;
    case WM_KEYDOWN:
      return OnKey(self, parts, message, wParam, lParam);
    case WM_CHAR:
      TraceMsg("PET: WM_CHAR: 0x%X", static_cast<unsigned>(wParam));
      return OnKey(self, parts, message, wParam, lParam);
    case WM_COMMAND:
      if (self->OnCommand(wParam, lParam) == 0) return 0;
      return OfferMessageToMode(parts, message, wParam, lParam) ? 0 : 1;
    case WM_MOUSEMOVE:
      return OnMouseMoveMessage(self, parts, wParam, lParam);
    case WM_LBUTTONDOWN:
      return OnLeftButtonDown(self, parts, wParam, lParam);
    case WM_LBUTTONUP:
      return OnLeftButtonUp(self, parts, wParam, lParam);
    case WM_LBUTTONDBLCLK:
      return OnDoubleClick(parts);
    case WM_CAPTURECHANGED:
      // Another window took the mouse in the middle of a drag.
      if (parts->m_pDirEditOp && reinterpret_cast<HWND>(lParam) != parts->GetWorkWindow()) {
        FinishDirectEdit(parts, 0, 0);
        return 0;
      }
      return 1;
    case WM_RBUTTONDOWN:
      return OnRightButtonDown(parts, message, wParam, lParam);
    case kMsgShowPopupMenu:
      return ShowToolContextMenu(parts, kMenuFlagsMessage, false);
    case kMsgToolSelectRequest: {
      CBaseGraphic* current = parts->GetCurrentObject();
      if (current) DrawSelectionHandles(current, parts, 0, true);
      // A temporary selection asked to be selected again (the group change
      // of a Select All selection undone or redone) stays: taking it apart
      // would select a deleted group and record an "Ungroup" step that
      // throws away what there is to redo.
      const bool reselected = current && reinterpret_cast<LPARAM>(current) == lParam;
      parts->DeselectObj(self, !reselected);
      if (lParam)
        parts->SelectGraphic(reinterpret_cast<CBaseGraphic*>(lParam), false, false, 0, 0, 1, false,
                             true);
      return 0;
    }
    default:
      return tool->WindowProc(message, wParam, lParam);
  }
}

void InstallPartEditTool() {
  SetPartEditToolFactory(&PartEditToolProc);
  InstallSelectionDisplay();
}

void CPartEditTool::UpdatePropBar() {
  CPartEditor* parts = dynamic_cast<CPartEditor*>(m_pEditor);
  CBaseGraphic* current = parts ? parts->GetCurrentObject() : nullptr;
  if (current) GetPropbarNotifier().NotifyList(reinterpret_cast<LPARAM>(current), nullptr, false, true);
}
