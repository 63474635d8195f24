// "Automatic Neon": the texts and letters of the current object become neon
// letters. A text line is first broken into one part per letter, each
// named after its character; every letter is then turned into neon centre
// lines along its strokes (CGraphic::CreateNeonTube in outline mode with
// automatic spacing, one row), and its tubes are generated on the neon
// layers. With "Single-Tube Neon" checked ("Globals.SingleTubeNeon") each
// letter instead gets single-line neon (CGraphic::CreateSingleTubeNeon):
// one centre line along the middle of every stroke, added beside the
// letter. The whole command is one undo step of the LED command table. A
// letter whose strokes are too thin for the tube keeps its outline and
// the user is told once. User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

class CLayoutEditor;

constexpr UINT IDM_AUTO_NEON = 26448;
// The check item that makes the command take the single-tube path.
constexpr UINT IDM_AUTO_NEON_SINGLE_TUBE = 26469;

// The command: answers the letters that became neon (0 without a current
// object or when none could).
int AutoNeonLetters(CLayoutEditor& editor);
// The LED command table's form of it.
void AutoNeonCommand(CLayoutEditor& editor);
