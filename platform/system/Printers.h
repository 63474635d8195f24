// The printers the system knows, as far as the program asks about them.
#pragma once

#include <string>

// Whether the printing system has a default printer.
bool PlatformHasDefaultPrinter();
// The default printer's name; empty when there is none.
std::string PlatformDefaultPrinterName();
// For tests: answer as if the default printer were the one named (empty:
// no printer), or ask the printing system again (nullptr).
void SetDefaultPrinterForTest(const char* name);
