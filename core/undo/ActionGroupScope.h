// Opens an action group for the lifetime of a command: the group is closed
// (forced) when the scope ends, also when the command throws, so that an
// unclosed group never collects the actions of later commands.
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

 private:
  int m_line;
  const char* m_file;
  bool m_open = true;
};
