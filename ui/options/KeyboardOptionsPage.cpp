#include "ui/options/KeyboardOptionsPage.h"

CKeyboardOptionsPage::CKeyboardOptionsPage(HMENU menu, CAccelArray* main, CAccelArray* alpha)
    : CPropertyPage("KEYBOARD", "Keyboard"), keys_(menu, main, alpha) {
  keys_.SetModifiedHook([this] { SetModified(true); });
}

HWND CKeyboardOptionsPage::CreatePageWindow(HWND sheet) { return keys_.CreateAsPage(sheet); }

bool CKeyboardOptionsPage::OnApply() {
  if (IsModified()) keys_.OnApply();
  return CPropertyPage::OnApply();
}
