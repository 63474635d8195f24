// CStylePropsDlg: the design-style dialog (template 114). It shows a
// style's name, font, alignment and values with one check box per
// property of the mask, lists the program's styles by name (read from
// "dstyles.dat" when it opens) and saves, adds and deletes them there.
// Choosing another name after a change asks "Style has changed. Save it?"
// once. On OK the dialog's style is copied back into the caller's and,
// when it has a name, kept in the list: a new name is added, and a style
// already listed under the name with other values is replaced only after
// the same question. Cancel changes neither the caller's style nor the
// file. The caller may offer the apply option (check box 1537), which
// says whether the style is to go onto the selected object.
// User-interface thread only.
#pragma once

#include <string>

#include "graphics/records/DesignStyle.h"
#include "platform/windows/WinTypes.h"

constexpr unsigned kStylePropsTemplateId = 114;
// The controls of the dialog.
constexpr int kStyleNameCombo = 1218;
constexpr int kStyleFontCombo = 1123;
constexpr int kStyleAlignmentCombo = 1531;
constexpr int kStyleNewButton = 3;
constexpr int kStyleDeleteButton = 4;
constexpr int kStyleSaveButton = 6;
constexpr int kStyleCheckAllButton = 7;
constexpr int kStyleClearAllButton = 8;
constexpr int kStyleApplyCheck = 1537;

class CStylePropsDlg {
 public:
  // The style is the caller's: it is read when the dialog opens and
  // written on OK.
  CStylePropsDlg(HWND parent, CDesignStyle* style);

  // Shows the apply option, ticked as given; hidden unless offered.
  void OfferApply(bool on) {
    applyOffered_ = true;
    apply_ = on;
  }
  // The apply option as OK left it (false when it was not offered).
  bool IsApplyOn() const { return applyOffered_ && apply_; }

  INT_PTR DoModal();
  // The dialog modeless (tests and scripted use); null when it cannot be
  // made.
  // Only the tests call it; defined in tests/support/probes.
  HWND Create();

  // The style the dialog shows now, as OK would take it.
  CDesignStyle TakeValues() const;
  bool IsChanged() const { return changed_; }

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND dialog);
  bool OnCommand(WORD id, WORD code);
  void ShowStyle(const CDesignStyle& style);
  void ShowMask(DWORD mask);
  void SetChanged(bool changed);
  // Saves the shown values under the name shown (the name box's text, or
  // the name given) into the list and its file; false (the focus back in
  // the name box) for an empty name.
  bool SaveShown(const std::string& name = std::string());
  void ChooseName();
  void RefillNames(const char* select);
  // OK: the shown style kept in the list under its name (see above).
  void KeepInList(const CDesignStyle& style);

  HWND parent_;
  HWND dialog_ = nullptr;
  CDesignStyle* style_;
  // The style last shown (chosen or the caller's): what the controls do
  // not show, the colours, comes from it.
  CDesignStyle shown_;
  // The user picked a font since the style was shown.
  bool fontPicked_ = false;
  bool changed_ = false;
  bool applyOffered_ = false;
  bool apply_ = false;
  // While the dialog fills its controls, their notices change nothing.
  bool showing_ = false;
  // The name the shown values belong to: the one chosen or typed last.
  std::string shownName_;
};
