// The LED commands of the letter library and its font templates: a
// template's font fields copied from the current letter to every other,
// all letters scaled to the library's cap height and closed up along their
// origin lines, the freehand letters stored in the library, the library
// font file written (with or without its closing message) and the current
// letter added to the library. Rows of the LED command table
// (ledtools/commands/LEDCommands.cpp). The library font file holds every populated
// letter of the layout as "<font>" with one "letter" element per letter
// (led/library/LibraryFont.h), each with its descender share against the
// layout's baseline guide. User-interface thread only.
#pragma once

#include "platform/windows/WinTypes.h"

class CLayoutEditor;
class CPartEditor;
struct FRECT;

constexpr UINT IDM_SET_LMO_FONT_TEMPLATE_FIELDS = 26513;
constexpr UINT IDM_SCALE_TO_LIBRARY_CAP_HEIGHT = 28036;
constexpr UINT IDM_SAVE_LIBRARY_FONT = 26291;
constexpr UINT IDM_SAVE_LIBRARY_FONT_QUIET = 29004;

// The cap height the library's letters are scaled to: the library tab
// stores the value typed into its box here before it sends 28036.
void SetLibraryCapHeight(float height);
float GetLibraryCapHeight();

// The font cap height common to the editor's letters (every graphic, as
// 26285 sets them) into height; false when there is none or two differ.
bool CommonFontCapHeight(const CPartEditor& editor, float& height);

// The gap left between letters closed up on one origin line.
constexpr float kLibraryLetterGap = 1.0f;

class CBaseGraphic;

// The graphic's name is exactly the text (case counts).
bool GraphicNameIs(const CBaseGraphic& graphic, const char* name);
// Moves the graphic so that its rotated bounds' left edge lies at x,
// without telling its editor.
void SetGraphicLeftTo(CBaseGraphic& graphic, float x);

void SetFontTemplateFields(CLayoutEditor& editor);
// "No 'X' found, canceling." when no graphic is named "X"; else every
// graphic is scaled by the cap height over X's height, and a graphic whose
// origin y equals the one before it is moved to start 1.0 right of it.
// No undo step.
void ScaleToLibraryCapHeight(CLayoutEditor& editor);
void SaveLibraryFontCommand(CLayoutEditor& editor);
void SaveLibraryFontQuietCommand(CLayoutEditor& editor);

// Writes the library file of the editor's populated letters; the first
// populated letter decides the path and the checks (font name, can-depth
// range). Without a guide, a font name or a range, or when the file cannot
// be written, a warning says why and 0 is answered. Unless quiet, the
// count and path are shown at the end. Answers the letters written.
int SaveLibraryFont(CPartEditor& editor, bool quiet);
// (y - bottom) / (top - bottom) for the first horizontal guide of the
// editor whose y lies strictly inside the bounds; 0 when none does.
float LibraryDescenderShare(const CPartEditor& editor, const FRECT& bounds);
