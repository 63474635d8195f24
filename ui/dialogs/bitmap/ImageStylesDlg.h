// CImageStylesDlg: the image style dialog of colour vectorizing (template
// 533 "Vectorize"). The list shows the program's image styles; the dialog
// opens folded to the list and its buttons, and unfolds to the style's
// name and its six tracing values (a scroll bar and an edit box each) for
// "Edit >>" and "Add". "Save" stores the shown values as a style of the
// shown name, "Add" asks for a new name first, "Delete" removes the current
// style after a question. OK keeps the current style as "CurStyle" and
// stores the list; Cancel stores nothing, so a deletion is undone by the
// next reload of the list. User-interface thread only.
#pragma once

#include <string>

#include "bitmaps/vectorize/ImageStyle.h"
#include "platform/windows/WinTypes.h"

constexpr unsigned kImageStylesTemplateId = 533;

enum ImageStylesDlgIds : int {
  kIsList = 145,
  kIsAdd = 435,
  kIsDelete = 194,
  kIsEdit = 104,
  kIsName = 247,
  kIsHelp = 600,
};

class CImageStylesDlg {
 public:
  // One row of the dialog: its scroll bar, its edit box and its range.
  struct Row {
    int bar;
    int edit;
    double minimum;
    double maximum;
    double line;
    double page;
    bool integer;
  };
  static const Row kRows[6];

  explicit CImageStylesDlg(HWND parent);

  // Runs the dialog; IDOK or IDCANCEL.
  INT_PTR DoModal();
  // Makes the dialog modeless (tests); OK and Cancel end it as in DoModal.
  // Only the tests call it; defined in tests/support/probes.
  HWND Create();

  // The style the dialog shows as current (its values as last shown).
  const CImageStyle& Current() const { return current_; }
  bool IsUnfolded() const { return unfolded_; }
  // A row's value as its edit box shows it.
  double RowValue(int row) const;
  // Sets a row's edit text as the user types it.
  // Only the tests call it; defined in tests/support/probes.
  void TypeRowValue(int row, const char* text);
  // A row's scroll position (0 to 100).
  // Only the tests call it; defined in tests/support/probes.
  int RowPosition(int row) const;
  // The name "Add" asks for; tests set an answer instead of the question
  // (empty: the question is asked).
  // Only the tests call it; defined in tests/support/probes.
  static void SetAddNameAnswer(const char* name, bool ok);

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND dialog);
  bool OnCommand(int id, int code);
  void OnScroll(HWND bar, int code, int position);

  void Fold(bool unfold);
  void Show(const CImageStyle& style);
  void ShowRow(int row, double value, bool text);
  // A style built from the name edit and the six rows.
  CImageStyle FromDialog() const;
  void SelectStyle(int index);
  void SaveShown();
  void AddStyle();
  void DeleteStyle();
  std::string ListText(int index) const;

  HWND parent_;
  HWND dialog_ = nullptr;
  CImageStyle current_;
  bool unfolded_ = false;
  int fullHeight_ = 0;
  int foldedHeight_ = 0;
  int updating_ = 0;
  // Set, Add takes addAnswer_ and addAnswerOk_ instead of asking for a name.
  static bool addAnswerSet_;
  // Whether the scripted name prompt was accepted.
  static bool addAnswerOk_;
  // The scripted name.
  static std::string addAnswer_;
};
