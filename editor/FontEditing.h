// What the layout editor holds while a font is edited in it: the font's
// name and average capital width, the characters the last import created
// and the character map (each code's 1-based position in the graphic
// list, 0 for none). The characters themselves are the editor's graphics,
// one letter part per character named by its code.
#pragma once

#include <string>
#include <vector>

#include "platform/gdi/text/FontFileFace.h"
#include "platform/windows/WinTypes.h"

class CGraphic;

struct FontEditState {
  // Set while a font is edited.
  bool fontMode = false;
  // At most 39 characters.
  std::string fontName;
  float avgCapWidth = 0;
  // The characters read or imported into the editor.
  int charCount = 0;
  bool present[256] = {};
  BYTE charMap[256] = {};
  // The arrangement text the last applied settings held.
  std::string arrangement;
};

// The font editor's switches as the settings hold them ("fShowRulers",
// "fShowGuides", "fShowLoopDir" and "fAutoSquare", each on by default) and
// its arrangement text (GetFontArrangementText).
struct FontEditorSettings {
  bool showRulers = true;
  bool showGuides = true;
  bool showLoopDir = true;
  bool autoSquare = true;
  std::string arrangement;
};
FontEditorSettings LoadFontEditorSettings();

// One font file to import into an editor: the file, whether the result is
// saved to the font folder, the dialog's name and status labels and
// progress bar (each may be null) and the dialog's cancel flag (may be
// null).
struct FontImportRequest {
  std::string path;
  bool save = true;
  HWND nameLabel = nullptr;
  HWND statusLabel = nullptr;
  HWND progress = nullptr;
  const LONG* cancel = nullptr;
};

// The characters an import takes from one font file at most.
constexpr int kMaxImportedFontChars = 223;

// Appends a font file's outline to the graphic's vectors: a move ends the
// loop before it and starts a new one, lines and cubic curves are taken as
// they are, and a quadratic curve becomes its exact cubic (control points
// two thirds of the way from each end towards the quadratic's control
// point); the last element ends its loop.
void AppendFontOutline(CGraphic& graphic, const std::vector<FontFileFace::Step>& steps);

// The arrangement text of the font editor ("szFontArrangement", "!" for
// the built-in seven rows) with real line breaks.
std::string GetFontArrangementText();
