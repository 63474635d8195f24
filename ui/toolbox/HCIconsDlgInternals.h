#pragma once
// The state of HCIconsDlg.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include "ui/toolbox/HCIconsDlg.h"

namespace hc_icons_internals {

extern HCIconsDlg* g_Editor;

}  // namespace hc_icons_internals
