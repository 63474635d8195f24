// Keys typed into the toolkit's controls: offered to the program's shortcuts
// before the control sees them, but for the keys the control keeps.
#include "platform/windows/ControlKeys.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <vector>

#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/DialogInternals.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/InputTranslation.h"
#include "platform/windows/KeyState.h"
#include "platform/windows/Menus.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WindowInternals.h"
#include "tests/platform/windows/WindowTestSupport.h"

namespace {

struct Offer {
  HWND hwnd;
  UINT message;
  WPARAM key;
  bool ctrlDown;
};
std::vector<Offer> g_offers;
bool g_take = false;

bool Record(MSG* msg) {
  g_offers.push_back(
      {msg->hwnd, msg->message, msg->wParam, (GetKeyState(VK_CONTROL) & 0x8000) != 0});
  return g_take;
}

TEST(ControlKeepsKeyTest, TextBoxesKeepTheirEditingKeysAndOtherControlsTheirNavigation) {
  using U = ControlKeyUse;
  struct Row {
    U use;
    int vk;
    bool ctrl, alt, kept;
  };
  const Row rows[] = {
      // The editing keys of a text box stay its own, other shortcuts do not.
      {U::Text, 'Z', true, false, true},
      {U::Text, 'A', true, false, true},
      {U::Text, 'V', true, false, true},
      {U::Text, 'E', false, false, true},
      {U::Text, VK_DELETE, false, false, true},
      {U::Text, VK_LEFT, true, false, true},
      {U::Text, 'O', true, false, false},
      {U::Text, VK_F6, false, false, false},
      {U::Text, 'E', false, true, false},
      // A text to read keeps selecting and copying only.
      {U::ReadOnlyText, 'C', true, false, true},
      {U::ReadOnlyText, 'Z', true, false, false},
      {U::ReadOnlyText, 'L', false, false, false},
      // Lists, combos and buttons keep their navigation and Space.
      {U::Other, 'Z', true, false, false},
      {U::Other, 'E', false, false, false},
      {U::Other, VK_DELETE, false, false, false},
      {U::Other, VK_DOWN, false, false, true},
      {U::Other, VK_DOWN, false, true, true},
      {U::Other, VK_LEFT, false, true, false},
      {U::Other, VK_SPACE, false, false, true},
      // Enter, Escape and Tab have their own ways everywhere.
      {U::Other, VK_RETURN, false, false, true},
      {U::Text, VK_ESCAPE, false, false, true},
      {U::Text, VK_TAB, true, false, true},
  };
  for (const Row& r : rows)
    EXPECT_EQ(ControlKeepsKey(r.use, r.vk, r.ctrl, r.alt), r.kept)
        << "use " << static_cast<int>(r.use) << " key " << r.vk << " ctrl " << r.ctrl << " alt "
        << r.alt;
}

class ControlKeysTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    InputReset();
    g_offers.clear();
    g_take = false;
    before_ = SetControlKeyTranslator(&Record);
    top_ = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0, {50, 60, 450, 360});
    edit_ = CreateControlWindow(kEditClass, "", WS_CHILD | WS_VISIBLE, 10, 10, 120, 22, top_, 1);
    combo_ = CreateControlWindow(kComboBoxClass, "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 10,
                                 40, 120, 22, top_, 2);
    ASSERT_TRUE(edit_ && combo_);
    for (const char* item : {"first", "second"})
      SendMessage(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SendMessage(combo_, CB_SETCURSEL, 0, 0);
    WindowWidget(top_)->show();
    QApplication::setActiveWindow(WindowWidget(top_));
  }
  void TearDown() override {
    SetControlKeyTranslator(before_);
    WindowTest::TearDown();
  }

  // Focuses the control's window and presses the key in the widget that
  // then has the toolkit's focus.
  void Press(HWND control, int key, Qt::KeyboardModifiers mods, const QString& text = {}) {
    SetFocus(control);
    QWidget* widget = QApplication::focusWidget();
    ASSERT_NE(widget, nullptr);
    QKeyEvent e(QEvent::KeyPress, key, mods, text);
    QCoreApplication::sendEvent(widget, &e);
  }

  ControlKeyTranslator before_ = nullptr;
  HWND top_ = nullptr, edit_ = nullptr, combo_ = nullptr;
};

TEST_F(ControlKeysTest, ShortcutsSeeTheKeysOfControlsButTheTextBoxesOwn) {
  // Ctrl+Z in an edit box is its own undo: no shortcut is asked.
  auto* line = qobject_cast<QLineEdit*>(DialogControlWidget(edit_));
  ASSERT_NE(line, nullptr);
  line->setText("ab");
  line->insert("c");
  Press(edit_, Qt::Key_Z, Qt::ControlModifier, "\x1a");
  EXPECT_TRUE(g_offers.empty());
  EXPECT_EQ(line->text().toStdString(), "ab");
  // Ctrl+O is offered as the edit window's key-down, with Ctrl held.
  Press(edit_, Qt::Key_O, Qt::ControlModifier, "\x0f");
  ASSERT_EQ(g_offers.size(), 1u);
  EXPECT_EQ(g_offers[0].hwnd, edit_);
  EXPECT_EQ(g_offers[0].message, WM_KEYDOWN);
  EXPECT_EQ(g_offers[0].key, static_cast<WPARAM>('O'));
  EXPECT_TRUE(g_offers[0].ctrlDown);
  EXPECT_FALSE(GetKeyState(VK_CONTROL) & 0x8000);
  // A combo box's arrows stay its own.
  g_offers.clear();
  Press(combo_, Qt::Key_Down, Qt::NoModifier);
  EXPECT_TRUE(g_offers.empty());
  EXPECT_EQ(SendMessage(combo_, CB_GETCURSEL, 0, 0), 1);
  // Its letters and Ctrl keys are offered: a key a shortcut takes never
  // reaches the box, one it leaves does (the box's search).
  SendMessage(combo_, CB_SETCURSEL, 0, 0);
  g_take = true;
  Press(combo_, Qt::Key_S, Qt::NoModifier, "s");
  Press(combo_, Qt::Key_Z, Qt::ControlModifier, "\x1a");
  ASSERT_EQ(g_offers.size(), 2u);
  EXPECT_EQ(g_offers[0].hwnd, combo_);
  EXPECT_EQ(g_offers[1].key, static_cast<WPARAM>('Z'));
  EXPECT_EQ(SendMessage(combo_, CB_GETCURSEL, 0, 0), 0);
  g_take = false;
  Press(combo_, Qt::Key_S, Qt::NoModifier, "s");
  EXPECT_EQ(g_offers.size(), 3u);
  EXPECT_EQ(SendMessage(combo_, CB_GETCURSEL, 0, 0), 1);
}

TEST_F(ControlKeysTest, AltWithAKeyInAControlIsItsWindowsSystemKeyForTheMenuBar) {
  HMENU bar = CreateMenu();
  AppendMenu(bar, MF_STRING, 100, "&Edit");
  SetMenu(top_, bar);
  Press(combo_, Qt::Key_E, Qt::AltModifier, "e");
  EXPECT_TRUE(g_offers.empty());
  bool queued = false;
  MSG m{};
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (m.message == WM_PAINT) ValidateRect(m.hwnd, nullptr);
    queued |= m.hwnd == combo_ && m.message == WM_SYSKEYDOWN && m.wParam == 'E';
  }
  EXPECT_TRUE(queued);
}

}  // namespace
