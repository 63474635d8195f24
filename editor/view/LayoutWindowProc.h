// The work window's class "kvworkspace" and its procedure, which hands every
// message to the current editor's window procedure (the system's default
// procedure while there is no editor).
#pragma once

#include "platform/windows/WinTypes.h"

inline constexpr const char* kWorkspaceClassName = "kvworkspace";

LRESULT LayoutWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Registers the class (CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_OWNDC,
// LayoutWindowProc) unless a class of that name exists; false when that
// fails.
bool RegisterWorkspaceClass(HINSTANCE instance, const char* className = kWorkspaceClassName);

