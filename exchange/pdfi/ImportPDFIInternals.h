#pragma once
// The state of ImportPDFI.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include <string>

#include "exchange/pdfi/ImportPDFI.h"

namespace import_pdfi_internals {

// The import tried when this one fails, the Ghostscript program (empty:
// found on the path) and the session's last PDF password (never stored).
extern ImportEntry g_fallback;
extern std::string g_ghostscript;
extern std::string g_password;

}  // namespace import_pdfi_internals
