// Stands for the desktop in tests: records every document opened and every
// program started (with its arguments) instead of doing it. While it is
// installed (SetShellRecorder) nothing is opened or started for real.
#pragma once

#include <string>
#include <vector>

#include "platform/system/ShellOpen.h"

class RecordingShell : public CShellRecorder {
 public:
  bool OpenDocument(const std::string& target) override {
    opened.push_back(target);
    return openWorks;
  }
  bool StartProgram(const std::string& program, const std::vector<std::string>& args) override {
    started.push_back(program);
    startedArgs.push_back(args);
    return true;
  }
  bool openWorks = true;  // the answer to OpenDocument
  std::vector<std::string> opened, started;
  std::vector<std::vector<std::string>> startedArgs;
};
