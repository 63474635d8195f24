// Opens an action group for the lifetime of a command: the group is closed
// (forced, unless DropIfEmpty) when the scope ends, also when the command
// throws, so that an unclosed group never collects the actions of later
// commands.
#pragma once

class CActionGroupScope {
 public:
  CActionGroupScope(const char* name, int line, const char* file);
  ~CActionGroupScope();
  CActionGroupScope(const CActionGroupScope&) = delete;
  CActionGroupScope& operator=(const CActionGroupScope&) = delete;

  // Closes the group now (at the given source position); the destructor
  // then does nothing. Returns whether groups are still open.
  bool Stop(int line, const char* file, bool force = true);
  // From now on the group is closed unforced, by Stop and on every other
  // exit: a group that recorded nothing is dropped and leaves no undo step.
  void DropIfEmpty() { m_force = false; }

 private:
  int m_line;
  const char* m_file;
  bool m_open = true;
  bool m_force = true;
};
