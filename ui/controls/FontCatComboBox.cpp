/*
 * Fills a combo box with the font categories and carries its selection to and from the program's
 * current category. The combo holds UTF-8 texts while the category list and the current category
 * are in code page 1252, so names are converted on their way in and back on their way out. The
 * free functions work on any combo window; the class uses the filling one when it is created and
 * on Refill.
 */
#include "ui/controls/FontCatComboBox.h"

#include <string>

#include "platform/dialogs/DialogControls.h"
#include "platform/files/TextEncoding.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "text/fonts/FontCategories.h"

namespace {

// A private message of the program's controls, answered with 0.
constexpr UINT kMsgPrivate993 = 0x993;

std::string ComboText(HWND combo, int index) {
  const LRESULT n = ::SendMessage(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (n < 0) return {};
  // CB_GETLBTEXTLEN leaves out the terminator that CB_GETLBTEXT writes, hence one character more,
  // cut off again below.
  std::string text(static_cast<std::size_t>(n) + 1, '\0');
  ::SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(index),
                reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(n));
  return text;
}

}  // namespace

int PrepareFontCategoryCombo(HWND combo, std::vector<std::string>* categories,
                             const std::string& file) {
  const std::string current = GetCurrentFontCategory();
  SetCurrentFontCategory(current);
  std::vector<std::string> list;
  LoadFontCategories(list, file);
  ::SendMessage(combo, CB_RESETCONTENT, 0, 0);
  for (const std::string& name : list) {
    const std::string utf8 = Cp1252ToUtf8(name);
    ::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(utf8.c_str()));
  }
  if (categories) *categories = list;
  const std::string utf8 = Cp1252ToUtf8(current);
  // Searches from the top for the whole text, ignoring case; without a match the emptied combo
  // stays with nothing selected.
  const LRESULT index = ::SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                      reinterpret_cast<LPARAM>(utf8.c_str()));
  if (index >= 0) ::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  return static_cast<int>(index);
}

void ReadFontCategoryCombo(HWND combo) {
  const LRESULT index = ::SendMessage(combo, CB_GETCURSEL, 0, 0);
  // With no selection the current category stays as it was.
  if (index < 0) return;
  std::string name;
  Utf8ToCp1252(ComboText(combo, static_cast<int>(index)), name);
  SetCurrentFontCategory(name);
}

void CFontCatComboBox::OnCreated() {
  SetDefaultGUIFont();
  SetDroppedWidthFromClient();
  Refill(true);
}

void CFontCatComboBox::SetDefaultGUIFont() {
  SetFont(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)), true);
}

void CFontCatComboBox::SetDroppedWidthFromClient() const {
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  // The fraction is cut off: a client area 101 pixels wide gives 171.
  SendMessage(CB_SETDROPPEDWIDTH,
              static_cast<WPARAM>(static_cast<int>((client.right - client.left) * 1.7)));
}

LRESULT CFontCatComboBox::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == kMsgPrivate993) return 0;
  return CComboBox::WindowProc(msg, wParam, lParam);
}

void CFontCatComboBox::Refill(bool /*rebuild*/) { PrepareFontCategoryCombo(m_hWnd); }

std::string CFontCatComboBox::GetSelectedCategory() const {
  const int index = GetCurSel();
  if (index < 0) return {};
  std::string name;
  Utf8ToCp1252(GetLBText(index), name);
  return name;
}
