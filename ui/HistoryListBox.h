// CHistoryListBox: the undo history list of the side bar's History tab.
// One row per listed step of the layout editor's history (CActionHistory),
// oldest first, named after the step: applied steps in the window text
// colour, undone ones (which Redo brings back) in grey, and a small marker
// before each step the last saved state of the layout contains. A click
// undoes or redoes the history to the clicked step; a double click undoes
// one more step for each selected row.
//
// There is one list in the process: it registers itself with the undo
// history when it is made (the history's hooks, core/undo/UndoHooks.h) and
// unregisters when it goes. User-interface thread only.
#pragma once

#include "platform/framework/ListBox.h"

class CAction;

constexpr int kHistoryItemHeight = 20;

class CHistoryListBox : public CListBox {
 public:
  CHistoryListBox();
  ~CHistoryListBox() override;
  CHistoryListBox(const CHistoryListBox&) = delete;
  CHistoryListBox& operator=(const CHistoryListBox&) = delete;

  // The registered list; null while there is none.
  // Only the tests call it; defined in tests/support/probes.
  static CHistoryListBox* GetRegistered();

  // The owner-drawn list window as a child of parent.
  bool Create(const RECT& rect, HWND parent, UINT id);

  // After every recorded step: rows of steps no longer in the history, or
  // undone, go; the history's listed steps not shown yet are added; the last
  // row is selected and scrolled to the top.
  void Refresh();
  // Every row removed (the editor deleted its data or started over).
  void Reset();
  // A step the history undid or redid: its row is greyed or drawn normally.
  void OnEntryUndone(CAction* entry);
  void OnEntryRedone(CAction* entry);

  // The step of a row; null for a row without one.
  CAction* GetEntry(int index) const;
  // Whether the row is drawn with the saved marker: its step is in the
  // last saved state of the layout.
  bool HasSavedMark(int index) const;
  // Whether the row is drawn in the normal text colour (its step is
  // applied) rather than grey.
  bool IsRowApplied(int index) const;
  // What a click on the caret row does: the history's target becomes its
  // step, and Undo (the step is applied) or Redo (it is undone) is posted
  // to the layout editor's window. Nothing for an empty list.
  void ClickCaretRow();

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  bool OnReflectedCommand(WORD code) override;
  void DrawItem(DRAWITEMSTRUCT* item) override;
  void MeasureItem(MEASUREITEMSTRUCT* item) override;

 private:
  // Every row from the caret row to the last is selected: the clicked step
  // and every later one.
  void SelectFromCaret() const;
  void Redraw() const;
  // The entry's done flag set or cleared and the list redrawn, with the top
  // row kept where the last click left it.
  void ShowEntryDone(CAction* entry, bool done);

  int topAtClick_ = 0;
  // The list the history log reports to, or null.
  static CHistoryListBox* registered_;
};
