// Files dropped on a window. A window that accepts dropped files
// (DragAcceptFiles) receives WM_DROPFILES with a drop handle when local
// files are dropped on it, or on a child of it that does not accept files
// itself; the receiver reads the paths with DragQueryFile and frees the
// handle with DragFinish. Drops of anything but local files are refused.
// User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/windows/WinTypes.h"

constexpr UINT WM_DROPFILES = 0x0233;

struct DROPRECORD;
using HDROP = DROPRECORD*;

// Turns the window's acceptance of dropped files on or off.
void DragAcceptFiles(HWND hwnd, BOOL accept);
bool DragAcceptsFiles(HWND hwnd);
// With index 0xFFFFFFFF the number of files; with a null buffer the length
// of the path (without the closing NUL); else copies at most size - 1
// characters and a NUL and answers the characters copied. 0 for an
// unknown handle or index.
UINT DragQueryFile(HDROP drop, UINT index, char* buffer, UINT size);
// The drop point in the client coordinates of the receiving window.
// Only the tests call it; defined in tests/support/probes.
BOOL DragQueryPoint(HDROP drop, POINT* point);
// Frees the handle; null is ignored.
void DragFinish(HDROP drop);

// A drop handle of the paths at the client point, as a drop gives one.
HDROP MakeDropHandle(const std::vector<std::string>& paths, POINT point);
// Hands a drop of the files at the window's client point to the window
// that takes it: the window itself or its nearest ancestor accepting files
// (the point then in that window's coordinates). Sends WM_DROPFILES; false
// when no window accepts files or there is no path.
bool DeliverDroppedFiles(HWND hwnd, const std::vector<std::string>& paths, POINT point);
