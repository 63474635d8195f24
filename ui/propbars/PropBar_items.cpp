// CPropBar: building a bar from an item table, and the item helpers that
// find the bar's controls by id and read and write their values.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/DeveloperMode.h"
#include "core/DrawingHelpers.h"
#include "core/startup/SharedFonts.h"
#include "exchange/SystemVersion.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/TrackbarControl.h"
#include "platform/framework/ToolBar.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "services/resources/ResourceStrings.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/FloatEditBox.h"
#include "ui/controls/IntegerEditBox.h"
#include "ui/controls/MeasureEditBox.h"
#include "ui/controls/PercentEditBox.h"
#include "ui/controls/RadianEditBox.h"
#include "ui/controls/RadioButton.h"
#include "ui/controls/SliderControl.h"
#include "ui/propbars/PropBar.h"
#include "ui/toolbars/ToolBarResource.h"

namespace {

// Turns a static table of item rows into the controls of a bar, then serves those controls by id.
// InitValues walks the rows, and its helpers put each new control into one of two lists: edit
// boxes as raw pointers, check boxes, sliders and radio buttons as owned objects. The value
// helpers go through GetItem, which sees edit boxes alone; the text, check, enable and mnemonic
// helpers go through FindItemControl, which also searches the other windows. Since the lookups
// test for a live window, an id finds nothing until its control has been created.
constexpr DWORD kItemStyle = WS_CHILD | WS_TABSTOP;
constexpr DWORD kItemBorder = WS_BORDER;
constexpr float kPropDpiFactor = 0.9f;

// Both fields must be 0 to end a table, so a row with id 0 and a non-zero reserved field would
// still be built.
bool IsEndRow(const PROPBARITEM& row) { return row.id == 0 && row.reserved == 0; }

// A float clamped as the item helpers clamp: only when the limits differ,
// below the minimum first, then above the maximum; an integer item's
// limits are truncated toward zero first.
float Clamp(float value, float minimum, float maximum, bool integer) {
  if (minimum == maximum) return value;
  // Example: limits 0.5 and 9.8 become 0 and 9, so 9.9 gives 9. A value within the limits keeps
  // its fraction here; ShowItemValue cuts it off later.
  if (integer) {
    minimum = std::trunc(minimum);
    maximum = std::trunc(maximum);
  }
  if (value < minimum) value = minimum;
  if (value > maximum) value = maximum;
  return value;
}

// The numeric box of a row's kind, in the order the kinds are tested; null
// for rows that make no edit box.
CEditBox* MakeEditBox(const PROPBARITEM& row) {
  // A row with several kind bits takes the first match: PBI_PERCENT with PBI_PERCENT3 shows one
  // decimal, not three. The box is returned as a raw pointer without a window; InitValues hands it
  // on to AddPropEditBox.
  const DWORD f = row.flags;
  if (f & PBI_MEASURE) return new CMeasureEditBox(false, f);
  if (f & PBI_PERCENT) return new CPercentEditBox(100, 1, f);
  if (f & PBI_PERCENT3) return new CPercentEditBox(100, 3, f);
  if (f & PBI_PERCENT_N) return new CPercentEditBox(100, row.decimals ? row.decimals : 4, f);
  if (f & PBI_FACTOR) return new CPercentEditBox(1, 1, f);
  if (f & PBI_ANGLE) return new CRadianEditBox(f);
  if (f & PBI_FLOAT) return new CFloatEditBox(f, 3);
  if (f & PBI_FLOAT1) return new CFloatEditBox(f, 1);
  if (f & PBI_INTEGER) return new CIntegerEditBox(f);
  if (f & PBI_TEXT) {
    auto* box = new CEditBox(f);
    box->SetTextLimit(row.textLimit);
    return box;
  }
  return nullptr;
}

}  // namespace

void CPropBar::SetPropButtonSize() {
  SetSizes(SIZE{ScaleByScreenDPI(23, kPropDpiFactor), ScaleByScreenDPI(22, kPropDpiFactor)},
           GetImageSize());
}

// Rows are handled in table order, which is also the order of the controls on the bar. A null
// table adds nothing, but the button size is still set and the bar still counts as built.
void CPropBar::InitValues(const PROPBARITEM* table, int row, int, CLogFile*) {
  const bool diagnostic = IsDeveloperMode();
  for (const PROPBARITEM* item = table; item && !IsEndRow(*item); ++item) {
    const DWORD flags = item->flags;
    int width = item->width ? item->width : kPropItemDefaultWidth;
    // The product is truncated: the default 60 becomes 90, and 25 becomes 37.
    if (flags & PBI_WIDE) width = static_cast<int>(static_cast<float>(width) * 1.5f);
    DWORD style = kItemStyle;
    // An item's string is its label (or caption) and, after a line break,
    // its tooltip.
    std::string labelText;
    if (flags & PBI_LABEL) {
      labelText = GetResString(static_cast<unsigned>(item->labelId));
      labelText = labelText.substr(0, labelText.find('\n'));
    }
    // The pointer refers to labelText, so it is valid for this pass of the loop only. Null, as
    // opposed to an empty text, makes a button row a picture button below.
    const char* label = (flags & PBI_LABEL) ? labelText.c_str() : nullptr;
    if (item->skip) continue;
    if ((flags & PBI_DIAGNOSTIC) && !diagnostic) continue;
    // Rows of the LED layout product are always added: this program is it.
    if (!IsWinXPOrLater(1)) style |= kItemBorder;
    if (flags & PBI_READONLY) style |= ES_READONLY;
    // Recorded after the two tests above, so that m_aItems holds no skipped row and
    // FindControlByMnemonic never considers one.
    m_aItems.push_back(*item);
    // The two gaps add up: a PBI_SEPARATOR row without PBI_NOSPACE gets 5 + 12 = 17 design pixels
    // in front of it.
    if (!(flags & PBI_NOSPACE)) AddSeparator(kPropItemSpacer, 0, 0);
    if (flags & PBI_SEPARATOR) AddSeparator(kPropItemSeparator, 0, 0);

    if (flags & PBI_BUTTON) {
      const int mode = (flags & PBI_BUTTONGAP) ? 3 : 0;
      if (label) {
        AddTextButton(item->id, label, mode, false);
      } else {
        // PBI_BUTTONGAP wins with mode 3; otherwise a button that follows without a space gets 0
        // and a spaced one 1.
        AddButton(item->id, mode ? mode : ((flags & PBI_NOSPACE) ? 0 : 1), -1, false);
      }
    } else if (CEditBox* box = MakeEditBox(*item)) {
      // Edit kinds are tried before check, slider and radio, so a row with PBI_INTEGER and
      // PBI_SLIDER becomes an integer box.
      AddPropEditBox(box, style, item->id, width, item->labelId, label, row);
    } else if (flags & PBI_CHECK) {
      // The control joins m_aOwnedControls only if the bar could add it; otherwise the unique_ptr
      // destroys it at the end of this branch. Slider and radio rows work the same way.
      auto check = std::make_unique<CCheckBox>();
      if (AddTextControl(check.get(), style | WS_VISIBLE | BS_AUTOCHECKBOX, item->id, label))
        m_aOwnedControls.push_back(std::move(check));
    } else if (flags & PBI_SLIDER) {
      auto slider = std::make_unique<CSliderControl>();
      if (AddSlider(slider.get(), style | WS_VISIBLE, item->id, width) >= 0)
        m_aOwnedControls.push_back(std::move(slider));
    } else if (flags & PBI_RADIO) {
      auto radio = std::make_unique<CRadioButton>();
      radio->SetOwnerBar(this);
      if (AddRadioButton(radio.get(), style | WS_VISIBLE | BS_RADIOBUTTON, item->id, label))
        m_aOwnedControls.push_back(std::move(radio));
    }

    if (auto* last = dynamic_cast<CEditBox*>(m_pLastItem)) {
      last->SetTextLimit(item->textLimit);
      if (item->step != 0) {
        last->SetStep(item->step);
        last->SetRelativeStep((flags & PBI_PROPSTEP) != 0);
        last->SetStepModeSwitch((flags & PBI_STEPMODE) != 0);
      }
    }
  }
  SetPropButtonSize();
  // Set after the last row, so that the flag does not announce a first build that is still under
  // way.
  m_bItemsBuilt = true;
}

void CPropBar::AddDoneButton(bool separator, int command, int stringId) {
  if (separator) AddSeparator(kPropItemSeparator, 0, 0);
  std::string text = GetResString(static_cast<unsigned>(stringId));
  // Without a line break find gives npos, and substr then keeps the whole string.
  text = text.substr(0, text.find('\n'));
  AddTextButton(command, text.c_str(), 0, false);
}

bool CPropBar::SetButtonPicturesFrom(unsigned resourceId) {
  ToolBarResource resource;
  // Both loads come before any change to the bar, so a missing resource returns false and leaves
  // the old pictures in place.
  if (!LoadToolBarResourceIds(resourceId, resource)) return false;
  HBITMAP strip = LoadToolBarResourceBitmap(resourceId);
  if (!strip) return false;
  // SetBitmap hands back the previous strip, which has to be deleted here or its GDI handle leaks.
  if (HBITMAP old = SetBitmap(strip)) DeleteObject(old);
  SetSizes(GetButtonSize(), SIZE{resource.imageWidth, resource.imageHeight});
  // The zeros among the ids have no picture and must not be counted: ids 10, 0, 12 give picture 0
  // to command 10 and picture 1 to command 12.
  std::vector<int> images;  // the resource's commands, one per picture
  for (int id : resource.ids)
    if (id != 0) images.push_back(id);
  for (int i = 0; i < GetButtonCount(); ++i) {
    TBBUTTON b{};
    if (!GetButton(i, &b) || (b.fsStyle & (TBSTYLE_SEP | BTNS_SHOWTEXT)) || b.idCommand == 0)
      continue;
    const auto at = std::find(images.begin(), images.end(), b.idCommand);
    // A command that the resource lacks gets -1 rather than a picture belonging to another
    // command.
    SetButtonImage(i, at != images.end() ? static_cast<int>(at - images.begin()) : -1);
  }
  Invalidate(true);
  return true;
}

int CPropBar::AddPropEditBox(CEditBox* box, DWORD style, int id, int width, int labelId,
                             const char* label, int row) {
  if (!box) return 0;
  // One entry goes into m_aEditBoxes and one into m_aEditBoxIndexes per call, so equal positions
  // in the two lists belong to the same box. Keep the pushes paired.
  m_aEditBoxes.push_back(box);
  m_pLastItem = box;
  box->SetOwnerBar(this);
  const int slot = AddEditBox(box, style, id, width, labelId, label, row);
  m_aEditBoxIndexes.push_back(slot);
  return slot;
}

int CPropBar::AddSlider(CWnd* slider, DWORD style, int id, int width) {
  auto* own = dynamic_cast<CSliderControl*>(slider);
  // Any other window becomes a plain trackbar through the general path.
  if (!own) return AddControlSlot(slider, TRACKBAR_CLASS, style, id, width);
  // The program's slider is made by its own Create, which records the bar
  // as its owner toolbar; the slot is the one AddControlSlot gives.
  RECT r{};
  const int slot = AddControlSlotRect(id, width, &r);
  // The border that InitValues may have put into the style is taken out again for a slider.
  if (!own->Create((style & ~WS_BORDER) | WS_VISIBLE, r, this, static_cast<UINT>(id))) return -1;
  own->SetFont(GetSharedUIFont(), true);
  return slot;
}

CEditBox* CPropBar::GetItem(int id) const {
  for (CWnd* window : m_aEditBoxes) {
    // The handle is tested first because a box without a window has no control id to ask for. The
    // first window with the id decides the result, even if the cast then gives null.
    if (window && window->m_hWnd && window->GetDlgCtrlID() == id)
      return dynamic_cast<CEditBox*>(window);
  }
  return nullptr;
}

CWnd* CPropBar::FindItemControl(int id) const {
  for (CWnd* window : m_aEditBoxes)
    if (window && window->m_hWnd && window->GetDlgCtrlID() == id) return window;
  for (const auto& control : m_aOwnedControls)
    if (control->m_hWnd && control->GetDlgCtrlID() == id) return control.get();
  // Last resort: child windows that are in neither list. FromHandlePermanent returns a window
  // object that already exists and creates no temporary one, so the pointer may outlast the
  // current message.
  if (m_hWnd) {
    for (HWND child = GetWindow(m_hWnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      if (::GetDlgCtrlID(child) == id)
        if (CWnd* window = CWnd::FromHandlePermanent(child)) return window;
    }
  }
  return nullptr;
}

namespace {

// The mnemonic of a label: the letter after a single '&' ("&&" is a
// literal ampersand), else the label's first letter; 0 for none.
char MnemonicOf(const std::string& label) {
  // "R&&D &Top" skips the pair and gives 't'. A marked character that is no letter gives 0 at
  // once, so "&1 Row" does not fall back to 'r'. The loop stops one short of the end, so a
  // trailing '&' marks nothing.
  for (std::size_t i = 0; i + 1 < label.size(); ++i) {
    if (label[i] != '&') continue;
    if (label[i + 1] == '&') {
      ++i;
      continue;
    }
    const unsigned char marked = static_cast<unsigned char>(label[i + 1]);
    return std::isalpha(marked) ? static_cast<char>(std::tolower(marked)) : 0;
  }
  for (char c : label)
    if (std::isalpha(static_cast<unsigned char>(c)))
      return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return 0;
}

}  // namespace

CWnd* CPropBar::FindControlByMnemonic(char key) const {
  const unsigned char wanted = static_cast<unsigned char>(key);
  if (!std::isalpha(wanted)) return nullptr;
  for (const PROPBARITEM& item : m_aItems) {
    if (!(item.flags & PBI_LABEL) || !item.labelId) continue;
    std::string label = GetResString(static_cast<unsigned>(item.labelId));
    label = label.substr(0, label.find('\n'));
    if (MnemonicOf(label) != std::tolower(wanted)) continue;
    // A matching row without a window of its own is passed over, so a later row with the same
    // letter can still be found.
    if (CWnd* control = FindItemControl(item.id)) return control;
  }
  return nullptr;
}

bool CPropBar::FocusMnemonicControl(WPARAM key) {
  // Without this test the cast to char would drop the high bits, and 0x141 would act as 0x41, 'A'.
  if (key > 0xFF) return false;
  CWnd* control = FindControlByMnemonic(static_cast<char>(key));
  if (!control || !control->m_hWnd) return false;
  ::SetFocus(control->m_hWnd);
  return true;
}

float CPropBar::GetItemValue(int id, float minimum, float maximum) const {
  CEditBox* box = GetItem(id);
  // A missing box gives 0 without clamping, even if the minimum is above 0.
  if (!box) return 0;
  float value = 0;
  // GetValue writes through an untyped pointer, so the variable must match the box: int for an
  // integer box, float for the others.
  if (box->IsIntegerBox()) {
    int whole = 0;
    box->GetValue(&whole);
    value = static_cast<float>(whole);
  } else {
    box->GetValue(&value);
  }
  return Clamp(value, minimum, maximum, box->IsIntegerBox());
}

void CPropBar::ShowItemValue(int id, float value, int suppress, float minimum, float maximum,
                             float notApplicable) {
  CEditBox* box = GetItem(id);
  if (!box) return;
  // The marker is compared exactly and before clamping, which could otherwise change it. A marker
  // of 0 means there is none, so 0 itself is shown as a number.
  if (notApplicable != 0 && value == notApplicable) {
    box->SetWindowText("N/A");
    return;
  }
  const bool integer = box->IsIntegerBox();
  value = Clamp(value, minimum, maximum, integer);
  // Raised around SetValue alone and lowered by the same amount, so a count already held by a
  // caller survives.
  m_nUpdating += suppress;
  if (integer) {
    const int whole = static_cast<int>(value);
    box->SetValue(&whole);
  } else {
    box->SetValue(&value);
  }
  m_nUpdating -= suppress;
}

void CPropBar::RememberShownText(int id) {
  if (CEditBox* box = GetItem(id)) m_shownText[id] = box->GetWindowText();
}

// The entry is emptied, not erased: afterwards EditedSinceShown is true for any text in the box
// but false for an empty box.
void CPropBar::ForgetShownText(int id) { m_shownText[id].clear(); }

bool CPropBar::EditedSinceShown(int id) const {
  CEditBox* box = GetItem(id);
  if (!box) return false;
  auto it = m_shownText.find(id);
  // An id that was never remembered counts as edited.
  return it == m_shownText.end() || it->second != box->GetWindowText();
}

CEditBox* CPropBar::SetItemValue(int id, DWORD value, int suppress) {
  CEditBox* box = GetItem(id);
  if (!box) return nullptr;
  m_nUpdating += suppress;
  if (box->IsIntegerBox()) {
    const auto whole = static_cast<int>(value);
    box->SetValue(&whole);
  } else {
    // For a box that is not an integer box the word carries the bits of a float: 0x3F800000 shows
    // 1.0, while an integer box would show 1065353216. Unlike ShowItemValue, nothing is clamped.
    float number = 0;
    static_assert(sizeof number == sizeof value, "a float fits the word");
    std::memcpy(&number, &value, sizeof number);
    box->SetValue(&number);
  }
  m_nUpdating -= suppress;
  return box;
}

int CPropBar::GetItemInt(int id) const {
  CEditBox* box = GetItem(id);
  if (!box) return 0;
  if (box->IsIntegerBox()) {
    int whole = 0;
    box->GetValue(&whole);
    return whole;
  }
  if (!box->HoldsNumber()) return 0;
  float value = 0;
  box->GetValue(&value);
  // The fraction is cut off toward zero: -2.7 gives -2.
  return static_cast<int>(value);
}

void CPropBar::GetItemData(int id, void* buffer) const {
  // No length is passed, so the caller must supply a buffer that fits the value type of the box.
  if (CEditBox* box = GetItem(id); box && buffer) box->GetValue(buffer);
}

int CPropBar::SetItemWindowText(int id, const char* text) {
  CWnd* control = FindItemControl(id);
  if (!control) return 0;
  control->SetWindowText(text ? text : "");
  return 1;
}

CEditBox* CPropBar::SetItemRange(int id, float lower, float upper) {
  CEditBox* box = GetItem(id);
  if (box) box->SetRange(lower, upper);
  return box;
}

void CPropBar::SetItemCheck(int id, bool on) {
  if (CWnd* control = FindItemControl(id))
    control->SendMessage(BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

int CPropBar::IsItemChecked(int id) const {
  const int index = CommandToIndex(id);
  TBBUTTON button{};
  // Toolbar buttons are asked first. A separator slot carrying the id is no button, so the search
  // goes on to the owned controls.
  if (index >= 0 && GetButton(index, &button) && !(button.fsStyle & TBSTYLE_SEP))
    return (button.fsState & TBSTATE_CHECKED) ? 1 : 0;
  for (const auto& control : m_aOwnedControls) {
    if (control->m_hWnd && control->GetDlgCtrlID() == id)
      return control->SendMessage(BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
  }
  return 0;
}

void CPropBar::EnableItemList(const int* ids, bool enable) {
  if (!ids) return;
  // The list ends with 0; ids without a window are passed over.
  for (const int* id = ids; *id; ++id)
    if (CWnd* control = FindItemControl(*id)) control->EnableWindow(enable);
}
