// Modal dialogs from the resources of the user-interface language.
//
// A language bundle (services/resources/ResourceModule.h) may carry translated copies of
// the built-in dialog templates as "dialogs/<NAME>.ui" below its folder,
// NAME being the built-in template's name. A dialog asked for by name or by
// MAKEINTRESOURCE id is built from the bundle's copy when the bundle has a
// readable one, and from the built-in template otherwise (always with the
// built-in English resources). User-interface thread only.
#pragma once

#include "platform/dialogs/Dialog.h"

// Runs the dialog of the template modally; the parameter reaches the
// dialog procedure with WM_INITDIALOG. Answers the value given to
// EndDialog, -1 when there is no such template.
int DoDialogParam(const char* templateName, HWND owner, DLGPROC proc, LPARAM param);
// DoDialogParam with the parameter 0.
int DoDialog(const char* templateName, HWND owner, DLGPROC proc);
// The same through GetResModule, the module every resource load uses.
int DoPWDialogParam(const char* templateName, HWND owner, DLGPROC proc, LPARAM param);
int DoPWDialog(const char* templateName, HWND owner, DLGPROC proc);
// A modeless dialog of the template through GetResModule; null when it
// cannot be made.
HWND CreatePWDialogParam(const char* templateName, HWND owner, DLGPROC proc, LPARAM param);
