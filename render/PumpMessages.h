// Letting long exports and imports see the user's Escape key and the
// process dialog's cancel while they run on the user-interface thread.
#pragma once

// Takes every pending message of the thread. A cancel is a WM_KEYDOWN of
// VK_ESCAPE, or, with useCancelFlag, the process dialog's cancel flag.
// On a cancel: without throwOnCancel answers false at once; with it beeps
// and throws UserCancel (render/UserCancel.h). Other messages are
// translated and dispatched. True once the queue is empty.
bool PumpMessagesCheckCancel(bool useCancelFlag, bool throwOnCancel);
