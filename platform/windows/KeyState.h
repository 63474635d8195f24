// Key states as the layer saw the keyboard and mouse input (VK_ codes).
// The high bit (0x8000) means down; for GetKeyState the low bit means
// toggled (Caps Lock on), for GetAsyncKeyState pressed since the last call.
// GetKeyState follows the messages taken from the queue, GetAsyncKeyState
// the input as it arrives. User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

SHORT GetKeyState(int virtualKey);
SHORT GetAsyncKeyState(int virtualKey);
