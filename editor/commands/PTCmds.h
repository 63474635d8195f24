// The paragraph-text commands of the layout editor's command chain:
// justification and wrap modes, frames, mapping onto a circle or a path and
// back, per-letter resets of kerning, rotation and scale, kerning handles,
// the menu board, weld, and the paragraph options. Each change is one undo
// step; a command that finds no paragraph text does nothing and still
// counts as handled.
#pragma once

#include "platform/windows/WinTypes.h"

class CBaseGraphic;
class CGraphic;
class CLayoutEditor;
class CNewLetter;
class CParaText;

// The command ids.
constexpr UINT kCmdParaTextTool = 24614;
constexpr UINT kCmdPTAddFrame = 24658;
constexpr UINT kCmdPTFrameTracksParagraph = 24667;
// Text lines, a group of them or one line, become one paragraph text.
constexpr UINT kCmdPTConvertToParagraph = 24715;
constexpr UINT kCmdPTConvertToBasicText = 24716;
constexpr UINT kCmdPTRemoveFrame = 24753;
constexpr UINT kCmdPTShowFrames = 24754;
constexpr UINT kCmdPTSimpleWrapMode = 24910;
constexpr UINT kCmdPTDefaultSimpleWrap = 24914;
constexpr UINT kCmdPTShowKerningHandles = 24918;
constexpr UINT kCmdPTMenuBoardMode = 24996;
constexpr UINT kCmdPTJustifyWordLetter = 25058;
constexpr UINT kCmdPTJustifyLetter = 25059;
constexpr UINT kCmdPTLayoutKerningHandles = 25124;
constexpr UINT kCmdPTTabsToColumns = 25206;
constexpr UINT kCmdPTMapToCircle = 25208;
constexpr UINT kCmdPTUnmap = 25210;
constexpr UINT kCmdPTMapToPath = 25212;
constexpr UINT kCmdPTWeld = 25245;
constexpr UINT kCmdEditBaseline = 25254;
constexpr UINT kCmdPTRemoveHardReturns = 25545;
constexpr UINT kCmdPTResetRotation = 25553;
constexpr UINT kCmdPTResetKerning = 25554;
constexpr UINT kCmdPTResetScaling = 25555;
constexpr UINT kCmdEditBaselineBezier = 26500;
// The vector/node edit tool, started on a new text path.
constexpr UINT kCmdNodeEditTool = 161;

// Carries out the command (the low 16 bits of the id) on the editor's
// current object: 1 for every paragraph-text command, 0 for any other.
LRESULT OnParaTextCommand(CLayoutEditor& editor, UINT command);
// The editor's current object when it holds paragraph text, else null.
CGraphic* GetCurrentParaText(CLayoutEditor& editor);
// Flips the bits: clears them all when any is set, else sets them; the
// bits now set.
DWORD TogglePTFlag(CParaText& paragraph, DWORD bits);
// Puts the handler into the paragraph-text step of the command chain.
void InstallParaTextCommands();
