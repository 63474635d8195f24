// The printers the system knows, as far as the program asks about them.
#pragma once

#include <string>
#include <vector>

// Whether the printing system has a default printer.
bool PlatformHasDefaultPrinter();
// The default printer's name; empty when there is none.
std::string PlatformDefaultPrinterName();
// For tests: answer as if the default printer were the one named (empty:
// no printer), or ask the printing system again (nullptr).
void SetDefaultPrinterForTest(const char* name);

// The names of the printers the printing system offers (CUPS queues), the
// default one first; with a test printer set, that one alone.
std::vector<std::string> PlatformPrinterNames();
// The printer's port as the program shows it: its location when CUPS
// names one, else "CUPS"; empty for an unknown printer (the test printer
// answers "FILE:").
std::string PlatformPrinterPort(const std::string& name);

// An open printer: a handle to the named printer, or null when there is no
// such printer. ClosePrinter frees it.
using HPRINTER = struct PrinterHandle*;
HPRINTER OpenPrinter(const char* name);
void ClosePrinter(HPRINTER printer);
