/*
 * Adds the layout's print options, a preview and printing into a file to the system's print
 * dialog. ShowPrintDialog names a starting printer, sets DialogEditor while the dialog is open and
 * passes PrintDialogHook as its hook; afterwards it takes over the chosen printer and copies. In
 * between, ReadOptions moves the controls into the shared PrintOptions, and RecomputePrintSizes
 * computes the sizes and writes them back to the controls. GuardScope marks that write-back, so
 * that guarded command handlers ignore the notifications it causes. The printer record must match
 * the chosen printer before sizes are computed, which TakePrinter sees to.
 */
#include "editor/print/PrintDialogHook.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/Units.h"
#include "core/help/ShowHelpTopic.h"
#include "core/logs/Trace.h"
#include "editor/LayoutEditor.h"
#include "editor/print/PrintJob.h"
#include "editor/print/PrintOptions.h"
#include "editor/print/PrintPass.h"
#include "editor/print/PrintPreview.h"
#include "editor/print/PrintSizes.h"
#include "editor/print/PrinterInfo.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/PrintDialog.h"
#include "platform/system/Printers.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/ScrollBars.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/SettingsStore2.h"

namespace {

constexpr const char* kTemplate = "PRINT";
constexpr unsigned kIdLEDSummary = 50120;
constexpr unsigned kIdNoPrintFile = 50121;
constexpr int kPageScrollBar = 1603;
constexpr UINT EN_KILLFOCUS = 0x0200;
constexpr UINT CBN_KILLFOCUS = 4;

// The editor of the dialog now open, and the guard against the hook
// reacting to its own control updates.
CLayoutEditor*& DialogEditor() {
  static CLayoutEditor* editor = nullptr;
  return editor;
}
// A count instead of a flag, so that nested scopes keep the guard up until the outermost one ends.
int& Guard() {
  static int guard = 0;
  return guard;
}
struct GuardScope {
  GuardScope() { ++Guard(); }
  ~GuardScope() { --Guard(); }
};

// Without a settings store the dialog still works, on the default values.
int ReadSetting(const char* key, int defaultValue) {
  return CurrentSettingsStore ? CurrentSettingsStore->GetIntDefault(key, defaultValue)
                              : defaultValue;
}
void WriteSetting(const char* key, int value) {
  if (CurrentSettingsStore) CurrentSettingsStore->SetInt(key, value);
}

std::string Text(HWND dialog, int id) {
  // Starts empty, so a call that writes nothing gives an empty string; a text of more than 399
  // characters is cut.
  char text[400] = "";
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

// A length typed in the display unit, in inches; 0 for an empty or bad text.
double ReadLength(HWND dialog, int id) {
  const std::string text = Text(dialog, id);
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  // The end pointer stays at the start when no number was read. A number with text after it still
  // counts: "8.5 in" reads as 8.5.
  if (end == text.c_str()) return 0;
  return DisplayUnitsToInches(v);
}

// The check boxes bound to the options, in the table's order.
struct CheckItem {
  int id;
  int CPrintOptions::*field;
};
// ReadOptions and WriteOptions both walk this table, so a new check box needs just one entry. The
// boxes 1599 and 1601 are handled apart because their fields lie inside SummaryTable, where a
// pointer to a member of CPrintOptions cannot reach.
constexpr CheckItem kChecks[] = {
    {151, &CPrintOptions::PrintLayoutFrame}, {147, &CPrintOptions::PrintSelection},
    {1751, &CPrintOptions::ZoomToSelection}, {146, &CPrintOptions::PrintColors},
    {150, &CPrintOptions::BlackSeparations}, {148, &CPrintOptions::CenterOnPage},
    {152, &CPrintOptions::AutoOrientation},  {1212, &CPrintOptions::ShowPreview},
    {153, &CPrintOptions::EnableICM},        {1753, &CPrintOptions::QuickPrint},
};

// Overwrites the options with the state of the controls, so the controls must have been filled by
// WriteOptions before the first call.
void ReadOptions(HWND dialog) {
  CPrintOptions& options = PrintOptions();
  for (const CheckItem& c : kChecks) options.*(c.field) = IsDlgButtonChecked(dialog, c.id) ? 1 : 0;
  options.SummaryTable.Only = IsDlgButtonChecked(dialog, 1599) ? 1 : 0;
  options.SummaryTable.Include = IsDlgButtonChecked(dialog, 1601) ? 1 : 0;
  BOOL ok = FALSE;
  const UINT page = GetDlgItemInt(dialog, 1598, &ok, FALSE);
  // An empty box, a text that is no number or a 0 keeps the present page.
  if (ok && page > 0) options.PreviewPage = static_cast<int>(page);
}

// Setting the edit texts sends notifications back to the hook, so this must run under a
// GuardScope.
void WriteOptions(HWND dialog) {
  const CPrintOptions& options = PrintOptions();
  const CPrintJob& job = PrintJob();
  for (const CheckItem& c : kChecks) CheckDlgButton(dialog, c.id, options.*(c.field) ? 1 : 0);
  CheckDlgButton(dialog, 1599, options.SummaryTable.Only ? 1 : 0);
  CheckDlgButton(dialog, 1601, options.SummaryTable.Include ? 1 : 0);
  SetDlgItemInt(dialog, 1598, static_cast<UINT>(options.PreviewPage), FALSE);
  SetDlgItemText(dialog, 28, FormatTemp("%.3f", InchesToDisplayUnits(job.PrintoutWidthInches)));
  SetDlgItemText(dialog, 27, FormatTemp("%.3f", InchesToDisplayUnits(job.PrintoutHeightInches)));
  SetDlgItemText(dialog, 1067, FormatTemp("%.3f", job.ScaleValue));
  for (int id : {kPrintActualSize, kPrintFitToPage, kPrintScale})
    CheckDlgButton(dialog, id, options.ScaleType == id ? 1 : 0);
}

// The printer the dialog's printer controls name now, its record rebuilt.
void TakePrinter(HWND dialog) {
  CPrinterInfo& printer = PrinterRecord();
  std::string name = Text(dialog, kPrintDlgPrinterCombo);
  // The check box outweighs the printer combo: while it is ticked, the name in the combo is not
  // used.
  if (IsDlgButtonChecked(dialog, kPrintDlgToFile)) {
    name = kPrintToFilePrinter;
    printer.OutputFile = Text(dialog, kPrintDlgFileName);
  }
  if (name.empty()) return;
  // The record is rebuilt only for another printer or when no device context is held. A changed
  // output file was already taken above, even when the printer stays the same.
  if (name != CurrentPrinterName() || !printer.HasCurrentDC()) {
    CurrentPrinterName() = name;
    GetPrinterInfo(name.c_str());
    StorePrinterRecord(printer, name);
  }
}

void RecomputePrintSizes(HWND dialog, bool redraw) {
  {
    // The block ends the guard before the preview is invalidated, so it covers only the
    // computation and the write-back.
    GuardScope guard;
    ComputePrintoutSize(PrintJob(), PrintOptions(), PrinterRecord());
    WriteOptions(dialog);
  }
  if (redraw) PrintPreview().Invalidate(true);
}

void EnableSummaryControls(HWND dialog) {
  const bool on = PrintOptions().SummaryTable.Include != 0;
  // The list also holds 1599, whose state is set again below under a stricter condition; that step
  // must stay after this loop.
  for (int id : {1600, 1602, 1603, 1599, 1740, 1741})
    if (HWND c = GetDlgItem(dialog, id)) EnableWindow(c, on ? TRUE : FALSE);
  // Quick print is offered only for a layout without pixel features.
  if (HWND quick = GetDlgItem(dialog, 1753))
    EnableWindow(quick, DialogEditor() && !HasPixelFeatures(*DialogEditor(), true));
  // Summary Only needs a table to print.
  if (HWND only = GetDlgItem(dialog, 1599))
    EnableWindow(only, on && PrintOptions().SummaryTable.Kind != CSummaryTable::kNone);
}

void LoadPrintScales(HWND dialog) {
  const std::string scales = CurrentSettingsStore
                                 ? CurrentSettingsStore->GetString(
                                       "szPrintScales", "6 3 1.5 1 .75 .5 .375 .25 .125")
                                 : "6 3 1.5 1 .75 .5 .375 .25 .125";
  const std::string reals =
      CurrentSettingsStore ? CurrentSettingsStore->GetString("szPrintRealScales", "12") : "12";
  // The pairs point to the two strings above, which outlive the loop.
  for (auto [id, text] : {std::pair<int, const std::string*>{1067, &scales}, {1207, &reals}}) {
    HWND combo = GetDlgItem(dialog, id);
    if (!combo) continue;
    SendMessage(combo, CB_RESETCONTENT, 0, 0);
    const std::vector<std::string> words = SplitPrintScales(*text);
    for (const std::string& w : words)
      SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(w.c_str()));
    // The first scale is only a provisional text: OnInitDialog later replaces both boxes with the
    // values of the job.
    if (!words.empty()) SetDlgItemText(dialog, id, words.front().c_str());
  }
}

// Needs DialogEditor to be set, which the hook checks before it handles any message.
void OnInitDialog(HWND dialog) {
  CLayoutEditor& editor = *DialogEditor();
  CPrintOptions& options = PrintOptions();
  options.PrinterName = CurrentPrinterName();
  options.PageCounter = 1;
  options.FontSizeChanged = 0;
  options.PreviewPage = 1;
  SetDlgItemText(dialog, 2067, GetResString(kIdLEDSummary));
  options.PrintColors = 1;
  options.HasSelection = editor.GetCurrentObject() != nullptr;
  if (HWND c = GetDlgItem(dialog, 147)) EnableWindow(c, options.HasSelection);
  if (HWND c = GetDlgItem(dialog, 1751)) EnableWindow(c, options.HasSelection);
  if (HWND c = GetDlgItem(dialog, 1752)) ShowWindow(c, SW_HIDE);
  if (HWND c = GetDlgItem(dialog, 5)) ShowWindow(c, SW_HIDE);
  // The options are loaded before RecomputePrintSizes at the end, because that call is what puts
  // them into the check boxes.
  LoadPerPrinterSettings();
  LoadPrintScales(dialog);
  // The dialog always opens on Fit to Page.
  options.ScaleType = kPrintFitToPage;
  options.SummaryTable.Include = ReadSetting("PrintEngine.SumTable.Include", 0);
  options.AutoOrientation = ReadSetting("PrintEngine.AutoOrientation", 1);
  options.EnableICM = ReadSetting("PrintEngine.EnableICM", 1);
  // Ticked under the same condition by which EnableSummaryControls enables the box, so it never
  // starts ticked but disabled.
  options.QuickPrint = !HasPixelFeatures(editor, true);
  if (HWND font = GetDlgItem(dialog, 1602)) {
    for (const char* size : {"10", "12", "16", "18", "20", "25", "30", "40", "50"})
      SendMessage(font, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(size));
    SetDlgItemInt(dialog, 1602, static_cast<UINT>(options.SummaryTable.FontSize), FALSE);
  }
  {
    GuardScope guard;
    // Runs after LoadPrintScales, which would otherwise replace this text with its first entry.
    // The job keeps the value in inches; the box shows display units.
    SetDlgItemText(dialog, 1207, FormatTemp("%g", InchesToDisplayUnits(PrintJob().RealValue)));
  }
  // Without a printer of the system the PDF file is the only choice: the
  // printer box names it and Print to File stays checked.
  if (PlatformPrinterNames().empty()) {
    if (HWND combo = GetDlgItem(dialog, kPrintDlgPrinterCombo)) {
      SendMessage(combo, CB_RESETCONTENT, 0, 0);
      SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kPrintToFilePrinter));
      SendMessage(combo, CB_SETCURSEL, 0, 0);
    }
    CheckDlgButton(dialog, kPrintDlgToFile, 1);
    if (HWND c = GetDlgItem(dialog, kPrintDlgToFile)) EnableWindow(c, FALSE);
  }
  // Reads the printer controls, so it must follow the block that may have switched them to the
  // file. The preview is attached next, before the first redraw is asked for.
  TakePrinter(dialog);
  PrintPreview().AttachDialog(dialog, &editor);
  RecomputePrintSizes(dialog, true);
  EnableSummaryControls(dialog);
  SetScrollRange(GetDlgItem(dialog, kPageScrollBar), SB_CTL, 0, 2, FALSE);
  SetScrollPos(GetDlgItem(dialog, kPageScrollBar), SB_CTL, 1, TRUE);
}

// A number typed or picked in a combo or edit; false when none.
bool ReadDialogNumber(int* value, HWND dialog, int code, int id) {
  if (code == CBN_SELCHANGE || code == CBN_KILLFOCUS || code == EN_KILLFOCUS || code == 5 ||
      code == 9) {
    // True means that the code announces a value, not that the text was a number: atoi makes 0 of
    // "abc", so the caller must check the range.
    const int v = std::atoi(Text(dialog, id).c_str());
    *value = v;
    return true;
  }
  return false;
}

// TRUE ends the command here, while FALSE passes it on to the dialog itself. Handlers that
// recompute the sizes call ReadOptions first, because the recomputation writes the options back
// and would undo a tick that had not been read.
INT_PTR OnCommand(HWND dialog, int id, int code) {
  CPrintOptions& options = PrintOptions();
  CPrintJob& job = PrintJob();
  CLayoutEditor* editor = DialogEditor();
  const bool guarded = Guard() != 0;
  switch (id) {
    case kPrintActualSize:
    case kPrintFitToPage:
    case kPrintScale:
      if (guarded) return FALSE;
      ReadOptions(dialog);
      // ReadOptions does not cover the radio buttons. Their control ids serve as the scale types,
      // so the id is stored directly.
      options.ScaleType = id;
      RecomputePrintSizes(dialog, true);
      return TRUE;
    case 1067:
    case 1207:
      if (guarded || (code != CBN_KILLFOCUS && code != CBN_SELCHANGE)) return FALSE;
      ReadOptions(dialog);
      // The real length is converted from display units to inches, while the scale value is taken
      // as typed. An entry that is not above 0 leaves the old value in the job.
      if (const double real = ReadLength(dialog, 1207); real > 0) job.RealValue = real;
      if (const double scale = std::atof(Text(dialog, 1067).c_str()); scale > 0)
        job.ScaleValue = scale;
      // Editing either box selects the scale mode, whatever was chosen before.
      options.ScaleType = kPrintScale;
      RecomputePrintSizes(dialog, true);
      return TRUE;
    case 28:
    case 27: {
      if (guarded || code != EN_KILLFOCUS) return FALSE;
      const double typed = ReadLength(dialog, id);
      // Control 28 is the width and 27 the height; both the typed and the old length are in
      // inches.
      const double old = id == 28 ? job.PrintoutWidthInches : job.PrintoutHeightInches;
      ReadOptions(dialog);
      // An empty or zero entry changes nothing.
      if (ApplyEditedPrintoutLength(job, options, typed, old)) RecomputePrintSizes(dialog, true);
      return TRUE;
    }
    case 146:
    case 148:
    case 150:
    case 151:
    case 1212:
      if (guarded) return FALSE;
      ReadOptions(dialog);
      // These boxes change only what the preview shows, so the sizes are not computed again.
      PrintPreview().Invalidate(false);
      return TRUE;
    case 147:
      if (guarded || !editor) return FALSE;
      ReadOptions(dialog);
      if (HWND c = GetDlgItem(dialog, 1751)) EnableWindow(c, options.PrintSelection);
      // The print area shrinks to the selection only when both boxes are ticked; the area affects
      // the sizes, hence the recomputation.
      job.SetArea(*editor, options.PrintSelection && options.ZoomToSelection);
      RecomputePrintSizes(dialog, true);
      return TRUE;
    case 152:
    case 153:
    case 1753:
      if (guarded) return FALSE;
      ReadOptions(dialog);
      // Stored at once, so the choice is kept even when the dialog is then cancelled.
      WriteSetting(id == 152 ? "PrintEngine.AutoOrientation"
                   : id == 153 ? "PrintEngine.EnableICM"
                               : "PrintEngine.QuickPrint",
                   IsDlgButtonChecked(dialog, id) ? 1 : 0);
      PrintPreview().Invalidate(false);
      return TRUE;
    case 1751:
      if (guarded || !editor) return FALSE;
      ReadOptions(dialog);
      WriteSetting("PrintEngine.ZoomToSelection", options.ZoomToSelection);
      job.SetArea(*editor, options.PrintSelection && options.ZoomToSelection);
      RecomputePrintSizes(dialog, true);
      return TRUE;
    case 1601:
      options.SummaryTable.Include = IsDlgButtonChecked(dialog, 1601) ? 1 : 0;
      WriteSetting("PrintEngine.SumTable.Include", options.SummaryTable.Include);
      PrintPreview().Invalidate(false);
      EnableSummaryControls(dialog);
      return TRUE;
    case 1599:
      // Summary Only needs a table.
      if (!options.SummaryTable.IsIncluded()) {
        // Takes back the tick the user just made, so the box agrees with the unchanged option.
        CheckDlgButton(dialog, 1599, 0);
        return TRUE;
      }
      options.SummaryTable.Only = IsDlgButtonChecked(dialog, 1599) ? 1 : 0;
      WriteSetting("PrintEngine.SumTable.Only", options.SummaryTable.Only);
      PrintPreview().Invalidate(false);
      return TRUE;
    case 1602: {
      if (!options.SummaryTable.IsIncluded() || guarded) return FALSE;
      int size = 0;
      // A size of 0 or a text that is no number is ignored.
      if (ReadDialogNumber(&size, dialog, code, 1602) && size > 0) {
        options.SummaryTable.FontSize = size;
        // The page count belonged to the old font size, so it is dropped.
        options.SummaryTable.PageCount = 0;
        options.FontSizeChanged = 1;
        PrintPreview().Invalidate(false);
      }
      return TRUE;
    }
    case 1598:
      if (guarded || code != EN_KILLFOCUS) return FALSE;
      ReadOptions(dialog);
      PrintPreview().Invalidate(false);
      return TRUE;
    case kPrintDlgPrinterCombo:
    case kPrintDlgToFile:
      if (code != CBN_SELCHANGE && code != BN_CLICKED) return FALSE;
      // The record has to follow the new choice before the sizes are computed from it.
      TakePrinter(dialog);
      RecomputePrintSizes(dialog, true);
      return FALSE;  // the dialog itself also takes the choice
    case 6:
      if (PrinterRecord().AdvancedSetup(dialog)) {
        GetPrinterInfo(nullptr);
        RecomputePrintSizes(dialog, true);
      }
      return TRUE;
    case 600:
      ShowHelpTopic("c/IDH_PRINT");
      return TRUE;
    case IDOK:
      // Print to File needs the file: the dialog stays open until it has
      // one, so that the job never goes to a printer instead.
      if (IsDlgButtonChecked(dialog, kPrintDlgToFile) && Text(dialog, kPrintDlgFileName).empty()) {
        AppMessageBox(GetResString(kIdNoPrintFile), nullptr, MB_OK | MB_ICONWARNING);
        SetFocus(GetDlgItem(dialog, kPrintDlgFileName));
        return TRUE;
      }
      // Takes the controls a last time, so that the job gets the final state; FALSE then lets the
      // dialog finish its own OK handling.
      ReadOptions(dialog);
      TakePrinter(dialog);
      return FALSE;
    default:
      return FALSE;
  }
}

// The page scroll bar: one page back or on, within the pages the preview
// counted; a new page is rendered at once.
void OnPageScroll(HWND dialog, int code) {
  TraceMsg("PRINT DIALOG: WM_HSCROLL");
  // The bar's thumb stays in the middle, so that both arrows always step.
  HWND bar = GetDlgItem(dialog, kPageScrollBar);
  SetScrollRange(bar, SB_CTL, 0, 2, FALSE);
  SetScrollPos(bar, SB_CTL, 1, TRUE);
  CPrintOptions& options = PrintOptions();
  int page = options.PreviewPage;
  // On page 1 the left arrow gives max(1, 0) = 1, and on page 3 of 3 the right arrow gives min(3,
  // 4) = 3; the page is then unchanged and nothing is rendered.
  if (code == SB_LINELEFT) page = std::max(1, page - 1);
  if (code == SB_LINERIGHT) page = std::min(PrintPreview().PageTotal(), page + 1);
  if (page == options.PreviewPage) return;
  options.PreviewPage = page;
  // Called without a redraw to bring the new page number into its box; the next line then asks for
  // the one redraw.
  RecomputePrintSizes(dialog, false);
  PrintPreview().Invalidate(true);
}

INT_PTR PrintDialogHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Outside ShowPrintDialog's call no editor is set, and the hook leaves messages to the dialog.
  if (!DialogEditor()) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      OnInitDialog(dialog);
      return TRUE;
    case WM_COMMAND:
      return OnCommand(dialog, LOWORD(wParam), HIWORD(wParam));
    case WM_HSCROLL:
      // Scroll messages from other controls go on to the dialog.
      if (reinterpret_cast<HWND>(lParam) != GetDlgItem(dialog, kPageScrollBar)) return FALSE;
      OnPageScroll(dialog, LOWORD(wParam));
      return TRUE;
    case WM_DESTROY:
      PrintPreview().Detach();
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

void LoadPerPrinterSettings() { PrintOptions().ShowPreview = ReadSetting("FullColorPreview", 1); }

void SavePerPrinterSettings() {
  if (!CurrentSettingsStore) return;
  const CPrintOptions& options = PrintOptions();
  // The scale type is stored per printer, the preview choice once for all: for a printer named
  // "Office" the key is "OfficePrintScaleType".
  CurrentSettingsStore->SetInt((options.PrinterName + "PrintScaleType").c_str(), options.ScaleType);
  CurrentSettingsStore->SetInt("FullColorPreview", options.ShowPreview);
}

// Answers 1 when the user confirmed and the printer's data could be read, otherwise 2. The job
// itself is not started here.
int ShowPrintDialog(CLayoutEditor& editor, HWND owner) {
  RegisterPrintPreviewClass(nullptr);
  // A name kept from an earlier call wins over the system's default printer.
  if (CurrentPrinterName().empty()) CurrentPrinterName() = PlatformDefaultPrinterName();
  // Without a printer of the system, the dialog prints into a PDF file.
  if (CurrentPrinterName().empty()) CurrentPrinterName() = kPrintToFilePrinter;
  CPrinterInfo& printer = PrinterRecord();
  PRINTDLG request;
  request.hwndOwner = owner;
  request.Flags = PD_NOSELECTION | PD_NOPAGENUMS | PD_ENABLEPRINTHOOK | PD_ENABLEPRINTTEMPLATE;
  if (CurrentPrinterName() == kPrintToFilePrinter) request.Flags |= PD_PRINTTOFILE;
  request.nCopies = 1;
  request.lpPrintTemplateName = kTemplate;
  request.lpfnPrintHook = &PrintDialogHook;
  request.printerName = CurrentPrinterName();
  request.outputFile = printer.OutputFile;
  // Must be set before the dialog opens, since WM_INITDIALOG already uses it, and is cleared as
  // soon as the call returns.
  DialogEditor() = &editor;
  PrintDialogChosen chosen;
  const BOOL ok = PrintDlgChoose(&request, &chosen);
  DialogEditor() = nullptr;
  PrintPreview().Detach();
  if (!ok) {
    TraceMsg("PrintDlg returned error %d", 0);
    return 2;
  }
  // An output file outweighs a printer name when the dialog returns both.
  if (!chosen.outputFile.empty()) {
    CurrentPrinterName() = kPrintToFilePrinter;
    printer.OutputFile = chosen.outputFile;
  } else if (!chosen.printer.empty()) {
    CurrentPrinterName() = chosen.printer;
  }
  // The record is read again only if it describes another printer or has no device context.
  if (printer.Name != CurrentPrinterName() || !printer.HasCurrentDC())
    if (!GetPrinterInfo(CurrentPrinterName().c_str())) return 2;
  // A copy count of 0 or less becomes 1.
  PrintJob().Copies = request.nCopies > 0 ? request.nCopies : 1;
  // Computed once more, because the final printer can differ from the one the dialog last used for
  // the sizes.
  ComputePrintoutSize(PrintJob(), PrintOptions(), printer);
  StorePrinterRecord(printer, printer.Name);
  return 1;
}
