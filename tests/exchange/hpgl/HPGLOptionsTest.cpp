// The HPGL options dialog worked as a user works it: the radio buttons set
// the resolution of their mode at once, the export mode says so in its
// caption, and Cancel keeps the choice in memory only.
#include <gtest/gtest.h>

#include <string>

#include "exchange/filters/FilterTable.h"
#include "exchange/hpgl/HPGLFilter.h"
#include "exchange/hpgl/HPGLOptions.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/Dialog.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "services/settings/GlobalSettings.h"
#include "tests/support/DialogActor.h"

namespace {

void Click(HWND dialog, int id) {
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
              reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

TEST(HPGLOptionsTest, TheRadioButtonsSetTheirModesResolution) {
  const int import1016 = Globals.HPGL1016;
  const int export1016 = Globals.HPGLExp1016;
  Globals.HPGL1016 = 1;
  Globals.HPGLExp1016 = 1;
  DialogActor actor;
  bool checked1016 = false;
  std::string caption;
  actor.OnNext("HPGL Options - Export", [&](HWND dialog) {
    checked1016 = IsDlgButtonChecked(dialog, kHPGL1016Units) == BST_CHECKED;
    char text[100] = {};
    GetWindowText(dialog, text, sizeof text);
    caption = text;
    Click(dialog, kHPGL1000Units);
    Click(dialog, IDCANCEL);
  });
  EXPECT_EQ(CHPGLOptions(true).DoModal(nullptr), IDCANCEL);
  EXPECT_TRUE(actor.Acted());
  EXPECT_TRUE(checked1016);
  EXPECT_EQ(caption, "HPGL Options - Export");
  EXPECT_EQ(Globals.HPGLExp1016, 0);  // kept in memory after Cancel
  EXPECT_EQ(Globals.HPGL1016, 1);     // the import's own setting untouched

  // The import asks first with the options flag; Cancel imports nothing.
  actor.OnNext("HPGL Options", [&](HWND dialog) { Click(dialog, IDCANCEL); });
  CGraphic target;
  target.Create(nullptr, nullptr, false);
  EXPECT_EQ(HPGLImportFilter(nullptr, &target, "/nonexistent.plt", HPGL_SHOWOPTIONS),
            kImportNothing);
  target.Delete();
  EXPECT_TRUE(actor.Acted());
  Globals.HPGL1016 = import1016;
  Globals.HPGLExp1016 = export1016;
}

}  // namespace
