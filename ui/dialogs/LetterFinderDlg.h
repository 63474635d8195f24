// CLetterFinderDlg, "Detect Letters" (template 368): the shapes of a word
// (a part broken into one part per letter, or a group's members) are named
// by their letters. The user types the left-most letter (edit 1592); Find
// works out the font from that shape among the fonts of the category
// (combo 1181, "(All Fonts)" for every font; TrueType fonts too with check
// box 1752) and recognises every other shape against the 62 letters and
// digits of that font, the progress in bars 1593 and 1594; the font shows
// in edit 1516 and the letters found in edit 1001, where they can be
// corrected before Close names the shapes. One undo group "Letter Finder".
// Settings "sLFFontCat" and "DetectLetterUseTrueTypes". User-interface
// thread only.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "platform/windows/WinTypes.h"

class CBaseGraphic;
class CFontBitmap;
class CGraphic;
class CPartEditor;

constexpr unsigned kLetterFinderTemplate = 368;
constexpr int kLetterFinderLetter = 1592;
constexpr int kLetterFinderFontProgress = 1593;
constexpr int kLetterFinderLetterProgress = 1594;
constexpr int kLetterFinderFound = 1001;
constexpr int kLetterFinderFontName = 1516;
constexpr int kLetterFinderCategory = 1181;
constexpr int kLetterFinderTrueTypes = 1752;
// The height in pixels shapes and characters are compared at.
constexpr int kLetterFinderHeight = 150;
// The characters every shape but the first is compared with.
constexpr const char* kLetterFinderAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890";

class CLetterFinderDlg {
 public:
  CLetterFinderDlg(HWND parent, CPartEditor* editor, CBaseGraphic* graphic);

  INT_PTR DoModal();
  // The form modeless (tests); Find and Close act as in DoModal.
  // Only the tests call it; defined in tests/support/probes.
  HWND Create();

  // The run behind Find on the open form: 1 when it ran to its end (also
  // when no font matched), 0 when there was nothing to analyse.
  int LetterFinder(HWND dialog);
  // The character of the font whose rendering best matches the shape
  // (0 when none scored); the progress bar, when given, steps per
  // character.
  static char FindBestLetter(const char* fontName, const CFontBitmap& shape, HWND progress);
  // Merges every shape that lies wholly above another within its width
  // (plus 5 %) into that one (the dot of an i, an accent), deleting it with
  // undo; answers the merges made.
  int MergeStackedShapes();

  std::vector<CGraphic*> shapes;
  std::string foundText;
  bool done = false;
  bool trueTypes = true;

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInit(HWND dialog);
  void OnClose(HWND dialog);

  HWND parent_;
  CPartEditor* editor_;
  CBaseGraphic* graphic_;
  std::atomic<bool> cancel_{false};
};

// Runs the form for the graphic; answers its result (IDCANCEL without a
// graphic).
INT_PTR RunLetterFinder(CPartEditor* editor, CBaseGraphic* graphic);
