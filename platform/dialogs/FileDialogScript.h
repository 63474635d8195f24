// Scripted answers for the file dialogs, for tests and headless runs: each
// request is recorded and answered with the next queued answer (a path and
// a type index), or cancelled when the queue is empty.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs/FileDialog.h"

struct FileDialogAnswer {
  std::string path;
  int typeIndex = 1;
};

class FileDialogScript {
 public:
  static void Enable();
  static void Disable();
  static bool Enabled();

  // Queues the answer for a coming dialog; nullopt cancels it.
  static void Push(std::optional<FileDialogAnswer> answer);
  // The requests as the dialogs were asked for them (before the answer).
  static std::vector<FileDialogRequest> Shown();
  // Forgets the recorded requests and the queued answers.
  static void Clear();

  // Records a request and gives its answer (used by RunFileDialog).
  static std::optional<FileDialogAnswer> Answer(const FileDialogRequest& request);
};
