// CPrefPropSheet: the "Options" sheet. Made, it saves the settings to the
// settings file and reads them back, so that its pages start from what is
// stored (opening and cancelling the sheet therefore writes the file once,
// through the store's safe write). While its window exists it is the
// application's current dialog window, which the message pre-translation
// offers keyboard messages first; when the window goes, that window is
// cleared and the index of the page then shown is kept for the caller.
// User-interface thread only.
#pragma once

#include "platform/dialogs/PropertySheet.h"

class CPrefPropSheet : public CPropertySheet {
 public:
  CPrefPropSheet(const char* caption, HWND parent, int startPage);

  // The page shown when the window was destroyed; the start page before.
  int GetLastActivePage() const { return lastActive_; }

 protected:
  void OnCreated() override;
  void OnDestroying() override;

 private:
  int lastActive_;
};
