// Interactive mouse modes of an editor (zoom box, hand pan, edge mover,
// placer): an object made and ended by its mode procedure. The procedure
// answers message 1041 with the mode's name (null or 1: "Mode"), makes the
// object on 1031 with (kind, data) and frees it on 1032; the editor hands
// it the mouse messages while the mode runs, and a non-zero answer to any
// of them ends the mode.
#pragma once

#include <cstdint>

#include "platform/windows/WinTypes.h"

class CGraphicsEditor;
struct CEditorMode;

// (mode or null, editor, message, wParam, lParam) -> answer; for 1031 the
// new mode object, for 1041 its name text.
using MODEPROC = std::intptr_t (*)(CEditorMode* mode, CGraphicsEditor* editor, UINT message,
                                   WPARAM wParam, LPARAM lParam);

constexpr UINT kModeCreate = 1031;
constexpr UINT kModeDestroy = 1032;
constexpr UINT kModeName = 1041;

// The part every mode object begins with. The procedure makes the object
// on 1031 and frees it on 1032; CreateMode fills in the procedure.
struct CEditorMode {
  virtual ~CEditorMode() = default;
  MODEPROC proc = nullptr;
};

// Asks the procedure's name, makes the mode through 1031 with (kind, data),
// logs "CreateMode(): %s at 0x%p", stores the procedure in it and answers
// it; null when the procedure makes nothing.
CEditorMode* CreateMode(MODEPROC proc, CGraphicsEditor* editor, int kind, LPARAM data);
// Null does nothing; otherwise logs "DeleteMode(): %s at 0x%p" and sends
// 1032, which frees the mode. Always answers null.
CEditorMode* DeleteMode(CEditorMode* mode, CGraphicsEditor* editor);
// Hands a message to the editor's running mode: a non-zero answer of its
// procedure ends (and frees) the mode. False, with nothing done, when the
// editor has no mode or its mode no procedure.
bool OfferMessageToMode(CGraphicsEditor* editor, UINT message, WPARAM wParam, LPARAM lParam);

// The zoom-box mode procedure that the right button and "Zoom In" start;
// null (nothing starts) until the zoom code registers it.
void SetZoomBoxModeProc(MODEPROC proc);
MODEPROC GetZoomBoxModeProc();
