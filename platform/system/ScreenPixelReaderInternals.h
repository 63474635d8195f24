#pragma once
// The state of ScreenPixelReader.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include "platform/system/ScreenPixelReader.h"

namespace screen_pixel_reader_internals {

extern ScreenPixelReader* g_reader;

}  // namespace screen_pixel_reader_internals
