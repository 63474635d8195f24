// The LED note of a letter: a note graphic on the layer "Notes" that
// reports the LED data of the letter it was made for (its character,
// module count and power), in "Courier New" on white. Only the LED layout
// makes these notes. User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

class CEditorLink;
class CGraphic;

// "Add LED Info Note" of the LED menu.
constexpr UINT IDM_ADD_LED_INFO_NOTE = 26467;

// The note text of new LED notes.
constexpr const char* kLEDInfoNoteText = "LED:\r\n\r\n%led_table%\r\n";

// Adds the LED note of the letter to the editor's layout, with the letter's
// LED data for its LED table: its text "Globals.LEDInfoHeightPct" of the
// letter's height high, its top "Globals.LEDInfoGapPct" of that height
// below the letter, at the letter's left. Answers the note graphic, null
// when the editor gives no part.
CGraphic* CreateLEDInfoNote(CEditorLink& editor, const CGraphic& letter);

// "Add LED Info Note": a note for each LED letter of the current object,
// a channel standing for the LED letters made from it. Answers the notes
// made.
int AddLEDInfoNotes(CEditorLink& editor);

// The LED letter an LED note hangs under, as "Add LED Info Note" placed it
// (moved with it or not): a letter whose left edge is the note's and whose
// bottom lies above the note's top by less than the letter's height, the
// nearest of them; null when none.
const CGraphic* FindLEDInfoNoteLetter(CEditorLink& editor, const CGraphic& note);
// The LED notes of the layout that show no figures, because they were read
// from a form that holds no LED record (the crash store's), take them
// again from the letters they hang under and are laid out again; a note
// with no such letter keeps what it shows. Answers the notes given
// figures.
int RestoreLEDInfoNoteFigures(CEditorLink& editor);
