// The colour trap tool.
#include "tools/cutting/ColorTrapTool.h"

#include "core/AppMessageBox.h"
#include "core/undo/UndoGroups.h"
#include "editor/LayoutCommandChain.h"
#include "editor/PartEditor.h"
#include "graphics/groups/Group.h"
#include "platform/dialogs/MessageBox.h"
#include "tools/cutting/CookieCut.h"
#include "ui/propbars/cutting/ColorTrapPropBar.h"

namespace {

constexpr const char* kSource = "ColorTrap";
constexpr UINT kEnChange = 0x300;

// Set by Start and cleared by OnDestroy or the destructor. Both first check that it still points
// to the tool that is ending, so an old tool that goes late cannot wipe out a newer one.
CColorTrapTool* g_trapTool = nullptr;

// A group of exactly two members.
bool IsTrapGroup(CBaseGraphic* object) {
  // The cast gives null for a null object as well as for a graphic that is not a group, so both
  // fail the test.
  auto* group = dynamic_cast<CGroup*>(object);
  return group && group->GetMembers().size() == 2;
}

}  // namespace

CColorTrapTool* GetColorTrapTool() { return g_trapTool; }

CColorTrapTool::~CColorTrapTool() {
  if (g_trapTool == this) g_trapTool = nullptr;
}

void CColorTrapTool::Start(CPartEditor* editor) {
  parts = editor;
  group = editor->GetCurrentObject();
  m_pGraphic = group;
  m_ToolId = kColorTrapToolId;
  m_HelpTopic = "c/IDH_COLORTRAP";
  m_PropBarId = kColorTrapBarId;
  guard = 0;
  g_trapTool = this;
  if (CColorTrapPropBar* bar = GetColorTrapPropBar()) bar->SetTool(this, true);
}

void CColorTrapTool::OnToolCreated() {
  if (parts) parts->ActivatePropBar(kColorTrapBarId, 1, false);
  if (CColorTrapPropBar* bar = GetColorTrapPropBar()) {
    bar->SetTool(this, true);
    bar->UpdateBar();
  }
}

// Tests the group again, because its members may have changed since the tool was created; on
// failure no undo group is opened. Mode 1 spreads, and any other value chokes.
void CColorTrapTool::RunTrap(int mode, double amount) {
  if (!parts || !IsTrapGroup(group)) return;
  StartActionGroup("Color Trap", __LINE__, kSource);
  if (mode == 1)
    SpreadCutterOutline(*parts, group, amount);
  else
    ChokeByCookieCut(*parts, group, amount, 0);
  StopActionGroup(__LINE__, kSource);
}

namespace {
// The commands the tool's command slot takes, beside its switch.
const bool kOnCommandListed = RegisterLayoutSwitchCommands(
    {"CColorTrapTool::OnCommand",
     {kCTAmount, kCTSpread, kCTChoke},
     &RunToolCommandHook<CColorTrapTool>});
}  // namespace

LRESULT CColorTrapTool::OnCommand(WPARAM id, LPARAM lParam) {
  CColorTrapPropBar* bar = GetColorTrapPropBar();
  switch (LOWORD(id)) {
    case kCTAmount:
      // Only change notices are read, and only while guard is 0. The amount goes to the bar, not
      // the tool, so RunTrap gets it as a parameter.
      if (HIWORD(id) == kEnChange && guard == 0 && bar)
        bar->trapAmount = bar->GetItemValue(kCTAmount, -1e9f, 1e9f);
      return 0;
    case kCTSpread:
    case kCTChoke:
      // The radio pair shows the clicked choice; the mode itself changes
      // only when Done applies it.
      if (bar) bar->ShowMode(LOWORD(id) == kCTSpread ? 1 : 0);
      return 0;
    default:
      return CEditTool::OnCommand(id, lParam);
  }
}

void CColorTrapTool::Cancel() {
  // The switch lock is static, shared by all editors, so it has to be released here or it would
  // outlast the cancelled tool.
  CPartEditor::SetPropBarSwitchLock(false);
  CEditTool::Cancel();
}

void CColorTrapTool::OnDestroy() {
  // The bar is detached only while it still refers to this tool; another tool may have taken it
  // over.
  if (CColorTrapPropBar* bar = GetColorTrapPropBar(); bar && bar->GetTool() == this)
    bar->SetTool(nullptr, false);
  if (g_trapTool == this) g_trapTool = nullptr;
  CEditTool::OnDestroy();
}

LRESULT ColorTrapToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                          LPARAM lParam) {
  if (message == kToolMsgCreate) {
    auto* parts = dynamic_cast<CPartEditor*>(editor);
    // The test comes before the allocation, so a refused start leaves nothing to free, and 0 tells
    // the caller that no tool was made.
    if (!parts || !IsTrapGroup(parts->GetCurrentObject())) {
      AppMessageBeep(MB_OK);
      return 0;
    }
    auto* made = new CColorTrapTool();
    made->Init(editor);
    made->Start(parts);
    return reinterpret_cast<LRESULT>(made);
  }
  return DispatchToTool<CColorTrapTool>(tool, message, wParam, lParam);
}

void InstallColorTrapTool() { SetLayoutToolFactory(kCmdColorTrapping, &ColorTrapToolProc); }
