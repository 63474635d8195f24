// Scripted answers for the print dialog, for tests and headless runs: each
// request is recorded and answered with the next queued choice (a printer
// by name, or a PDF file), or cancelled when the queue is empty.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/windows/WinTypes.h"

struct PrintDialogChoice {
  std::string printer;     // empty: the default printer
  std::string outputFile;  // not empty: a PDF file written there
  int copies = 1;
  // With the program's own template: run on the dialog after the choice is
  // in its controls and before Print is pressed (a test's clicks).
  std::function<void(HWND)> inDialog;
};

struct PrintDialogRecord {
  HWND owner = nullptr;
  DWORD flags = 0;
  bool chosen = false;  // the answer: a choice (true) or cancel
  PrintDialogChoice choice;
};

class PrintDialogScript {
 public:
  static void Enable();
  static void Disable();
  static bool Enabled();

  // Queues the answer for a coming dialog: a choice, or nullopt for cancel.
  static void Push(std::optional<PrintDialogChoice> answer);
  static std::vector<PrintDialogRecord> Shown();
  // Forgets the recorded requests and the queued answers.
  static void Clear();

  // Records a request and gives its answer (used by PrintDlgChoose).
  static std::optional<PrintDialogChoice> Answer(PrintDialogRecord record);
};
