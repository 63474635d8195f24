// Scripted answers for message boxes, for tests and headless runs. While
// enabled (and always under the offscreen or minimal Qt platform, where no
// one could click), MessageBox shows nothing: it records the box and
// answers with the next queued answer, or with the box's default button
// when the queue is empty.
#pragma once

#include <string>
#include <vector>

#include "platform/windows/WinTypes.h"

// One box as the program asked for it.
struct MessageBoxRecord {
  HWND owner = nullptr;
  std::string caption;
  std::string text;
  UINT style = 0;
  std::vector<int> buttons;  // the answers it offers (IDOK, IDYES, ...), in order
  int answer = 0;            // the answer it gave
};

class MessageBoxScript {
 public:
  static void Enable();
  static void Disable();
  static bool Enabled();

  // Queues the answer for a coming box.
  static void Push(int answer);

  // The boxes recorded so far, oldest first.
  static std::vector<MessageBoxRecord> Shown();

  // Forgets the recorded boxes and the queued answers.
  static void Clear();

  // Records a box and gives its answer (used by MessageBox).
  static int Answer(MessageBoxRecord record, int defaultAnswer);
};
