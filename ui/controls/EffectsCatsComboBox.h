// The category picker of the effects library: a drop-down list of the
// library's categories with a right-button menu ("Move Up", "Move Down",
// and the category commands 7948 and 7947, which do nothing yet) whose
// choice goes as WM_COMMAND to the command target. User-interface thread
// only.
#pragma once

#include "platform/framework/ComboBox.h"

class CEffectsLibrary;

// The commands of the right-button menu, in menu order.
constexpr UINT kCmdEffectsCatMoveUp = 16182;
constexpr UINT kCmdEffectsCatMoveDown = 6183;
constexpr UINT kCmdEffectsCatRename = 7948;
constexpr UINT kCmdEffectsCatDelete = 7947;

class CEffectsCatsComboBox : public CComboBox {
 public:
  // The menu's choices go to the target; null: the combo's parent.
  explicit CEffectsCatsComboBox(HWND commandTarget = nullptr) : target_(commandTarget) {}

  // Empties the list and adds the library's categories in first-seen order.
  void FillCategories(const CEffectsLibrary& library);

  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 protected:
  // Child, visible, vertical scroll bar, tab stop, drop-down list, strings.
  DWORD PreCreateStyle(DWORD style) const override;

 private:
  void ShowContextMenu();

  HWND target_;
};
