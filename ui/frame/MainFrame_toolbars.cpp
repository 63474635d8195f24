// CMainFrame: the command toolbars (their buttons, show commands, default
// and reset arrangement), the main toolbox and the icon sets.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "bitmaps/palettes/ColorPalette.h"
#include "bitmaps/palettes/PaletteCollection.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/files/DataFiles.h"
#include "core/logs/Trace.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/PlatformFiles.h"
#include "platform/framework/DockBar.h"
#include "platform/windows/Menus.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/resources/LanguageResources.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "ui/controls/ColorPaletteCtrl.h"
#include "ui/controls/InfoBarCtrl.h"
#include "ui/frame/HelpBar.h"
#include "ui/frame/MainFrame.h"
#include "ui/propbars/PropBar.h"
#include "ui/propbars/colour/ColorPropBar.h"
#include "ui/toolbars/HCToolbarSet.h"
#include "ui/toolbars/ToolBar2.h"
#include "ui/toolbars/ToolBarImages.h"
#include "ui/toolbox/HCIconFile.h"
#include "ui/toolbox/HCIcons.h"
#include "ui/toolbox/HCMainToolboxWnd.h"
#include "ui/toolbox/MainToolboxWnd.h"
#include "ui/toolbox/ToolboxConfig.h"

namespace fs = std::filesystem;

namespace {

void Log(const char* text) { WriteStartupLog(text, 0); }

// The filled command toolbars: show command, configuration name, caption
// and default buttons (0 a separator).
struct CommandBarRow {
  int command;
  const char* configName;
  const char* caption;
  std::vector<int> buttons;
};

const std::vector<CommandBarRow>& CommandBarRows() {
  static const std::vector<CommandBarRow> rows = {
      {33000, "TopTools", "Standard", {101, 102,   103,   0,   23694, 23695, 175, 176, 177,
                                       0,   23100, 33038, 111, 23761, 23762, 0,   205, 302,
                                       121, 284,   229,   222, 0,     4800,  278, 285, 184,
                                       143, 286,   0,     214, 914,   23263, 0,   0}},
      {33001,
       "KVVecTools",
       "Basic",
       {1117, 161, 198, 160, 0, 309, 163, 0, 184, 0, 144, 145, 191, 22015, 0, 22031, 0}},
      {33002,
       "ViewTools",
       "View",
       {286, 184, 285, 143, 10018, 22032, 22033, 24187, 24190, 24564, 0}},
      {33003,
       "LayoutTools",
       "Layout",
       {23100, 278, 23221, 24379, 148, 4800, 13476, 13472, 23630, 23437, 23441, 23438, 23440,
        25119, 25120, 0}},
      {33026, "ArrangeTools", "Arrange", {8269,  205,   121, 284, 222,   0, 231, 232, 233, 23251,
                                          23349, 23252, 240, 242, 22014, 0, 258, 259, 256, 0}},
      {33010, "ZoomTools", "Zoom", {1257, 1258, 214, 914, 23263, 0}},
      {33013, "EffectsTools", "Effects", {154,   1525,  24220, 23534, 23025, 23057, 23091,
                                          24771, 25238, 25242, 24500, 0,     289,   22016,
                                          0,     221,   220,   282,   207,   0,     305,
                                          23481, 23506, 22025, 23546, 0,     0}},
  };
  return rows;
}

// The neon commands the Basic bar gains when it starts from its defaults.
constexpr int kNeonCommands[] = {33006, 170, 196};

// The named bars docked by default, by user-interface language: the bar
// and its fallback. Every other language takes the row without a code.
struct DefaultBarRow {
  const char* language;
  const char* name;
  const char* fallback;
};
constexpr DefaultBarRow kDefaultBars[] = {
    {"fr", "Norme", "Standard"},
    {nullptr, "Standard", nullptr},
};

// The show commands the frame handles without a bar.
constexpr UINT kCmdViewListWindow = 33025;
constexpr UINT kLastShowCommand = 33148;

bool SameText(const std::string& a, const char* b) { return b && a == b; }

}  // namespace

int CMainFrame::CreateCommandToolbars() {
  // The image library's command-to-image table and strips.
  TheToolBarImages().LoadStandardStrips();
  commandBars_.clear();
  for (int i = 0; i < kCommandToolbarCount; ++i) {
    auto bar = std::make_unique<CToolBar2>();
    CToolBar2* made = bar.get();
    if (!made->CreateBar(GetSafeHwnd(),
                         WS_CHILD | CBRS_GRIPPER | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM,
                         kFirstToolbarCommand + static_cast<UINT>(i), TBSTYLE_FLAT)) {
      Log(FormatTemp("Toolbar %d could not be created", i));
      return -1;
    }
    made->SetBarStyles(0, 0);
    made->EnableDocking(made->IsPropertyBar() ? CBRS_ALIGN_TOP : CBRS_ALIGN_ANY);
    AddBar(std::move(bar));
    commandBars_.push_back(made);
  }
  return 1;
}

void CMainFrame::FillCommandToolbars() {
  const std::vector<CommandBarRow>& rows = CommandBarRows();
  for (std::size_t i = 0; i < rows.size() && i < commandBars_.size(); ++i) {
    const CommandBarRow& row = rows[i];
    CToolBar2* bar = commandBars_[i];
    bar->SetBarCommand(row.command);
    bool usedDefaults = false;
    TheToolBarImages().LoadBarLayout(*bar, row.configName, row.buttons.data(),
                                     static_cast<int>(row.buttons.size()), row.caption, true,
                                     &usedDefaults);
    if (row.command == 33001 && usedDefaults) {
      for (int command : kNeonCommands) bar->AppendButtonRecord(command, TBSTYLE_BUTTON);
      bar->UpdateButtonImages();
    }
  }
}

void CMainFrame::SaveCommandToolbars() {
  const std::vector<CommandBarRow>& rows = CommandBarRows();
  for (std::size_t i = 0; i < rows.size() && i < commandBars_.size(); ++i)
    if (commandBars_[i] && commandBars_[i]->GetSafeHwnd())
      commandBars_[i]->SaveLayout(rows[i].configName);
}

CToolBar2* CMainFrame::FindToolbarByName(const char* name) const {
  if (!name) return nullptr;
  for (CToolBar2* bar : commandBars_)
    if (bar && SameText(bar->GetBarName(), name)) return bar;
  return nullptr;
}

bool CMainFrame::DockToolbarByName(const char* name, const char* fallback) {
  // The named bars are the command toolbars by caption; a bar that does not
  // exist is not made.
  CToolBar2* bar = FindToolbarByName(name);
  if (!bar) bar = FindToolbarByName(fallback);
  if (!bar || !GetSafeHwnd()) return false;
  RECT r{};
  ::GetWindowRect(GetSafeHwnd(), &r);
  r.left += 4;
  r.right += 4;
  r.top += 5;
  r.bottom = r.top + 10;
  DockControlBar(bar, AFX_IDW_DOCKBAR_TOP, &r);
  ShowBar(bar, true, false);
  return true;
}

void CMainFrame::OnResetToolbars() {
  DockToolbarByName("RudevUved", nullptr);
  const std::string language = GetLanguageCode();
  for (const DefaultBarRow& row : kDefaultBars) {
    if (row.language && language != row.language) continue;
    DockToolbarByName(row.name, row.fallback);
    break;
  }
}

void CMainFrame::RestoreToolbarArrangement() {
  CSettingsStore2* store = CurrentSettingsStore;
  const bool configured = store && store->GetIntDefault("Globals.ToolBarsConfigured", 0);
  const bool reset = store && store->GetIntDefault("Globals.ResetToolbars", 0);
  int restore = store ? store->GetIntDefault("Globals.RestoreToolbars", -1) : 1;
  if (restore == -1) {
    restore = 1;
    if (store) store->SetInt("Globals.RestoreToolbars", 1);
  }
  if ((restore == 0 || reset) && store) store->SetInt("Pane2Docked", 0);
  DockDefaultBars();
  if (configured) {
    TraceMsg("Loading bar state");
    if (!restore || reset || LoadBarState("Toolbars") == 0) OnResetToolbars();
    TraceMsg("Loading bar state - done");
  } else {
    OnResetToolbars();
    if (store && store->GetIntDefault("Globals.Use41Tools", 0))
      ShowBar(FindPropBarByCommand(33000), false, false);
  }
  if (toolbox_ && !toolbox_->IsVisible()) ShowBar(toolbox_.get(), true, false);
  if (store) store->SetInt("Globals.ResetToolbars", 0);
  toolbarsArranged_ = true;
}

std::pair<UINT, UINT> CMainFrame::ShowCommandFamily() {
  return {kFirstToolbarCommand, kLastShowCommand};
}

bool CMainFrame::OnShowCommand(UINT id) {
  if (id == static_cast<UINT>(CColorPropBar::kShowCommand)) {
    CColorPropBar* bar = GetColorPropBar();
    if (!bar) return false;
    ShowBar(bar, !bar->IsVisible(), true);
    return true;
  }
  if (id == CColorPaletteCtrl::kFirstId || id == CColorPaletteCtrl::kFirstId + 1) {
    CColorPaletteCtrl* palette =
        GetColorPaletteBar(static_cast<int>(id - CColorPaletteCtrl::kFirstId));
    if (!palette) return false;
    ShowBar(palette, !palette->IsVisible(), true);
    return true;
  }
  if (const auto [first, last] = ShowCommandFamily(); id < first || id > last) return false;
  if (id == kCmdViewListWindow || id == kCmdShowSideBar || id == kCmdShowHistoryTab) return false;
  if (id == kCmdResetToolbars) {
    OnResetToolbars();
    return true;
  }
  if (id == kCmdShowMainToolbox) {
    if (toolbox_) ShowBar(toolbox_.get(), !toolbox_->IsVisible(), true);
    return true;
  }
  CToolBar2* bar = FindPropBarByCommand(static_cast<int>(id));
  if (!bar) return false;
  auto* prop = dynamic_cast<CPropBar*>(bar);
  if (prop && prop->FloatsAtFirstShow() && !prop->IsFloating() && !bar->IsVisible()) {
    PostBarCommand(bar, true);
    return true;
  }
  ShowBar(bar, !bar->IsVisible(), true);
  return true;
}

// ---- The colour palettes.

int CMainFrame::CreateColorPalettes() {
  constexpr DWORD kPaletteBarStyles = CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
  auto user = std::make_unique<CColorPaletteCtrl>();
  if (!user->Create(this, WS_CHILD | CBRS_ALIGN_BOTTOM, "User Color Palette", 0)) {
    Log("The user color palette could not be created");
    return -1;
  }
  user->EnableDocking(CBRS_ALIGN_ANY);
  AddControlBar(user.get());
  DockControlBar(user.get(), AFX_IDW_DOCKBAR_BOTTOM, nullptr);
  user->SetBarStyle(user->GetBarStyle() | kPaletteBarStyles);
  Log("Create standard color palette");
  auto standard = std::make_unique<CColorPaletteCtrl>();
  if (!standard->Create(this, WS_CHILD, "Standard Color Palette", 1)) {
    Log("The standard color palette could not be created");
    return -1;
  }
  standard->EnableDocking(CBRS_ALIGN_ANY);
  AddControlBar(standard.get());
  DockControlBar(standard.get(), AFX_IDW_DOCKBAR_RIGHT, nullptr);
  standard->SetBarStyle(standard->GetBarStyle() | kPaletteBarStyles);
  // The user palette shows the layout's working palette; the standard one
  // shows the standard colours until the layout editor loads its file.
  standardColors_ = std::make_unique<CColorPalette>();
  standardColors_->LoadStandardColors();
  user->SetPalette(&GetWorkingColorPalette());
  standard->SetPalette(standardColors_.get());
  userPalette_ = std::move(user);
  standardPalette_ = std::move(standard);
  ShowBar(userPalette_.get(), true, false);
  ShowBar(standardPalette_.get(), true, false);
  // The job palette bar docks at the bottom beside the user palette and
  // starts hidden when the user hid it last.
  if (CColorPropBar* bar = GetColorPropBar(); bar && bar->GetSafeHwnd()) {
    bar->CControlBar::EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(bar, AFX_IDW_DOCKBAR_BOTTOM, nullptr);
    bar->TrackShown();
    ShowBar(bar, bar->IsJobPaletteShown(), false);
  }
  return 1;
}

// ---- The help bar.

int CMainFrame::CreateHelpBar() {
  Log("Create help bar");
  CInfoBarCtrl& info = CInfoBarCtrl::Get();
  auto bar = std::make_unique<CHelpBar>(info);
  if (!bar->Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP, "Help Bar")) {
    Log("The help bar could not be created");
    return -1;
  }
  bar->EnableDocking(CBRS_ALIGN_ANY);
  AddControlBar(bar.get());
  bar->SetBarStyle(bar->GetBarStyle() | CBRS_SIZE_FIXED | CBRS_TOOLTIPS | CBRS_FLYBY |
                   CBRS_BORDER_3D);
  // The information bar starts with one area; the help bar gives it its
  // second.
  if (info.GetAreaCount() < 2) info.AddArea(0, false);
  helpBar_ = std::move(bar);
  info.SetDockHandler([this](bool top) {
    if (!helpBar_) return;
    DockControlBar(helpBar_.get(), top ? AFX_IDW_DOCKBAR_TOP : AFX_IDW_DOCKBAR_BOTTOM, nullptr);
    RecalcLayout();
  });
  const bool top = CurrentSettingsStore && info.LoadStatusBarTop();
  DockControlBar(helpBar_.get(), top ? AFX_IDW_DOCKBAR_TOP : AFX_IDW_DOCKBAR_BOTTOM, nullptr);
  return 1;
}

// ---- The main toolbox.

int CMainFrame::ConfigureToolbox() {
  Log("Configure Toolbox");
  if (toolbox_) {
    ShowBar(toolbox_.get(), false, false);
    toolbox_.reset();
  }
  // The toolbox configuration and its icons: the configuration's icon file,
  // or without one the toolbar images.
  LoadCurrentToolboxConfig();
  const int highColourIcons = LoadHighColorIcons() ? TheHCIcons().GetCount() : 0;
  if (highColourIcons == 0) TheHCIcons().BuildFromToolbarImages(CurrentToolboxConfig());
  if (!(Globals.HCIconMode && highColourIcons > 0)) Globals.HCIconMode = 0;
  // The high-colour toolbox shows the configuration's icons; without them
  // the classic toolbox shows the tool families.
  std::unique_ptr<CMainToolboxWndBase> toolbox;
  if (Globals.HCIconMode)
    toolbox = std::make_unique<CHCMainToolboxWnd>();
  else
    toolbox = std::make_unique<CMainToolboxWnd>();
  if (!toolbox->Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, "Tools")) {
    Log("The toolbox could not be created");
    return -1;
  }
  toolbox->EnableDocking(CBRS_ALIGN_LEFT);
  AddControlBar(toolbox.get());
  DockControlBar(toolbox.get(), AFX_IDW_DOCKBAR_LEFT, nullptr);
  toolbox_ = std::move(toolbox);
  ShowBar(toolbox_.get(), true, false);
  SetGroupToolbarFrame(this);
  return 1;
}

std::vector<std::string> CMainFrame::FindIconSets(const std::string& folder) {
  std::vector<std::string> sets;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& path = it->path();
    if (path.extension() != ".hci") continue;
    fs::path list = path;
    list.replace_extension(".tbx");
    if (!fs::is_regular_file(list, ec)) continue;
    sets.push_back(path.stem().string());
  }
  std::sort(sets.begin(), sets.end());
  return sets;
}

bool CMainFrame::SelectIconSet(std::size_t index) {
  if (index >= iconSets_.size()) return false;
  const std::string name = iconSets_[index];
  // The set's files are read first, so that a bad set leaves the current
  // one on.
  ToolboxConfig chosen;
  chosen.name = name;
  std::string bytes;
  CHCIcons icons;
  const std::string hci = chosen.GetHciPath();
  if (!chosen.LoadToolboxDefinition(name) || chosen.icons.empty()) {
    AppMessageBox(FormatTemp("%s: %s", chosen.GetTbxPath().c_str(),
                             TranslateText("the toolbox configuration could not be read. The "
                                           "current icon set stays.")),
                  nullptr, MB_OK | MB_ICONWARNING);
    return false;
  }
  if (!PlatformReadFile(hci, bytes)) {
    AppMessageBox(FormatTemp("%s: %s", hci.c_str(),
                             TranslateText("the icon file could not be opened. The current icon "
                                           "set stays.")),
                  nullptr, MB_OK | MB_ICONWARNING);
    return false;
  }
  const HCIconFileResult read = ParseHighColorIcons(
      reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), icons);
  if (read != HCIconFileResult::kRead || icons.GetCount() == 0) {
    AppMessageBox(FormatTemp(read == HCIconFileResult::kNotIconFile
                                 ? TranslateText("%s is not an HCIcon file!")
                                 : TranslateText("%s is corrupt, high color mode disabled."),
                             hci.c_str()),
                  nullptr, MB_OK | MB_ICONWARNING);
    return false;
  }
  TraceMsg("Icon set %s chosen", name.c_str());
  if (CurrentSettingsStore) {
    CurrentSettingsStore->SetString("CurConfig.Name", name.c_str());
    CurrentSettingsStore->SetInt("Globals.HCIconMode", 1);
  }
  Globals.HCIconMode = 1;
  if (ConfigureToolbox() == -1) return false;
  RecalcLayout();
  Invalidate();
  // The group bars take the new set's icons and stay where they are.
  RebuildAllGroupToolbars();
  ShowConfiguredToolbars(CurrentToolboxConfig().defaultToolbars);
  SaveBarState(false);
  return true;
}

void CMainFrame::LoadIconSets() {
  iconSets_ = FindIconSets(GetDataFilePath("Icons"));
  HMENU menu = GetMainMenu();
  HMENU third = menu ? GetSubMenu(menu, 2) : nullptr;
  HMENU popup = third ? GetSubMenu(third, 1) : nullptr;
  if (!popup) return;
  // The sets listed before go; the fixed items stay.
  for (int at = GetMenuItemCount(popup) - 1; at >= 0; --at) {
    const UINT id = GetMenuItemID(popup, at);
    if (id >= kFirstIconSetCommand && id < kFirstIconSetCommand + kMaxIconSets)
      DeleteMenu(popup, static_cast<UINT>(at), MF_BYPOSITION);
  }
  for (std::size_t i = 0; i < iconSets_.size() && i < kMaxIconSets; ++i)
    AppendMenu(popup, MF_STRING, kFirstIconSetCommand + static_cast<UINT>(i), iconSets_[i].c_str());
}
