#pragma once
// The state of SendJPEGDlg.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

namespace send_jpeg_dlg_internals {

// The dialog's template.
constexpr const char* kTemplate = "SENDJPEG";

}  // namespace send_jpeg_dlg_internals
