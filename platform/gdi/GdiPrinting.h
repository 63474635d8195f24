// Printing: a device context over a printer of the system (CUPS through Qt
// Print Support) or over a PDF file, with the document and page calls of
// the drawing layer. Text drawn on such a DC goes to the page as vector
// text in the printer's resolution (GetDeviceCaps LOGPIXELSX/Y); HORZRES
// and VERTRES are the printable area, whose top-left is the device origin.
// Other drawing calls draw nothing on it. User-interface thread only.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

// A printer DC: with an output file, a PDF file written there; else the
// named printer (the default printer for null or ""). Null when the named
// printer does not exist. DeleteDC frees it (ending an open document).
HDC CreatePrinterDC(const char* printerName, const char* outputFile);

// The document and its pages: StartDoc opens the document (the PDF file or
// the print job), StartPage begins a page (a new sheet from the second one
// on), EndPage ends it, EndDoc finishes the document. Each answers a value
// above 0, or SP_ERROR (-1) when it fails or is called out of order.
constexpr int SP_ERROR = -1;
int StartDoc(HDC hdc, const char* documentName);
int StartPage(HDC hdc);
int EndPage(HDC hdc);
int EndDoc(HDC hdc);
