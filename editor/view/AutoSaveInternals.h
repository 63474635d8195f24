#pragma once
// The state of AutoSave.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

class FileLock;

namespace auto_save_internals {

extern int g_instanceNumber;
// The lock of the instance's autosave files, held from its first autosave.
FileLock& InstanceLock();

}  // namespace auto_save_internals
