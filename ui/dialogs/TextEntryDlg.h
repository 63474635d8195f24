// The text entry dialog ("EDITCOPY") and the Edit Copy command: the user
// types text lines one after another, edits the layout's text lines and
// sets each line's font, height, length, spacings, extend/condense, slant,
// rotation, position and justification. New lines are stacked under the
// line above; lines still without a position go to the text placer after
// OK. Nothing of the layout is recorded until OK, which records every added
// and changed line as one undo group; Cancel deletes the lines it added and
// leaves every other line as it was. User-interface thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "geometry/fpoint.h"
#include "platform/windows/WinTypes.h"

class CGraphic;
class CPartEditor;

// Control ids of the dialog.
enum : int {
  kTextEntryText = 163,
  kTextEntryFont = 7,
  kTextEntryPreview = 165,
  kTextEntryFontList = 1122,
  kTextEntryLines = 173,
  kTextEntryJustify = 152,
  kTextEntryHeight = 7019,
  kTextEntryLength = 181,
  kTextEntryLineSpacing = 4,
  kTextEntryLetterSpacing = 25,
  kTextEntryWordSpacing = 34,
  kTextEntryXScale = 24,
  kTextEntrySlant = 26,
  kTextEntryRotation = 23,
  kTextEntryX = 35,
  kTextEntryY = 36,
  kTextEntryKeepLength = 136,
  kTextEntryAutoSpacing = 442,
  kTextEntryDone = 162,
  kTextEntryHelp = 600,
  // The display unit's name beside each length box: height, length, line
  // spacing, x and y.
  kTextEntryHeightUnit = 2101,
  kTextEntryLengthUnit = 2102,
  kTextEntryLineSpacingUnit = 2103,
  kTextEntryXUnit = 2104,
  kTextEntryYUnit = 2105,
};

// Text flag word bits the dialog uses.
inline constexpr unsigned short kTextFlagChanged = 0x10;
inline constexpr unsigned short kTextFlagKeepLength = 0x20;
inline constexpr unsigned short kTextFlagLastOfBlock = 0x40;
inline constexpr unsigned short kTextFlagAdded = 0x100;

class CTextEntryDlg {
 public:
  CTextEntryDlg(CPartEditor& editor, int option);
  ~CTextEntryDlg();
  CTextEntryDlg(const CTextEntryDlg&) = delete;
  CTextEntryDlg& operator=(const CTextEntryDlg&) = delete;

  // Opening: the edited line, the template, every text line hidden.
  void Begin();
  // Runs the dialog: IDOK or IDCANCEL.
  INT_PTR DoModal();
  // Ends the dialog's work after DoModal's answer: 1 for OK, 2 for cancel.
  int Finish(INT_PTR result);

  // The dialog that runs now, or null.
  // Only the tests call it; defined in tests/support/probes.
  static CTextEntryDlg* Current();
  HWND GetHwnd() const { return hwnd_; }
  // The text lines of the layout in list order.
  std::vector<CGraphic*> TextLines() const;
  CGraphic& Template() { return *template_; }

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND dialog);
  bool OnCommand(int id, int code);

  void FillFields(const CGraphic& line, bool withFont);
  bool ReadFields();
  double MeasureTemplate(std::string* missing);
  void ShowLength();
  void OnTextChanged();
  void OnHeightChanged();
  void OnLengthChanged();
  int AddOrUpdateLine();
  void Restack(bool autoSpacing);
  void PlaceUnderAbove();
  float AutoLineSpacing(float height, const CGraphic* above) const;
  // Restacks the added lines after the line's spacing changed and notes
  // the move of the text line after it.
  void RepositionNext(const CGraphic* line);
  CGraphic* FindLineAbove(CGraphic* line) const;
  CGraphic* LastOfBlock(CGraphic* line) const;
  void SelectListLine(int index);
  // The values of the line, or of its pending change when it has one.
  const CGraphic& ValuesOf(CGraphic* line) const;

  double Field(int id) const;
  void SetField(int id, double value, int decimals);

  CPartEditor& editor_;
  int option_;
  HWND hwnd_ = nullptr;
  std::unique_ptr<CGraphic> template_;
  CGraphic* edited_ = nullptr;  // an existing line, or null while a new line is typed
  CGraphic* above_ = nullptr;
  int listIndex_ = -1;
  int reentry_ = 0;
  bool fontChanged_ = false;
  // The new values of existing lines changed in the dialog, applied at OK.
  std::map<CGraphic*, std::unique_ptr<CGraphic>> pending_;
  // Lines moved under a line whose spacing changed, with their origin
  // before; each move is one "Reposition Text" step at OK.
  std::map<CGraphic*, FPOINT> moves_;
  std::vector<CGraphic*> added_;
};

// The Edit Copy command: 1 when the dialog ended with OK, 2 when cancelled.
int EditCopy(CPartEditor& editor, int option);
