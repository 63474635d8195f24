/*
 * Shows the text under the product caption with a warning icon and an OK button.
 */
#include "core/logs/LogMessageBox.h"

#include "core/AppMessageBox.h"
#include "core/ProductCaption.h"
#include "platform/dialogs/MessageBox.h"

void ShowLogWarning(const char* text) {
  AppMessageBox(text, GetProductCaption(), MB_OK | MB_ICONWARNING);
}
