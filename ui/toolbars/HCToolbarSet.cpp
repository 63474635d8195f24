#include "ui/toolbars/HCToolbarSet.h"

#include <algorithm>
#include <memory>
#include <set>

#include "core/FormatText.h"
#include "core/logs/Trace.h"
#include "platform/framework/FrameWnd.h"
#include "platform/windows/Menus.h"
#include "platform/windows/ScreenMetrics.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowPosition.h"
#include "services/settings/SettingsStore2.h"
#include "ui/frame/MainFrame.h"
#include "ui/toolbars/HCToolbar.h"
#include "ui/toolbox/HCIcons.h"
#include "ui/toolbox/ToolboxConfig.h"
#include "ui/toolbox/ToolboxEditing.h"

namespace {

CFrameWnd* g_GroupFrame = nullptr;

std::vector<std::unique_ptr<CHCToolbar>>& Bars() {
  static std::vector<std::unique_ptr<CHCToolbar>> bars;
  return bars;
}

CHCToolbar* g_CurrentBar = nullptr;

CFrameWnd* Frame() { return g_GroupFrame ? g_GroupFrame : g_MainFrame; }

// The group bars shown through the set, in the order they were made.
std::vector<std::string>& ShownNames() {
  static std::vector<std::string> names;
  return names;
}

// The names of the shown group bars, kept for the next start. A floating
// bar counts as shown from the moment it is asked for: its frame may show
// it only at the next layout.
void RememberShownBars() {
  if (!CurrentSettingsStore) return;
  std::string names;
  for (const std::string& name : ShownNames()) {
    if (!names.empty()) names += ";";
    names += name;
  }
  CurrentSettingsStore->SetString("HCGroupToolbars", names.c_str());
}

void MarkShown(const std::string& group) {
  std::vector<std::string>& names = ShownNames();
  if (std::find(names.begin(), names.end(), group) == names.end()) names.push_back(group);
}

bool GroupHasIcons(const std::string& group) {
  const ToolboxConfig& config = CurrentToolboxConfig();
  CHCIcons& table = TheHCIcons();
  for (int i = 0; i < table.GetCount(); ++i) {
    ToolboxIcon icon(static_cast<int>(table[i].id),
                     CommandGroupText(config, static_cast<int>(table[i].id)));
    if (icon.IsInGroup(group)) return true;
  }
  return false;
}

}  // namespace

void SetGroupToolbarFrame(CFrameWnd* frame) { g_GroupFrame = frame; }

CHCToolbar* FindGroupToolbar(const std::string& group) {
  for (const auto& bar : Bars())
    if (bar->GetName() == group) return bar.get();
  return nullptr;
}

std::vector<std::string> CollectGroupNames() {
  std::set<std::string> names;
  const ToolboxConfig& config = CurrentToolboxConfig();
  for (const ToolboxIcon& entry : config.icons) {
    const ToolboxIcon icon(entry.id, CommandGroupText(config, entry.id));
    std::size_t start = 0;
    while (start <= icon.group.size()) {
      const std::size_t end = std::min(icon.group.find(';', start), icon.group.size());
      const std::string name = icon.group.substr(start, end - start);
      if (!name.empty()) names.insert(name);
      start = end + 1;
    }
  }
  return {names.begin(), names.end()};
}

CHCToolbar* MakeGroupToolbar(const std::string& group, bool dockOnly, int flag) {
  (void)flag;
  CFrameWnd* frame = Frame();
  if (group.empty() || !frame || !frame->GetSafeHwnd() || !GroupHasIcons(group)) return nullptr;
  CHCToolbar* bar = FindGroupToolbar(group);
  const bool made = bar == nullptr;
  if (made) {
    auto fresh = std::make_unique<CHCToolbar>();
    const UINT id = kFirstGroupToolbarId + static_cast<UINT>(Bars().size());
    if (!fresh->Create(frame->GetSafeHwnd(), WS_CHILD | static_cast<DWORD>(kGroupToolbarDocking),
                       group.c_str(), id)) {
      TraceMsg("[@HCToolbar] %s could not be made", group.c_str());
      return nullptr;
    }
    fresh->EnableDocking(static_cast<DWORD>(kGroupToolbarDocking));
    frame->AddControlBar(fresh.get());
    bar = fresh.get();
    Bars().push_back(std::move(fresh));
  }
  if (made && dockOnly) return bar;
  if (!bar->IsFloating()) {
    // A new bar floats near the main window's top-left corner, on the
    // screen also while the window is not placed yet.
    RECT window{};
    ::GetWindowRect(frame->GetSafeHwnd(), &window);
    const RECT work = GetWorkAreaRect();
    const int x = std::clamp(static_cast<int>(window.left), static_cast<int>(work.left),
                             static_cast<int>(work.right) - 200) +
                  120;
    const int y = std::clamp(static_cast<int>(window.top), static_cast<int>(work.top),
                             static_cast<int>(work.bottom) - 200) +
                  140;
    frame->FloatControlBar(bar, POINT{x, y}, CBRS_ALIGN_TOP);
  }
  frame->ShowControlBar(bar, true, false);
  frame->RecalcLayout();
  g_CurrentBar = bar;
  MarkShown(group);
  RememberShownBars();
  return bar;
}

unsigned ShowToolbarContextMenu(CHCToolbar* bar, int x, int y, const char* name) {
  CFrameWnd* frame = Frame();
  if (!bar || !frame) return 0;
  HMENU menu = CreatePopupMenu();
  const std::string barName = name ? name : "";
  if (bar->IsFloating()) {
    const std::string text = std::string(TranslateText("Attach")) + " \"" + barName + "\" " +
                             TranslateText("to Toolbox");
    AppendMenu(menu, MF_STRING, kCmdAttachToToolbox, text.c_str());
  } else {
    AppendMenu(menu, MF_STRING, kCmdFloatToolbar, TranslateText("Float"));
  }
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  g_CurrentBar = bar;
  const std::vector<std::string> offered = OfferedGroupNames();
  for (std::size_t i = 0; i < offered.size(); ++i)
    AppendMenu(menu, MF_STRING, kCmdFirstGroupToolbar + i, offered[i].c_str());
  const unsigned chosen = static_cast<unsigned>(TrackPopupMenu(
      menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, x, y, 0, frame->GetSafeHwnd(), nullptr));
  DestroyMenu(menu);
  if (chosen == kCmdAttachToToolbox) {
    frame->DockControlBar(bar, AFX_IDW_DOCKBAR_LEFT, nullptr);
    frame->RecalcLayout();
  } else if (chosen == kCmdFloatToolbar) {
    RECT at{};
    ::GetWindowRect(bar->GetSafeHwnd(), &at);
    frame->FloatControlBar(bar, POINT{at.left, at.top}, CBRS_ALIGN_TOP);
    frame->RecalcLayout();
  } else if (chosen >= kCmdFirstGroupToolbar && chosen < kCmdFirstGroupToolbar + offered.size()) {
    MakeGroupToolbar(offered[chosen - kCmdFirstGroupToolbar], false, 0);
  }
  return chosen;
}

std::vector<std::string> OfferedGroupNames() {
  std::vector<std::string> offered;
  for (const std::string& group : CollectGroupNames())
    if (GroupHasIcons(group)) offered.push_back(group);
  return offered;
}

bool ShowGroupToolbarByIndex(int index) {
  const std::vector<std::string> offered = OfferedGroupNames();
  if (index < 0 || index >= static_cast<int>(offered.size())) return false;
  return MakeGroupToolbar(offered[static_cast<std::size_t>(index)], false, 0) != nullptr;
}

CHCToolbar* CurrentGroupToolbar() {
  for (const auto& bar : Bars())
    if (bar.get() == g_CurrentBar) return g_CurrentBar;
  return nullptr;
}

void AttachCurrentGroupToolbar() {
  CFrameWnd* frame = Frame();
  CHCToolbar* bar = CurrentGroupToolbar();
  if (!frame || !bar) return;
  frame->DockControlBar(bar, AFX_IDW_DOCKBAR_LEFT, nullptr);
  frame->RecalcLayout();
}

void FloatCurrentGroupToolbar() {
  CFrameWnd* frame = Frame();
  CHCToolbar* bar = CurrentGroupToolbar();
  if (!frame || !bar || !frame->GetSafeHwnd()) return;
  RECT window{};
  ::GetWindowRect(frame->GetSafeHwnd(), &window);
  const POINT middle{(window.left + window.right) / 2, (window.top + window.bottom) / 2};
  frame->FloatControlBar(bar, middle, CBRS_ALIGN_TOP);
  frame->ShowControlBar(bar, true, false);
  frame->RecalcLayout();
}

void DeleteAllGroupToolbars() {
  DestroyGroupToolbars();
  RememberShownBars();
  if (CFrameWnd* frame = Frame(); frame && frame->GetSafeHwnd()) frame->RecalcLayout();
}

void ShowConfiguredToolbars(const std::string& names) {
  std::vector<std::string> list;
  std::size_t start = 0;
  while (start < names.size()) {
    const std::size_t end = std::min(names.find(';', start), names.size());
    const std::string name = names.substr(start, end - start);
    if (!name.empty()) list.push_back(name);
    start = end + 1;
  }
  for (auto it = list.rbegin(); it != list.rend(); ++it) MakeGroupToolbar(*it, false, 0);
}

void RestoreGroupToolbars() {
  if (!CurrentSettingsStore) return;
  char names[2000] = {};
  CurrentSettingsStore->GetStringBuf(names, "HCGroupToolbars", "", sizeof names);
  const std::string text = names;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find(';', start), text.size());
    const std::string group = text.substr(start, end - start);
    if (!group.empty()) MakeGroupToolbar(group, false, 0);
    start = end + 1;
  }
}

void DestroyGroupToolbars() {
  g_CurrentBar = nullptr;
  Bars().clear();
  ShownNames().clear();
}
