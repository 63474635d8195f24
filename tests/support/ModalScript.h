// Runs a step inside a modal dialog's loop: the step gets the program's
// current dialog (the window a dialog makes current when it starts) once
// its loop runs. Arm it before the command that opens the dialog.
#pragma once

#include <functional>
#include <utility>

#include "platform/windows/Timers.h"
#include "platform/windows/WinTypes.h"
#include "services/AppFlags.h"

class ModalScript {
 public:
  explicit ModalScript(std::function<void(HWND)> step) {
    Step() = std::move(step);
    CurrentDialogWindow = nullptr;
    timer_ = SetTimer(nullptr, 0, 10, &Fire);
  }
  ~ModalScript() {
    if (timer_) KillTimer(nullptr, timer_);
    Step() = nullptr;
  }
  ModalScript(const ModalScript&) = delete;
  ModalScript& operator=(const ModalScript&) = delete;

 private:
  static std::function<void(HWND)>& Step() {
    static std::function<void(HWND)> step;
    return step;
  }
  // Waits for the dialog to become current, then runs the step once.
  static void Fire(HWND, UINT, UINT_PTR id, DWORD) {
    if (!CurrentDialogWindow || !Step()) return;
    KillTimer(nullptr, id);
    auto step = std::move(Step());
    Step() = nullptr;
    step(CurrentDialogWindow);
  }

  UINT_PTR timer_ = 0;
};
