// Scripted answers for the folder browser, for tests and headless runs.
// Each run is recorded as it was asked for and as its hooks left it: the
// browser starts with its default selection (the root, else the home
// folder), hears Init, then, with a queued answer, SelChanged with that
// folder and is confirmed; an empty queue cancels it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs/FolderDialog.h"

struct FolderDialogShown {
  FolderDialogRequest request;
  // After Init.
  std::string initialSelection;
  std::string initialStatus;
  // When the browser closed.
  std::string status;
  bool okEnabled = true;
};

class FolderDialogScript {
 public:
  static void Enable();
  static void Disable();
  static bool Enabled();

  // Queues the folder chosen in a coming browser; nullopt cancels it.
  static void Push(std::optional<std::string> folder);
  static std::vector<FolderDialogShown> Shown();
  // Forgets the recorded runs and the queued answers.
  static void Clear();

  // Plays a run (used by RunFolderDialog).
  static std::optional<std::string> Answer(const FolderDialogRequest& request,
                                           const FolderDialogHooks& hooks);
};
