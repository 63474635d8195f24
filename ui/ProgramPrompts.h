// The program's prompts: the questions of the model's commands answered by
// the program's dialogs (the one-line text dialog, the smoothing tolerance
// dialog). Installed once at start-up behind ProgramPrompts().
#pragma once

#include <string>

#include "core/dialogs/UserPrompts.h"

class CProgramPrompts : public CUserPrompts {
 public:
  bool AskText(HWND owner, const char* caption, const char* prompt, std::string& text) override;
  bool AskPassword(HWND owner, const char* caption, const char* prompt,
                   std::string& text) override;
  int AskSmoothTolerance(HWND owner, double& degrees) override;
};

// Installs the program's prompts as ProgramPrompts() for the rest of the run
// (once; later calls do nothing).
void InstallProgramPrompts();
