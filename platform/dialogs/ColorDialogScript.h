// Scripted answers for the colour dialog, for tests and headless runs:
// each request is recorded and answered with the next queued colour, or
// cancelled when the queue is empty.
#pragma once

#include <optional>
#include <vector>

#include "platform/windows/WinTypes.h"

struct ColorDialogRecord {
  HWND owner = nullptr;
  COLORREF initial = 0;
  DWORD flags = 0;
  bool chosen = false;  // the answer: a colour (true) or cancel
  COLORREF result = 0;
};

class ColorDialogScript {
 public:
  static void Enable();
  static void Disable();
  static bool Enabled();

  // Queues the answer for a coming dialog: a colour, or nullopt for cancel.
  static void Push(std::optional<COLORREF> answer);
  static std::vector<ColorDialogRecord> Shown();
  // Forgets the recorded requests and the queued answers.
  static void Clear();

  // Records a request and gives its answer (used by ChooseColor).
  static std::optional<COLORREF> Answer(ColorDialogRecord record);
};
