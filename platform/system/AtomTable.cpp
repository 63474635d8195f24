#include "platform/system/AtomTable.h"

#include <map>
#include <mutex>

namespace {

constexpr unsigned kFirstAtom = 0xC000;
constexpr unsigned kLastAtom = 0xFFFF;

std::string Folded(const std::string& name) {
  std::string key = name;
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

struct Table {
  std::mutex lock;
  std::map<std::string, ATOM> atoms;
  unsigned next = kFirstAtom;
};

Table& TheTable() {
  static Table table;
  return table;
}

}  // namespace

ATOM AtomAdd(const std::string& name) {
  if (name.empty()) return 0;
  Table& table = TheTable();
  std::lock_guard<std::mutex> guard(table.lock);
  std::string key = Folded(name);
  auto it = table.atoms.find(key);
  if (it != table.atoms.end()) return it->second;
  if (table.next > kLastAtom) return 0;
  ATOM atom = static_cast<ATOM>(table.next++);
  table.atoms.emplace(key, atom);
  return atom;
}

ATOM AtomFind(const std::string& name) {
  if (name.empty()) return 0;
  Table& table = TheTable();
  std::lock_guard<std::mutex> guard(table.lock);
  auto it = table.atoms.find(Folded(name));
  return it == table.atoms.end() ? 0 : it->second;
}
