#include "platform/windows/Accelerators.h"

#include <map>
#include <memory>
#include <vector>

#include "platform/windows/KeyState.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WindowInternals.h"

namespace {

// Every live table, by its handle.
std::map<HACCEL, std::unique_ptr<AcceleratorRecord>>& Tables() {
  static std::map<HACCEL, std::unique_ptr<AcceleratorRecord>> tables;
  return tables;
}

bool Down(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// Whether the modifiers the entry names are down and the others up.
bool ModifiersMatch(BYTE flags) {
  return Down(VK_SHIFT) == ((flags & FSHIFT) != 0) &&
         Down(VK_CONTROL) == ((flags & FCONTROL) != 0) && Down(VK_MENU) == ((flags & FALT) != 0);
}

bool Matches(const ACCEL& entry, const MSG& msg) {
  if (entry.fVirt & FVIRTKEY) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
    return msg.wParam == entry.key && ModifiersMatch(entry.fVirt);
  }
  if (msg.message == WM_CHAR) return msg.wParam == entry.key && !(entry.fVirt & FALT);
  if (msg.message == WM_SYSCHAR) return msg.wParam == entry.key && (entry.fVirt & FALT);
  return false;
}

}  // namespace

AcceleratorRecord* AcceleratorLookup(HACCEL table) {
  auto it = Tables().find(table);
  return it == Tables().end() ? nullptr : it->second.get();
}

HACCEL CreateAcceleratorTable(const ACCEL* entries, int count) {
  if (!entries || count < 1) return nullptr;
  auto record = std::make_unique<AcceleratorRecord>();
  record->entries.assign(entries, entries + count);
  HACCEL handle = record.get();
  Tables()[handle] = std::move(record);
  return handle;
}

BOOL DestroyAcceleratorTable(HACCEL table) { return Tables().erase(table) ? TRUE : FALSE; }

int TranslateAccelerator(HWND window, HACCEL table, const MSG* msg) {
  if (!window || !msg) return FALSE;
  AcceleratorRecord* record = AcceleratorLookup(table);
  if (!record) return FALSE;
  for (const ACCEL& entry : record->entries) {
    if (!Matches(entry, *msg)) continue;
    SendMessage(window, WM_COMMAND, MAKEWPARAM(entry.cmd, 1), 0);
    return TRUE;
  }
  return FALSE;
}
