#include "core/LogMessageBox.h"

#include "core/AppMessageBox.h"
#include "core/ProductCaption.h"
#include "platform/MessageBox.h"

void ShowLogWarning(const char* text) {
  AppMessageBox(text, GetProductCaption(), MB_OK | MB_ICONWARNING);
}
