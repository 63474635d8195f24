// Inside the platform layer: printer DCs made from a printer the print
// dialog configured, and the copy count of a printer DC.
#pragma once

#include "platform/gdi/GdiTypes.h"

class QPrinter;

// A printer DC for the same printer or PDF file as the given printer, with
// its page layout, copies, duplex and colour mode.
HDC CreatePrinterDCLike(const QPrinter& chosen);
// The number of copies the printer makes of the document (at least 1).
void SetPrinterDCCopies(HDC hdc, int copies);
