// The template-text dialog's variables and buttons, and the layer-name
// dialog's placement.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "editor/objects/TemplateTextFields.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "tests/support/ModalScript.h"
#include "ui/dialogs/EditLayerNameDlg.h"
#include "ui/dialogs/EditTemplateTextDlg.h"

namespace {

std::string DialogText(HWND dialog, int id) {
  char buffer[400] = {};
  GetDlgItemText(dialog, id, buffer, sizeof buffer);
  return buffer;
}

void Press(HWND dialog, int id) {
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
              reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// The user picks the combo box's entry.
void Choose(HWND dialog, int index) {
  HWND combo = GetDlgItem(dialog, kTemplateVariables);
  SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(kTemplateVariables, CBN_SELCHANGE),
              reinterpret_cast<LPARAM>(combo));
}

TEST(TemplateTextDialogTest, AVariableChosenTwiceIsAppendedTwiceAndOKKeepsTheTemplate) {
  CGraphic graphic;
  graphic.Create(nullptr, nullptr, false);
  std::strcpy(graphic.TemplateText, "Count: ");
  std::string first;
  int entries = 0;
  CEditTemplateTextDlg dialog(nullptr, &graphic);
  int result = 0;
  {
    ModalScript script([&](HWND window) {
      entries = static_cast<int>(
          SendMessage(GetDlgItem(window, kTemplateVariables), CB_GETCOUNT, 0, 0));
      first = DialogText(window, kTemplateTextEdit);
      Choose(window, 0);
      Choose(window, 0);
      Press(window, IDOK);
    });
    result = static_cast<int>(dialog.DoModal());
  }
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(entries, 21);
  EXPECT_EQ(first, "Count: ");
  const std::string variable = kTemplateTextFields[0];
  EXPECT_EQ(dialog.text, "Count: " + variable + " " + variable + " ");
  EXPECT_EQ(std::string(graphic.TemplateText), dialog.text);
}

TEST(TemplateTextDialogTest, CancelAndAnInsertWithoutAChoiceLeaveTheTemplate) {
  CGraphic graphic;
  graphic.Create(nullptr, nullptr, false);
  std::strcpy(graphic.TemplateText, "$WATTS");
  CEditTemplateTextDlg dialog(nullptr, &graphic);
  std::string afterInsert;
  {
    ModalScript script([&](HWND window) {
      SendMessage(GetDlgItem(window, kTemplateVariables), CB_SETCURSEL, static_cast<WPARAM>(-1),
                  0);
      Press(window, kTemplateInsert);
      afterInsert = DialogText(window, kTemplateTextEdit);
      SetDlgItemText(window, kTemplateTextEdit, "something else");
      Press(window, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  }
  EXPECT_EQ(afterInsert, "$WATTS");
  EXPECT_STREQ(graphic.TemplateText, "$WATTS");
}

TEST(EditLayerNameDialogTest, SitsWithTheMiddleOfItsTopEdgeAtThePoint) {
  CEditLayerNameDlg dialog(nullptr, 500, 300);
  dialog.name = "Layer 1";
  RECT placed{};
  std::string shown;
  {
    ModalScript script([&](HWND window) {
      GetWindowRect(window, &placed);
      shown = DialogText(window, kEditLayerNameEdit);
      SetDlgItemText(window, kEditLayerNameEdit, "Faces");
      Press(window, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
  }
  EXPECT_EQ(placed.right - placed.left, 240);
  EXPECT_EQ(placed.left, 380);
  EXPECT_EQ(placed.top, 300);
  EXPECT_EQ(shown, "Layer 1");
  EXPECT_EQ(dialog.name, "Faces");
}

}  // namespace
