// Accelerator tables: key combinations that stand for commands. A table is
// made from its entries and kept until destroyed; translating a key message
// against a table sends the window the entry's command as WM_COMMAND with 1
// in the high word of wParam (a command from an accelerator). User-interface
// thread only.
#pragma once

#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinTypes.h"

// Entry flags: FVIRTKEY makes key a VK_ code matched against key-down
// messages (with FSHIFT, FCONTROL and FALT as the modifiers that must be
// down, all others up); without it key is a character matched against
// WM_CHAR (and, with FALT, WM_SYSCHAR).
constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FNOINVERT = 0x02;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

struct ACCEL {
  BYTE fVirt;
  WORD key;
  WORD cmd;
};

struct AcceleratorRecord;
using HACCEL = AcceleratorRecord*;

// A table of count entries (copied); null for no entries or a count below 1.
HACCEL CreateAcceleratorTable(const ACCEL* entries, int count);
// Forgets the table; FALSE for a handle that is no table.
BOOL DestroyAcceleratorTable(HACCEL table);
// Copies at most count entries into entries and answers how many were
// copied; with null entries, the table's number of entries. 0 for a handle
// that is no table.
// Only the tests call it; defined in tests/support/probes.
int CopyAcceleratorTable(HACCEL table, ACCEL* entries, int count);

// When the message is a key message that an entry of the table matches,
// sends window WM_COMMAND (MAKEWPARAM(cmd, 1), 0) and answers TRUE; FALSE
// otherwise, also for a null window or table. The first matching entry wins.
int TranslateAccelerator(HWND window, HACCEL table, const MSG* msg);
