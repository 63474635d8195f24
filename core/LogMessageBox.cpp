#include "core/LogMessageBox.h"

#include "core/ProductCaption.h"
#include "platform/MessageBox.h"

void ShowLogWarning(const char* text) {
  // A task-modal warning with the program's caption.
  MessageBox(nullptr, text, GetProductCaption(), MB_OK | MB_ICONWARNING | MB_TASKMODAL);
}
