// The clipboard over the desktop's clipboard (QClipboard). A window opens
// it, empties it (becoming its owner) and puts data in formats: the
// standard text format or a format registered by name
// (platform/system/ClipboardFormats.h), whose data travels under the
// format's MIME type. A null block puts a format with delayed rendering:
// the owner is sent WM_RENDERFORMAT (wParam the format) when some reader
// asks for it, and puts the real block then. When the clipboard is emptied
// or another program takes it, the owner is told with WM_DESTROYCLIPBOARD.
// User-interface thread only.
#pragma once

#include "platform/system/GlobalMemory.h"
#include "platform/windows/WinTypes.h"

constexpr UINT WM_CUT = 0x0300;
constexpr UINT WM_COPY = 0x0301;
constexpr UINT WM_PASTE = 0x0302;
constexpr UINT WM_CLEAR = 0x0303;
constexpr UINT WM_RENDERFORMAT = 0x0305;
constexpr UINT WM_RENDERALLFORMATS = 0x0306;
constexpr UINT WM_DESTROYCLIPBOARD = 0x0307;

// Zero-terminated 8-bit text ("text/plain").
constexpr UINT CF_TEXT = 1;
// A bitmap handle; the program puts its pictures as CF_DIB.
constexpr UINT CF_BITMAP = 2;
// A packed DIB, offered to other programs as "image/png" and "image/bmp";
// a picture of another program reads as a 32-bit packed DIB
// (platform/system/ClipboardImages.h).
constexpr UINT CF_DIB = 8;
// An enhanced metafile as the bytes of an EMF file in a memory block,
// offered to other programs as "image/x-emf" and "image/svg+xml"; another
// program's "image/x-emf" or "image/emf" reads back as one (an SVG does
// not).
constexpr UINT CF_ENHMETAFILE = 14;

// Opens the clipboard for the window (which may be null); false while it
// is open already.
BOOL OpenClipboard(HWND window);
BOOL CloseClipboard();
// Only while open: the owner before is sent WM_DESTROYCLIPBOARD, every
// format is dropped, and the window that opened it becomes the owner.
BOOL EmptyClipboard();
// Puts the block (the clipboard owns it from then on) under the format,
// replacing what the format held; a null block asks for delayed rendering.
// Allowed while the clipboard is open, and by the owner while it renders a
// format. Answers the block, or null on failure (the block is then still
// the caller's).
HGLOBAL SetClipboardData(UINT format, HGLOBAL block);
// Only while open: the format's block, rendered by the owner first when it
// was delayed; for data of another program a copy of its bytes, kept until
// the clipboard changes. Null when the format is not there.
HGLOBAL GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
HWND GetClipboardOwner();
// The owner renders every delayed format while it still can (sent as
// WM_RENDERALLFORMATS by the caller, e.g. before the owner window goes).
void RenderAllDelayedClipboardFormats();
