/*
 * Fills the program's side bars with panes chosen by name and owns those bars. Create reads a
 * space-separated list of names for each bar, and MakeTab looks each name up in a table of maker
 * functions and gives the finished pane to the bar. A maker that returns null only costs its tab;
 * the rest of the list goes on. Tabs can later move between bars, ownership of the pane going with
 * the record. The panes are made as children of a bar's tab strip, so the strip must exist before
 * MakeTab is called.
 */
#include "ui/frame/SideBarSet.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "core/FormatText.h"
#include "core/files/DataFiles.h"
#include "core/logs/Trace.h"
#include "led/freehand/FreehandSideTab.h"
#include "led/powersupplies/LEDPSList.h"
#include "led/stats/LEDSummaryDlg.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/Window.h"
#include "services/resources/LanguageResources.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/AppProfile.h"
#include "services/settings/SettingsStore2.h"
#include "ui/HistoryDlg.h"
#include "ui/LogTabDlg.h"
#include "ui/browsers/LEDObjectLibraryTab.h"
#include "ui/frame/MainFrame.h"
#include "ui/frame/PFTab.h"
#include "ui/frame/TabDevModDataDlg.h"
#include "ui/frame/SideBar.h"
#include "ui/layers/LayersView.h"
#include "ui/frame/SideBarSetInternals.h"

using side_bar_set_internals::PaneRow;
using side_bar_set_internals::FindRow;

namespace {


// As in the other makers, a pane whose window could not be made is deleted on return, and the null
// result tells MakeTab to add no tab.
std::unique_ptr<CWnd> MakeLogPane(CSideBar& bar) {
  auto pane = std::make_unique<CLogTabDlg>(bar.GetTabWindow());
  if (!pane->GetSafeHwnd()) return nullptr;
  // The log text takes the font of the tab strip; a null answer means the strip has no font of its
  // own set, and the edit keeps what it has.
  if (HFONT font = reinterpret_cast<HFONT>(::SendMessage(bar.GetTabWindow(), WM_GETFONT, 0, 0)))
    if (HWND edit = pane->GetEditWindow())
      ::SendMessage(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  return pane;
}

// The undo history pane, filled from the layout's history at once.
std::unique_ptr<CWnd> MakeHistoryPane(CSideBar& bar) {
  auto pane = std::make_unique<CHistoryDlg>(bar.GetTabWindow());
  if (!pane->GetSafeHwnd()) return nullptr;
  return pane;
}

// The LED summary pane; the last one made is the program's summary window,
// filled at once so that the tab shows the open layout's summary.
std::unique_ptr<CWnd> MakeSummaryPane(CSideBar& bar) {
  auto pane = std::make_unique<CLEDSummaryDlg>(bar.GetTabWindow());
  if (!pane->GetSafeHwnd()) return nullptr;
  pane->FillSummaryList();
  return pane;
}

// The power-supply pane: the one window of the program (GetLEDPSList).
std::unique_ptr<CWnd> MakePowerSupplyPane(CSideBar& bar) {
  // A second request, from another bar or a repeated name, gets no pane while the first one
  // exists. The makers below that start with such a test follow the same rule.
  if (GetLEDPSList()) return nullptr;
  auto pane = std::make_unique<CLEDPSList>(bar.GetTabWindow());
  if (!pane->GetSafeHwnd()) return nullptr;
  return pane;
}

// The layers pane with its list of layers and graphics.
std::unique_ptr<CWnd> MakeLayersPane(CSideBar& bar) {
  auto pane = std::make_unique<CLayersView>(bar.GetTabWindow());
  if (!pane->GetSafeHwnd()) return nullptr;
  return pane;
}

// The freehand LED tool's page: the one tab of the program.
std::unique_ptr<CWnd> MakeRudevUvedPane(CSideBar& bar) {
  if (GetFreehandSideTab()) return nullptr;
  auto pane = std::make_unique<CPFTab>(bar.GetTabWindow());
  if (!pane->GetSafeHwnd()) return nullptr;
  return pane;
}

// The object library's page: the one pane of the program.
std::unique_ptr<CWnd> MakeObjectsPane(CSideBar& bar) {
  if (CLEDObjectLibraryTab::GetRegistered()) return nullptr;
  auto pane = std::make_unique<CLEDObjectLibraryTab>(bar.GetTabWindow());
  if (!pane->GetSafeHwnd()) return nullptr;
  return pane;
}

// The run data page of the developers' side bar.
std::unique_ptr<CWnd> MakeRunDataPane(CSideBar& bar) {
  if (CTabDevModDataDlg::Get()) return nullptr;
  auto pane = std::make_unique<CTabDevModDataDlg>(bar.GetTabWindow());
  if (!pane->GetSafeHwnd()) return nullptr;
  return pane;
}

// The panes of the side bar by tab name. The panes whose makers are null
// join with their own parts.
PaneRow g_paneTable[] = {
    {"Layers", 50202, &MakeLayersPane},
    {"RudevUved", 0, &MakeRudevUvedPane},
    {"PS", 0, &MakePowerSupplyPane},
    {"Objects", 50203, &MakeObjectsPane},
    {"History", 50204, &MakeHistoryPane},
    {"Log", 0, &MakeLogPane},
    {"Mod", 0, &MakeRunDataPane},
    {"LED", 0, &MakeSummaryPane},
    {"Summary", 50205, &MakeSummaryPane},
};

}  // namespace

namespace side_bar_set_internals {

// Names are compared exactly, case included. The result points into the table itself, so a change
// made through it holds for later lookups.
PaneRow* FindRow(const char* name) {
  if (!name) return nullptr;
  for (PaneRow& row : g_paneTable)
    if (std::strcmp(row.name, name) == 0) return &row;
  return nullptr;
}

}  // namespace side_bar_set_internals

namespace {

void Log(const char* text) { WriteStartupLog(text, 0); }

}  // namespace

CSideBarSet::CSideBarSet() = default;
CSideBarSet::~CSideBarSet() { DestroyAll(); }

// Runs of spaces and spaces at either end give no empty names: " PS  Layers " becomes "PS" and
// "Layers".
std::vector<std::string> CSideBarSet::SplitTabSet(const std::string& set) {
  std::vector<std::string> names;
  std::string name;
  for (char c : set) {
    if (c == ' ') {
      if (!name.empty()) names.push_back(name);
      name.clear();
    } else {
      name += c;
    }
  }
  if (!name.empty()) names.push_back(name);
  return names;
}

// Only bars 0 and 1 have a default; another index gives an empty set and so a bar without tabs.
std::string CSideBarSet::DefaultTabSet(int index) {
  if (index == 0) {
    const char* code = GetLanguageCode();
    const bool english = !code || !*code || std::strcmp(code, "en") == 0;
    return english ? " RudevUved Summary Objects Library " : " RudevUved Summary Objects ";
  }
  if (index == 1) {
    std::error_code ec;
    // The form with an error code does not throw; a failed look at the disk counts as no file, and
    // "Mod" is left out.
    const bool lttd = std::filesystem::exists(GetDataFilePath("lttd.dat"), ec);
    return lttd ? " PS Layers History Log Mod" : " PS Layers History Log";
  }
  return std::string();
}

void CSideBarSet::Create(CMainFrame& frame) {
  Log("CSideBarSet::Create(): enter");
  const int count =
      CurrentSettingsStore ? CurrentSettingsStore->GetIntDefault("SideBarCount", 2) : 2;
  defaults_ = {DefaultTabSet(0), DefaultTabSet(1)};
  // Before the user has chosen a tab, the first bar opens on the LED
  // summary; the RudevUved page before it is a click away.
  constexpr int kNotStored = -1000;
  // The fallback comes back only when nothing is stored. This must be asked before the loop,
  // because a bar being created calls SetActiveTab(-1), which writes "ActiveTab" itself.
  const bool tabStored =
      CurrentSettingsStore && CurrentSettingsStore->GetIntDefault("ActiveTab", kNotStored) != kNotStored;
  int firstSummary = -1;
  for (int i = 0; i < count; ++i) {
    const std::string fallback = i < 2 ? defaults_[static_cast<std::size_t>(i)] : std::string();
    char key[32];
    std::snprintf(key, sizeof key, "SideBar%d", i);
    const std::string set = AppGetProfileString("Settings", key, fallback.c_str());
    CSideBar* bar = frame.NewSideBar(true);
    if (!bar) continue;
    int summary = -1;
    for (const std::string& name : SplitTabSet(set)) {
      // The count before the call is the index the new tab gets, and it is used only if the tab
      // was made. With "RudevUved Summary Objects" the summary is at 1, or at 0 if the first pane
      // failed.
      const int before = bar->GetTabCount();
      if (MakeTab(name.c_str(), *bar) && name == "Summary" && summary < 0) summary = before;
    }
    if (i == 1 && bar->GetTabCount() > 0) bar->SetActiveTab(0);
    if (i == 0) firstSummary = summary;
  }
  // Comes after the loop, since SetActiveTab(0) on the second bar writes the same setting and
  // would replace this value.
  if (!tabStored && firstSummary >= 0 && CurrentSettingsStore)
    CurrentSettingsStore->SetInt("ActiveTab", firstSummary);
  Log("CSideBarSet::Create(): exit");
}

bool CSideBarSet::MakeTab(const char* name, CSideBar& bar) {
  const char* enter = FormatTemp("CSideBarSet::MakeTab(%s): enter", name ? name : "");
  TraceMsg("%s", enter);
  Log(enter);
  bool made = false;
  // An unknown name or a row without a maker gives false and leaves the bar unchanged.
  if (PaneRow* row = FindRow(name); row && row->maker) {
    if (std::unique_ptr<CWnd> pane = row->maker(bar)) {
      // A row with text id 0 shows its own name, and so does one whose resource text is missing or
      // empty.
      const char* text = row->textId ? GetResString(row->textId) : row->name;
      bar.AddTab(std::move(pane), text && *text ? text : row->name);
      made = true;
    }
  }
  const char* exit = FormatTemp("CSideBarSet::MakeTab(%s): exit", name ? name : "");
  TraceMsg("%s", exit);
  Log(exit);
  return made;
}

void CSideBarSet::MoveTab(CSideBar* source, int sourceTab, CSideBar* target, int targetTab) {
  if (!source || !target) return;
  int from = -1, to = -1;
  // The bar numbers serve the trace line only; a bar outside this set is traced as -1 and its tab
  // still moves.
  for (int i = 0; i < GetCount(); ++i) {
    if (bars_[static_cast<std::size_t>(i)].get() == source) from = i;
    if (bars_[static_cast<std::size_t>(i)].get() == target) to = i;
  }
  TraceMsg("Moving tab: [%d] %d  to [%d] %d", from, sourceTab, to, targetTab);
  if (sourceTab < 0 || sourceTab >= source->GetTabCount()) return;
  // From here until AddTab the pane has no owner but this record, so no return may come between
  // them once there is a pane.
  SIDEBARTAB tab = source->TakeTab(sourceTab);
  if (!tab.pane) return;
  target->AddTab(tab);
  if (tab.pane->GetSafeHwnd() && target->GetTabWindow())
    ::SetParent(tab.pane->GetSafeHwnd(), target->GetTabWindow());
  // AddTab appends, so the moved tab is the target's last one. The source then falls back to its
  // first tab, if it still has one.
  target->SetActiveTab(target->GetTabCount() - 1);
  if (source->GetTabCount() > 0) source->SetActiveTab(0);
}

void CSideBarSet::Add(std::unique_ptr<CSideBar> bar) {
  if (!bar) return;
  // Must come before the push: the count is then the index this bar is about to get.
  bar->GetTabCtrl().SetSideBarId(GetCount());
  bars_.push_back(std::move(bar));
}

CSideBar* CSideBarSet::GetBar(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return bars_[static_cast<std::size_t>(index)].get();
}

// When several bars hold a tab of that name the first bar wins. If none does, the result is null
// and *tab is not written.
CSideBar* CSideBarSet::FindBarWithTab(const char* text, int* tab) const {
  for (const auto& bar : bars_) {
    const int index = bar->FindTab(text);
    if (index >= 0) {
      if (tab) *tab = index;
      return bar.get();
    }
  }
  return nullptr;
}

void CSideBarSet::DestroyAll() {
  // Windows go first, while each bar is still a whole object whose WindowProc can answer the
  // messages of its destruction. Clearing the list then deletes the bars, and with them their
  // panes.
  for (auto& bar : bars_)
    if (bar && bar->GetSafeHwnd()) bar->DestroyWindow();
  bars_.clear();
}
