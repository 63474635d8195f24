// CUserPrompts: the questions a command of the model puts to the user
// while it runs (the trim command's tolerance, the smoothing tolerance).
// The model asks through ProgramPrompts(); the user interface installs its
// dialogs behind it at start-up. Where nothing is installed every question
// is answered as if the user cancelled it. User-interface thread only.
#pragma once

#include <string>

#include "platform/windows/WinTypes.h"

class CUserPrompts {
 public:
  virtual ~CUserPrompts() = default;

  // One line of text under a caption and a prompt, text showing first:
  // true after OK with text the line typed, false after Cancel with text
  // unchanged.
  virtual bool AskText(HWND owner, const char* caption, const char* prompt, std::string& text) {
    return false;
  }
  // A password under a caption and a prompt, typed unseen: true after OK
  // with text the password, false after Cancel.
  virtual bool AskPassword(HWND owner, const char* caption, const char* prompt,
                           std::string& text) {
    return false;
  }
  // The smoothing tolerance: 1 after OK, which stores the tolerance
  // settings, with degrees the tolerance chosen; 2 after Cancel, nothing
  // changed.
  virtual int AskSmoothTolerance(HWND owner, double& degrees) { return 2; }
};

// The prompts installed, else ones that answer every question with Cancel.
// Never null.
CUserPrompts& ProgramPrompts();
// Installs the program's prompts (null puts the cancelling ones back) and
// returns the ones it replaces (null for the cancelling ones). They must
// outlive their use.
CUserPrompts* SetProgramPrompts(CUserPrompts* prompts);
