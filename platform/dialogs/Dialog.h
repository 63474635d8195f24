// Dialogs made from templates, and the dialog-item helpers.
//
// How a dialog is made here
// -------------------------
// A template is a Qt Designer file resources/dialogs/<area>/<NAME>.ui whose
// top-level widget is a QWidget named <NAME> (uic names the generated class
// after it); its window title is the dialog's caption and its size the
// dialog's client size. A template may carry its numeric resource id in the
// integer property "dialogId" of the top-level widget, so that code asking
// for MAKEINTRESOURCE(id) finds it. Every .ui file of those folders is
// built in by itself; names are unique across the areas.
//
// A template may also be read at run time from a .ui file of the same form
// (DialogBoxParamFromFile): a language's translated copy of a built-in
// template, for instance.
//
// Each widget that program code talks to carries its control id in the
// integer dynamic property "ctrlId" (IDOK = 1 and IDCANCEL = 2 for the OK
// and Cancel buttons). These widgets sit directly on the top-level widget,
// placed with fixed geometry or in its layouts, so that their window
// rectangles are in the dialog's client coordinates; group boxes are frames
// beside the controls they surround, as in the program's other templates.
// Widgets without a control id (labels, lines) are only shown. A template
// whose top-level widget has the boolean property "childDialog" set makes,
// as a modeless dialog with an owner, a child window of that owner at its
// top-left corner (a pane such as a side-bar tab) instead of a popup.
//
// When a dialog is made, each label, check box and radio button whose text
// is wider at the dialog's font than its place grows to fit; the control
// after it on its row gives up width or moves right, and the dialog grows
// when a row no longer fits. A label's "&" mnemonic focuses the next
// control in template order, so the mark is never shown.
//
// Every control with an id becomes a child window of the dialog (see
// platform/dialogs/DialogControls.h for the widget kinds and their messages):
// QPushButton, QCheckBox, QRadioButton and QGroupBox are "Button"s,
// QLineEdit an "Edit", QComboBox a "ComboBox", QListWidget a "ListBox",
// QSlider a trackbar (platform/dialogs/TrackbarControl.h), and QLabel and
// anything else a "Static". A widget with the string property "ctrlClass"
// only marks the place of a window of that registered class (a meter of
// the program, say), made with its id in the widget's rectangle.
//
// The dialog procedure receives WM_INITDIALOG (wParam: the first control
// that can take the focus; lParam: the caller's parameter; answering TRUE
// gives that control the focus) before the dialog is shown, then WM_COMMAND
// from its controls, and every other message of the dialog window. It
// answers TRUE for a message it handled (the message's result is then the
// DWLP_MSGRESULT slot) and FALSE to leave it to the default handling:
// closing the dialog's window, Escape and the Cancel button send IDCANCEL,
// Enter sends IDOK. F1 sends the dialog WM_HELP, its lParam a HELPINFO
// naming the control with the focus (the dialog itself when none has it);
// WM_HELP that the procedure leaves goes on to the dialog's owner (a pane's
// parent), and so up to the main window. A dialog ends only through
// EndDialog.
//
//   INT_PTR ValueProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
//     switch (msg) {
//       case WM_INITDIALOG:
//         SetDlgItemText(dlg, 1007, "1.5");
//         return TRUE;
//       case WM_COMMAND:
//         if (LOWORD(wParam) == IDOK) { GetDlgItemText(dlg, 1007, buf, 30); EndDialog(dlg, IDOK); }
//         if (LOWORD(wParam) == IDCANCEL) EndDialog(dlg, IDCANCEL);
//         return TRUE;
//     }
//     return FALSE;
//   }
//   INT_PTR answer = DialogBoxParam(nullptr, "SETTING", owner, ValueProc, 0);
//
// User-interface thread only.
#pragma once

#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"  // IDOK, IDCANCEL
#include "platform/windows/WinTypes.h"

using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

// Slots of the dialog window's extra bytes (GetWindowLongPtr /
// SetWindowLongPtr): the result of a handled message, the dialog procedure,
// and a value of the dialog's own.
constexpr int DWLP_MSGRESULT = 0;
constexpr int DWLP_DLGPROC = 8;
constexpr int DWLP_USER = 16;
constexpr int DLGWINDOWEXTRA = 24;

// The class name of dialog windows.
constexpr const char* kDialogClass = "#32770";

// True when a template of that name (or MAKEINTRESOURCE id) is built in.
// Only the tests call it; defined in tests/support/probes.
bool DialogTemplateExists(const char* templateName);
// The name of the built-in template that a name (in any letter case) or a
// MAKEINTRESOURCE id stands for; null when there is none.
const char* DialogTemplateName(const char* templateName);
// True when the file can be read as a template: a .ui file describing a
// widget.
bool IsDialogTemplateFile(const char* path);

// Makes a modeless dialog: builds it from the template, sends WM_INITDIALOG
// and shows it when the template's widget is not hidden. Null when the
// template is unknown (or the procedure destroys the dialog while it is
// being made). The owner may be null.
HWND CreateDialogParam(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC proc,
                       LPARAM param);

// Runs a modal dialog: its owner is disabled while it runs, messages are
// dispatched until EndDialog is called, then the dialog is destroyed and the
// value given to EndDialog returned. -1 when the template is unknown. A quit
// message that arrives while it runs ends the dialog (answer 0) and is
// posted again for the caller's own message loop.
INT_PTR DialogBoxParam(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC proc,
                       LPARAM param);
// DialogBoxParam with the template read from a .ui file; -1, with nothing
// made or run, when the file cannot be read as a template.
INT_PTR DialogBoxParamFromFile(const char* path, HWND owner, DLGPROC proc, LPARAM param);
// CreateDialogParam with the template read from a .ui file; null when the
// file cannot be read as a template.
HWND CreateDialogParamFromFile(const char* path, HWND owner, DLGPROC proc, LPARAM param);

// Makes a dialog from the template as a child window of parent at its
// top-left corner, without caption or frame, whatever the template says
// (the pages of a property sheet): WM_INITDIALOG is sent, the dialog stays
// hidden until it is shown. Null when the template is unknown or there is
// no parent.
HWND CreateChildDialogParam(const char* templateName, HWND parent, DLGPROC proc, LPARAM param);
// The client size of the dialog a template makes; false for an unknown
// template.
bool DialogTemplateSize(const char* templateName, int* width, int* height);

// A word-wrapping text control of the dialog (a static text placed on the
// dialog itself, not in a frame) grows down to
// show the whole of its text at its width; the controls below it move down
// and the dialog grows by as much. A control whose text fits, or that does
// not wrap, is left alone. For a text set after the dialog was made.
void FitDlgItemTextHeight(HWND dialog, int id);

// Ends a dialog with the result: a modal dialog stops after the message
// being handled, a modeless one is hidden (its owner destroys it). FALSE for
// a window that is no dialog.
BOOL EndDialog(HWND dialog, INT_PTR result);

// The default handling of dialog windows, for window procedures of their
// own (the dialog class uses it around the dialog procedure).
LRESULT DefDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

// Item helpers: each finds the control by id among the dialog's children.
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL SetDlgItemText(HWND dialog, int id, const char* text);
// Copies at most size - 1 bytes of the text (never splitting a character)
// and returns their number; 0 with an empty buffer when there is no such
// control.
UINT GetDlgItemText(HWND dialog, int id, char* buffer, int size);
// The number as decimal text, signed when asked.
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
// The control's text read as a decimal number, white space around it
// allowed. ok, when given, tells whether it was one (and, unsigned, not
// negative) that fits in 32 bits; the answer is 0 when it was not.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* ok, BOOL isSigned);
// BST_CHECKED, BST_UNCHECKED or BST_INDETERMINATE.
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
