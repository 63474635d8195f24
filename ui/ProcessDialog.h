// Updates of the process dialog of long operations: a modeless dialog with a
// stage text (control 414), a meter window (control 164) and a Cancel
// button. Every update dispatches one pending message of the dialog, so that
// Cancel works while the operation runs, and answers whether Cancel was
// pressed. A null dialog makes an update do nothing but answer.
// User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

constexpr int kProcessStageId = 414;
constexpr int kProcessMeterId = 164;

// Meter window messages.
constexpr UINT kMeterSetRange = 1025;  // lParam: the count that means 100 %
constexpr UINT kMeterSetPos = 1026;    // lParam: the position
constexpr UINT kMeterSubRange = 1027;  // wParam 0 resets; lParam: start, end words
constexpr UINT kMeterStep = 1028;

// Makes the modeless process dialog from the template (the meter form
// "PROCESS" for null) of the user-interface language, owned by the window
// given: the caption (empty for null) and the stage text set, Cancel hidden
// when asked, the meter given the range (a range of -123 hides it and
// shortens the dialog to end above it). The dialog is centred on its owner
// and shown, and the cancel mark cleared. Null when it could not be made.
HWND CreateProcessDialog(HWND owner, const char* caption, const char* stage, int range,
                         const char* templateName = nullptr, bool hideCancel = false);
// Destroys a dialog CreateProcessDialog made; nothing for null.
void DestroyProcessDialog(HWND dialog);
// The process dialog made last and not yet destroyed; null when none is open.
HWND GetOpenProcessDialog();

// Takes one message for the dialog (messages 0 to WM_USER) from the queue
// and hands it to its window; answers the cancel mark.
bool ProcessDialogPump(HWND dialog);
bool ProcessDialogIsCancelled();
// The dialog procedure sets the mark when Cancel is pressed; a new dialog
// clears it.
void ProcessDialogSetCancelled(bool cancelled);
bool ProcessDialogSetStage(HWND dialog, const char* text);
void ProcessDialogSetCaption(HWND window, const char* text);
bool ProcessDialogSetRange(HWND dialog, int range);
bool ProcessDialogSetPos(HWND dialog, int position);
void ProcessDialogStep(HWND dialog);
void ProcessDialogSetSubRange(HWND window, int start, int end);
HWND ProcessDialogGetMeter(HWND dialog);
HWND ProcessDialogGetStageText(HWND dialog);
