// Every command the program handles can be sent by something a user
// touches. The handled ids are read from the program's own tables at run
// time: the layout view's command map, the layout editor's tool table and
// the tools' registered factories, the lists its switch dispatchers,
// the other steps of the editor's command chain, the font editor's commands
// and the part editor's level after the chain register, the LED command
// table and the main frame's own commands; entries that only keep an id from going further, doing nothing
// with it, are left out.
// The ids an entry can send come from every built-in menu (menu bar,
// context menus and the developer pop-ups), every accelerator table, the
// buttons of the main window's toolbars and bars, the toolbox's families in
// each of its built-in sets, the menu items the frame makes from the default
// data set (icon sets, and the group toolbars of a chosen set), the rulers,
// the keys of the property bars and of the layout view as the tool receives
// them, the buttons of the dialogs that send their own ids on to the layout
// editor, and the commands the main frame's first idle pass posts. A handled
// id that nothing sends
// fails with its id and its handler, unless the allow-list beside this file
// names it with a reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/KV_MFC_App.h"
#include "core/DeveloperMode.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/view/LayoutView.h"
#include "ledtools/commands/LEDCommands.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/FileDialogScript.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/ToolBar.h"
#include "platform/windows/MenuScript.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Menus.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowClass.h"
#include "platform/windows/WinStyles.h"
#include "services/ApplicationFolders.h"
#include "services/DataFolderSeed.h"
#include "services/resources/ResourceAccelerators.h"
#include "services/resources/ResourceMenus.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "ui/frame/MainFrame.h"
#include "ui/RulerWindow.h"
#include "ui/propbars/PropBar.h"
#include "ui/toolbox/ToolboxFamilies.h"
#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

// A range of the view's map up to this wide is a set of commands of their
// own, each to be sent; a wider one is a family (recent files, pins, icon
// sets, the forward to the editor), reached when any id of it is sent.
constexpr UINT kWidestCommandSet = 16;

// One handled id and who handles it.
struct Handled {
  UINT first;
  UINT last;
  std::string handler;
};

// A source file's path from the top of the tree.
std::string SourcePath(const char* file) {
  const std::string path = file ? file : "";
  const std::string self = __FILE__;
  const std::size_t root = self.rfind("tests/ui/frame/");
  if (root != std::string::npos && path.compare(0, root, self, 0, root) == 0)
    return path.substr(root);
  return path;
}

void AddMenuIds(HMENU menu, std::set<UINT>& ids) {
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    if (HMENU sub = GetSubMenu(menu, i)) {
      AddMenuIds(sub, ids);
      continue;
    }
    const UINT id = GetMenuItemID(menu, i);
    if (id != 0 && id != static_cast<UINT>(-1)) ids.insert(id);
  }
}

// The dialogs whose push buttons send their own ids on to the layout
// editor: the LED library manager's library tab.
constexpr const char* kPassOnDialogs[] = {"LEDLIBRARYTAB"};

INT_PTR QuietDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// The push buttons of a dialog the program's template loader makes.
void AddPushButtonIds(const char* templateName, std::set<UINT>& ids) {
  HWND dialog = CreateDialogParam(nullptr, templateName, nullptr, QuietDialogProc, 0);
  ASSERT_NE(dialog, nullptr) << templateName;
  EnumChildWindows(
      dialog,
      [](HWND child, LPARAM into) {
        char name[32] = {};
        GetClassName(child, name, sizeof name);
        const LONG kind = GetWindowLong(child, GWL_STYLE) & 0xF;
        const int id = GetDlgCtrlID(child);
        if (std::string(name) == kButtonClass && kind < BS_CHECKBOX && id > 0)
          reinterpret_cast<std::set<UINT>*>(into)->insert(static_cast<UINT>(id));
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&ids));
  DestroyWindow(dialog);
}

// A tool that only notes the commands its bar gives it, and takes them.
class CNotingTool : public CEditTool {
 public:
  LRESULT OnCommand(WPARAM id, LPARAM) override {
    noted.insert(LOWORD(id));
    return 0;
  }
  std::set<UINT> noted;
};

// The commands the layout editor gives its tool while keys are pressed in
// the layout view: a tool that notes them and takes them, so that none of
// them runs.
std::set<UINT> g_keyCommands;
LRESULT NotingToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                       LPARAM) {
  if (message == kToolMsgCreate) {
    auto* made = new CEditTool();
    made->Init(editor);
    return reinterpret_cast<LRESULT>(made);
  }
  if (message == WM_COMMAND) {
    g_keyCommands.insert(LOWORD(wParam));
    return 0;
  }
  if (message == WM_DESTROY) {
    delete tool;
    return 0;
  }
  return 1;
}

// The allow-list: "<id> <reason>" lines for ids no user entry sends by
// design; "open <id> <reason>" lines, for ids whose entry is still to come,
// fail the test; "#" starts a comment.
struct AllowList {
  std::map<UINT, std::string> byDesign;
  std::map<UINT, std::string> open;
};

AllowList ReadAllowList(const fs::path& path) {
  AllowList list;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::map<UINT, std::string>* into = &list.byDesign;
    if (line.rfind("open ", 0) == 0) {
      into = &list.open;
      words.ignore(5);
    }
    UINT id = 0;
    std::string reason;
    words >> id;
    std::getline(words >> std::ws, reason);
    (*into)[id] = reason;
  }
  return list;
}

class CommandReachabilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    savedGlobals_ = Globals;
    MessageBoxScript::Enable();
    FileDialogScript::Enable();
    // The tools as the program registers them; the registrations the
    // other tests made come back afterwards.
    for (UINT command : GetLayoutToolFactoryCommands())
      savedFactories_[command] = GetLayoutToolFactory(command);
    ClearLayoutToolFactories();
    CKV_MFC_App::InstallToolsAndCommands();
    // The user's data folder as the first start fills it from the default
    // data set: the items the frame makes from data files (one per icon
    // set under View | Toolbox Icons) are entries too.
    SeedDataFolder(DefaultDataFolder(), ApplicationFolders::DataFolder());
    frame_ = std::make_unique<CMainFrame>();
    ASSERT_TRUE(frame_->LoadFrame(kMainMenuId));
    view_ = new CLayoutView();
    ASSERT_TRUE(view_->Create(frame_->GetSafeHwnd(), AFX_IDW_PANE_FIRST));
    frame_->SetActiveView(view_);
    // Entries the developer mode adds (the bitmap bar's Quick Vectorize)
    // are entries too.
    SetDeveloperModeForTest(true);
    ASSERT_EQ(frame_->CreateToolbars(), 1);
  }
  void TearDown() override {
    if (frame_ && frame_->GetSafeHwnd()) MenuScript::CloseBarMenus(frame_->GetSafeHwnd());
    frame_.reset();
    IsDeveloperMode(true);
    ResetLayoutCommandHandlers();
    ClearLayoutToolFactories();
    for (const auto& [command, factory] : savedFactories_) SetLayoutToolFactory(command, factory);
    Globals = savedGlobals_;
    CurrentSettingsStore = saved_;
    MessageBoxScript::Clear();
    FileDialogScript::Clear();
  }

  std::vector<Handled> HandledCommands() {
    std::vector<Handled> handled;
    const std::vector<CCommandMap::CommandRange> ranges =
        view_->GetViewCommandMap().GetCommandRanges();
    for (const CCommandMap::CommandRange& range : ranges) {
      // Inert entries only keep their ids from going further.
      const auto [first, last, inert, file, line] = range;
      if (inert) continue;
      const std::string name =
          "the layout view's entry at " + SourcePath(file) + ":" + std::to_string(line);
      if (last - first < kWidestCommandSet) {
        for (UINT id = first; id <= last; ++id) handled.push_back({id, id, name});
      } else {
        handled.push_back({first, last, name + " (a family)"});
      }
    }
    for (const auto& [id, name] : GetLayoutToolCommands())
      handled.push_back(
          {id, id, std::string("the layout tool table, ") + (name ? name : "unnamed")});
    for (UINT id : GetLayoutToolFactoryCommands())
      handled.push_back({id, id, "a registered tool factory"});
    for (const LayoutSwitchCommands& list : GetLayoutSwitchCommands()) {
      const std::string name = std::string("the switch of ") + list.dispatcher;
      for (UINT id : list.commands) handled.push_back({id, id, name});
      if (list.familyLast)
        handled.push_back({list.familyFirst, list.familyLast, name + " (a family)"});
    }
    for (UINT id : CMainFrame::kOwnCommands)
      handled.push_back({id, id, "the main frame's own commands"});
    const auto [showFirst, showLast] = CMainFrame::ShowCommandFamily();
    handled.push_back({showFirst, showLast, "the main frame's bar show commands (a family)"});
    for (const LEDCommand* row : GetLEDCommandRows()) {
      if (IsInertLEDCommand(*row)) continue;
      const char* name = row->logged ? row->logged : row->text ? row->text : "";
      handled.push_back({row->id, row->id, std::string("the LED command table, ") + name});
    }
    return handled;
  }

  std::set<UINT> SentCommands() {
    std::set<UINT> sent;
    for (const MenuResource* menu = kMenuResources; menu->text; ++menu) {
      HMENU loaded = LoadResMenu(menu->id);
      if (!loaded) continue;
      AddMenuIds(loaded, sent);
      DestroyMenu(loaded);
    }
    // The main menu as the frame fills it when its pop-ups open (the
    // Digitize pop-up's tablet drivers).
    if (HMENU main = frame_->GetMainMenu()) {
      for (int i = 0; i < GetMenuItemCount(main); ++i)
        if (HMENU popup = GetSubMenu(main, i))
          SendMessage(frame_->GetSafeHwnd(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), i);
      AddMenuIds(main, sent);
    }
    for (const AcceleratorResource* table = kAcceleratorResources; table->text; ++table) {
      std::vector<ACCEL> entries;
      if (LoadAcceleratorEntries(table->id, entries))
        for (const ACCEL& key : entries) sent.insert(key.cmd);
    }
    for (CControlBar* bar : frame_->GetControlBars()) {
      auto* toolbar = dynamic_cast<CToolBar*>(bar);
      if (!toolbar) continue;
      // A property bar may add its items when it is first shown.
      if (auto* propBar = dynamic_cast<CPropBar*>(toolbar)) propBar->OnInitialUpdate();
      // A property bar's buttons are child controls that send their id.
      EnumChildWindows(
          toolbar->GetSafeHwnd(),
          [](HWND child, LPARAM ids) {
            if (const int id = GetDlgCtrlID(child); id > 0)
              reinterpret_cast<std::set<UINT>*>(ids)->insert(static_cast<UINT>(id));
            return TRUE;
          },
          reinterpret_cast<LPARAM>(&sent));
      for (int i = 0; i < toolbar->GetButtonCount(); ++i) {
        TBBUTTON button{};
        if (toolbar->GetButton(i, &button) && button.idCommand > 0)
          sent.insert(static_cast<UINT>(button.idCommand));
      }
    }
    // Every key pressed in a property bar, as the bar's tool receives it
    // (Enter as OK, Escape as Cancel).
    for (CControlBar* bar : frame_->GetControlBars()) {
      auto* propBar = dynamic_cast<CPropBar*>(bar);
      if (!propBar || !propBar->GetSafeHwnd()) continue;
      CNotingTool tool;
      propBar->SetTool(&tool, false);
      for (WPARAM key = 1; key < 0xFF; ++key) {
        MSG press{};
        press.hwnd = propBar->GetSafeHwnd();
        press.message = WM_KEYDOWN;
        press.wParam = key;
        propBar->PreTranslateMessage(&press);
      }
      propBar->SetTool(nullptr, false);
      sent.insert(tool.noted.begin(), tool.noted.end());
    }
    for (const char* dialog : kPassOnDialogs) AddPushButtonIds(dialog, sent);
    // A press on a ruler sends the ruler's own id to the editor, which
    // drags a new guide out of it.
    sent.insert({static_cast<UINT>(kVerticalRulerId), static_cast<UINT>(kHorizontalRulerId)});
    CToolboxFamilies& toolbox = TheToolboxFamilies();
    const std::vector<CToolFamily> kept = toolbox.GetFamilies();
    for (const auto& [use41, onePerFamily] :
         {std::pair{false, false}, {true, false}, {false, true}}) {
      toolbox.Reset(use41, onePerFamily);
      for (const CToolFamily& family : toolbox.GetFamilies())
        sent.insert(family.begin(), family.end());
    }
    toolbox.Clear();
    for (const CToolFamily& family : kept) toolbox.AddFamily(family);
    // The commands the program posts itself at its first idle pass, as a
    // start with nothing to recover and no file named runs it.
    MSG m;
    while (PeekMessage(&m, nullptr, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
    }
    frame_->OnFirstIdle(false);
    while (PeekMessage(&m, nullptr, WM_COMMAND, WM_COMMAND, PM_REMOVE))
      sent.insert(LOWORD(m.wParam));
    // With an icon set chosen from View | Toolbox Icons, View | Group
    // Toolbars holds an item per group that has icons.
    if (!frame_->GetIconSets().empty() && frame_->SelectIconSet(0))
      AddMenuIds(frame_->GetMainMenu(), sent);
    // Every key pressed in the layout view, as its editor's tool receives
    // the commands the keys make (Tab while the tool does not take it).
    // The view hands keys to its editor once it is set up, as it is when
    // the frame shows it.
    view_->OnInitialUpdate();
    CLayoutEditor& editor = view_->GetEditor();
    g_keyCommands.clear();
    ReplaceEditTool(editor, &NotingToolProc, 0);
    for (WPARAM key = 1; key < 0xFF; ++key) {
      SendMessage(view_->GetSafeHwnd(), WM_KEYDOWN, key, 0);
      SendMessage(view_->GetSafeHwnd(), WM_CHAR, key, 0);
    }
    if (CEditTool* noting = editor.GetTool()) {
      editor.SetTool(nullptr);
      DestroyEditTool(noting, &editor);
    }
    sent.insert(g_keyCommands.begin(), g_keyCommands.end());
    return sent;
  }

  std::map<UINT, EDITTOOLPROC> savedFactories_;
  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  GlobalSettingsRecord savedGlobals_;
  std::unique_ptr<CMainFrame> frame_;
  CLayoutView* view_ = nullptr;  // the frame's
};

TEST_F(CommandReachabilityTest, EveryHandledCommandHasAnEntryThatSendsIt) {
  const fs::path allowPath =
      fs::path(FixturesFolder()).parent_path() / "ui" / "frame" / "CommandReachability.allow";
  const AllowList allowed = ReadAllowList(allowPath);
  ASSERT_FALSE(allowed.byDesign.empty()) << allowPath;
  EXPECT_LE(allowed.byDesign.size(), 40u);
  // A command still waiting for its entry is not allowed: it gets its
  // entry or leaves the program's tables.
  for (const auto& [id, reason] : allowed.open)
    ADD_FAILURE() << "open " << id << " (" << reason << ") in " << allowPath;
  std::map<UINT, std::string> all = allowed.byDesign;
  all.insert(allowed.open.begin(), allowed.open.end());
  for (const auto& [id, reason] : all) EXPECT_FALSE(reason.empty()) << id << " has no reason";

  const std::set<UINT> sent = SentCommands();
  std::set<UINT> used;
  for (const Handled& command : HandledCommands()) {
    auto reached = sent.lower_bound(command.first);
    if (reached != sent.end() && *reached <= command.last) continue;
    if (all.count(command.first)) {
      used.insert(command.first);
      continue;
    }
    ADD_FAILURE() << "command " << command.first
                  << (command.first == command.last ? "" : " to " + std::to_string(command.last))
                  << ", handled by " << command.handler
                  << ", is sent by no menu, key, toolbar or toolbox entry";
  }
  // An allowed id that an entry now sends, or that nothing handles, leaves
  // the list.
  for (const auto& [id, reason] : all)
    EXPECT_TRUE(used.count(id)) << id << " (" << reason << ") needs no place in " << allowPath;
}

// The frame's command switch takes no id outside the frame's own list and
// its show family, so the test above sees every id the frame handles.
TEST_F(CommandReachabilityTest, TheFrameTakesNoCommandOffItsList) {
  std::set<UINT> listed(CMainFrame::kOwnCommands.begin(), CMainFrame::kOwnCommands.end());
  const auto [showFirst, showLast] = CMainFrame::ShowCommandFamily();
  for (UINT id = showFirst; id <= showLast; ++id) listed.insert(id);
  for (UINT id = 1; id <= 0xFFFF; ++id) {
    if (listed.count(id)) continue;
    bool handled = true;
    frame_->OnFrameCommand(id, &handled);
    EXPECT_FALSE(handled) << "the frame takes " << id;
  }
}

}  // namespace
