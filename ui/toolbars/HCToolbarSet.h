// The set of high-colour group toolbars of the main window: one bar per
// icon group asked for, made on demand (control ids 33500 + the number of
// bars made, docking on the bottom, top and left: 0xB000) and shown by the
// main window, and the toolbar menu of such a bar: attach it to the
// toolbox (9560, while it floats) or float it (9561), then one item per
// group that has icons (9500 + n) to show or hide that group's bar; View >
// Group Toolbars lists the same items. Every bar made is kept with whether
// it shows ("CustomToolbarCount", "CustomToolbarGroupName%d" and
// "CustomToolbarGroupName%dVisible"), so that the next start makes the same
// bars and shows the same ones; the shown bars' names of older builds
// ("HCGroupToolbars") are read once when those keys are missing.
#pragma once

#include <string>
#include <vector>

#include "platform/framework/ControlBarInfo.h"

class CHCToolbar;
class CFrameWnd;

constexpr unsigned kCmdAttachToToolbox = 9560;
constexpr unsigned kCmdFloatToolbar = 9561;
constexpr unsigned kCmdFirstGroupToolbar = 9500;
constexpr unsigned kFirstGroupToolbarId = 33500;
constexpr unsigned long kGroupToolbarDocking = 0xB000;
constexpr unsigned kGroupToolbarItems = 50;  // items 9500 to 9549
// View is the main menu's third pop-up; Group Toolbars its third item.
constexpr int kViewMenuPosition = 2;
constexpr int kGroupToolbarMenuPosition = 2;

// The frame the group bars belong to (null: the program's main frame).
void SetGroupToolbarFrame(CFrameWnd* frame);
// Finds or makes the group's bar when the icon table has icons of the
// group, and shows it floating by the main window unless dockOnly, when a
// new bar is only made. Null when the group has no icons.
CHCToolbar* MakeGroupToolbar(const std::string& group, bool dockOnly, int flag);
CHCToolbar* FindGroupToolbar(const std::string& group);
// The distinct group names of the current configuration, sorted.
std::vector<std::string> CollectGroupNames();
// The toolbar menu at a screen point; the choice is carried out.
// Answers the command chosen, 0 for none.
unsigned ShowToolbarContextMenu(CHCToolbar* bar, int x, int y, const char* name);
// The groups offered as items 9500 + n: those with icons, sorted.
std::vector<std::string> OfferedGroupNames();
// Item 9500 + index: the group's bar hidden when it shows, else shown (made
// floating at the frame's centre when there is none); false when there is
// no such group.
bool ToggleGroupBar(int index);
// The bar the toolbar menu was last opened on, else the last one shown;
// null when there is none.
CHCToolbar* CurrentGroupToolbar();
// 9560: docks the current bar at the toolbox's edge. 9561: floats it in
// the middle of the main window.
void AttachCurrentGroupToolbar();
void FloatCurrentGroupToolbar();
// After the icon set or the toolbox configuration changed: every bar takes
// its group's icons again, hidden meanwhile, and shows again where it was
// when it showed (a group left without icons stays hidden); then View >
// Group Toolbars and the frame's layout follow.
void RebuildAllGroupToolbars();
// Shows the named group bars (names joined by ";"), the last name first;
// a bar that shows already keeps its place.
void ShowConfiguredToolbars(const std::string& names);
// The group bars of the last run made again, each shown or hidden as it
// was left and where it was left (its dock record of the state name
// "Toolbars").
void RestoreGroupToolbars();
// Writes which group bars exist and which show, and each bar's dock record
// under the state name.
void SaveGroupToolbarState(const char* stateName = "Toolbars");

// The dock record of group bar index (in the order made) in the profile
// section "<state name>-CustomBar<index>": "GroupName", "BarID", "Visible",
// "Horz", "Floating", "XPos", "YPos", "MRUWidth", "Docking" and, with
// docking, the most recent dock and float places. A floating bar's
// position is its floating window's screen position.
void SaveBarInfo(const char* stateName, int index);
// Reads that record; false when there is none ("BarID" 0). The positions
// are scaled from the screen size the state was saved on to the current
// one; a floating position on no screen becomes (frame border, small
// caption + frame border), and any floating position is kept inside the
// virtual screen less the frame border (and the small caption at the top
// and the bottom).
bool LoadBarInfo(const char* stateName, int index, const CDockState& state, CControlBarInfo& info,
                 std::string& group);
// View > Group Toolbars filled again: one item 9500 + n per group with
// icons.
void RebuildGroupToolbarMenu();
// Deletes every group bar (the frame is going).
void DestroyGroupToolbars();
