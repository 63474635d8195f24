// CLEDPropBar: its items, the current letter and its counts, the LED modes,
// the LED tools it starts and Export to PDF.
#include "ui/propbars/led/LEDPropBar.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/logs/ActivityLogScope.h"
#include "core/logs/Trace.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"
#include "editor/tools/EditTool.h"
#include "exchange/filters/CommonFileDialogs.h"
#include "exchange/pdf/PDFOut.h"
#include "geometry/frect.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "led/LEDData.h"
#include "led/powersupplies/LEDPSList.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/edit/LEDModuleEditTool.h"
#include "ledtools/edit/LEDPowerSupplyTool.h"
#include "ledtools/edit/LEDRunEditTool.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/framework/CmdUI.h"
#include "platform/windows/WinMessages.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/SettingsStore2.h"
#include "tools/vecedit/VecEditTool.h"
#include "ui/controls/EditBox.h"
#include "ui/propbars/led/LEDEditToolWarningDlg.h"
#include "ui/toolbars/Notifier.h"

namespace {

// The first bar constructed holds this place; later ones leave it alone, and it becomes null again
// when that first bar is destroyed.
CLEDPropBar* g_ledBar = nullptr;

constexpr int kRunEditToolType = 95;
constexpr unsigned kFullAutoQuestion = 6554;
constexpr const char* kClipQuestion =
    "This layout will be clipped in a PDF file.\n\nYou can use Size to Fit in the Layout menu to "
    "enlarge the layout page size. \n\nContinue anyway?";

const PROPBARITEM kItems[] = {
    {kLpbName, 0, 20033, PBI_TEXT | PBI_LABEL, 40, 99, 0, 0, 0},
    {kLpbAllModules, 0, 9135, PBI_INTEGER | PBI_LABEL, 40, 0, 0, 0, 0},
    {kLpbRuns, 0, 7932, PBI_INTEGER | PBI_LABEL, 40, 0, 0, 0, 0},
    {kLpbModules, 0, 9144, PBI_INTEGER | PBI_LABEL, 40, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// The caption of a text button: its string's text before the line break.
std::string Caption(unsigned id) {
  std::string text = GetResString(id);
  // Without a line break find gives npos, and substr then keeps the whole text. "Copy\nCopy the
  // counts" gives "Copy".
  return text.substr(0, text.find('\n'));
}

DWORD ModeOf(const CGraphic* g) { return g->LEDParams.Flags & LED_DATA_MODE_MASK; }

// The modes share the masked bits, so the old mode is cleared before the new one is set; the flags
// outside the mask survive. The mode passed must lie within the mask.
void SetMode(CGraphic* g, DWORD mode) {
  g->LEDParams.Flags = (g->LEDParams.Flags & ~LED_DATA_MODE_MASK) | mode;
}

// Compares addresses only and does not look inside the graphic asked about, so the test also works
// for a pointer the editor no longer holds.
bool ContainsGraphic(CPartEditor* editor, const CGraphic* graphic) {
  void* position = nullptr;
  while (CGraphic* g = editor->GetNextGraphic(position))
    if (g == graphic) return true;
  return false;
}

void RebuildAvailablePowerSupplies() {
  if (CLEDPSList* list = GetLEDPSList()) list->InitAvailablePowerSupplies();
}

std::string PdfPathBeside(const std::string& layoutPath) {
  if (layoutPath.empty()) return "Untitled.pdf";
  const std::size_t slash = layoutPath.find_last_of('/');
  const std::size_t dot = layoutPath.find_last_of('.');
  // A dot before the last slash belongs to a folder, not to an extension. In "/jobs/v1.2/sign" the
  // dot is at 8 and the slash at 10, so ".pdf" is appended; "/jobs/sign.abc" has its dot after the
  // slash and becomes "/jobs/sign.pdf".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return layoutPath + ".pdf";
  return layoutPath.substr(0, dot) + ".pdf";
}

}  // namespace

CLEDPropBar* GetLEDPropBar() { return g_ledBar; }

CLEDPropBar::CLEDPropBar() {
  SetBarCommand(kLEDPropBarShowId);
  m_nBreakCommand = kLEDPropBarRowBreak;
  GetPropbarNotifier().AddWindow(this);
  GetSecondPropbarNotifier().AddWindow(this);
  SetAutoApply(false);
  // Only the first bar registers as the global bar and the link; the destructor makes the same
  // test, so destroying a second bar does not unhook the first.
  if (!g_ledBar) {
    g_ledBar = this;
    SetLEDPropBarLink(this);
  }
}

CLEDPropBar::~CLEDPropBar() {
  ++m_nUpdating;
  GetPropbarNotifier().RemoveWindow(this);
  GetSecondPropbarNotifier().RemoveWindow(this);
  collected_.clear();
  if (g_ledBar == this) {
    g_ledBar = nullptr;
    SetLEDPropBarLink(nullptr);
  }
}

// The caller's name, auto-apply and defer arguments are ignored: the bar is created without
// auto-apply and with its items deferred, and OnInitialUpdate then builds them.
int CLEDPropBar::CreatePropBar(CWnd* frame, UINT barId, const char*, bool, bool) {
  return CPropBar::CreatePropBar(frame, barId, "LED Tools", false, true);
}

void CLEDPropBar::CreateItems() {
  // Set before the items are added. OnInitialUpdate tests this flag, so showing the bar again does
  // not add a second set of buttons.
  m_bItemsBuilt = true;
  // The LED tools and the letter's modes lead the bar: the bar is where
  // the user switches them.
  const std::pair<int, const char*> tools[] = {
      {kLpbModuleTool, "Modules"}, {kLpbPowerSupplyTool, "PS"}, {kLpbRunEditTool, "Runs"},
      {kLpbFullAuto, "Full Auto"}, {kLpbSemiAuto, "Semi Auto"}, {kLpbManual, "Manual"},
      {kLpbInsertModule, "Add"},   {kLpbDeleteModule, "Delete"}};
  for (const auto& [id, text] : tools) AddTextButton(id, text, 0, false);
  InitValues(kItems, 0, 0, nullptr);
  AddSeparator(kPropItemSeparator, 0, 0);
  AddTextButton(kLpbRudevUved, Caption(50005).c_str(), 0, false);
  AddSeparator(kPropItemSeparator, 0, 0);
  AddButton(kLpbRunNumbers, 0, -1, false);
  AddSeparator(kPropItemSeparator, 0, 0);
  const std::pair<int, unsigned> buttons[] = {{kLpbExcel, 50000},  {kLpbCopy, 50001},
                                              {kLpbPower, 26544},  {kLpbStats, 50003},
                                              {kLpbAssign, 50284}, {kLpbMerge, 50004}};
  for (const auto& [id, text] : buttons) AddTextButton(id, Caption(text).c_str(), 0, false);
  AddSeparator(kPropItemSeparator, 0, 0);
  AddTextButton(kLpbApply, Caption(50010).c_str(), 0, false);
  ClearPinButtons();
  AddSeparator(kPropItemSeparator, 0, 0);
  AddButton(kPropBarHelpCommand, 0, -1, false);
  SetButtonPicturesFrom(kBuiltInPictures);
  LayoutButtonRows();
}

void CLEDPropBar::OnInitialUpdate() {
  if (!m_bItemsBuilt) CreateItems();
  CPropBar::OnInitialUpdate();
  CLayoutEditor* editor = Editor();
  current_ = editor ? editor->GetCurPart() : nullptr;
  // The letter's module runs are set up before UpdateBar at the end reads its module count.
  if (current_ && current_->LEDParams.Runs) current_->LEDParams.Runs->SetModuleRuns();
  RebuildAvailablePowerSupplies();
  if (CurrentSettingsStore) {
    SetPercentSpacing(CurrentSettingsStore->GetIntDefault("m_PercentSpacing", 0) != 0);
    // The default stands when the settings hold no clearance. With no settings store at all,
    // clearance_ and the percent switch keep the values they had.
    float clearance = 1.5f;
    CurrentSettingsStore->GetFloat(&clearance, "LEDClearance", "1.5");
    clearance_ = clearance;
  }
  UpdateBar();
}

void CLEDPropBar::UpdateBar() {
  CActivityLogScope scope("CLEDPropBar::UpdateBar", "");
  CPropBar::UpdateBar();
  CLayoutEditor* editor = Editor();
  if (!editor) return;
  current_ = editor->GetCurPart();
  // A part the editor no longer lists, or one that is not an LED letter, does not count as
  // current, and its figures are blanked below. Membership is tested first, so IsLED is not called
  // on a part that is gone.
  if (current_ && (!ContainsGraphic(editor, current_) || !current_->IsLED())) current_ = nullptr;
  if (!m_bItemsBuilt) return;
  if (current_ && !current_->LEDParams.Module) return;
  bool ledLetters = false;
  int total = 0;
  int own = 0;
  int loops = 0;
  void* position = nullptr;
  // One pass gathers both the layout total and the current letter's share. With two LED letters of
  // 12 and 8 modules and the second one current, total is 20 and own is 8. Letters without run
  // data are passed over.
  while (CGraphic* g = editor->GetNextGraphic(position)) {
    if (!g->IsLED() || !g->LEDParams.Runs) continue;
    const int count = g->LEDParams.Runs->GetModuleCount();
    ledLetters = true;
    total += count;
    if (g == current_) {
      own = count;
      // The figure shown as runs is the number of loops in the letter's own paths, not a count
      // taken from its run data; a letter without paths gives 0.
      loops = g->Vecs ? g->Vecs->CountLoops() : 0;
    }
  }
  // Raised around the field writes so that Setting ignores a change report they cause; otherwise
  // refreshing the bar could rename the letter and start a database update.
  ++m_nUpdating;
  // The total is the open layout's; the letter's own figures show only
  // while an LED letter is current, so that neither a letter selected
  // before nor the layout opened before stays on the bar.
  if (ledLetters)
    SetItemValue(kLpbAllModules, static_cast<DWORD>(total), 0);
  else
    SetItemWindowText(kLpbAllModules, "");
  if (current_) {
    SetItemWindowText(kLpbName, current_->Name);
    SetItemValue(kLpbModules, static_cast<DWORD>(own), 0);
    SetItemValue(kLpbRuns, static_cast<DWORD>(loops), 0);
  } else {
    for (int id : {kLpbName, kLpbModules, kLpbRuns}) SetItemWindowText(id, "");
  }
  --m_nUpdating;
}

void CLEDPropBar::Setting(CWnd* control) {
  // Only a user's edit of the name field, with a letter current, gets through; while the bar fills
  // its own fields m_nUpdating is not zero.
  if (m_nUpdating || !control || control != FindItemControl(kLpbName) || !current_) return;
  // The buffer has exactly the size of the Name member, and its last byte is forced to zero, so a
  // name that fills the field is cut by one character and still ends properly.
  char name[sizeof current_->Name] = {};
  GetItemData(kLpbName, name);
  name[sizeof name - 1] = '\0';
  current_->SetName(name);
  if (CLayoutEditor* editor = Editor()) editor->DBUpdate(kRedrawAll, nullptr);
}

void CLEDPropBar::Apply(CWnd*, int) {
  if (current_) {
    char name[sizeof current_->Name] = {};
    GetItemData(kLpbName, name);
    name[sizeof name - 1] = '\0';
    current_->SetName(name);
  }
  // The percent switch is written to the settings here; toggling it changes only the bar's state
  // until Apply runs.
  if (CurrentSettingsStore) CurrentSettingsStore->SetInt("m_PercentSpacing", percentSpacing_);
}

int CLEDPropBar::SetObject(CBaseGraphic* graphic, bool refresh) {
  // An unchanged selection ends here with 0 and leaves the list of available power supplies alone;
  // the other paths return 1.
  if (graphic == current_) {
    if (refresh) UpdateBar();
    return 0;
  }
  // The validity check has to precede the read of Type, since the pointer may arrive from a window
  // message and outlive its graphic.
  if (!CBaseGraphic::IsValid(graphic)) return 1;
  // Null clears the current letter and a part replaces it. Another kind of graphic leaves current_
  // as it is, though a refresh then takes the current part from the editor again.
  if (!graphic || (graphic->Type & EO_PART)) {
    current_ = graphic ? graphic->GetAsPart() : nullptr;
    RebuildAvailablePowerSupplies();
  }
  if (refresh) UpdateBar();
  return 1;
}

int CLEDPropBar::OnSelChange(WPARAM code, LPARAM graphic) {
  if (!IsShownOrCurrent()) return 0;
  // Forgetting the letter first makes SetObject treat the same graphic as a new one, so the power
  // supplies are rebuilt and not just the fields redrawn.
  if (code == 1) current_ = nullptr;
  SetObject(reinterpret_cast<CBaseGraphic*>(graphic), true);
  return 0;
}

// The part being edited in the attached tool decides before the graphic passed in. If neither is
// an LED letter the answer is true, so full auto is what callers get by default.
bool CLEDPropBar::IsFullAutoEdit(CBaseGraphic* graphic) {
  if (m_pTool) {
    CGraphic* edited = m_pTool->GetCurPart();
    if (edited && edited->IsLED()) return (edited->LEDParams.Flags & LEDF_FULLAUTO) != 0;
  }
  CGraphic* part = graphic ? graphic->GetAsPart() : nullptr;
  if (part && part->IsLED()) return (part->LEDParams.Flags & LEDF_FULLAUTO) != 0;
  return true;
}

void CLEDPropBar::SetFullAutoMode() {
  if (current_) {
    const DWORD mode = ModeOf(current_);
    // Only a letter in semi-auto or manual mode brings up the question; one already in full auto
    // is regenerated without asking.
    if (mode == LEDF_SEMIAUTO || mode == LEDF_MANUAL) {
      if (AppMessageBox(GetResString(kFullAutoQuestion), nullptr, MB_YESNO | MB_ICONQUESTION) !=
          IDYES) {
        // Refused: the mode bits have not been touched yet, so refreshing the bar is enough.
        UpdateBar();
        return;
      }
    }
    // The mode is stored before the letter is regenerated, so that the regeneration works with
    // full auto in the flags.
    SetMode(current_, LEDF_FULLAUTO);
    current_->RegenNeonTube(0, 1);
    // The user edits the centreline path from now on.
    if (CLayoutEditor* editor = Editor())
      if (HWND work = editor->GetWorkWindow()) ::SendMessage(work, WM_COMMAND, kCmdVecEditTool, 0);
  }
  UpdateBar();
}

void CLEDPropBar::SetSemiAutoMode() {
  // The mode goes into the letter before the tool starts, so the new tool finds it there. With no
  // current letter the tool still starts and no mode changes. Unlike full auto, nothing is
  // regenerated here.
  if (current_) SetMode(current_, LEDF_SEMIAUTO);
  StartModuleEditTool();
  UpdateBar();
}

void CLEDPropBar::SetManualMode() {
  if (current_) SetMode(current_, LEDF_MANUAL);
  StartModuleEditTool();
  UpdateBar();
}

void CLEDPropBar::ToggleAddMode() {
  // Takes effect only while the editor has a vector edit tool; otherwise the command is silently
  // dropped.
  CLayoutEditor* editor = Editor();
  if (CVecEditTool* tool = editor ? GetVecEditTool(editor) : nullptr) tool->ToggleAddMode();
}

void CLEDPropBar::SetPercentSpacing(bool on) {
  percentSpacing_ = on ? 1 : 0;
  // The spacing adjustment shows a plain number in percent mode, a
  // distance otherwise (the bar itself has no such item).
  if (CEditBox* box = GetItem(kLpbSpacingAdjust)) box->SetStep(on ? 1.0f : 0.1f);
}

void CLEDPropBar::TogglePercentSpacing() {
  SetPercentSpacing(!percentSpacing_);
  UpdateBar();
}

void CLEDPropBar::StartModuleEditTool() {
  // The warning depends on the stored flag, so without a settings store it is not shown. The flag
  // is written once the dialog has closed, whichever button ended it, and the tool starts in
  // either case.
  if (CurrentSettingsStore &&
      CurrentSettingsStore->GetIntDefault("LEDEditToolWarningShown", 0) == 0) {
    CLEDEditToolWarningDlg(GetSafeHwnd()).DoModal();
    CurrentSettingsStore->SetInt("LEDEditToolWarningShown", 1);
  }
  StartTool(kCmdLEDModuleEditTool);
}

void CLEDPropBar::StartPowerSupplyTool() { StartTool(kCmdLEDPowerSupplyTool); }

void CLEDPropBar::StartTool(UINT command) {
  CLayoutEditor* editor = Editor();
  EDITTOOLPROC factory = GetLayoutToolFactory(command);
  // Checked before the running tool is touched: a command without a factory leaves the user's
  // present tool in place.
  if (!editor || !factory) return;
  if (CEditTool* old = editor->GetTool()) {
    // The editor lets go of the old tool before it is destroyed, so it does not keep a pointer to
    // a dead tool while the next one is being created.
    editor->SetEditTool(nullptr);
    DestroyEditTool(old, editor);
  }
  editor->SetEditTool(CreateEditTool(factory, editor, 0, 0));
}

void CLEDPropBar::StartRunEditTool() { StartTool(kCmdLEDRunEditTool); }

bool CLEDPropBar::ExportToPDF() {
  if (CurrentSettingsStore) CurrentSettingsStore->SetInt("ExportAllLayers", 1);
  CLayoutEditor* editor = Editor();
  if (!editor) return false;
  // The clipping question concerns the whole layout, so it is skipped when an object is current.
  if (!editor->GetCurrentObject()) {
    const FRECT extent = editor->GetGraphicsExtent(false, 0);
    // The extent may run either way vertically, so its two edges are put in order first. On a page
    // 100 wide and 50 high, an extent with left 2, right 98, top 10 and bottom 45 gives bottom 10
    // and top 45 and is inside. The comparisons are strict: a graphic that touches the page edge,
    // with left at 0, already brings up the question.
    const float bottom = std::min(extent.top, extent.bottom);
    const float top = std::max(extent.top, extent.bottom);
    const bool inside = extent.left > 0 && extent.right < editor->GetPageWidth() && bottom > 0 &&
                        top < editor->GetPageHeight();
    if (!inside &&
        AppMessageBox(TranslateText(kClipQuestion), nullptr, MB_YESNO | MB_ICONWARNING) != IDYES)
      return false;
  }
  // The path goes in as the suggested name, beside the layout file, and is used for the export
  // after the dialog. Leaving the dialog without a choice ends the export with false.
  std::string path = PdfPathBeside(editor->GetWindowPath());
  if (DoSaveFileDialog(GetSafeHwnd(), TranslateText("Export to PDF"), path, 1024, "pdf",
                       "PDF (*.pdf)|*.pdf||", nullptr) != 1)
    return false;
  CPartEditor::ExportRequest request;
  request.driver = new CPDFOut(1.4f);
  return editor->ExportWithDriver(path.c_str(), request) == 1;
}

void CLEDPropBar::OnUpdateLEDTool(CCmdUI* cmdUI) {
  CLayoutEditor* editor = Editor();
  const int check =
      CEditTool::HasType(editor ? editor->GetTool() : nullptr, kLEDModuleEditToolType) ? 1 : 0;
  TraceMsg("OnUpdateLEDTool(): %d", check);
  cmdUI->SetCheck(check);
}

void CLEDPropBar::OnUpdateLEDPSTool(CCmdUI* cmdUI) {
  CLayoutEditor* editor = Editor();
  const int check =
      CEditTool::HasType(editor ? editor->GetTool() : nullptr, kLEDPowerSupplyToolType) ? 1 : 0;
  TraceMsg("OnUpdateLEDPSTool(): %d", check);
  cmdUI->SetCheck(check);
}

void CLEDPropBar::OnUpdateLEDRunEditTool(CCmdUI* cmdUI) {
  CLayoutEditor* editor = Editor();
  const int check =
      CEditTool::HasType(editor ? editor->GetTool() : nullptr, kRunEditToolType) ? 1 : 0;
  TraceMsg("OnUpdateLEDRunEditTool(): %d", check);
  cmdUI->SetCheck(check);
}

void CLEDPropBar::OnUpdateCommand(CCmdUI* cmdUI) {
  if (!cmdUI) return;
  const int id = static_cast<int>(cmdUI->m_nID);
  CLayoutEditor* editor = Editor();
  CEditTool* current = editor ? editor->GetTool() : nullptr;
  // The percent switch belongs to the bar and not to a tool, so it is answered before the cases
  // that depend on one.
  if (id == kLpbPercentSpacing) {
    cmdUI->SetCheck(percentSpacing_ ? 1 : 0);
    return;
  }
  // An attached tool only selects which set of rules applies; the check marks themselves follow
  // the tool the editor is running, which is read separately above.
  if (m_pTool) {
    switch (id) {
      case kLpbDeleteModule:
        cmdUI->Enable(true);
        break;
      case kLpbCenterlineTool:
        cmdUI->Enable(true);
        // The opposite of the module tool's mark: with a tool attached, exactly one of these two
        // buttons is checked.
        cmdUI->SetCheck(CEditTool::HasType(current, kLEDModuleEditToolType) ? 0 : 1);
        break;
      case kLpbModuleTool:
        OnUpdateLEDTool(cmdUI);
        break;
      case kLpbPowerSupplyTool:
        OnUpdateLEDPSTool(cmdUI);
        break;
      case kLpbRunEditTool:
        OnUpdateLEDRunEditTool(cmdUI);
        break;
      default:
        break;
    }
    return;
  }
  switch (id) {
    case kLpbCenterlineTool: {
      cmdUI->Enable(true);
      const bool led = current_ && current_->IsLED();
      // With no tool attached, the centreline button is checked only if the current letter is an
      // LED letter and the editor's tool has type 5 or 8.
      const bool nodeTool = current && (current->m_Type == 5 || current->m_Type == 8);
      cmdUI->SetCheck(led && nodeTool ? 1 : 0);
      break;
    }
    case kLpbModuleTool:
    case kLpbPowerSupplyTool:
    case kLpbRunEditTool:
      // These tools cannot be running from this bar's view without an attached tool, so a mark
      // left from before is removed.
      cmdUI->SetCheck(0);
      break;
    case kLpbDeleteModule:
      cmdUI->Enable(false);
      break;
    default:
      break;
  }
}

bool CLEDPropBar::OnBarCommand(UINT command) {
  switch (static_cast<int>(command)) {
    case kLpbModuleTool:
      StartModuleEditTool();
      return true;
    case kLpbPowerSupplyTool:
      StartPowerSupplyTool();
      return true;
    case kLpbRunEditTool:
      StartRunEditTool();
      return true;
    case kLpbFullAuto:
      SetFullAutoMode();
      return true;
    case kLpbSemiAuto:
      SetSemiAutoMode();
      return true;
    case kLpbManual:
      SetManualMode();
      return true;
    case kLpbToggleAddMode:
      ToggleAddMode();
      return true;
    case kLpbInsertModule:
    case kLpbDeleteModule:
      // Adding and deleting modules is the attached tool's work, and the command id is handed on
      // unchanged. Without a tool the command still counts as handled and does not reach the base
      // class.
      if (m_pTool) m_pTool->OnCommandId(command);
      return true;
    case kLpbApply:
      Apply(nullptr, 1);
      return true;
    case kLpbExportPDF:
      // The result is dropped: a cancelled or failed export is also a handled command.
      ExportToPDF();
      return true;
    case kLpbCalcPowerSupplies:
      // The layout editor's power-supply calculation takes a fresh record
      // and does nothing with it.
      return true;
    case kLpbPercentSpacing:
      TogglePercentSpacing();
      return true;
    default:
      return CPropBar::OnBarCommand(command);
  }
}
