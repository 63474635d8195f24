// The one-value dialog through its real controls in the modal loop, dialogs
// from the language's resources, and the scroll link.
#include "core/dialogs/ValueDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "services/resources/LanguageResources.h"
#include "services/resources/ResourceDialogs.h"
#include "services/settings/SettingsStore2.h"
#include "core/Units.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/RectOps.h"
#include "platform/windows/ScrollBars.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "tests/platform/dialogs/TemplateFiles.h"

namespace {

constexpr int kPrompt = 215;
constexpr int kNote = 600;
constexpr int kValue = 1007;
constexpr UINT kAct = WM_APP + 3;

std::string ItemText(HWND dlg, int id) {
  char buffer[256];
  GetDlgItemText(dlg, id, buffer, sizeof buffer);
  return buffer;
}

// The owner of the dialogs: what the user does runs from a message posted
// to it, which the dialog's modal loop dispatches once the dialog is up.
std::function<void(HWND dialog)> g_user;

LRESULT OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == kAct) {
    HWND dialog = GetWindow(hwnd, GW_ENABLEDPOPUP);
    EXPECT_NE(dialog, nullptr);
    if (dialog && g_user) g_user(dialog);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

class ValueDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    static bool registered = false;
    if (!registered) {
      WNDCLASS wc{};
      wc.lpfnWndProc = OwnerProc;
      wc.lpszClassName = "ValueDialogOwner";
      registered = RegisterClass(&wc) != 0;
    }
    owner = CreateWindowEx(0, "ValueDialogOwner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                           600, 400, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    SetActiveWindow(owner);
    SetDecimalCharacter('.');
  }
  void TearDown() override {
    g_user = nullptr;
    DestroyWindow(owner);
    SetDecimalCharacter('.');
  }
  // Runs AskValueNumber with the user's acts.
  int Ask(float* value, std::function<void(HWND)> user) {
    g_user = std::move(user);
    PostMessage(owner, kAct, 0, 0);
    return AskValueNumber("Spacing", "Spacing between modules:", "Inches", value);
  }
  HWND owner = nullptr;
};

TEST_F(ValueDialog, ShowsTheValueAndGivesBackWhatTheUserTyped) {
  float value = 1.5f;
  bool ownerEnabled = true;
  int answer = Ask(&value, [&](HWND dlg) {
    char caption[64];
    GetWindowText(dlg, caption, sizeof caption);
    EXPECT_STREQ(caption, "Spacing");
    EXPECT_EQ(ItemText(dlg, kPrompt), "Spacing between modules:");
    EXPECT_EQ(ItemText(dlg, kNote), "Inches");
    EXPECT_EQ(ItemText(dlg, kValue), "1.5");
    EXPECT_EQ(GetParent(dlg), owner);
    ownerEnabled = IsWindowEnabled(owner) != FALSE;
    SetDlgItemText(dlg, kValue, "2.75");
    SendDlgItemMessage(dlg, IDOK, BM_CLICK, 0, 0);  // the OK button's own click
  });
  EXPECT_EQ(answer, 1);
  EXPECT_FLOAT_EQ(value, 2.75f);
  EXPECT_FALSE(ownerEnabled);
  EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(ValueDialog, CancelEnterAndTheLocaleDecimalCharacter) {
  struct Case {
    char decimal;
    const char* typed;
    UINT how;  // WM_CLOSE, the Cancel button, or Enter
    int answer;
    float value;
  } cases[] = {
      {'.', "9", WM_CLOSE, 0, 0.125f},   {'.', "9", BM_CLICK, 0, 0.125f},
      {'.', "4.5", WM_KEYDOWN, 1, 4.5f}, {',', "4,5", WM_KEYDOWN, 1, 4.5f},
      {'.', "abc", WM_KEYDOWN, 1, 0.0f},  // no number: 0, as the text reads
  };
  for (const Case& c : cases) {
    SetDecimalCharacter(c.decimal);
    float value = 0.125f;
    int answer = Ask(&value, [&](HWND dlg) {
      EXPECT_EQ(ItemText(dlg, kValue), "0.125");  // always with "."
      SetDlgItemText(dlg, kValue, c.typed);
      if (c.how == WM_CLOSE) {
        PostMessage(dlg, WM_CLOSE, 0, 0);
      } else if (c.how == BM_CLICK) {
        SendDlgItemMessage(dlg, IDCANCEL, BM_CLICK, 0, 0);
      } else {
        PostMessage(dlg, WM_KEYDOWN, VK_RETURN, 0);
      }
    });
    EXPECT_EQ(answer, c.answer) << c.typed;
    EXPECT_FLOAT_EQ(value, c.value) << c.typed;
  }
}

// The note wraps onto as many lines as it needs, and the dialog grows so
// that all of it shows above the buttons: a long note (the Cleanup
// command's) gets a taller note and dialog than a one-word note, and the
// longer the note the taller both are.
TEST_F(ValueDialog, ShowsTheWholeOfALongNote) {
  const std::string sentence =
      "Determines how many redundant arcs are removed during the filtering "
      "process. A larger angle removes more arcs, but may alter the data a lot. ";
  struct Shown {
    RECT note, ok, client;
  };
  auto shown = [&](const std::string& note) {
    Shown s{};
    g_user = [&](HWND dlg) {
      GetWindowRect(GetDlgItem(dlg, kNote), &s.note);
      GetWindowRect(GetDlgItem(dlg, IDOK), &s.ok);
      GetClientRect(dlg, &s.client);
      POINT origin{0, 0};
      ClientToScreen(dlg, &origin);
      OffsetRect(&s.client, origin.x, origin.y);
      EndDialog(dlg, IDCANCEL);
    };
    PostMessage(owner, kAct, 0, 0);
    float value = 2;
    AskValueNumber("Filtering Tangency", "Angle: ", note.c_str(), &value);
    return s;
  };
  const Shown word = shown("Inches");
  const Shown one = shown(sentence);
  const Shown three = shown(sentence + sentence + sentence);
  auto height = [](const RECT& r) { return r.bottom - r.top; };
  EXPECT_GT(height(one.note), height(word.note));
  EXPECT_GT(height(three.note), height(one.note) + height(word.note));
  for (const Shown* s : {&word, &one, &three}) {
    EXPECT_GE(s->ok.top, s->note.bottom);          // the buttons below the whole note
    EXPECT_LE(s->ok.bottom, s->client.bottom);     // and inside the dialog
  }
  EXPECT_EQ(height(three.client) - height(word.client), height(three.note) - height(word.note));
}

// A dialog procedure that notes the dialog's caption and OK text and ends
// the dialog at once.
std::string g_caption, g_okText;
INT_PTR NoteAndEnd(HWND dlg, UINT msg, WPARAM, LPARAM lParam) {
  if (msg != WM_INITDIALOG) return FALSE;
  char caption[64];
  GetWindowText(dlg, caption, sizeof caption);
  g_caption = caption;
  g_okText = ItemText(dlg, IDOK);
  EndDialog(dlg, static_cast<INT_PTR>(lParam));
  return TRUE;
}

TEST(ResourceDialogs, TemplatesComeFromTheLanguageBundleWhenItHasThem) {
  CLanguageResources& language = TheLanguageResources();
  // Built-in English: the built-in template.
  EXPECT_EQ(DoDialogParam("SETTING", nullptr, NoteAndEnd, 7), 7);
  EXPECT_EQ(g_caption, "Setting");
  EXPECT_EQ(DoDialog("NO SUCH DIALOG", nullptr, NoteAndEnd), -1);

  TemplateFolder bundle;
  bundle.Write("strings.txt", "");
  bundle.Write(
      "dialogs/SETTING.ui",
      UiTemplate("SETTING", "Einstellung", 320, 140,
                 UiWidget("QLineEdit", kValue, 12, 34, 296, 24) +
                     UiWidget("QPushButton", IDOK, 136, 100, 80, 28, UiText("Gut")) +
                     UiWidget("QPushButton", IDCANCEL, 228, 100, 80, 28, UiText("Abbrechen"))));
  ASSERT_TRUE(language.LoadModule(bundle.Path().string().c_str(), false));
  EXPECT_EQ(DoDialogParam("setting", nullptr, NoteAndEnd, 3), 3);
  EXPECT_EQ(g_caption, "Einstellung");
  EXPECT_EQ(g_okText, "Gut");
  g_caption.clear();
  EXPECT_EQ(DoPWDialog("SETTING", nullptr, NoteAndEnd), 0);
  EXPECT_EQ(g_caption, "Einstellung");  // the same module either way

  // A copy that cannot be read leaves the built-in template in use.
  bundle.Write("dialogs/SETTING.ui", "<ui version=\"4.0\"><widget");
  EXPECT_EQ(DoDialogParam("SETTING", nullptr, NoteAndEnd, 4), 4);
  EXPECT_EQ(g_caption, "Setting");
  EXPECT_EQ(g_okText, "OK");

  ASSERT_TRUE(language.LoadModule("", false));
  EXPECT_EQ(DoPWDialogParam("SETTING", nullptr, NoteAndEnd, 5), 5);
  EXPECT_EQ(g_caption, "Setting");
}

}  // namespace
