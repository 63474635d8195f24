// CNeonTubeSizeComboBox: the tube-size box of the "Neon Tools" bar, a
// drop-down with an edit field offering the sizes of TubeSizeList as
// "%d mm". Picking a size, or the bar's apply command after typing one,
// sets the tube diameter of the neon graphic under the editing tool (or of
// every part of the current group) as one undo step "Neon Tube Size" and
// rebuilds its tube. A size not in the list joins it (and the setting).
// Typing alone applies nothing. User-interface thread only.
#pragma once

#include <string>

#include "platform/framework/ComboBox.h"

class CGraphic;

// The control id of the box on the bar.
constexpr int kNeonTubeSizeComboId = 9022;

class CNeonTubeSizeComboBox : public CComboBox {
 public:
  // Loads the tube-size list when it is not loaded yet.
  CNeonTubeSizeComboBox();

  // Empties the list and adds "%d mm" per size in list order; the count.
  int FillList();
  // The text becomes "%d mm" of the edited graphic's tube diameter (the
  // fraction cut off), or empty without one; the list is not changed.
  int ShowCurrentSize();
  // Reads the size (the decimal number at the start of the text, 0
  // without digits), adds it to the list and applies it to the target.
  // picked: a list pick, read from the selected item; otherwise the edit
  // field's text, or the selected item's when the field is empty.
  void ApplySize(bool picked = false);
  // The graphic worked on; null: the layout editor's editing tool's one.
  void SetGraphic(CGraphic* graphic) { graphic_ = graphic; }
  CGraphic* GetGraphic() const { return graphic_; }

 protected:
  DWORD PreCreateStyle(DWORD style) const override;
  void OnCreated() override;

 private:
  std::string ChosenText(bool picked) const;

  CGraphic* graphic_ = nullptr;
};

// The size read from a text as ApplySize reads it: blanks and a sign
// allowed before the digits, anything after them ignored; 0 without digits.
unsigned ParseTubeSizeText(const std::string& text);
// Sets the size on the target graphic, or without one on every part of
// the editor's current group (one undo group), with undo and the tube
// rebuilt; false when there was nothing to change.
bool ApplyTubeSize(unsigned size, CGraphic* target);
