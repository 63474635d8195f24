#pragma once
// The state of FontPreviewWindow.cpp that the functions of it only the tests
// call (tests/support/probes) read as well.

namespace font_preview_window_internals {

// The picture is kept in the window's extra bytes.
inline constexpr int kPictureOffset = 0;

}  // namespace font_preview_window_internals
