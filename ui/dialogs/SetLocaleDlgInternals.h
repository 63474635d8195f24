#pragma once
// The state of SetLocaleDlg.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include "ui/dialogs/SetLocaleDlg.h"

namespace set_locale_internals {

std::vector<LocaleListEntry>& TheLocaleList();
CSetLocaleDlg::LocaleSource& TheLocaleSource();

}  // namespace set_locale_internals
