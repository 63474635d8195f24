// The assign letters tool: the letters gathered, named by typed keys and
// labelled in their LED runs.
#include "tools/loops/AssignTool.h"

#include <cctype>
#include <string>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/undo/UndoGroups.h"
#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"
#include "editor/selection/SelectionMarks.h"
#include "editor/tools/ToolSwitch.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "led/LEDData.h"
#include "led/LEDHelpers.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "led/stats/StatsUpdate.h"
#include "ledtools/commands/LEDCommands.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "render/partdraw.h"
#include "services/resources/ResourceStrings.h"
#include "ui/propbars/loops/AssignPropBar.h"

namespace {

// Names the gathered graphics one after another as the user types. StartAssignTool first makes
// sure the editor holds LED graphics, then switches tools; the factory's create message builds the
// tool, and Create calls Init, which opens the undo group and fills m_Graphics from left to right.
// m_Index is the one position shared by painting, the arrow keys and typing, and it is checked
// against the list's size before use. m_GroupOpen pairs the opening of the undo group with a
// single closing, in OnDestroy or else in the destructor.
constexpr int kHintAssign = 7860;
constexpr unsigned kTextNoLEDObjects = 50286;
constexpr UINT kMsgShowPropBar = 2106;

void RedrawAll(CPartEditor* editor) {
  if (editor) editor->DBUpdate(kRedrawAll, nullptr);
}

}  // namespace

// A null graphic, one that is no part, and one whose vector list is empty all answer false.
bool IsAssignableLEDLetter(const CBaseGraphic* graphic) {
  const CGraphic* part = graphic ? const_cast<CBaseGraphic*>(graphic)->GetAsPart() : nullptr;
  return part && part->IsLEDWithRuns() && part->Vecs && part->Vecs->GetFirst();
}

CAssignTool::~CAssignTool() {
  if (CAssignPropBar* bar = GetAssignPropBar(); bar && bar->GetTool() == this)
    bar->SetTool(nullptr, false);
  // Covers a tool deleted without OnDestroy having run; after OnDestroy the flag is false, so the
  // group is not closed twice.
  if (m_GroupOpen) StopActionGroup(__LINE__, __FILE__);
}

void CAssignTool::Create(CPartEditor* editor) {
  m_pEditor = editor;
  m_pPart = editor->GetCurPart();
  m_pGroup = editor->GetCurGroup();
  m_ToolId = m_Type = kAssignToolId;
  m_Index = 0;
  if (m_pGroup)
    if (CGroup* group = m_pGroup->GetAsGroup()) group->SortByX();
  // The tool shows the names itself.
  SetShowGroupMemberNames(false);
  if (m_pPart) DrawSelectionHandles(m_pPart, editor, 0, true);
  Init();
  if (HWND work = editor->GetWorkWindow())
    ::PostMessage(work, kMsgShowPropBar, 1, kAssignPropBarShowId);
  m_PropBarId = kAssignPropBarShowId;
  // The show message above is only posted and is handled later; a bar that already exists gets the
  // tool here at once.
  if (CAssignPropBar* bar = GetAssignPropBar()) bar->SetTool(this, true);
}

void CAssignTool::Init() {
  StartActionGroup("Assign Letters", __LINE__, __FILE__);
  m_GroupOpen = true;
  m_Graphics.RemoveAll();
  if (m_pGroup) {
    CGraphics members;
    m_pGroup->CollectGraphics(members);
    // The whole group is looked through before anything is added, because one letter found changes
    // what the others count for: two letters and a rectangle give a list of two, while three
    // rectangles alone give all three.
    bool anyLetter = false;
    for (int i = 0; i < members.GetSize(); ++i)
      anyLetter = anyLetter || IsAssignableLEDLetter(members.GetAt(i));
    for (int i = 0; i < members.GetSize(); ++i) {
      CBaseGraphic* member = members.GetAt(i);
      if (anyLetter && !IsAssignableLEDLetter(member)) continue;
      if (anyLetter) DrawSelectionHandles(member, m_pEditor, 0, true);
      m_Graphics.Add(member);
    }
  } else if (m_pPart) {
    m_Graphics.Add(m_pPart);
  }
  SetShowGroupMemberNames(false);
  // Typing walks the list by index, so this order decides which graphic gets which character.
  m_Graphics.SortByLeft();
  if (m_pEditor)
    if (HWND work = m_pEditor->GetWorkWindow()) SetFocus(work);
}

void CAssignTool::OnPaint() {
  if (!m_pEditor) return;
  HDC dc = m_pEditor->GetDeviceContext();
  // Without a device context the labels are skipped, but the handles and the hint still follow.
  for (int i = 0; dc && i < m_Graphics.GetSize(); ++i)
    if (CGraphic* part = m_Graphics.GetAt(i)->GetAsPart()) part->DrawNameLabel(dc);
  if (m_Index >= 0 && m_Index < m_Graphics.GetSize())
    DrawSelectionHandles(m_Graphics.GetAt(m_Index), m_pEditor, 0, false);
  m_pEditor->ShowHint(kHintAssign);
}

void CAssignTool::OnDestroy() {
  if (CAssignPropBar* bar = GetAssignPropBar(); bar && bar->GetTool() == this)
    bar->SetTool(nullptr, false);
  RedrawAll(m_pEditor);
  if (m_GroupOpen) {
    StopActionGroup(__LINE__, __FILE__);
    m_GroupOpen = false;
  }
  CEditTool::OnDestroy();
}

void CAssignTool::Cancel() {
  if (auto* layout = dynamic_cast<CLayoutEditor*>(m_pEditor)) layout->ResetEditTool(false);
}

// Right wraps and left stops: with three letters, 2 + 1 gives 3 and goes to 0, while 0 - 1 gives
// -1 and stays at 0.
void CAssignTool::Step(int delta) {
  const int n = m_Graphics.GetSize();
  if (n == 0) {
    m_Index = 0;
    return;
  }
  m_Index += delta;
  if (m_Index < 0) m_Index = 0;
  if (m_Index >= n) m_Index = 0;
}

bool CAssignTool::OnKey(UINT key) {
  const int n = m_Graphics.GetSize();
  switch (key) {
    case VK_END:
      m_Index = n > 0 ? n - 1 : 0;
      break;
    case VK_LEFT:
      Step(-1);
      break;
    case VK_HOME:
      m_Index = 0;
      break;
    case VK_RIGHT:
      Step(1);
      break;
    default:
      return false;
  }
  for (int i = 0; i < n; ++i) m_Graphics.GetAt(i)->Update(0, 0);
  return true;
}

LRESULT CAssignTool::OnChar(WPARAM ch, LPARAM lParam) {
  const int c = static_cast<int>(ch);
  if (c == ' ') return 0;
  // '%' is 0x25 and the apostrophe 0x27, the values of VK_LEFT and VK_RIGHT, so these two
  // characters move the highlight and cannot become names.
  if (c == '%') {
    OnKey(VK_LEFT);
    return 0;
  }
  if (c == '\'') {
    OnKey(VK_RIGHT);
    return 0;
  }
  if (c < 0x20 || c > 0x7E) return CEditTool::OnChar(ch, lParam);
  const int n = m_Graphics.GetSize();
  // Also catches an empty list; the character typed is dropped.
  if (m_Index < 0 || m_Index >= n) {
    m_Index = 0;
    return 0;
  }
  // Held in a local because Step moves m_Index before the runs are labelled.
  CBaseGraphic* named = m_Graphics.GetAt(m_Index);
  const char text[2] = {static_cast<char>(c), 0};
  named->SetNameInline(text);
  for (int i = 0; i < n; ++i) m_Graphics.GetAt(i)->Update(0, 0);
  Step(1);
  if (CGraphic* part = named->GetAsPart(); part && part->LEDParams.Runs) {
    CLEDRuns& runs = *part->LEDParams.Runs;
    for (int i = 0; i < runs.GetCount(); ++i)
      if (CLEDRun* run = runs.GetAt(i)) run->SetLetter(static_cast<char>(c));
  }
  RefreshLEDStatistics();
  RedrawAll(m_pEditor);
  return 0;
}

LRESULT CAssignTool::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A key that OnKey handled goes no further; the rest reach the base tool.
  if (message == WM_KEYDOWN && OnKey(static_cast<UINT>(wParam))) return 0;
  return CEditTool::WindowProc(message, wParam, lParam);
}

LRESULT AssignToolFactory(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                          LPARAM lParam) {
  if (message == kToolMsgCreate) {
    auto* parts = dynamic_cast<CPartEditor*>(editor);
    if (!parts) return 0;
    auto* made = new CAssignTool();
    // Named with its class, as CAssignTool's own Init takes no argument and does other work;
    // Create calls that one afterwards.
    made->CEditTool::Init(editor);
    made->Create(parts);
    return reinterpret_cast<LRESULT>(made);
  }
  return DispatchToTool<CAssignTool>(tool, message, wParam, lParam);
}

void StartAssignTool(CLayoutEditor& editor) {
  std::vector<CGraphic*> letters;
  // Tested before the switch, so that without LED graphics the current tool stays.
  if (CollectLEDGraphicsStrict(editor, letters) == 0) {
    AppMessageBox(TranslateText(GetResString(kTextNoLEDObjects)), nullptr,
                  MB_ICONEXCLAMATION | MB_TASKMODAL);
    return;
  }
  SwitchEditTool(editor, &AssignToolFactory, 0, 0);
  RedrawAll(&editor);
}

void InstallAssignTool() { SetAssignToolStarter(&StartAssignTool); }
