#pragma once
// The state of FileDialog.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include "platform/dialogs/FileDialog.h"

namespace file_dialog_internals {

FileDialogRunner& Runner();

}  // namespace file_dialog_internals
