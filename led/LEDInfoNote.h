// The LED note of a letter: a note graphic on the layer "Notes" that
// reports the LED data of the letter it was made for (its character,
// module count and power), in "Courier New" on white. Only the LED layout
// makes these notes. User-interface thread only.
#pragma once

class CEditorLink;
class CGraphic;

// The note text of new LED notes.
constexpr const char* kLEDInfoNoteText = "LED:\r\n\r\n%led_table%\r\n";

// Adds the LED note of the letter to the editor's layout, beside the
// letter's top right, with the letter's LED data for its "%lm%" block;
// answers the note graphic, null when the editor gives no part.
CGraphic* CreateLEDInfoNote(CEditorLink& editor, const CGraphic& letter);
