// The class library's message-map entries for commands, as a table built at
// run time: command entries (ON_COMMAND) and command ranges, update entries
// (ON_UPDATE_COMMAND_UI) and update ranges. Dispatch offers a command id to
// the entries of its kind in the order they were added; the first entry
// whose id or range holds the id takes it, so a specific entry added before
// a range wins over the range. User-interface thread only.
#pragma once

#include <functional>
#include <vector>

#include "platform/framework/CmdUI.h"
#include "platform/windows/WinTypes.h"

// Where in the source an entry was added: the file and line of the call
// that takes it as a default argument. (The compilers' built-ins rather
// than std::source_location, which the clang of the fuzz build lacks with
// this standard library.)
struct CodePlace {
  constexpr CodePlace(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE())
      : file_(file), line_(line) {}
  constexpr const char* file_name() const { return file_; }
  constexpr unsigned line() const { return line_; }

 private:
  const char* file_;
  unsigned line_;
};

class CCommandMap {
 public:
  using CommandHandler = std::function<void(UINT id)>;
  using UpdateHandler = std::function<void(CCmdUI* ui)>;

  // Each command entry keeps where it was added, which names its handler
  // in the listing of the entries.
  void AddCommand(UINT id, CommandHandler handler,
                  CodePlace where = CodePlace()) {
    AddCommandRange(id, id, std::move(handler), where);
  }
  void AddCommandRange(UINT first, UINT last, CommandHandler handler,
                       CodePlace where = CodePlace());
  // An inert entry takes its ids so that they go no further and does
  // nothing with them beyond what its handler traces: ids kept for stored
  // records and other programs' messages, and commands whose work is not
  // there.
  void AddInertCommand(UINT id, CommandHandler handler = {},
                       CodePlace where = CodePlace()) {
    AddInertCommandRange(id, id, std::move(handler), where);
  }
  void AddInertCommandRange(UINT first, UINT last, CommandHandler handler = {},
                            CodePlace where = CodePlace());
  void AddUpdate(UINT id, UpdateHandler handler) { AddUpdateRange(id, id, std::move(handler)); }
  void AddUpdateRange(UINT first, UINT last, UpdateHandler handler);

  // Offers the id: a command (CN_COMMAND) to the command entries, an update
  // request (CN_UPDATE_COMMAND_UI, extra the CCmdUI record) to the update
  // entries. True when an entry took it; other codes are not taken.
  bool Dispatch(UINT id, int code, void* extra) const;

  // The command entries made for this one id alone (ranges not counted),
  // and whether the first entry that would take the id is one of those.
  int CountOwnCommandEntries(UINT id) const;
  bool TakenByOwnEntry(UINT id) const;

  int GetCommandEntryCount() const { return static_cast<int>(commands_.size()); }
  // The first and last id of every command entry, in the order they were
  // added, whether it is inert, and the source file and line that added it.
  struct CommandRange {
    UINT first;
    UINT last;
    bool inert;
    const char* file;
    unsigned line;
  };
  std::vector<CommandRange> GetCommandRanges() const;
  int GetUpdateEntryCount() const { return static_cast<int>(updates_.size()); }

 private:
  struct CommandEntry {
    UINT first;
    UINT last;
    CommandHandler handler;
    bool inert;
    CodePlace where;
  };
  struct UpdateEntry {
    UINT first;
    UINT last;
    UpdateHandler handler;
  };
  std::vector<CommandEntry> commands_;
  std::vector<UpdateEntry> updates_;
};
