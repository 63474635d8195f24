// The scripted answerer of message boxes.
#include <gtest/gtest.h>

#include "platform/dialogs/MessageBox.h"

namespace {

// The tests queue answers, open boxes through MessageBox and then read back what each box
// recorded. A queued answer is used up by one box, first in, first out; with none left, the
// default button of the style answers. Queue and record are reached through static calls, so the
// fixture clears them before and after each test to keep one test's boxes out of the next.
class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
  }
  void TearDown() override { MessageBoxScript::Clear(); }
};

TEST_F(MessageBoxTest, AnswersFromTheQueueInOrderAndRecordsEveryBox) {
  HWND owner = reinterpret_cast<HWND>(0x1000);
  MessageBoxScript::Push(IDNO);
  MessageBoxScript::Push(IDRETRY);
  EXPECT_EQ(MessageBox(owner, "Save changes?", "Lumaform", MB_YESNO | MB_ICONQUESTION), IDNO);
  EXPECT_EQ(MessageBox(nullptr, "Disk full", nullptr, MB_RETRYCANCEL | MB_ICONSTOP), IDRETRY);
  // Queue empty: the default button answers.
  EXPECT_EQ(MessageBox(nullptr, "Really?", "Lumaform", MB_YESNOCANCEL | MB_DEFBUTTON3), IDCANCEL);
  EXPECT_EQ(MessageBox(nullptr, "Done", "Lumaform", MB_OK | MB_TASKMODAL), IDOK);
  auto shown = MessageBoxScript::Shown();
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0].owner, owner);
  EXPECT_EQ(shown[0].caption, "Lumaform");
  EXPECT_EQ(shown[0].text, "Save changes?");
  EXPECT_EQ(shown[0].style, MB_YESNO | MB_ICONQUESTION);
  EXPECT_EQ(shown[0].buttons, (std::vector<int>{IDYES, IDNO}));
  EXPECT_EQ(shown[0].answer, IDNO);
  EXPECT_EQ(shown[1].caption, "Error");  // a null caption
  EXPECT_EQ(shown[2].buttons, (std::vector<int>{IDYES, IDNO, IDCANCEL}));
  // The modality bit changes neither the buttons nor the answer, yet the record must keep it, so
  // the style is stored whole.
  EXPECT_EQ(shown[3].style & MB_TASKMODAL, MB_TASKMODAL);
  MessageBoxScript::Clear();
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

TEST_F(MessageBoxTest, ButtonsAndDefaultsPerStyle) {
  struct Case {
    UINT style;
    std::vector<int> buttons;
    int answer;
  };
  const Case cases[] = {
      {MB_OK, {IDOK}, IDOK},
      {MB_OKCANCEL | MB_DEFBUTTON2, {IDOK, IDCANCEL}, IDCANCEL},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, {IDABORT, IDRETRY, IDIGNORE}, IDIGNORE},
      {MB_YESNO | MB_DEFBUTTON2, {IDYES, IDNO}, IDNO},
      {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, IDRETRY},
      {MB_OK | MB_DEFBUTTON3, {IDOK}, IDOK},  // no third button: the first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    // Both calls take the same style, so the buttons and the default are checked against each
    // other: MB_DEFBUTTON3 on abort, retry, ignore picks the third entry, IDIGNORE.
    EXPECT_EQ(MessageBoxButtons(c.style), c.buttons);
    EXPECT_EQ(MessageBox(nullptr, "t", "c", c.style), c.answer);
  }
}

}  // namespace
