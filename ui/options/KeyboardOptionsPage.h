// CKeyboardOptionsPage: the Options sheet's "Keyboard" page, the keyboard
// customisation page (CPPCustomizeKeys of ui/frame) held as a page of the
// sheet: its window is the page's, its changes mark the page modified and
// the sheet's OK or Apply applies it. The page owns the customisation
// page; the menu and the tables stay the caller's. User-interface thread
// only.
#pragma once

#include <memory>

#include "platform/dialogs/PropertyPage.h"
#include "ui/frame/PPCustomizeKeys.h"

class CKeyboardOptionsPage : public CPropertyPage {
 public:
  CKeyboardOptionsPage(HMENU menu, CAccelArray* main, CAccelArray* alpha);

  CPPCustomizeKeys& GetKeys() { return keys_; }

  HWND CreatePageWindow(HWND sheet) override;
  bool OnApply() override;

 private:
  CPPCustomizeKeys keys_;
};
