// The dialog layer as the platform layer's own files see it. Not for
// program code: it exposes Qt types.
#pragma once

#include <functional>

#include "platform/dialogs/Dialog.h"  // DLGPROC
#include "platform/windows/MessageQueue.h"  // MSG
#include "platform/windows/WinTypes.h"

class QHeaderView;
class QListWidget;
class QWidget;

// One built-in dialog template (the generated table of resources/dialogs).
struct DialogTemplate {
  const char* name;              // the .ui file's base name, also its widget's name
  int id;                        // its "dialogId" property, 0 when it has none
  void (*build)(QWidget* form);  // the uic-generated setupUi
};

// The built-in templates, ended by a row with a null name.
extern const DialogTemplate kDialogTemplates[];
// The template of a name or id (an integer in the pointer), names compared
// without regard to case; null when none.
const DialogTemplate* FindDialogTemplate(const char* name);

// Registers the control classes of platform/dialogs/DialogControls.h (once).
void RegisterDialogControlClasses();

// Turns a widget the template made into a control: makes a child window of
// the dialog with the control id at the widget's place and puts the widget
// inside it. Null when the window cannot be made.
HWND AdoptDialogControl(HWND dialog, QWidget* widget, int id);

// The Qt widget inside a control window; null for another window.
QWidget* DialogControlWidget(HWND control);

// A dialog without a template: build gives the empty dialog widget its
// caption and size (the procedure makes the controls at WM_INITDIALOG).
// Run modally as DialogBoxParam, or made modeless as CreateDialogParam
// (which makes its templates' dialogs through it).
INT_PTR RunBuiltDialog(const std::function<void(QWidget* form)>& build, HWND owner, DLGPROC proc,
                       LPARAM param);
HWND CreateBuiltDialog(const std::function<void(QWidget* form)>& build, HWND owner, DLGPROC proc,
                       LPARAM param, HINSTANCE instance = nullptr);

// F1 in a window of a dialog: the dialog that holds the window (the window
// itself when it is a dialog) is sent WM_HELP with a HELPINFO naming the
// window. False, with nothing sent, when no dialog holds it.
bool SendDialogHelp(HWND window);

// A queued F1 key-down for a window inside the dialog (not the dialog
// itself, whose own handling comes through its procedure) is taken as the
// help of that window; true when it was.
bool TakeDialogHelpKey(HWND dialog, const MSG& msg);

// The list of a list box control and the column header kept on it
// (ListBoxColumns.cpp); null when none.
QListWidget* ListBoxColumnsListOf(HWND list);
QHeaderView* ListBoxColumnsHeaderOf(QListWidget* list);
