#pragma once
// The state of AutoSave.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

namespace auto_save_internals {

extern int g_instanceNumber;

}  // namespace auto_save_internals
