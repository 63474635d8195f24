// Printing: a device context over a printer of the system (CUPS through Qt
// Print Support) or over a PDF file, with the document and page calls of
// the drawing layer. Text drawn on such a DC goes to the page as vector
// text in the printer's resolution (GetDeviceCaps LOGPIXELSX/Y); HORZRES
// and VERTRES are the printable area, whose top-left is the device origin.
// Fills, strokes, paths, polygons and bitmaps (StretchDIBits, BitBlt from
// memory DCs) go to the open page's painter in device pixels; between
// pages they are dropped. One thread at a time.
#pragma once

#include <string>

#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

// The capabilities a printer DC answers besides those of every DC.
inline constexpr int TECHNOLOGY = 2;
inline constexpr int NUMCOLORS = 24;
inline constexpr int RASTERCAPS = 38;
inline constexpr int COLORRES = 108;
inline constexpr int PHYSICALWIDTH = 110;
inline constexpr int PHYSICALHEIGHT = 111;
inline constexpr int PHYSICALOFFSETX = 112;
inline constexpr int PHYSICALOFFSETY = 113;
inline constexpr int COLORMGMTCAPS = 121;
inline constexpr int DT_RASPRINTER = 2;
// Raster capability bits.
inline constexpr int RC_BITBLT = 0x1;
inline constexpr int RC_BANDING = 0x2;
inline constexpr int RC_SCALING = 0x4;
inline constexpr int RC_DI_BITMAP = 0x80;
inline constexpr int RC_DIBTODEV = 0x200;
inline constexpr int RC_STRETCHBLT = 0x800;
inline constexpr int RC_STRETCHDIB = 0x2000;

// The device mode of a printer DC: orientation, paper and copies, and the
// printer's name. dmSize is the size the program's records store (156).
inline constexpr short DMORIENT_PORTRAIT = 1;
inline constexpr short DMORIENT_LANDSCAPE = 2;
inline constexpr short DMPAPER_LETTER = 1;
inline constexpr short DMPAPER_LEGAL = 5;
inline constexpr short DMPAPER_TABLOID = 3;
inline constexpr short DMPAPER_A3 = 8;
inline constexpr short DMPAPER_A4 = 9;
inline constexpr short DMPAPER_A5 = 11;
struct DEVMODE {
  char dmDeviceName[32] = {};
  WORD dmSize = 156;
  short dmOrientation = DMORIENT_PORTRAIT;
  short dmPaperSize = DMPAPER_LETTER;
  short dmCopies = 1;
  // The resolution asked for (0: the printer's own).
  short dmPrintQuality = 0;
};

// The printer's own device mode (its default paper, orientation and one
// copy); false when the printer does not exist (null or "": the default
// printer).
bool GetPrinterDeviceMode(const char* printerName, DEVMODE* mode);

// A printer DC: with an output file, a PDF file written there; else the
// named printer (the default printer for null or ""), with the device
// mode's paper, orientation, copies and resolution (null: the printer's
// own). Null when the named printer does not exist. DeleteDC frees it
// (ending an open document).
HDC CreatePrinterDCWithMode(const char* printerName, const char* outputFile,
                            const DEVMODE* mode);
// A DC that writes a PDF file, with the device mode (null: letter paper,
// portrait). Without a file name it answers its capabilities, and StartDoc
// fails.
HDC CreatePdfFileDC(const char* outputFile, const DEVMODE* mode);

// The document and its pages: StartDoc opens the document (the PDF file or
// the print job), StartPage begins a page (a new sheet from the second one
// on), EndPage ends it, EndDoc finishes the document. Each answers a value
// above 0, or SP_ERROR (-1) when it fails or is called out of order.
constexpr int SP_ERROR = -1;
int StartDoc(HDC hdc, const char* documentName);
int StartPage(HDC hdc);
int EndPage(HDC hdc);
int EndDoc(HDC hdc);
// Ends the document without finishing it: the print job is cancelled, and a
// PDF file begun is removed. Answers a value above 0, or SP_ERROR when no
// document is open.
int AbortDoc(HDC hdc);
// The pages begun since StartDoc.
// Only the tests call it; defined in tests/support/probes.
int GetPrinterDCPageCount(HDC hdc);
