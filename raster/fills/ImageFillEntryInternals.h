#pragma once
// The state of ImageFillEntry.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

namespace image_fill_entry_internals {

// Whether an image fill that cannot be read says so.
extern bool& g_showImageFillErrors;

}  // namespace image_fill_entry_internals
