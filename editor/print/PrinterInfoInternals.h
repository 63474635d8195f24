#pragma once
// The state of PrinterInfo.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include <vector>

#include "editor/print/PrinterInfo.h"

namespace printer_info_internals {

// The records read so far, one a printer.
std::vector<CPrinterInfo>& Cache();

}  // namespace printer_info_internals
