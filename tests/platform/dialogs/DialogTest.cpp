// The dialog layer: templates, the dialog procedure's messages, the modal
// loop, the standard controls and the item helpers.
#include "platform/dialogs/Dialog.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTest>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <functional>
#include <string>
#include <vector>

#include "platform/system/ClipboardFormats.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/DialogInternals.h"
#include "platform/dialogs/DialogNavigation.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowInternals.h"
#include "platform/windows/WindowPosition.h"
#include "tests/platform/dialogs/TemplateFiles.h"
#include "tests/platform/windows/WindowTestSupport.h"

namespace {

// The control ids of the "SETTING" template. kValue also serves the templates some tests write
// themselves, one of which spells it out in its XML as 1007, so a change here has to be made there
// too.
constexpr int kPrompt = 215;
constexpr int kValue = 1007;
constexpr int kNote = 600;
// WM_APP starts the range Windows leaves to the application, so this number can't collide with a
// system message the dialog receives.
constexpr UINT kUserActs = WM_APP + 1;

// What the dialog procedure of a test saw and does.
struct Script {
  // Kept in order of arrival, which lets a test ask both for the last command and for the exact
  // sequence.
  std::vector<std::pair<int, int>> commands;  // (control id, notification)
  std::function<void(HWND)> onInit;
  std::function<void(HWND)> onUserActs;  // runs inside the modal loop
  std::function<void(HWND, int)> onCommand;
  LPARAM initParam = 0;
  std::vector<HELPINFO> helps;  // WM_HELP the dialog was sent
  bool takesHelp = true;        // else DefDlgProc has it
};
// A dialog procedure is a plain function without a context argument, so it finds the running
// test's script through this pointer. ScriptProc follows it unchecked: a dialog that uses
// ScriptProc has to live between SetUp and TearDown.
Script* g_script = nullptr;

// Plays back the current Script. Messages are recorded before the matching callback runs, so a
// command whose callback calls EndDialog is still in the list. An unset callback is skipped, and
// TRUE tells the dialog layer that the message was handled.
INT_PTR ScriptProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      g_script->initParam = lParam;
      if (g_script->onInit) g_script->onInit(dlg);
      // Posted, not sent: the message waits in the queue until a loop fetches it, so onUserActs
      // meets a finished dialog inside the running modal loop. Sent from here, it would act before
      // the initialisation was over.
      PostMessage(dlg, kUserActs, 0, 0);
      return TRUE;
    case kUserActs:
      if (g_script->onUserActs) g_script->onUserActs(dlg);
      return TRUE;
    case WM_COMMAND:
      g_script->commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
      if (g_script->onCommand) g_script->onCommand(dlg, LOWORD(wParam));
      return TRUE;
    case WM_HELP:
      // Copied, because lParam points to a structure of the sender that need not outlive the call.
      g_script->helps.push_back(*reinterpret_cast<const HELPINFO*>(lParam));
      return g_script->takesHelp ? TRUE : FALSE;
    default:
      return FALSE;
  }
}

template <typename T>
T* Widget(HWND dlg, int id) {
  // qobject_cast gives null when the control is a widget of another type, so asking for the wrong
  // T shows as a null pointer. Tests that use the result at once rely on the template's type for
  // that id.
  return qobject_cast<T*>(DialogControlWidget(GetDlgItem(dlg, id)));
}

// Reads through the dialog interface and not through the widget, so a comparison also checks that
// the two agree. The buffer holds 255 characters and the terminator; longer text comes back cut.
std::string ItemText(HWND dlg, int id) {
  char buffer[256];
  GetDlgItemText(dlg, id, buffer, sizeof buffer);
  return buffer;
}

// Gives a test a fresh Script and makes it the one ScriptProc plays. A test fills in the callbacks
// it needs, then opens the dialog.
class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override { g_script = &script; }
  // The script dies with the fixture, so the pointer must not outlast it.
  void TearDown() override { g_script = nullptr; }
  // The modeless "SETTING" dialog, shown as the active window (null when it
  // could not be made).
  HWND ActiveSettingDialog() {
    // WM_INITDIALOG has already run when this returns, so onInit must be set beforehand. The
    // window is activated because Qt reports a focus widget just for the active window; the focus
    // tests would otherwise see none. The caller destroys the dialog.
    HWND dlg = CreateDialogParam(nullptr, "SETTING", nullptr, ScriptProc, 0);
    if (!dlg) return nullptr;
    QWidget* top = WindowWidget(dlg);
    top->show();
    QApplication::setActiveWindow(top);
    return dlg;
  }
  Script script;
};

TEST_F(DialogTest, ModalDialogTakesValuesInAndGivesTheUsersValuesOut) {
  // The owner is there so that the test can watch it being disabled while the dialog runs and
  // enabled again afterwards.
  HWND owner = CreateWindowEx(0, RecorderClass(), "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                              400, 300, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(owner, nullptr);
  std::string typed;
  // Starts as true so that the check below fails if onUserActs never ran.
  bool ownerEnabledWhileRunning = true;
  script.onInit = [](HWND dlg) {
    SetWindowText(dlg, "Spacing");
    SetDlgItemText(dlg, kPrompt, "Spacing between modules:");
    SetDlgItemText(dlg, kNote, "Inches");
    SetDlgItemText(dlg, kValue, "1.500");
  };
  script.onUserActs = [&](HWND dlg) {
    ownerEnabledWhileRunning = IsWindowEnabled(owner) != FALSE;
    EXPECT_TRUE(IsWindowVisible(dlg));
    EXPECT_EQ(ItemText(dlg, kValue), "1.500");
    // The user types a new value and presses OK.
    Widget<QLineEdit>(dlg, kValue)->setText("2.25");
    Widget<QPushButton>(dlg, IDOK)->click();
  };
  script.onCommand = [&](HWND dlg, int id) {
    if (id == IDOK) {
      // The text has to be fetched while the dialog exists. Once DialogBoxParam has returned, the
      // controls are gone.
      typed = ItemText(dlg, kValue);
      EndDialog(dlg, IDOK);
    }
  };
  // The last argument travels as the lParam of WM_INITDIALOG, and the value given to EndDialog
  // comes back as the answer.
  INT_PTR answer = DialogBoxParam(nullptr, "SETTING", owner, ScriptProc, 42);
  EXPECT_EQ(answer, IDOK);
  EXPECT_EQ(script.initParam, 42);
  EXPECT_EQ(typed, "2.25");
  EXPECT_FALSE(ownerEnabledWhileRunning);
  EXPECT_TRUE(IsWindowEnabled(owner));
  // Setting the text in WM_INITDIALOG and typing both report EN_CHANGE;
  // the click reports BN_CLICKED.
  int changes = 0;
  // The id test leaves out the texts set on the prompt and the note. What remains is "1.500" from
  // onInit and "2.25" from the typing, which makes two.
  for (auto [id, code] : script.commands) changes += (id == kValue && code == EN_CHANGE);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(script.commands.back(), std::make_pair(IDOK, static_cast<int>(BN_CLICKED)));
  DestroyWindow(owner);
}

TEST_F(DialogTest, ClosingTheWindowAndEscapeAskForCancel) {
  for (UINT how : {WM_CLOSE, WM_KEYDOWN}) {
    // Emptied for the second pass, so that the IDCANCEL found at the end can't be left over from
    // the first.
    script.commands.clear();
    script.onUserActs = [how](HWND dlg) {
      if (how == WM_CLOSE) {
        PostMessage(dlg, WM_CLOSE, 0, 0);
      } else {
        // Escape in the edit box reaches the dialog.
        SendMessage(GetDlgItem(dlg, kValue), WM_KEYDOWN, 0x1B, 0);
      }
    };
    script.onCommand = [](HWND dlg, int id) {
      if (id == IDCANCEL) EndDialog(dlg, IDCANCEL);
    };
    EXPECT_EQ(DialogBoxParam(nullptr, "SETTING", nullptr, ScriptProc, 0), IDCANCEL);
    ASSERT_FALSE(script.commands.empty());
    EXPECT_EQ(script.commands.back().first, IDCANCEL);
  }
}

TEST_F(DialogTest, QuitWhileModalEndsTheDialogAndStaysForTheCallersLoop) {
  // The modal loop meets WM_QUIT, gives up with 0 and has to put the message back with its exit
  // code. Otherwise the caller's loop would never learn that the program is to end.
  script.onUserActs = [](HWND) { PostQuitMessage(3); };
  EXPECT_EQ(DialogBoxParam(nullptr, "SETTING", nullptr, ScriptProc, 0), 0);
  MSG msg;
  // PM_REMOVE also takes the message off the queue, where it would end the modal loop of a
  // following test at once.
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(DialogTest, UnknownTemplateMakesNoDialog) {
  EXPECT_FALSE(DialogTemplateExists("NO SUCH DIALOG"));
  // The template is called "SETTING" elsewhere, so names are matched without regard to case.
  EXPECT_TRUE(DialogTemplateExists("setting"));
  EXPECT_EQ(CreateDialogParam(nullptr, "NO SUCH DIALOG", nullptr, ScriptProc, 0), nullptr);
  // The modal call reports failure as -1, which keeps it apart from the 0 returned after a quit
  // and from button ids such as IDOK.
  EXPECT_EQ(DialogBoxParam(nullptr, "NO SUCH DIALOG", nullptr, ScriptProc, 0), -1);
}

TEST_F(DialogTest, ModelessDialogHasTheTemplatesCaptionSizeAndControls) {
  HWND dlg = CreateDialogParam(nullptr, "SETTING", nullptr, ScriptProc, 0);
  ASSERT_NE(dlg, nullptr);
  // Nothing here calls ShowWindow: creating the dialog from this template is enough to show it.
  EXPECT_TRUE(IsWindowVisible(dlg));
  EXPECT_EQ(ItemText(dlg, 0), "");
  char caption[64];
  GetWindowText(dlg, caption, sizeof caption);
  EXPECT_STREQ(caption, "Setting");
  RECT client;
  GetClientRect(dlg, &client);
  EXPECT_EQ(client.right, 320);
  EXPECT_EQ(client.bottom, 164);
  // The note under the value wraps onto the lines the template gives it,
  // rather than being cut at the dialog's edge.
  const auto* note = qobject_cast<const QLabel*>(DialogControlWidget(GetDlgItem(dlg, kNote)));
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->wordWrap());
  char cls[32];
  GetClassName(GetDlgItem(dlg, kValue), cls, sizeof cls);
  EXPECT_STREQ(cls, "Edit");
  GetClassName(GetDlgItem(dlg, IDOK), cls, sizeof cls);
  EXPECT_STREQ(cls, "Button");
  RECT r;
  GetWindowRect(GetDlgItem(dlg, kValue), &r);
  // GetWindowRect answers in screen coordinates. Converted to the dialog's client area, the
  // position no longer depends on where the dialog was put on the screen.
  POINT p{r.left, r.top};
  ScreenToClient(dlg, &p);
  EXPECT_EQ(p.x, 12);
  EXPECT_EQ(p.y, 34);
  EXPECT_EQ(ItemText(dlg, IDCANCEL), "Cancel");
  // Hiding and disabling the window reaches the widget.
  ShowWindow(GetDlgItem(dlg, kNote), SW_HIDE);
  // isVisibleTo looks at the states from the control up to the dialog and not at whether the
  // dialog itself is on the screen, so the answer is about the note's own hiding. isEnabledTo
  // below does the same for enabling.
  EXPECT_FALSE(DialogControlWidget(GetDlgItem(dlg, kNote))->isVisibleTo(WindowWidget(dlg)));
  EnableWindow(GetDlgItem(dlg, kValue), FALSE);
  EXPECT_FALSE(DialogControlWidget(GetDlgItem(dlg, kValue))->isEnabledTo(WindowWidget(dlg)));
  // EndDialog only hides a modeless dialog.
  EXPECT_TRUE(EndDialog(dlg, 5));
  EXPECT_TRUE(IsWindow(dlg));
  EXPECT_FALSE(IsWindowVisible(dlg));
  DestroyWindow(dlg);
  // After DestroyWindow the handle names no dialog, and EndDialog reports FALSE.
  EXPECT_FALSE(EndDialog(dlg, 5));
}

// Used in place of ScriptProc where many dialogs are made in a row: it records nothing and posts
// no kUserActs messages that would pile up in the queue.
INT_PTR PlainProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG ? TRUE : FALSE; }

// Every built-in template, made at the program's default font: each label,
// check box and radio button is as wide as its text, and no label shows the
// "&" of a mnemonic (it underlines the letter of the control it focuses).
TEST_F(DialogTest, EveryTemplatesTextsFitAndShowNoMnemonicMarks) {
  int made = 0;
  // The table ends with an entry whose name is null.
  for (const DialogTemplate* t = kDialogTemplates; t->name; ++t) {
    SCOPED_TRACE(t->name);
    HWND dlg = CreateDialogParam(nullptr, t->name, nullptr, PlainProc, 0);
    // A template that makes no dialog is passed over without a failure. The count after the loop
    // keeps the test from succeeding when hardly any were made.
    if (!dlg) continue;
    ++made;
    QWidget* form = WindowWidget(dlg);
    ASSERT_NE(form, nullptr);
    for (QLabel* label : form->findChildren<QLabel*>()) {
      const QString text = label->text();
      // One line's width says nothing about a label that wraps, and the raw string of a rich text
      // label contains markup that isn't shown.
      if (text.isEmpty() || label->wordWrap() || label->textFormat() == Qt::RichText) continue;
      QString shown = text;
      // A label with a buddy hides its mnemonic mark, so the mark must not count towards the
      // width. The pattern drops an "&" that no other "&" follows: "&Width" becomes "Width", and
      // "A && B" becomes "A & B", as Qt draws them.
      if (label->buddy()) shown.remove(QRegularExpression("&(?!&)"));
      // Without a buddy QLabel draws the "&" as it stands. An "&" directly before a letter is
      // taken for a stray mnemonic, while "Nuts & bolts" passes because a blank follows.
      EXPECT_FALSE(!label->buddy() && QRegularExpression("&\\w").match(text).hasMatch())
          << "\"" << text.toStdString() << "\" shows its &";
      EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(shown))
          << "\"" << text.toStdString() << "\" is cut off";
    }
    for (QAbstractButton* box : form->findChildren<QAbstractButton*>()) {
      // The search also finds push buttons, which this check leaves alone.
      if (!qobject_cast<QCheckBox*>(box) && !qobject_cast<QRadioButton*>(box)) continue;
      if (box->text().isEmpty()) continue;
      // The size hint covers the box or circle and its gap as well as the text, so comparing with
      // the text's width alone would be too lenient.
      EXPECT_GE(box->width(), box->sizeHint().width())
          << "\"" << box->text().toStdString() << "\" is cut off";
    }
    DestroyWindow(dlg);
  }
  EXPECT_GT(made, 80) << "the program's templates";
}

TEST_F(DialogTest, NumbersInDialogItems) {
  HWND dlg = CreateDialogParam(nullptr, "SETTING", nullptr, ScriptProc, 0);
  ASSERT_NE(dlg, nullptr);
  // As a UINT, -12 is 4294967284; the TRUE at the end makes it be written with its sign.
  SetDlgItemInt(dlg, kValue, static_cast<UINT>(-12), TRUE);
  EXPECT_EQ(ItemText(dlg, kValue), "-12");
  BOOL ok = FALSE;
  EXPECT_EQ(static_cast<int>(GetDlgItemInt(dlg, kValue, &ok, TRUE)), -12);
  EXPECT_TRUE(ok);
  struct Case {
    const char* text;
    BOOL isSigned;
    BOOL ok;
    UINT value;
  };
  // Blanks around the number are accepted, but the rest of the text must be a number: "12a" fails
  // and doesn't give 12. The long ones sit at the limits: 4294967295 is the largest unsigned
  // value, 4294967296 is one too many, and 2147483648 is one above the largest signed value. A
  // failure gives 0, so ok is what tells it from a real 0.
  for (const Case& c :
       {Case{" 250 ", FALSE, TRUE, 250}, Case{"-1", FALSE, FALSE, 0}, Case{"12a", TRUE, FALSE, 0},
        Case{"", TRUE, FALSE, 0}, Case{"4294967295", FALSE, TRUE, 4294967295u},
        Case{"4294967296", FALSE, FALSE, 0}, Case{"2147483648", TRUE, FALSE, 0}}) {
    SetDlgItemText(dlg, kValue, c.text);
    EXPECT_EQ(GetDlgItemInt(dlg, kValue, &ok, c.isSigned), c.value) << c.text;
    EXPECT_EQ(ok, c.ok) << c.text;
  }
  EXPECT_EQ(GetDlgItemInt(dlg, 9999, &ok, TRUE), 0u);
  EXPECT_FALSE(ok);
  DestroyWindow(dlg);
}

// Combo boxes, list boxes and check boxes, added to a dialog the way the
// template's widgets are.
TEST_F(DialogTest, ComboListAndCheckControls) {
  HWND dlg = CreateDialogParam(nullptr, "SETTING", nullptr, ScriptProc, 0);
  ASSERT_NE(dlg, nullptr);
  QWidget* form = WindowWidget(dlg);
  auto* combo = new QComboBox(form);
  auto* list = new QListWidget(form);
  auto* check = new QCheckBox("Metric", form);
  // Adoption gives a plain Qt widget a window handle and a control id, after which the item
  // functions below reach it by that id.
  ASSERT_NE(AdoptDialogControl(dlg, combo, 300), nullptr);
  ASSERT_NE(AdoptDialogControl(dlg, list, 301), nullptr);
  ASSERT_NE(AdoptDialogControl(dlg, check, 302), nullptr);
  // Drops whatever was recorded while the dialog was being made, so the later counts start from
  // zero.
  script.commands.clear();

  for (int id : {300, 301}) {
    bool isCombo = id == 300;
    // Combo and list boxes have message numbers of their own but answer alike, so one body checks
    // both. CB_ERR can stand for LB_ERR because both are -1.
    UINT add = isCombo ? CB_ADDSTRING : LB_ADDSTRING;
    // The answer is the new item's index. The three come out as 0, 1 and 2, so items stay in the
    // order added: sorted, "Centimetres" would have come first.
    EXPECT_EQ(SendDlgItemMessage(dlg, id, add, 0, reinterpret_cast<LPARAM>("Inches")), 0);
    EXPECT_EQ(SendDlgItemMessage(dlg, id, add, 0, reinterpret_cast<LPARAM>("Millimetres")), 1);
    EXPECT_EQ(SendDlgItemMessage(dlg, id, add, 0, reinterpret_cast<LPARAM>("Centimetres")), 2);
    EXPECT_EQ(SendDlgItemMessage(dlg, id, isCombo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0), 3);
    // Index 5 is beyond the three items and is refused; the next line selects a valid one.
    EXPECT_EQ(SendDlgItemMessage(dlg, id, isCombo ? CB_SETCURSEL : LB_SETCURSEL, 5, 0), CB_ERR);
    EXPECT_EQ(SendDlgItemMessage(dlg, id, isCombo ? CB_SETCURSEL : LB_SETCURSEL, 1, 0), 1);
    EXPECT_EQ(SendDlgItemMessage(dlg, id, isCombo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0), 1);
    // "Centimetres" has 11 letters. The terminator isn't counted, so a buffer for the text needs
    // 12 bytes.
    EXPECT_EQ(SendDlgItemMessage(dlg, id, isCombo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, 2, 0), 11);
    char text[32] = {};
    SendDlgItemMessage(dlg, id, isCombo ? CB_GETLBTEXT : LB_GETTEXT, 2,
                       reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "Centimetres");
    // Starting at -1 searches from the first item. The plain search takes a beginning in any case,
    // so "cent" finds item 2; the exact search that follows wants the whole text and finds
    // nothing.
    EXPECT_EQ(SendDlgItemMessage(dlg, id, isCombo ? CB_FINDSTRING : LB_FINDSTRING,
                                 static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("cent")),
              2);
    EXPECT_EQ(SendDlgItemMessage(dlg, id, isCombo ? CB_FINDSTRINGEXACT : LB_FINDSTRINGEXACT,
                                 static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("cent")),
              CB_ERR);
    SendDlgItemMessage(dlg, id, isCombo ? CB_SETITEMDATA : LB_SETITEMDATA, 0, 77);
    EXPECT_EQ(SendDlgItemMessage(dlg, id, isCombo ? CB_GETITEMDATA : LB_GETITEMDATA, 0, 0), 77);
  }
  // Finds by beginning like CB_FINDSTRING, but also selects the item, which is why the combo's
  // text is "Inches" afterwards.
  EXPECT_EQ(SendDlgItemMessage(dlg, 300, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                               reinterpret_cast<LPARAM>("inch")),
            0);
  EXPECT_EQ(ItemText(dlg, 300), "Inches");
  // Program changes notify nothing; the user's picks do.
  EXPECT_TRUE(script.commands.empty());
  // Qt emits activated when the user picks an item and not when the program sets the index, so
  // emitting it stands for a pick.
  emit combo->activated(2);
  // The loop left row 1 selected. Row 0 is therefore a real change; setting row 1 again would
  // raise no signal.
  list->setCurrentRow(0);
  // A pick from the combo is a change followed by its confirmation.
  ASSERT_EQ(script.commands.size(), 3u);
  EXPECT_EQ(script.commands[0], std::make_pair(300, static_cast<int>(CBN_SELCHANGE)));
  EXPECT_EQ(script.commands[1], std::make_pair(300, static_cast<int>(CBN_SELENDOK)));
  EXPECT_EQ(script.commands[2], std::make_pair(301, static_cast<int>(LBN_SELCHANGE)));
  EXPECT_EQ(SendDlgItemMessage(dlg, 300, CB_RESETCONTENT, 0, 0), 0);
  EXPECT_EQ(SendDlgItemMessage(dlg, 300, CB_GETCURSEL, 0, 0), CB_ERR);

  EXPECT_EQ(IsDlgButtonChecked(dlg, 302), BST_UNCHECKED);
  EXPECT_TRUE(CheckDlgButton(dlg, 302, BST_CHECKED));
  EXPECT_EQ(IsDlgButtonChecked(dlg, 302), BST_CHECKED);
  CheckDlgButton(dlg, 302, BST_INDETERMINATE);
  EXPECT_EQ(IsDlgButtonChecked(dlg, 302), BST_INDETERMINATE);
  // Still the three commands from the picks: setting the check state from the program added none,
  // whereas the click below does.
  EXPECT_EQ(script.commands.size(), 3u);
  check->click();
  EXPECT_EQ(script.commands.back(), std::make_pair(302, static_cast<int>(BN_CLICKED)));
  EXPECT_FALSE(CheckDlgButton(dlg, 9999, BST_CHECKED));
  DestroyWindow(dlg);
}

TEST_F(DialogTest, AListScrollsToTheTopIndexItIsGiven) {
  HWND dlg = CreateDialogParam(nullptr, "SETTING", nullptr, ScriptProc, 0);
  ASSERT_NE(dlg, nullptr);
  auto* list = new QListWidget(WindowWidget(dlg));
  ASSERT_NE(AdoptDialogControl(dlg, list, 310), nullptr);
  for (int i = 0; i < 30; ++i)
    SendDlgItemMessage(dlg, 310, LB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(std::to_string(i).c_str()));
  // Too low for 30 rows, so there is something to scroll.
  list->setFixedSize(100, 80);
  WindowWidget(dlg)->show();
  EXPECT_EQ(SendDlgItemMessage(dlg, 310, LB_GETTOPINDEX, 0, 0), 0);
  EXPECT_EQ(SendDlgItemMessage(dlg, 310, LB_SETTOPINDEX, 12, 0), 0);
  EXPECT_EQ(SendDlgItemMessage(dlg, 310, LB_GETTOPINDEX, 0, 0), 12);
  // The items run from 0 to 29, so 30 is the first index out of range. It is refused, and the list
  // stays at 12.
  EXPECT_EQ(SendDlgItemMessage(dlg, 310, LB_SETTOPINDEX, 30, 0), LB_ERR);
  EXPECT_EQ(SendDlgItemMessage(dlg, 310, LB_GETTOPINDEX, 0, 0), 12);
  DestroyWindow(dlg);
}

TEST_F(DialogTest, AClickIntoAMadeEditTakesTheFocusOnce) {
  HWND dlg = ActiveSettingDialog();
  ASSERT_NE(dlg, nullptr);
  HWND first = CreateControlWindow(kEditClass, "1", WS_CHILD | WS_VISIBLE, 0, 0, 60, 22, dlg, 400);
  HWND second =
      CreateControlWindow(kEditClass, "2", WS_CHILD | WS_VISIBLE, 0, 30, 60, 22, dlg, 401);
  ASSERT_TRUE(first && second);
  // The focus starts on the other edit, so the click has to move it.
  SetFocus(second);
  ASSERT_EQ(GetFocus(), second);
  // A click gives the focus to the edit inside the window; the window and
  // its edit then agree instead of taking it from each other.
  auto* edit = WindowWidget(first)->findChild<QLineEdit*>();
  ASSERT_NE(edit, nullptr);
  edit->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(GetFocus(), first);
  EXPECT_EQ(QApplication::focusWidget(), edit);
  DestroyWindow(dlg);
}

TEST_F(DialogTest, ATemplatesEditThatTheUserFocusesHasTheFocus) {
  HWND dlg = ActiveSettingDialog();
  ASSERT_NE(dlg, nullptr);
  // Cleared first, so that a focus left over from showing the dialog can't satisfy the check at
  // the end.
  SetFocus(nullptr);
  ASSERT_EQ(GetFocus(), nullptr);
  // The template's edit takes the focus in the toolkit (a click or Tab):
  // its window is the focus.
  auto* edit = qobject_cast<QLineEdit*>(DialogControlWidget(GetDlgItem(dlg, kValue)));
  ASSERT_NE(edit, nullptr);
  edit->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(GetFocus(), GetDlgItem(dlg, kValue));
  DestroyWindow(dlg);
}

TEST_F(DialogTest, TheFocusMovesBetweenATemplatesControlAndOtherWindowsBothWays) {
  HWND dlg = ActiveSettingDialog();
  ASSERT_NE(dlg, nullptr);
  // A window of the program's own (a view) has the focus.
  HWND other = CreateWindowEx(0, RecorderClass(), "", WS_CHILD | WS_VISIBLE, 0, 0, 60, 22, dlg,
                              reinterpret_cast<HMENU>(400), nullptr, nullptr);
  ASSERT_NE(other, nullptr);
  SetFocus(other);
  ASSERT_EQ(GetFocus(), other);
  // The user clicks the template's button: the program's focus goes with
  // the toolkit's, so a later SetFocus of the other window moves it back.
  auto* button = qobject_cast<QPushButton*>(DialogControlWidget(GetDlgItem(dlg, IDOK)));
  ASSERT_NE(button, nullptr);
  button->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(GetFocus(), GetDlgItem(dlg, IDOK));
  SetFocus(other);
  EXPECT_EQ(QApplication::focusWidget(), WindowWidget(other));
  // The program focuses the template's edit: its widget takes the keys.
  SetFocus(GetDlgItem(dlg, kValue));
  EXPECT_EQ(QApplication::focusWidget(), DialogControlWidget(GetDlgItem(dlg, kValue)));
  DestroyWindow(dlg);
}

TEST_F(DialogTest, TemplatesReadFromFilesAtRunTime) {
  // Whatever case is asked for, the name comes back in the template's own spelling.
  EXPECT_STREQ(DialogTemplateName("setting"), "SETTING");
  EXPECT_EQ(DialogTemplateName("NO SUCH DIALOG"), nullptr);
  // The XML below writes its control ids out as numbers: 1007 has to match kValue, and 1 is IDOK.
  TemplateFolder folder;
  // Controls placed by a layout keep their places in the dialog.
  std::string laidOut =
      folder.Write("LAID.ui",
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"4.0\">\n"
                   " <class>LAID</class>\n <widget class=\"QWidget\" name=\"LAID\">\n"
                   "  <property name=\"geometry\"><rect><x>0</x><y>0</y><width>240</width>"
                   "<height>120</height></rect></property>\n"
                   "  <property name=\"windowTitle\"><string>Laid out</string></property>\n"
                   "  <layout class=\"QVBoxLayout\" name=\"rows\">\n"
                   "   <item><widget class=\"QLineEdit\" name=\"value\"><property name=\"ctrlId\" "
                   "stdset=\"0\"><number>1007</number></property></widget></item>\n"
                   "   <item><widget class=\"QPushButton\" name=\"ok\"><property name=\"ctrlId\" "
                   "stdset=\"0\"><number>1</number></property><property name=\"text\"><string>Fine"
                   "</string></property></widget></item>\n"
                   "  </layout>\n </widget>\n</ui>\n");
  std::string garbage = folder.Write("BAD.ui", "this is no template");
  EXPECT_TRUE(IsDialogTemplateFile(laidOut.c_str()));
  EXPECT_FALSE(IsDialogTemplateFile(garbage.c_str()));
  EXPECT_FALSE(IsDialogTemplateFile((folder.Path() / "missing.ui").string().c_str()));
  // A file that can't be read as a template fails like an unknown name, with -1 and before the
  // procedure has seen a command.
  EXPECT_EQ(DialogBoxParamFromFile(garbage.c_str(), nullptr, ScriptProc, 0), -1);
  EXPECT_TRUE(script.commands.empty());

  script.onUserActs = [&](HWND dlg) {
    char caption[64];
    GetWindowText(dlg, caption, sizeof caption);
    EXPECT_STREQ(caption, "Laid out");
    EXPECT_EQ(ItemText(dlg, IDOK), "Fine");
    RECT client, edit, button;
    GetClientRect(dlg, &client);
    GetWindowRect(GetDlgItem(dlg, kValue), &edit);
    GetWindowRect(GetDlgItem(dlg, IDOK), &button);
    EXPECT_EQ(client.right, 240);
    EXPECT_LT(edit.bottom, button.top);  // one row below the other
    // The layout stretches the edit across the 240 wide dialog, less its margins. An edit that
    // lost its layout place would be narrower or lie over the button.
    EXPECT_GT(edit.right - edit.left, 150);
    Widget<QLineEdit>(dlg, kValue)->setText("7");
    Widget<QPushButton>(dlg, IDOK)->click();
  };
  script.onCommand = [](HWND dlg, int id) {
    // A result that is no button id shows that the value given to EndDialog is passed through
    // unchanged.
    if (id == IDOK) EndDialog(dlg, 33);
  };
  EXPECT_EQ(DialogBoxParamFromFile(laidOut.c_str(), nullptr, ScriptProc, 9), 33);
  EXPECT_EQ(script.initParam, 9);
}

// A multi-line box whose template says "wantReturn" false: Ctrl+Enter
// breaks the line, Enter is the dialog's OK. One without the property keeps
// Enter for its lines.
TEST_F(DialogTest, EnterInAMemoWithoutWantReturnIsTheDialogsOk) {
  TemplateFolder folder;
  const std::string wantNot =
      "   <property name=\"wantReturn\" stdset=\"0\"><bool>false</bool></property>\n";
  for (bool enterIsOk : {true, false}) {
    std::string path = folder.Write(
        enterIsOk ? "MEMO1.ui" : "MEMO2.ui",
        UiTemplate("MEMO", "Memo", 240, 160,
                   UiWidget("QPlainTextEdit", kValue, 8, 8, 200, 80, enterIsOk ? wantNot : "") +
                       UiWidget("QPushButton", IDOK, 8, 100, 80, 24, UiText("OK"))));
    script.commands.clear();
    std::string typed;
    script.onUserActs = [&](HWND dlg) {
      auto* memo = Widget<QPlainTextEdit>(dlg, kValue);
      ASSERT_NE(memo, nullptr);
      memo->setFocus();
      // The keys are "ab", Ctrl+Enter, "c", Enter. With wantReturn false the first Enter breaks
      // the line and the second goes to the dialog, leaving "ab\nc". Without the property
      // Ctrl+Enter adds nothing and the plain Enter breaks the line, leaving "abc\n".
      QTest::keyClicks(memo, "ab");
      QTest::keyClick(memo, Qt::Key_Return, Qt::ControlModifier);
      QTest::keyClicks(memo, "c");
      QTest::keyClick(memo, Qt::Key_Return);
      typed = memo->toPlainText().toStdString();
      // Without the property the dialog is still open: OK by the button.
      if (!enterIsOk) PostMessage(dlg, WM_COMMAND, IDOK, 0);
    };
    script.onCommand = [](HWND dlg, int id) {
      if (id == IDOK) EndDialog(dlg, IDOK);
    };
    EXPECT_EQ(DialogBoxParamFromFile(path.c_str(), nullptr, ScriptProc, 0), IDOK);
    if (enterIsOk) {
      EXPECT_EQ(typed, "ab\nc");
    } else {
      EXPECT_EQ(typed, "abc\n");
    }
  }
}

// Enter in an edit the dialog made reaches the dialog once, as its OK: the
// edit's window hands it on, and the toolkit must not send it again.
TEST_F(DialogTest, EnterInAMadeEditIsTheDialogsOkOnce) {
  int oks = 0;
  script.onUserActs = [&](HWND dlg) {
    HWND made = CreateControlWindow(kEditClass, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 200, 60,
                                    60, 22, dlg, 400);
    auto* edit = WindowWidget(made)->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    // Posted, so it queues behind anything the Enter key has posted. A second OK would be counted
    // before the dialog closes.
    PostMessage(dlg, WM_COMMAND, IDCANCEL, 0);
  };
  script.onCommand = [&](HWND dlg, int id) {
    // OK doesn't end the dialog here, so a repeated one would still arrive and raise the count.
    if (id == IDOK) ++oks;
    if (id == IDCANCEL) EndDialog(dlg, IDCANCEL);
  };
  EXPECT_EQ(DialogBoxParam(nullptr, "SETTING", nullptr, ScriptProc, 0), IDCANCEL);
  EXPECT_EQ(oks, 1);
}

// F1 sends the dialog WM_HELP once, with a HELPINFO naming the window it was
// pressed in: a template's edit, an edit the dialog made (whose keys reach
// its window before the toolkit's), a window of the program's own class
// inside the dialog (a queued key, taken by the modal loop) and the dialog
// itself when nothing has the focus.
TEST_F(DialogTest, F1AsksTheDialogForHelpOnTheWindowWithTheFocus) {
  constexpr int kMadeEdit = 400;
  constexpr int kOwnWindow = 77;
  // The order matters: the values index the ids array at the end of the loop.
  enum class Where { Edit, MadeEdit, OwnWindow, Dialog };
  for (Where where : {Where::Edit, Where::MadeEdit, Where::OwnWindow, Where::Dialog}) {
    SCOPED_TRACE(static_cast<int>(where));
    script.helps.clear();
    HWND pressedIn = nullptr;
    script.onUserActs = [&](HWND dlg) {
      HWND own = CreateWindowEx(0, RecorderClass(), "", WS_CHILD | WS_VISIBLE, 200, 90, 40, 20,
                                dlg, reinterpret_cast<HMENU>(static_cast<std::intptr_t>(kOwnWindow)),
                                nullptr, nullptr);
      switch (where) {
        case Where::Edit: {
          pressedIn = GetDlgItem(dlg, kValue);
          auto* edit = Widget<QLineEdit>(dlg, kValue);
          ASSERT_NE(edit, nullptr);
          edit->setFocus();
          // For the two edits the key goes in through Qt, as a real key press would. The other two
          // cases post WM_KEYDOWN, which the modal loop fetches from the queue.
          QTest::keyClick(edit, Qt::Key_F1);
          break;
        }
        case Where::MadeEdit: {
          pressedIn = CreateControlWindow(kEditClass, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 200,
                                          60, 60, 22, dlg, kMadeEdit);
          auto* edit = WindowWidget(pressedIn)->findChild<QLineEdit*>();
          ASSERT_NE(edit, nullptr);
          edit->setFocus();
          QTest::keyClick(edit, Qt::Key_F1);
          break;
        }
        case Where::OwnWindow:
          pressedIn = own;
          SetFocus(own);
          PostMessage(own, WM_KEYDOWN, VK_F1, 1);
          break;
        case Where::Dialog:
          pressedIn = dlg;
          SetFocus(nullptr);
          PostMessage(dlg, WM_KEYDOWN, VK_F1, 1);
          break;
      }
      // Placed behind the F1 message in the queue, so the help request is dealt with before the
      // dialog ends.
      PostMessage(dlg, WM_COMMAND, IDCANCEL, 0);
    };
    script.onCommand = [](HWND dlg, int id) {
      if (id == IDCANCEL) EndDialog(dlg, IDCANCEL);
    };
    EXPECT_EQ(DialogBoxParam(nullptr, "SETTING", nullptr, ScriptProc, 0), IDCANCEL);
    ASSERT_EQ(script.helps.size(), 1u);
    const HELPINFO& info = script.helps[0];
    EXPECT_EQ(info.cbSize, sizeof(HELPINFO));
    EXPECT_EQ(info.iContextType, HELPINFO_WINDOW);
    EXPECT_EQ(info.hItemHandle, pressedIn);
    // One entry for each value of Where, in its order. The last is 0 because the dialog itself
    // isn't a control and has no id.
    const int ids[] = {kValue, kMadeEdit, kOwnWindow, 0};
    EXPECT_EQ(info.iCtrlId, ids[static_cast<int>(where)]);
  }
}

// Help a dialog leaves goes to its owner with the same details. A modeless
// dialog has F1 through its control's window, or, in the loop, through
// IsDialogMessage.
TEST_F(DialogTest, HelpTheDialogLeavesGoesToItsOwner) {
  std::vector<HELPINFO> ownerHelps;
  // Answers WM_HELP for the recorder window and returns nullopt for the rest, which leaves those
  // messages to the window's usual handling.
  RecorderHook() = [&](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    if (msg != WM_HELP) return std::nullopt;
    ownerHelps.push_back(*reinterpret_cast<const HELPINFO*>(lParam));
    return TRUE;
  };
  HWND owner = CreateWindowEx(0, RecorderClass(), "owner", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                              nullptr, nullptr, nullptr, nullptr);
  // ScriptProc records the request and then answers FALSE, so the dialog's and the owner's lists
  // both grow, and the default handling passes the help on.
  script.takesHelp = false;
  HWND dlg = CreateDialogParam(nullptr, "SETTING", owner, ScriptProc, 0);
  ASSERT_NE(dlg, nullptr);
  auto* edit = Widget<QLineEdit>(dlg, kValue);
  ASSERT_NE(edit, nullptr);
  edit->setFocus();
  // The key the edit leaves reaches its window through the queue, as the
  // program's own loop dispatches it.
  QTest::keyClick(edit, Qt::Key_F1);
  // The queue also holds the kUserActs message from the dialog's creation. No onUserActs is set,
  // so dispatching it does nothing.
  MSG m;
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
  ASSERT_EQ(script.helps.size(), 1u);
  ASSERT_EQ(ownerHelps.size(), 1u);
  EXPECT_EQ(ownerHelps[0].iCtrlId, kValue);
  EXPECT_EQ(ownerHelps[0].hItemHandle, GetDlgItem(dlg, kValue));

  // Built by hand and addressed to the OK button, as a program's loop would have fetched it. TRUE
  // from IsDialogMessage means the key has been dealt with and must not be dispatched as well.
  MSG key{GetDlgItem(dlg, IDOK), WM_KEYDOWN, VK_F1, 1, 0, POINT{0, 0}, 0};
  EXPECT_TRUE(IsDialogMessage(dlg, &key));
  ASSERT_EQ(ownerHelps.size(), 2u);
  EXPECT_EQ(ownerHelps[1].iCtrlId, IDOK);
  // The hook outlives this test and refers to the local ownerHelps, so it has to be removed before
  // that vector goes.
  RecorderHook() = nullptr;
  DestroyWindow(dlg);
  DestroyWindow(owner);
}

TEST(ClipboardFormatTest, NamesGiveStableNumbersAndMimeTypes) {
  UINT object = RegisterClipboardFormat("Kestrova 7 Object");
  // Windows numbers registered formats from 0xC000 up, clear of the predefined ones.
  EXPECT_GE(object, 0xC000u);
  // The same name in another case gives the same number; a name that differs in one digit gives
  // another.
  EXPECT_EQ(RegisterClipboardFormat("KESTROVA 7 OBJECT"), object);
  EXPECT_NE(RegisterClipboardFormat("Kestrova 6 Object"), object);
  EXPECT_EQ(RegisterClipboardFormat(""), 0u);
  EXPECT_EQ(RegisterClipboardFormat(nullptr), 0u);
  // The name is put in lower case with its blanks turned into dashes behind a fixed prefix, and
  // the way back finds the same number. Well-known names such as "HTML Format" map to their
  // standard types instead.
  EXPECT_EQ(ClipboardFormatMimeType(object), "application/x-lumaform-kestrova-7-object");
  EXPECT_EQ(ClipboardFormatFromMimeType("application/x-lumaform-kestrova-7-object"), object);
  EXPECT_EQ(ClipboardFormatMimeType(RegisterClipboardFormat("HTML Format")), "text/html");
  EXPECT_EQ(ClipboardFormatMimeType(RegisterClipboardFormat("Portable Document Format")),
            "application/pdf");
  char name[8];
  // Eight bytes hold seven characters and the terminator, so the name is cut and the count
  // returned is that of the characters copied.
  EXPECT_EQ(GetClipboardFormatName(object, name, sizeof name), 7);
  EXPECT_STREQ(name, "Kestrov");
  // One below the registered range: there is no name and no MIME type.
  EXPECT_EQ(GetClipboardFormatName(0xBFFF, name, sizeof name), 0);
  EXPECT_EQ(ClipboardFormatMimeType(0xBFFF), "");
}

}  // namespace
