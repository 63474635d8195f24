// A stack object that brackets a step in the activity log and the session
// history log: "> name (detail)" when made, "< name (detail)" when it ends
// (without a detail "> name" and "< name"), while either log is on.
// Name and detail are kept to 199 characters each.
#pragma once

class CFuncTrace {
 public:
  CFuncTrace(const char* name, const char* detail);
  ~CFuncTrace();
  CFuncTrace(const CFuncTrace&) = delete;
  CFuncTrace& operator=(const CFuncTrace&) = delete;

 private:
  void Write(char mark) const;

  char name_[200];
  char detail_[200];
};
