#pragma once
// The state of SetupTitleBlockPageSizeDlg.cpp that the functions of it only
// the tests call (tests/support/probes) read as well.

namespace setup_title_block_page_size_dlg_internals {

// The dialog's template.
constexpr const char* kTemplate = "TITLEBLOCKPAGESIZE";

}  // namespace setup_title_block_page_size_dlg_internals
