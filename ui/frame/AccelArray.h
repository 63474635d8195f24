// CAccelArray: a keyboard shortcut table the user may edit, the main table
// ("Custom Accelerators") or the alpha table of plain letter and digit keys
// ("Custom Alpha Accelerators"). It starts from an accelerator table of the
// resources and keeps the user's version in the settings under its name as
// profile section: "Count" (0: use the resource table), then "VKey%d",
// "Mod%d" and "Cmd%d" per record. The accelerator table built from the
// records is what the message pre-translation hands to the accelerator
// translation (app/KV_MFC_App_messages.cpp).
//
// Also here: the texts of keys as the menus and the Keyboard page show
// them, the conversion between the hot-key control's modifiers and the
// records' flags, and the key texts written into the menus.
// User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/windows/Accelerators.h"
#include "platform/windows/Menus.h"

// One shortcut as the program keeps it: the flags of the system's
// accelerator entry in the low byte of the first word (FVIRTKEY, FSHIFT,
// FCONTROL, FALT), the virtual-key code (0: the command lost its key) and
// the command.
struct ACCEL2 {
  WORD fVirt;
  WORD key;
  WORD cmd;
  bool operator==(const ACCEL2&) const = default;
};

// The hot-key control's modifier bits.
constexpr int HOTKEYF_SHIFT = 0x01;
constexpr int HOTKEYF_CONTROL = 0x02;
constexpr int HOTKEYF_ALT = 0x04;

class CAccelArray {
 public:
  explicit CAccelArray(const char* name);
  ~CAccelArray();
  CAccelArray(const CAccelArray&) = delete;
  CAccelArray& operator=(const CAccelArray&) = delete;

  const std::string& GetName() const { return name_; }
  // The resource table (its id) the array starts from; 0 for none.
  void SetDefaultTable(unsigned resourceId) { defaultTable_ = resourceId; }
  unsigned GetDefaultTable() const { return defaultTable_; }

  // Reads the records from the settings (the default table when "Count"
  // is 0) and builds the table.
  void Load();
  // Writes "Count" and every record's three entries; entries past the new
  // count stay in the settings.
  void Save() const;
  // Makes the table again from the records; none while there are none.
  void BuildTable();
  HACCEL GetAccelTableHandle() const { return table_; }

  const std::vector<ACCEL2>& GetEntries() const { return records_; }
  // Replaces the records and builds the table.
  // Only the tests call it; defined in tests/support/probes.
  void SetEntries(const std::vector<ACCEL2>& records);

  // ---- Record operations.
  void Add(const ACCEL2& record) { records_.push_back(record); }
  // The index of the first record equal in all three words; -1.
  int Find(const ACCEL2& record) const;
  // Replaces the record found; false (traced) when it is not there.
  bool Replace(const ACCEL2& old, const ACCEL2& replacement);
  // The record found loses its key (key 0, flags FVIRTKEY).
  bool Clear(const ACCEL2& record);
  int CountOfCommand(WORD cmd) const;
  // Drops the command's records with key 0 when it has more than one.
  void RemoveEmptyKeys(WORD cmd);
  std::vector<ACCEL2> RecordsOfCommand(WORD cmd) const;
  // The first record of the command; null.
  // Only the tests call it; defined in tests/support/probes.
  const ACCEL2* FirstOfCommand(WORD cmd) const;
  // The index of the command's first record; -1.
  int FindCommand(WORD cmd) const;
  // A copy of the command's first record; all zero when there is none.
  ACCEL2 GetAccelForCommand(WORD cmd) const;
  // Writes the command's keys of this table and of the second one (may be
  // null) into its menu item (ComposeMenuTextWithShortcuts); nothing when
  // neither table has the command.
  void UpdateMenuItemText(HMENU menu, WORD cmd, const CAccelArray* second) const;

 private:
  std::string name_;
  unsigned defaultTable_ = 0;
  std::vector<ACCEL2> records_;
  HACCEL table_ = nullptr;
};

// Makes the array with the name, gives it the default table (0: none) and
// loads it.
void CreateAccelArray(CAccelArray** out, const char* name, unsigned defaultTable);

// The text of a record's key: "---" for key 0; otherwise "Ctrl+", "Alt+"
// and "Shift+" as the flags say, then the key's character (codes 33 to 96
// without FVIRTKEY, or 48 to 96 with it) or its name from the key-name
// table; "unknown" when the table has no name for it.
std::string AccelKeyText(const ACCEL2& record);
// The name of a virtual key in the key-name table; null for none.
const char* KeyNameOfVirtualKey(int vk);

// Between the hot-key control's modifiers and the records' flags
// (FVIRTKEY always).
WORD HotKeyToFVirt(int modifiers);
int FVirtToHotKey(WORD fVirt);

// False for the empty key text and for "---" (a command without a key).
bool IsShortcutText(const std::string& keyText);
// A menu item's text with the keys of two records: the text before its tab,
// less any "(key)" of a key it gets (so the key shows once), then a tab and
// the key texts that count, joined by ", ", trimmed of blanks at both ends;
// without a key, the text before the tab. Rewrites the text; true.
bool ComposeMenuTextWithShortcuts(std::string& text, const ACCEL2& first, const ACCEL2& second);

// The menu item of each command with a key in either table shows the key
// texts after a tab ("Ctrl+S" or "Ctrl+S, F2").
void ApplyAcceleratorsToMenu(HMENU menu, const CAccelArray* main, const CAccelArray* alpha);
