#pragma once
// The state of ClipartBrowser.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include "ui/browsers/ClipartBrowser.h"

namespace clipart_browser_internals {

extern CClipartBrowser* g_current;

}  // namespace clipart_browser_internals
