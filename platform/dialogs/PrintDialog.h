// The system print dialog in the shape the program asks for it: a request
// record with the owner, the option bits, the page range and the copy
// count, answered with the printer, or the PDF file, that the user chose
// and the copy count. Under the offscreen or
// minimal Qt platform, or while the script is enabled, no dialog is shown:
// the request is recorded and answered from PrintDialogScript.
#pragma once

#include <string>

#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

// Option bits of a print request.
constexpr DWORD PD_ALLPAGES = 0x0;
constexpr DWORD PD_SELECTION = 0x1;     // out: print the selection
constexpr DWORD PD_PAGENUMS = 0x2;      // out: print nFromPage to nToPage
constexpr DWORD PD_NOSELECTION = 0x4;   // no "Selection" choice
constexpr DWORD PD_NOPAGENUMS = 0x8;    // no page-range choice
constexpr DWORD PD_PRINTTOFILE = 0x20;  // out: printed into a file
constexpr DWORD PD_RETURNDC = 0x100;    // answer a device context in hDC
constexpr DWORD PD_ENABLEPRINTHOOK = 0x1000;      // lpfnPrintHook sees the dialog's messages
constexpr DWORD PD_ENABLEPRINTTEMPLATE = 0x4000;  // the dialog of lpPrintTemplateName

// The controls the templated dialog fills and reads itself.
constexpr int kPrintDlgPrinterCombo = 1139;
constexpr int kPrintDlgCopies = 1154;
constexpr int kPrintDlgToFile = 1040;
constexpr int kPrintDlgFileName = 1152;

struct PRINTDLG {
  DWORD lStructSize = sizeof(PRINTDLG);
  HWND hwndOwner = nullptr;
  HDC hDC = nullptr;  // out with PD_RETURNDC: the caller deletes it (DeleteDC)
  DWORD Flags = 0;
  WORD nFromPage = 1;
  WORD nToPage = 1;
  WORD nMinPage = 1;
  WORD nMaxPage = 1;
  WORD nCopies = 1;  // in and out
  // With PD_ENABLEPRINTTEMPLATE: the program's own dialog template, which
  // holds the printer combo (1139), the copies (1154), "Print to File"
  // (1040) and its file name (1152) beside the program's controls; the
  // hook gets every message first (TRUE: handled; an IDOK it handles keeps
  // the dialog open). printerName (in: the printer to select; out: the
  // chosen one) and outputFile (in and out, with PD_PRINTTOFILE) carry the
  // choice.
  const char* lpPrintTemplateName = nullptr;
  INT_PTR (*lpfnPrintHook)(HWND, UINT, WPARAM, LPARAM) = nullptr;
  std::string printerName;
  std::string outputFile;
};

// What the user chose in the dialog, without a device context: the
// printer's name (empty: the default printer) or the PDF file.
struct PrintDialogChosen {
  std::string printer;
  std::string outputFile;
};
// The dialog, answering the choice (PD_RETURNDC is ignored); the copies
// in nCopies. FALSE when the dialog was cancelled.
BOOL PrintDlgChoose(PRINTDLG* request, PrintDialogChosen* chosen);

struct DEVMODE;
// The printer's own set-up of paper and orientation over the device mode
// (the "Advanced..." button of the print dialog); TRUE when the user
// accepted, and the mode then holds the choice. Headless or scripted: FALSE.
BOOL PrinterSetupDlg(HWND owner, const char* printerName, DEVMODE* mode);
