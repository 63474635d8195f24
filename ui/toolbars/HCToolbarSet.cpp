/*
 * Keeps one toolbar per icon group, from making it to showing, docking, saving and restoring it.
 * MakeGroupToolbar is the one place that makes a bar and appends it to Bars(), which owns it; its
 * position there gives its control id and the index of its saved entries. ShownBars() holds which
 * bars were asked to show, and RememberBars writes names and flags from both. Positions are saved
 * separately, by SaveGroupToolbarState, which has to run before DestroyGroupToolbars empties the
 * list.
 */
#include "ui/toolbars/HCToolbarSet.h"

#include <algorithm>
#include <memory>
#include <cstdint>
#include <set>

#include "core/FormatText.h"
#include "core/logs/Trace.h"
#include "platform/framework/FrameWnd.h"
#include "platform/windows/Menus.h"
#include "platform/windows/ScreenMetrics.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowPosition.h"
#include "platform/framework/DockBar.h"
#include "services/settings/AppProfile.h"
#include "services/settings/SettingsStore2.h"
#include "ui/frame/MainFrame.h"
#include "ui/toolbars/HCToolbar.h"
#include "ui/toolbox/HCIcons.h"
#include "ui/toolbox/ToolboxConfig.h"
#include "ui/toolbox/ToolboxEditing.h"

namespace {

CFrameWnd* g_GroupFrame = nullptr;

// The state name of the frame's bar arrangement.
constexpr const char* kStateName = "Toolbars";

// Owns the bars in the order made. ShownBars() and g_CurrentBar hold plain pointers to them, which
// stay valid while the vector grows because only the unique_ptr moves. Entries are never removed
// singly, so an index keeps its bar until the list is cleared.
std::vector<std::unique_ptr<CHCToolbar>>& Bars() {
  static std::vector<std::unique_ptr<CHCToolbar>> bars;
  return bars;
}

CHCToolbar* g_CurrentBar = nullptr;

CFrameWnd* Frame() { return g_GroupFrame ? g_GroupFrame : g_MainFrame; }

// Asks for real visibility: IsWindowVisible also needs every parent window visible, so a bar in a
// hidden frame answers false. Callers deciding whether a bar counts as shown ask ShownBars() as
// well.
bool IsShown(const CHCToolbar* bar) {
  return bar && bar->GetSafeHwnd() && ::IsWindowVisible(bar->GetSafeHwnd());
}

// The bars asked to show and not hidden since. A floating bar counts as
// shown from the moment it is asked for: its frame may show it only at the
// next layout.
std::set<const CHCToolbar*>& ShownBars() {
  static std::set<const CHCToolbar*> shown;
  return shown;
}

// Every bar is saved in the order it was made, with whether it shows, so
// that the next start makes the same bars and shows the same ones.
void RememberBars() {
  if (!CurrentSettingsStore) return;
  const auto& bars = Bars();
  CurrentSettingsStore->SetInt("CustomToolbarCount", static_cast<std::int32_t>(bars.size()));
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const std::string name = FormatTemp("CustomToolbarGroupName%d", static_cast<int>(i));
    CurrentSettingsStore->SetString(name.c_str(), bars[i]->GetName().c_str());
    CurrentSettingsStore->SetInt((name + "Visible").c_str(),
                                 ShownBars().count(bars[i].get()) ? 1 : 0);
  }
}

// Floats the bar so that its centre lies at the centre of the frame, from
// the size it takes floating in one row.
void FloatAtFrameCentre(CFrameWnd& frame, CHCToolbar* bar) {
  RECT window{};
  ::GetWindowRect(frame.GetSafeHwnd(), &window);
  const SIZE size = bar->CalcFixedLayout(false, true);
  // A frame from x 100 to 900 has its centre at 500; a bar 200 wide then starts at 400 and ends at
  // 600.
  const POINT at{(window.left + window.right) / 2 - size.cx / 2,
                 (window.top + window.bottom) / 2 - size.cy / 2};
  frame.FloatControlBar(bar, at, CBRS_ALIGN_TOP);
}

// Looks through the icon table, whereas CollectGroupNames reads the configuration's icons: a
// configured group whose icons are not in the table has a name but gets no bar and no menu item.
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

std::string BarSection(const char* stateName, int index) {
  return FormatTemp("%s-CustomBar%d", stateName ? stateName : "", index);
}

// A floating position read back: on no screen it becomes the top-left
// corner inside the frame border and a small caption; any position stays
// inside the virtual screen less those.
POINT KeepOnScreen(POINT at) {
  const int border = GetSystemMetrics(SM_CXFRAME);
  const int caption = GetSystemMetrics(SM_CYSMCAPTION);
  // With a border of 4 and a small caption of 17, a position on no screen becomes (4, 21).
  if (!IsPointOnAnyScreen(at)) return POINT{border, caption + border};
  const RECT screen = GetVirtualScreenRect();
  at.x = std::max<int>(at.x, screen.left + border);
  at.x = std::min<int>(at.x, screen.right - screen.left - border);
  at.y = std::max<int>(at.y, screen.top + border + caption);
  at.y = std::min<int>(at.y, screen.bottom - screen.top - border - caption);
  return at;
}

// Puts a made bar where its record says: floating at its position, or in a
// row of its own on the frame's dock bar it was docked on, at its place
// along that row.
void PlaceBar(CFrameWnd& frame, CHCToolbar* bar, const CControlBarInfo& info) {
  if (info.m_bFloating) {
    frame.FloatControlBar(bar, info.m_pointPos, info.m_bHorz ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT);
    return;
  }
  const UINT side = info.m_uMRUDockID;
  if (!frame.GetDockBar(side)) return;
  frame.DockControlBar(bar, side, nullptr);
  // The record keeps no orientation for a docked bar: its side gives it.
  CControlBarInfo docked = info;
  // SaveBarInfo writes "Horz" as 1 for every bar that does not float, so a bar docked on the left
  // would otherwise come back marked horizontal.
  docked.m_bHorz = side == AFX_IDW_DOCKBAR_TOP || side == AFX_IDW_DOCKBAR_BOTTOM;
  bar->SetBarInfo(&docked, &frame);
}

}  // namespace

// Set the frame before the first bar is made: existing bars are not moved to the new frame, though
// later calls to show, dock or float them go to it.
void SetGroupToolbarFrame(CFrameWnd* frame) { g_GroupFrame = frame; }

void SaveBarInfo(const char* stateName, int index) {
  const auto& bars = Bars();
  if (index < 0 || index >= static_cast<int>(bars.size())) return;
  const CHCToolbar* bar = bars[static_cast<std::size_t>(index)].get();
  CControlBarInfo info;
  bar->GetBarInfo(&info);
  // Whether it shows counts as it was asked: a floating bar may show only
  // at its frame's next layout.
  info.m_bVisible = IsShown(bar) || ShownBars().count(bar) != 0;
  if (bar->IsFloating()) {
    info.m_bFloating = true;
    info.m_bHorz = !bar->IsVertical();
    RECT window{};
    // A floating bar sits in a dock bar, which sits in the floating frame, so the window to
    // measure is the parent's parent. When it is not found, the position from GetBarInfo stays.
    HWND floating = bar->GetSafeHwnd() ? ::GetParent(::GetParent(bar->GetSafeHwnd())) : nullptr;
    if (floating && ::GetWindowRect(floating, &window)) info.m_pointPos = POINT{window.left, window.top};
  }
  // Each entry is written, with its default where the record has nothing,
  // so that nothing of an earlier record stays.
  const std::string section = BarSection(stateName, index);
  const char* s = section.c_str();
  AppWriteProfileString(s, "GroupName", bar->GetName().c_str());
  AppWriteProfileInt(s, "BarID", static_cast<int>(info.m_nBarID));
  AppWriteProfileInt(s, "Visible", info.m_bVisible ? 1 : 0);
  AppWriteProfileInt(s, "Horz", info.m_bFloating ? (info.m_bHorz ? 1 : 0) : 1);
  AppWriteProfileInt(s, "Floating", info.m_bFloating ? 1 : 0);
  AppWriteProfileInt(s, "XPos", info.m_pointPos.x);
  AppWriteProfileInt(s, "YPos", info.m_pointPos.y);
  AppWriteProfileInt(s, "MRUWidth", info.m_nMRUWidth);
  AppWriteProfileInt(s, "Docking", info.m_bDocking ? 1 : 0);
  const bool docking = info.m_bDocking;
  AppWriteProfileInt(s, "MRUDockID", docking ? static_cast<int>(info.m_uMRUDockID) : 0);
  AppWriteProfileInt(s, "MRUDockLeftPos", docking ? info.m_rectMRUDockPos.left : 0);
  AppWriteProfileInt(s, "MRUDockTopPos", docking ? info.m_rectMRUDockPos.top : 0);
  AppWriteProfileInt(s, "MRUDockRightPos", docking ? info.m_rectMRUDockPos.right : 0);
  AppWriteProfileInt(s, "MRUDockBottomPos", docking ? info.m_rectMRUDockPos.bottom : 0);
  AppWriteProfileInt(s, "MRUFloatStyle", docking ? static_cast<int>(info.m_dwMRUFloatStyle) : 0);
  AppWriteProfileInt(s, "MRUFloatXPos", docking ? info.m_ptMRUFloatPos.x : 0);
  AppWriteProfileInt(s, "MRUFloatYPos", docking ? info.m_ptMRUFloatPos.y : 0);
}

bool LoadBarInfo(const char* stateName, int index, const CDockState& state, CControlBarInfo& info,
                 std::string& group) {
  const std::string section = BarSection(stateName, index);
  const char* s = section.c_str();
  // Reset first, so that a failed load leaves a default record and nothing from the caller's
  // earlier use; group is filled in even then.
  info = CControlBarInfo{};
  group = AppGetProfileString(s, "GroupName", "");
  const int id = AppGetProfileInt(s, "BarID", 0);
  // Only tells whether the record can be used. The restored bar does not take this id:
  // MakeGroupToolbar numbers it by its place in the list.
  if (id <= 0 || static_cast<UINT>(id) > kMaxControlBarId) return false;
  info.m_nBarID = static_cast<UINT>(id);
  info.m_bVisible = AppGetProfileInt(s, "Visible", 1) != 0;
  info.m_bHorz = AppGetProfileInt(s, "Horz", 1) != 0;
  info.m_bFloating = AppGetProfileInt(s, "Floating", 0) != 0;
  info.m_pointPos = POINT{AppGetProfileInt(s, "XPos", -1), AppGetProfileInt(s, "YPos", -1)};
  // (-1, -1) stands for no stored position and must not be scaled; (-1, 40) is a real position and
  // is.
  if (info.m_pointPos.x != -1 || info.m_pointPos.y != -1) state.ScalePoint(info.m_pointPos);
  // Comes after the scaling, since the bounds are those of the current screen.
  if (info.m_bFloating) info.m_pointPos = KeepOnScreen(info.m_pointPos);
  info.m_nMRUWidth = AppGetProfileInt(s, "MRUWidth", 32767);
  info.m_bDocking = AppGetProfileInt(s, "Docking", 0) != 0;
  if (info.m_bDocking) {
    info.m_uMRUDockID = static_cast<UINT>(AppGetProfileInt(s, "MRUDockID", 0));
    info.m_rectMRUDockPos =
        RECT{AppGetProfileInt(s, "MRUDockLeftPos", 0), AppGetProfileInt(s, "MRUDockTopPos", 0),
             AppGetProfileInt(s, "MRUDockRightPos", 0), AppGetProfileInt(s, "MRUDockBottomPos", 0)};
    state.ScaleRectPos(info.m_rectMRUDockPos);
    info.m_dwMRUFloatStyle = static_cast<DWORD>(AppGetProfileInt(s, "MRUFloatStyle", 0));
    info.m_ptMRUFloatPos =
        POINT{AppGetProfileInt(s, "MRUFloatXPos", 0), AppGetProfileInt(s, "MRUFloatYPos", 0)};
    state.ScalePoint(info.m_ptMRUFloatPos);
  }
  return true;
}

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
      // When no semicolon follows, find answers npos and min turns it into the text's end.
      // "Draw;;Edit" gives "Draw" (0 to 4), an empty name at 5 that is dropped, and "Edit" (6 to
      // 10); start is then 11, past the size of 10, and the loop ends.
      const std::size_t end = std::min(icon.group.find(';', start), icon.group.size());
      const std::string name = icon.group.substr(start, end - start);
      if (!name.empty()) names.insert(name);
      start = end + 1;
    }
  }
  return {names.begin(), names.end()};
}

// Checks that a bar is possible, finds or makes it, then shows it. With dockOnly a new bar is
// returned before the last step, leaving place and visibility to the caller; for a bar that exists
// already dockOnly has no effect.
CHCToolbar* MakeGroupToolbar(const std::string& group, bool dockOnly, int flag) {
  (void)flag;
  CFrameWnd* frame = Frame();
  if (group.empty() || !frame || !frame->GetSafeHwnd() || !GroupHasIcons(group)) return nullptr;
  CHCToolbar* bar = FindGroupToolbar(group);
  const bool made = bar == nullptr;
  if (made) {
    auto fresh = std::make_unique<CHCToolbar>();
    // The first bar gets 33500, the third 33502. Ids do not repeat because bars are only removed
    // all at once.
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
  // RestoreGroupToolbars depends on this return coming before RememberBars: it is still reading
  // the stored entries, which a save would overwrite with the shorter list made so far.
  if (made && dockOnly) return bar;
  // Only a bar that floats already keeps its place; a docked one is taken off its dock bar and
  // floated at the centre.
  if (!bar->IsFloating()) FloatAtFrameCentre(*frame, bar);
  frame->ShowControlBar(bar, true, false);
  frame->RecalcLayout();
  g_CurrentBar = bar;
  // Must precede RememberBars, which takes the visible flag from this set.
  ShownBars().insert(bar);
  RememberBars();
  return bar;
}

bool ToggleGroupBar(int index) {
  // The index counts in a list built afresh, the same way the menus are filled, so item n and
  // index n agree as long as icons and configuration have not changed since the menu was filled.
  const std::vector<std::string> offered = OfferedGroupNames();
  if (index < 0 || index >= static_cast<int>(offered.size())) return false;
  const std::string& group = offered[static_cast<std::size_t>(index)];
  CHCToolbar* bar = FindGroupToolbar(group);
  CFrameWnd* frame = Frame();
  if (!bar || !frame || !(IsShown(bar) || ShownBars().count(bar)))
    return MakeGroupToolbar(group, false, 0) != nullptr;
  frame->ShowControlBar(bar, false, false);
  frame->RecalcLayout();
  ShownBars().erase(bar);
  RememberBars();
  return true;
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
  // Set before the menu opens, so the bar becomes current even when the menu is dismissed.
  g_CurrentBar = bar;
  const std::vector<std::string> offered = OfferedGroupNames();
  for (std::size_t i = 0; i < offered.size(); ++i)
    AppendMenu(menu, MF_STRING, kCmdFirstGroupToolbar + i, offered[i].c_str());
  // TPM_RETURNCMD makes the call answer the chosen id instead of sending the frame a WM_COMMAND,
  // so the choice has to be carried out below; 0 means nothing was chosen.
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
    // Command 9502 is index 2.
    ToggleGroupBar(static_cast<int>(chosen - kCmdFirstGroupToolbar));
  }
  return chosen;
}

std::vector<std::string> OfferedGroupNames() {
  std::vector<std::string> offered;
  for (const std::string& group : CollectGroupNames())
    if (GroupHasIcons(group)) offered.push_back(group);
  return offered;
}

// Looks the remembered pointer up among the living bars before answering it, so that a pointer to
// no bar in the list comes back as null and is never dereferenced.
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
  FloatAtFrameCentre(*frame, bar);
  frame->ShowControlBar(bar, true, false);
  frame->RecalcLayout();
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
  // For "A;B", with both hidden and both having icons, B is shown first and A last, so A ends as
  // the current bar.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    const CHCToolbar* bar = FindGroupToolbar(*it);
    // Skipped because MakeGroupToolbar would float a docked bar at the centre.
    if (bar && (IsShown(bar) || ShownBars().count(bar))) continue;
    MakeGroupToolbar(*it, false, 0);
  }
}

void RestoreGroupToolbars() {
  if (!CurrentSettingsStore) return;
  // -1 marks a missing key; a stored 0 means that there were no bars and takes the path below.
  const std::int32_t count = CurrentSettingsStore->GetIntDefault("CustomToolbarCount", -1);
  if (count < 0) {
    // Saved by builds that kept only the shown bars' names: read once, the
    // new keys take over from the first save on.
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
    RememberBars();
    return;
  }
  CFrameWnd* frame = Frame();
  // The dock records are scaled from the screen the arrangement was saved
  // on.
  CDockState screen;
  const SIZE current = screen.GetScreenSize();
  const std::string summary = std::string(kStateName) + "-Summary";
  // Without a stored screen size the current one is used, so that scaling changes nothing. It has
  // to be set before the loop, where LoadBarInfo scales with it.
  screen.SetScreenSize(SIZE{AppGetProfileInt(summary.c_str(), "ScreenCX", current.cx),
                            AppGetProfileInt(summary.c_str(), "ScreenCY", current.cy)});
  for (std::int32_t i = 0; i < count; ++i) {
    const std::string key = FormatTemp("CustomToolbarGroupName%d", static_cast<int>(i));
    const std::string group = CurrentSettingsStore->GetString(key.c_str(), "");
    const bool visible = CurrentSettingsStore->GetIntDefault((key + "Visible").c_str(), 0) != 0;
    // A group that has vanished, or lost its icons, is skipped.
    if (group.empty() || FindGroupToolbar(group)) continue;
    CHCToolbar* bar = MakeGroupToolbar(group, true, 0);
    if (!bar || !frame) continue;
    CControlBarInfo info;
    std::string recorded;
    // RememberBars rewrites the names in the settings, while the dock records are written by
    // SaveBarInfo, so one index can mean different groups in the two. A record that names another
    // group is ignored and the bar counts as not placed.
    const bool placed = LoadBarInfo(kStateName, static_cast<int>(i), screen, info, recorded) &&
                        recorded == group;
    if (placed) PlaceBar(*frame, bar, info);
    if (visible) {
      ShownBars().insert(bar);
      // Catches a visible bar that has no usable record, or whose recorded dock bar the frame does
      // not have.
      if (!bar->IsFloating() && !bar->GetDockBar()) FloatAtFrameCentre(*frame, bar);
    }
    // A bar docked again shows at once, so that its dock bar lays it out
    // in its place.
    frame->ShowControlBar(bar, visible, !bar->GetDockBar() || bar->IsFloating());
  }
  if (frame && frame->GetSafeHwnd()) frame->RecalcLayout();
  RememberBars();
}

void SaveGroupToolbarState(const char* stateName) {
  // Names and dock records are written together here, so that index i means the same group in both
  // at the next start.
  RememberBars();
  for (int i = 0; i < static_cast<int>(Bars().size()); ++i) SaveBarInfo(stateName, i);
}

void RebuildAllGroupToolbars() {
  CFrameWnd* frame = Frame();
  for (const auto& owned : Bars()) {
    CHCToolbar* bar = owned.get();
    // Read before the bar is hidden, since hiding changes what IsShown answers.
    const bool shown = IsShown(bar) || ShownBars().count(bar) != 0;
    if (frame) frame->ShowControlBar(bar, false, false);
    bar->Rebuild();
    // A group the new icons leave empty stays hidden.
    const bool again = shown && bar->GetButtonCount() > 0;
    if (!again) ShownBars().erase(bar);
    if (frame && again) frame->ShowControlBar(bar, true, false);
  }
  RememberBars();
  RebuildGroupToolbarMenu();
  if (frame && frame->GetSafeHwnd()) frame->RecalcLayout();
}

void RebuildGroupToolbarMenu() {
  CFrameWnd* frame = Frame();
  HMENU menu = frame ? GetMenu(frame->GetSafeHwnd()) : nullptr;
  HMENU view = menu ? GetSubMenu(menu, kViewMenuPosition) : nullptr;
  HMENU popup = view ? GetSubMenu(view, kGroupToolbarMenuPosition) : nullptr;
  if (!popup) return;
  while (GetMenuItemCount(popup) > 0) DeleteMenu(popup, 0, MF_BYPOSITION);
  const std::vector<std::string> offered = OfferedGroupNames();
  // Stops after 50 items, ids 9500 to 9549, so that the items stay below 9560 and 9561.
  for (std::size_t i = 0; i < offered.size() && i < kGroupToolbarItems; ++i)
    AppendMenu(popup, MF_STRING, kCmdFirstGroupToolbar + i, offered[i].c_str());
}

void DestroyGroupToolbars() {
  // Saves nothing itself; SaveGroupToolbarState called afterwards would store a count of 0. The
  // next bar made starts again at 33500.
  g_CurrentBar = nullptr;
  Bars().clear();
  ShownBars().clear();
}
