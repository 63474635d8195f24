#include "ui/frame/AccelArray.h"

#include <algorithm>
#include <cstdio>

#include "services/settings/AppProfile.h"
#include "ui/toolbars/StoredCommandIds.h"
#include "services/resources/ResourceAccelerators.h"
#include "core/logs/Trace.h"
#include "ui/frame/MainFrame.h"

namespace {

struct KeyName {
  const char* name;
  int vk;
};

// The key-name table, searched in this order.
constexpr KeyName kKeyNames[] = {
    {"Escape", 0x1B},   {"Space", 0x20},    {"End", 0x23},      {"Home", 0x24},
    {"Left", 0x25},     {"Right", 0x27},    {"Page Up", 0x21},  {"Page Down", 0x22},
    {"Up", 0x26},       {"Down", 0x28},     {"Ins", 0x2D},      {"Del", 0x2E},
    {"NumPad 0", 0x60}, {"NumPad 1", 0x61}, {"NumPad 2", 0x62}, {"NumPad 3", 0x63},
    {"NumPad 4", 0x64}, {"NumPad 5", 0x65}, {"NumPad 6", 0x66}, {"NumPad 7", 0x67},
    {"NumPad 8", 0x68}, {"NumPad 9", 0x69}, {"Multiply", 0x6A}, {"Subtract", 0x6D},
    {"Divide", 0x6F},   {"Decimal", 0x6E},  {"Add", 0x6B},      {"Tab", 0x09},
    {"Back", 0x08},     {"Return", 0x0D},   {"F1", 0x70},       {"F2", 0x71},
    {"F3", 0x72},       {"F4", 0x73},       {"F5", 0x74},       {"F6", 0x75},
    {"F7", 0x76},       {"F8", 0x77},       {"F9", 0x78},       {"F10", 0x79},
    {"F11", 0x7A},      {"F12", 0x7B},      {"F13", 0x7C},      {"F14", 0x7D},
    {"F15", 0x7E},      {"F16", 0x7F},      {"F17", 0x80},      {"F18", 0x81},
    {"F19", 0x82},      {"F20", 0x83},      {"F21", 0x84},      {"F22", 0x85},
    {"F23", 0x86},      {"F24", 0x87},
};

std::string Entry(const char* prefix, int index) {
  char text[32];
  std::snprintf(text, sizeof text, "%s%d", prefix, index);
  return text;
}

std::string TextBeforeTab(std::string text) {
  const std::size_t tab = text.find('\t');
  if (tab != std::string::npos) text.resize(tab);
  return text;
}

// Cuts "(key)" with the blanks before it from an item's own text, so a text
// written with its key ("Create/Update Statistics (F6)") shows that key once,
// after the tab.
void CutKeyText(std::string& text, const std::string& key) {
  const std::string marked = "(" + key + ")";
  for (std::size_t at = text.find(marked); at != std::string::npos; at = text.find(marked, at)) {
    std::size_t from = at;
    while (from > 0 && text[from - 1] == ' ') --from;
    text.erase(from, at + marked.size() - from);
    at = from;
  }
}

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// Rewrites the item of the command (by command) with the keys of the two
// records; nothing for an item the menu does not have.
void SetMenuKeys(HMENU menu, WORD cmd, const ACCEL2& first, const ACCEL2& second) {
  if (!menu || cmd == 0) return;
  const std::string old = GetMenuText(menu, cmd, MF_BYCOMMAND);
  if (old.empty()) return;
  std::string text = old;
  ComposeMenuTextWithShortcuts(text, first, second);
  if (text != old) ModifyMenu(menu, cmd, MF_BYCOMMAND | MF_STRING, cmd, text.c_str());
}

}  // namespace

CAccelArray::CAccelArray(const char* name) : name_(name ? name : "") {}

CAccelArray::~CAccelArray() {
  if (table_) DestroyAcceleratorTable(table_);
}

void CAccelArray::Load() {
  const int count = AppGetProfileInt(name_.c_str(), "Count", 0);
  records_.clear();
  if (count == 0 && defaultTable_ != 0) {
    std::vector<ACCEL> entries;
    LoadAcceleratorEntries(defaultTable_, entries);
    for (const ACCEL& e : entries) records_.push_back(ACCEL2{e.fVirt, e.key, e.cmd});
  }
  for (int i = 0; i < count; ++i) {
    const int key = AppGetProfileInt(name_.c_str(), Entry("VKey", i).c_str(), 0);
    const int mod = AppGetProfileInt(name_.c_str(), Entry("Mod", i).c_str(), 0);
    const int cmd = static_cast<int>(CurrentCommandId(
        static_cast<UINT>(AppGetProfileInt(name_.c_str(), Entry("Cmd", i).c_str(), 0))));
    if (key == 0 && mod == 0) continue;
    TraceMsg("Adding key '%c', mod %d, cmd %d", key > 32 && key < 127 ? key : '?', mod, cmd);
    records_.push_back(
        ACCEL2{static_cast<WORD>(mod), static_cast<WORD>(key), static_cast<WORD>(cmd)});
  }
  BuildTable();
}

void CAccelArray::Save() const {
  AppWriteProfileInt(name_.c_str(), "Count", static_cast<int>(records_.size()));
  for (std::size_t i = 0; i < records_.size(); ++i) {
    const ACCEL2& r = records_[i];
    TraceMsg("Writing(%zu): vkey %d, fVirt %d, cmd %d", i, r.key, r.fVirt, r.cmd);
    const int index = static_cast<int>(i);
    AppWriteProfileInt(name_.c_str(), Entry("VKey", index).c_str(), r.key);
    AppWriteProfileInt(name_.c_str(), Entry("Mod", index).c_str(), r.fVirt);
    AppWriteProfileInt(name_.c_str(), Entry("Cmd", index).c_str(), r.cmd);
  }
}

void CAccelArray::BuildTable() {
  if (table_) DestroyAcceleratorTable(table_);
  table_ = nullptr;
  std::vector<ACCEL> entries;
  for (const ACCEL2& r : records_)
    if (r.key != 0) entries.push_back(ACCEL{static_cast<BYTE>(r.fVirt & 0xFF), r.key, r.cmd});
  if (!entries.empty())
    table_ = CreateAcceleratorTable(entries.data(), static_cast<int>(entries.size()));
}

int CAccelArray::Find(const ACCEL2& record) const {
  auto it = std::find(records_.begin(), records_.end(), record);
  return it == records_.end() ? -1 : static_cast<int>(it - records_.begin());
}

bool CAccelArray::Replace(const ACCEL2& old, const ACCEL2& replacement) {
  const int i = Find(old);
  if (i < 0) {
    TraceMsg("Replace(): can't find old entry");
    return false;
  }
  records_[static_cast<std::size_t>(i)] = replacement;
  return true;
}

bool CAccelArray::Clear(const ACCEL2& record) {
  const int i = Find(record);
  if (i < 0) return false;
  records_[static_cast<std::size_t>(i)].key = 0;
  records_[static_cast<std::size_t>(i)].fVirt = FVIRTKEY;
  return true;
}

int CAccelArray::CountOfCommand(WORD cmd) const {
  return static_cast<int>(std::count_if(records_.begin(), records_.end(),
                                        [cmd](const ACCEL2& r) { return r.cmd == cmd; }));
}

void CAccelArray::RemoveEmptyKeys(WORD cmd) {
  if (CountOfCommand(cmd) <= 1) return;
  records_.erase(std::remove_if(records_.begin(), records_.end(),
                                [cmd](const ACCEL2& r) { return r.cmd == cmd && r.key == 0; }),
                 records_.end());
}

std::vector<ACCEL2> CAccelArray::RecordsOfCommand(WORD cmd) const {
  std::vector<ACCEL2> found;
  for (const ACCEL2& r : records_)
    if (r.cmd == cmd) found.push_back(r);
  return found;
}

int CAccelArray::FindCommand(WORD cmd) const {
  for (std::size_t i = 0; i < records_.size(); ++i)
    if (records_[i].cmd == cmd) return static_cast<int>(i);
  return -1;
}

ACCEL2 CAccelArray::GetAccelForCommand(WORD cmd) const {
  const int i = FindCommand(cmd);
  return i < 0 ? ACCEL2{} : records_[static_cast<std::size_t>(i)];
}

void CAccelArray::UpdateMenuItemText(HMENU menu, WORD cmd, const CAccelArray* second) const {
  const ACCEL2 first = GetAccelForCommand(cmd);
  const ACCEL2 other = second ? second->GetAccelForCommand(cmd) : ACCEL2{};
  if (first.cmd == 0 && other.cmd == 0) return;
  SetMenuKeys(menu, first.cmd != 0 ? first.cmd : other.cmd, first, other);
}

void CreateAccelArray(CAccelArray** out, const char* name, unsigned defaultTable) {
  if (!out) return;
  auto* array = new CAccelArray(name);
  if (defaultTable) array->SetDefaultTable(defaultTable);
  array->Load();
  *out = array;
}

const char* KeyNameOfVirtualKey(int vk) {
  for (const KeyName& k : kKeyNames)
    if (k.vk == vk) return k.name;
  return nullptr;
}

std::string AccelKeyText(const ACCEL2& record) {
  if (record.key == 0) return "---";
  std::string prefix;
  if (record.fVirt & FCONTROL) prefix += "Ctrl+";
  if (record.fVirt & FALT) prefix += "Alt+";
  if (record.fVirt & FSHIFT) prefix += "Shift+";
  const int key = record.key;
  if (record.fVirt != 0 && key >= 33 && key <= 47) {
    if (const char* name = KeyNameOfVirtualKey(key)) return prefix + name;
    return "unknown";
  }
  if (key >= 33 && key <= 96) return prefix + static_cast<char>(key);
  if (const char* name = KeyNameOfVirtualKey(key)) return prefix + name;
  return "unknown";
}

WORD HotKeyToFVirt(int modifiers) {
  WORD f = FVIRTKEY;
  if (modifiers & HOTKEYF_ALT) f |= FALT;
  if (modifiers & HOTKEYF_SHIFT) f |= FSHIFT;
  if (modifiers & HOTKEYF_CONTROL) f |= FCONTROL;
  return f;
}

int FVirtToHotKey(WORD fVirt) {
  int m = 0;
  if (fVirt & FCONTROL) m |= HOTKEYF_CONTROL;
  if (fVirt & FALT) m |= HOTKEYF_ALT;
  if (fVirt & FSHIFT) m |= HOTKEYF_SHIFT;
  return m;
}

bool IsShortcutText(const std::string& keyText) { return !keyText.empty() && keyText != "---"; }

bool ComposeMenuTextWithShortcuts(std::string& text, const ACCEL2& first, const ACCEL2& second) {
  std::string base = TextBeforeTab(text);
  std::vector<std::string> keys;
  for (const ACCEL2* record : {&first, &second}) {
    const std::string key = AccelKeyText(*record);
    if (!IsShortcutText(key)) continue;
    CutKeyText(base, key);
    keys.push_back(key);
  }
  if (!keys.empty()) base += "\t" + keys[0];
  if (keys.size() > 1) base += ", " + keys[1];
  text = Trimmed(base);
  return true;
}

void ApplyAcceleratorsToMenu(HMENU menu, const CAccelArray* main, const CAccelArray* alpha) {
  if (!menu) return;
  if (main) {
    for (const ACCEL2& r : main->GetEntries()) {
      const ACCEL2 other = alpha ? alpha->GetAccelForCommand(r.cmd) : ACCEL2{};
      SetMenuKeys(menu, r.cmd != 0 ? r.cmd : other.cmd, r, other);
    }
  }
  if (alpha) {
    for (const ACCEL2& r : alpha->GetEntries())
      if (!main || main->FindCommand(r.cmd) < 0) SetMenuKeys(menu, r.cmd, ACCEL2{}, r);
  }
}
