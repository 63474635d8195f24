#pragma once
// The state of WelcomePageDlg.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include "ui/browsers/WelcomePageDlg.h"

namespace welcome_page_internals {

extern CWelcomePageDlg* g_current;

}  // namespace welcome_page_internals
