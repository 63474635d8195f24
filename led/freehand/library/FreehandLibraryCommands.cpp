/*
 * Toggles the test runner for its command id and declines other ids.
 */
#include "led/freehand/library/FreehandLibraryCommands.h"

#include "led/library/LEDPopTestRunnerDlg.h"

LRESULT OnFreehandLibraryCommand(UINT id) {
  if (id != kCmdPopTestRunner) return 1;
  CLEDPopTestRunnerDlg::Toggle();
  return 0;
}
