// The view's own entries for the view and display commands, the program
// commands, the object toggles and the bar ranges, and the update entries of
// the view's update families (ViewUpdateRules). Bound before the catch-all
// range, so a command taken here never reaches the layout window procedure
// a second time.
#include <set>

#include "core/AppMessageBox.h"
#include "core/help/ShowHelpTopic.h"
#include "core/logs/Trace.h"
#include "editor/PartEditor.h"
#include "editor/view/AutoSave.h"
#include "editor/view/LayoutView.h"
#include "editor/view/ViewUpdateRules.h"
#include "exchange/filters/ClipartPackage.h"
#include "graphics/Graphic.h"
#include "graphics/base/BaseGraphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/framework/CmdUI.h"
#include "platform/framework/CommandMap.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "services/AppFlags.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/GlobalSettings.h"
#include "ui/browsers/LEDObjectLibraryTab.h"
#include "ui/dialogs/AddCharDlg.h"
#include "ui/dialogs/FontArrangementDlg.h"
#include "ui/dialogs/led/LEDLibraryManagerDialog.h"
#include "ui/dialogs/led/ScaleToNewSizesDlg.h"
#include "ui/dialogs/led/UploadLibraryFilesDlg.h"
#include "ui/frame/AppLink.h"
#include "ui/frame/MainFrame.h"
#include "ui/frame/SideBar.h"
#include "ui/layers/LayersView.h"
#include "ui/toolbars/ToolBar2.h"
#include "ui/toolbox/MainToolboxWndBase.h"

namespace {

// Commands the view ends without doing anything, so that they do not reach
// the catch-all range once more.
constexpr UINT kNoHandlerIds[] = {24208, 127,   23430, 31265, 23784, 24108, 23118, 6178,
                                  6179,  6182,  6172,  7942,  7947,  7948,  23073, 23270,
                                  23274, 23275, 23337, 23618, 23826, 460,   126};
// Update requests answered with nothing.
constexpr UINT kNoUpdateIds[] = {107};
// The layers pane's commands, whose states the pane decides.
constexpr UINT kLayersPaneUpdateIds[] = {kCmdDeleteLayerLine, kCmdLayerPrints, kCmdLayerCuts,
                                         kCmdEditAllLayers, kCmdCollapseAllButSelection};
// Commands that only leave a trace line: effect category up and down.
constexpr UINT kCmdEffectCategoryUp = 16182;
constexpr UINT kCmdEffectCategoryDown = 6183;

constexpr UINT kCmdLEDLibraryManager = 26341;
constexpr UINT kCmdUploadLibraryFiles = 26293;
constexpr UINT kCmdScaleToSize = 26443;
constexpr UINT kCmdZoomAll = 214;
constexpr UINT kCmdZoomObject = 914;
constexpr UINT kCmdZoomToLayout = 23263;
constexpr UINT kCmdSnapToGuidelines = 23221;
constexpr UINT kCmdUseLayoutSize = 13472;
constexpr UINT kCmdSelectableGuidelines = 24379;
constexpr UINT kCmdLockLayoutResize = 24403;
constexpr UINT kCmdWhatsNew = 23817;
constexpr UINT kCmdExportCMS = 25311;
constexpr UINT kCmdMailHistoryLog = 24439;
constexpr UINT kCmdMailCrashDump = 24465;
constexpr UINT kCmdFontArrangement = 23053;
constexpr UINT kCmdAddCharacter = 298;
constexpr unsigned kIdAddCharNeedsGuides = 6036;
constexpr float kZoomAllMargin = 0.03f;

// The side-bar tabs the commands activate.
constexpr struct {
  UINT id;
  const char* tab;
} kSideBarTabs[] = {{23100, "Layers"}, {25462, "Summary"}, {111, "Job"}};

// The main toolbox's six commands, in the order of the toolbox operations
// they call.
constexpr UINT kToolboxCommands[] = {17451, 17452, 17454, 17453, 17455, 17456};

// The selection's scale, slant and rotate locks.
constexpr struct {
  UINT id;
  DWORD bit;
} kLockToggles[] = {{26388, EO2_SCALE_LOCK}, {26392, EO2_SLANT_LOCK}, {26393, EO2_ROTATE_LOCK}};

// The show commands of the bars end here; 33025 shows the item list
// palette.
constexpr UINT kLastShowBarCommand = 33148;
constexpr UINT kCmdShowItemList = 33025;

}  // namespace

void CLayoutView::TraceNoHandler(UINT id) {
  // Once per run, so that "nothing happens" can be followed in the trace.
  static std::set<UINT> traced;
  if (traced.insert(id).second)
    TraceMsg("Layoutview: command %d has no handler here", static_cast<int>(id));
}

CMainFrame* CLayoutView::MainFrame() const { return dynamic_cast<CMainFrame*>(Frame()); }

void CLayoutView::BuildViewCommandMap() {
  CCommandMap& map = GetCommandMap();

  // ---- Program commands.
  map.AddCommand(kCmdExportCMS, [this](UINT) { ExportPartsAsCMS(editor_); });
  map.AddCommand(kCmdMailHistoryLog, [](UINT) {
    if (CAppLink* app = CAppLink::Get()) app->SendHistoryLog();
  });
  map.AddCommand(kCmdMailCrashDump, [](UINT) {
    if (CAppLink* app = CAppLink::Get()) app->SendCrashDump();
  });
  map.AddCommand(kCmdFontArrangement, [this](UINT) {
    // The characters of a font being edited follow the new arrangement.
    if (CFontArrangementDlg(GetSafeHwnd()).DoModal() == IDOK && editor_.IsFontMode())
      editor_.ArrangeCharacters();
  });
  map.AddCommand(kCmdAddCharacter, [this](UINT) {
    // The current graphic, drawn between the first two guides (both
    // horizontal: its baseline and capital line), becomes a character.
    float lower = 0, upper = 0;
    if (!editor_.IsGuidePairPresent(lower, upper)) {
      AppMessageBox(GetResString(kIdAddCharNeedsGuides), nullptr, MB_OK | MB_ICONWARNING);
      return;
    }
    if (auto* shape = dynamic_cast<CGraphic*>(editor_.GetCurrentObject()))
      CAddCharDlg(GetSafeHwnd(), *shape, lower, upper).DoModal();
  });
  map.AddCommand(kCmdWhatsNew, [](UINT) { ShowHelpTopic(kWhatsNewTopic); });
  for (UINT id : kNoHandlerIds)
    map.AddInertCommand(id, [](UINT command) { TraceNoHandler(command); });
  // "LED Library Manager...", and the steps of its automatic runs, which
  // the manager takes (nothing without one).
  map.AddCommand(kCmdLEDLibraryManager,
                 [this](UINT) { CLEDLibraryManagerDialog::Open(editor_, MainAppWindow); });
  map.AddCommand(kCmdUploadLibraryFiles, [](UINT) { RunUploadLibraryFilesDlg(MainAppWindow); });
  // "Scale to Size..." (diagnostic mode only), and the tool's end of each
  // size, which the dialog takes (nothing without one).
  map.AddCommand(kCmdScaleToSize,
                 [this](UINT) { CScaleToNewSizesDlg::Open(editor_, MainAppWindow); });
  map.AddCommand(CScaleToNewSizesDlg::kCmdNextStep,
                 [](UINT command) { CScaleToNewSizesDlg::OnForwardedCommand(command); });
  for (UINT id : {2520u, 2521u, 29001u})
    map.AddCommand(id, [](UINT command) { CLEDLibraryManagerDialog::OnForwardedCommand(command); });
  map.AddInertCommand(kCmdEffectCategoryUp, [](UINT) { TraceMsg("Effect category moved up"); });
  map.AddInertCommand(kCmdEffectCategoryDown, [](UINT) { TraceMsg("Effect category moved down"); });
  for (UINT id : kNoUpdateIds) map.AddUpdate(id, [](CCmdUI*) {});

  // ---- Zoom.
  map.AddCommand(kCmdZoomAll, [this](UINT) { editor_.ZoomAll(kZoomAllMargin); });
  map.AddCommand(kCmdZoomObject, [this](UINT) { editor_.ZoomToSelection(); });
  map.AddCommand(kCmdZoomToLayout, [this](UINT) { editor_.ZoomToLayout(true, false); });

  // ---- Display options and guides.
  // Auto Square (278), Show Guidelines (285) and Loop Direction (10018)
  // are the part editor's own toggles, taken by the layout window
  // procedure before this map is asked; an entry here would toggle them
  // back.
  map.AddCommand(kCmdSnapToGuidelines, [this](UINT) {
    const bool on = (editor_.GetLayoutFlags() & kLayoutSnapToGuides) == 0;
    editor_.SetLayoutFlags(kLayoutSnapToGuides, on);
    Globals.SnapToGuides = on ? 1 : 0;
  });
  map.AddCommand(kCmdUseLayoutSize, [this](UINT) {
    const bool on = (editor_.GetLayoutFlags() & kLayoutFixedPageSize) == 0;
    editor_.SetLayoutFlags(kLayoutFixedPageSize, on);
    Globals.FixedLayoutSize = on ? 1 : 0;
    editor_.RecalcLayout(false, true);
  });
  map.AddCommand(kCmdSelectableGuidelines,
                 [](UINT) { Globals.SelectableGuidelines = Globals.SelectableGuidelines ? 0 : 1; });
  map.AddCommand(kCmdLockLayoutResize,
                 [](UINT) { Globals.AllowLayoutSizeDrag = Globals.AllowLayoutSizeDrag ? 0 : 1; });

  // ---- Side-bar tabs and the main toolbox.
  for (const auto& [id, tab] : kSideBarTabs) {
    const char* text = tab;
    map.AddCommand(id, [this, text](UINT) {
      if (CMainFrame* frame = MainFrame()) frame->ActivateSideBarTab(text, true);
    });
  }
  for (int index = 0; index < 6; ++index) {
    map.AddCommand(kToolboxCommands[index], [this, index](UINT) {
      CMainFrame* frame = MainFrame();
      if (CMainToolboxWndBase* toolbox = frame ? frame->GetToolbox() : nullptr)
        toolbox->ToolboxOperation(index);
    });
  }

  // ---- Object toggles without undo: the scale, slant and rotate locks on
  // the selection and all its members.
  for (const auto& [id, bit] : kLockToggles) {
    const DWORD mask = bit;
    map.AddCommand(id, [this, mask](UINT) { ToggleLockBit(mask); });
  }

  // ---- The bars' show commands: checked while the bar is shown.
  map.AddUpdateRange(kFirstToolbarCommand, kLastShowBarCommand,
                     [this](CCmdUI* ui) { ui->SetCheck(IsBarShown(ui->m_nID) ? 1 : 0); });

  // ---- The layers pane's commands: its update handlers while it exists.
  for (UINT id : kLayersPaneUpdateIds)
    map.AddUpdate(id, [](CCmdUI* ui) {
      if (CLayersView* pane = CLayersView::GetRegistered()) pane->UpdateCommand(ui);
    });

  // ---- The object library pane's text labels: checked while they show.
  map.AddUpdate(kCmdObjectLibraryTextLabels, [](CCmdUI* ui) {
    if (CLEDObjectLibraryTab* pane = CLEDObjectLibraryTab::GetRegistered()) pane->UpdateCommand(ui);
  });

  // ---- The update families: one entry per id, answered from the same
  // states as the menu (the tool buttons are bound with their own entry).
  const std::vector<UINT>& tools = CLayoutEditor::GetToolCheckCommands();
  std::set<UINT> bound(tools.begin(), tools.end());
  bound.insert(std::begin(kNoUpdateIds), std::end(kNoUpdateIds));
  for (UINT id : CViewUpdateRules::GetFamilyIds()) {
    if (!bound.insert(id).second) continue;
    map.AddUpdate(id, [this](CCmdUI* ui) { editor_.UpdateCommandUI(ui); });
  }
  // The node family's update range.
  map.AddUpdateRange(8000, 8100, [this](CCmdUI* ui) { editor_.UpdateCommandUI(ui); });
}

bool CLayoutView::IsBarShown(UINT id) const {
  CMainFrame* frame = MainFrame();
  if (!frame) return false;
  // The item list palette is not built yet: never shown.
  if (id == kCmdShowItemList) return false;
  if (id == kCmdShowSideBar) {
    CSideBar* bar = frame->GetSideBar();
    return bar && bar->IsWindowVisible();
  }
  if (id == kCmdShowMainToolbox) {
    CMainToolboxWndBase* toolbox = frame->GetToolbox();
    return toolbox && toolbox->IsWindowVisible();
  }
  CToolBar2* bar = frame->FindPropBarByCommand(static_cast<int>(id));
  return bar && bar->IsWindowVisible();
}

void CLayoutView::ToggleLockBit(DWORD bit) {
  CBaseGraphic* selection = editor_.GetCurrentObject();
  if (!selection) return;
  // Set on all when none has it, else cleared from all.
  const bool any = (selection->CollectFlags2(bit) & bit) != 0;
  selection->SetFlagsRecursive(bit, !any, true);
}

