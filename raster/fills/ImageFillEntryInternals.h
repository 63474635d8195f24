#pragma once
// The state of ImageFillEntry.cpp that the functions of it only the tests call
// (tests/support/probes) read as well, and those that only the tests,
// benchmarks and fuzz targets call (tests/support/harness) set.

namespace image_fill_entry_internals {

// Whether an image fill that cannot be read says so.
extern bool& g_showImageFillErrors;

}  // namespace image_fill_entry_internals
