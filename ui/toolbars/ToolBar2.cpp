/*
 * Builds a toolbar whose separators double as slots for child controls. The Add methods append a
 * record to both the toolbar control and records_, then place a child window over the new slot's
 * rectangle. Such a slot carries its control's id, by which OnLayout finds the child again;
 * windows given to AddControl are tracked by slot index instead and follow in
 * RepositionPlacedControls. SetButtonsFromIds and the record methods change records_ alone, while
 * TrimSeparators and DeleteAllButtons change the control alone, so the two lists can differ.
 * WindowProc passes spinner steps to their edit boxes and drives the tooltips.
 */
#include "ui/toolbars/ToolBar2.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "services/settings/AppProfile.h"
#include "services/resources/ResourceStrings.h"
#include "core/DrawingHelpers.h"
#include "core/startup/SharedFonts.h"
#include "core/logs/Trace.h"
#include "editor/LayoutEditor.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/framework/ComboBox.h"
#include "platform/framework/SpinButtonCtrl.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/text/GdiText.h"
#include "platform/gdi/WindowDC.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/RectOps.h"
#include "platform/windows/ScreenMetrics.h"
#include "platform/windows/ToolTips.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "ui/controls/EditBox.h"
#include "ui/toolbars/BarBitmap.h"
#include "ui/toolbars/MyStatic.h"
#include "ui/toolbars/ToolBarImages.h"
#include "ui/toolbars/ToolBarResource.h"
#include "ui/toolbars/StoredCommandIds.h"
#include "ui/toolbars/ValueDragCtrl.h"

namespace {

constexpr float kDpiFactor = 0.9f;
// The most characters of a saved layout that are read.
constexpr std::size_t kSavedLayoutLimit = 4999;

int g_lastEditBoxRow = 0;

// Both ends count as pin commands: 34000 and 34148 match, 34149 does not.
bool IsPinCommand(int command) { return command >= kFirstPinCommand && command <= kLastPinCommand; }

// For a separator the image argument is its width in pixels, since the toolbar control reads
// iBitmap that way for TBSTYLE_SEP. A string of -1 means the button has no text.
TBBUTTON Record(int image, int command, BYTE state, BYTE style, INT_PTR string = -1) {
  TBBUTTON b{};
  b.iBitmap = image;
  b.idCommand = command;
  b.fsState = state;
  b.fsStyle = style;
  b.dwData = 0;
  b.iString = string;
  return b;
}

int Scaled(int width) { return ScaleByScreenDPI(width, kDpiFactor); }

}  // namespace

// These counters are shared by all bars and only count up, so two bars do not hand out the same
// spinner id. OnLayout matches slots to children by id, which relies on ids being distinct within
// a bar.
int CToolBar2::nextSpinnerId_ = kFirstSpinnerId;
int CToolBar2::nextValueDragId_ = kFirstValueDragId;

CToolBar2::CToolBar2(int sourceIndex, const char* name)
    : sourceIndex_(sourceIndex), name_(name ? name : "") {
  CValueDragCtrl::GetChangeMessage();
}

CToolBar2::~CToolBar2() {
  // Controls the bar made go before its window; boxes that outlive the bar
  // find their spinner and value-drag control gone.
  owned_.clear();
}

bool CToolBar2::CreateBar(HWND parent, DWORD style, UINT id, DWORD controlStyle) {
  if (!CToolBar::CreateEx(parent, controlStyle, style, RECT{0, 0, 0, 0}, id)) return false;
  if (!name_.empty()) SetWindowText(name_.c_str());
  SetExtendedStyle(TBSTYLE_EX_MIXEDBUTTONS);
  SetBorders(2, 2, 2, 2);
  return true;
}

// The removal is applied last and so wins over everything added here: passing CBRS_TOOLTIPS in
// remove leaves tooltips off although the method adds them itself.
void CToolBar2::SetBarStyles(DWORD add, DWORD remove) {
  SetBarStyle((GetBarStyle() | add | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC) & ~remove);
  SetControlStyle(GetControlStyle() | CCS_ADJUSTABLE);
}

// A null name keeps the one from the constructor but still reads the flag. The profile key comes
// from the name, so a bar called "Layers" uses "Layers-pinned", and bars of the same name share
// one flag. TogglePin writes the same key.
void CToolBar2::SetBarName(const char* name) {
  if (name) name_ = name;
  SetWindowText(name_.c_str());
  const std::string key = name_ + "-pinned";
  pinned_ = AppGetProfileInt("Settings", key.c_str(), 0) != 0;
}

// The returned index counts the control's buttons, not records_, because callers pass it straight
// to GetItemRect. It stays right only while no button before it is deleted.
int CToolBar2::AddRecord(const TBBUTTON& record) {
  AddButton(record);
  records_.push_back(record);
  return GetButtonCount() - 1;
}

// The width is scaled here, so callers pass design pixels. A nonzero id turns the separator into a
// control slot, which SaveLayout leaves out and TrimSeparators keeps.
int CToolBar2::AddSeparator(int width, int id, BYTE state) {
  return AddRecord(Record(Scaled(width), id, state | TBSTATE_ENABLED, TBSTYLE_SEP));
}

int CToolBar2::AddRowBreak() { return AddSeparator(20, 0, TBSTATE_WRAP); }

int CToolBar2::AddBlankSlot(int width, int id, BYTE state) {
  return AddRecord(Record(Scaled(width), id, state | TBSTATE_ENABLED, TBSTYLE_BUTTON));
}

// Extra slots go in around the button in display order: placement 2 gives blank slot, button,
// separator. The wrap flag sits on the button itself, so a blank slot or separator added after it
// falls on the next row.
int CToolBar2::AddButton(int command, int placement, int stringIndex, bool wrap) {
  if (placement == 1) AddSeparator(wrap ? 32 : 0, 0, 0);
  if (placement == 2) AddBlankSlot(12, 0, 0);
  BYTE state = TBSTATE_ENABLED | (wrap ? TBSTATE_WRAP : 0);
  // Image -1 leaves the button without a picture until UpdateButtonImages runs.
  AddRecord(Record(-1, command, state, TBSTYLE_BUTTON, stringIndex));
  if (placement == 2) AddSeparator(12, 0, 0);
  if (placement == 3) AddBlankSlot(12, 0, 0);
  return AutoSize();
}

// The label is first added to the control's string table and the button refers to it by index.
// Text is cut to 499 characters, and a null label counts as empty. Placement 2 adds only the
// separator after the button, without the blank slot that AddButton puts before it.
int CToolBar2::AddTextButton(int command, const char* label, int placement, bool wrap) {
  std::string text = label ? label : "";
  if (text.size() > 499) text.resize(499);
  const int string = AddString(text.c_str());
  if (placement == 1) AddSeparator(wrap ? 32 : 0, 0, 0);
  BYTE state = TBSTATE_ENABLED | (wrap ? TBSTATE_WRAP : 0);
  AddRecord(Record(-1, command, state, static_cast<BYTE>(TBSTYLE_BUTTON | BTNS_SHOWTEXT), string));
  if (placement == 2) AddSeparator(12, 0, 0);
  if (placement == 3) AddBlankSlot(12, 0, 0);
  return AutoSize();
}

int CToolBar2::WrapToWidth(int width) {
  // Laid out as one row first, so each button's width is known.
  for (int i = 0; i < GetButtonCount(); ++i) {
    TBBUTTON b{};
    // Breaks left by an earlier call are cleared first; otherwise a bar that has grown wider would
    // keep its old rows.
    if (GetButton(i, &b) && (b.fsState & TBSTATE_WRAP))
      SetButtonState(i, static_cast<BYTE>(b.fsState & ~TBSTATE_WRAP));
  }
  AutoSize();
  int rowLeft = 0;
  int last = -1;
  for (int i = 0; i < GetButtonCount(); ++i) {
    const RECT r = GetItemRect(i);
    // Items without width, such as hidden buttons, neither start a row nor carry a break.
    if (r.right <= r.left) continue;
    if (last < 0) {
      rowLeft = r.left;
    } else if (r.right - rowLeft > width) {
      TBBUTTON b{};
      GetButton(last, &b);
      // The wrap state belongs to the last item of a row, not the first of the next, hence the
      // index kept in last. With width 100 and three buttons 40 wide, the third ends at 120, so
      // the second gets the break and the next row is measured from 80.
      SetButtonState(last, static_cast<BYTE>(b.fsState | TBSTATE_WRAP));
      rowLeft = r.left;
    }
    last = i;
  }
  return AutoSize();
}

// Measures in device pixels. The shared font is selected first because a fresh device context
// carries the system's default font, which would give another width; the old font goes back before
// the context is released. Null text or a missing context gives 0.
int CToolBar2::TextWidth(const char* text) const {
  HDC dc = GetDC(m_hWnd);
  if (!dc) return 0;
  HGDIOBJ old = SelectObject(dc, GetSharedUIFont());
  SIZE size{0, 0};
  GetTextExtentPoint32(dc, text ? text : "", text ? static_cast<int>(std::strlen(text)) : 0, &size);
  SelectObject(dc, old);
  ReleaseDC(m_hWnd, dc);
  return size.cx;
}

// Creates a standard control as a visible child of the bar and attaches it to the given window
// object, which stays the property of the caller. Null means nothing was attached.
CWnd* CToolBar2::CreateInSlot(CWnd* window, const char* className, const char* text, DWORD style,
                              int id, const RECT& r) {
  HWND hwnd = CreateControlWindow(className, text, style | WS_CHILD | WS_VISIBLE, r.left, r.top,
                                  r.right - r.left, r.bottom - r.top, m_hWnd, id);
  if (!hwnd) return nullptr;
  // A control that cannot be attached is destroyed at once, so no window stays on the bar without
  // an object behind it.
  if (!window->SubclassWindow(hwnd)) {
    ::DestroyWindow(hwnd);
    return nullptr;
  }
  window->SetFont(GetSharedUIFont(), true);
  return window;
}

CWnd* CToolBar2::AddLabel(const char* text, DWORD style, int id) {
  // The slot holds the whole text in the label's own font. The width is
  // measured in device pixels already, so it is not scaled again; a slot of
  // 0.8 times the width, scaled by the separators' factor, cut the first
  // letters off.
  const int slot = AddRecord(Record(TextWidth(text) + 2, id, TBSTATE_ENABLED, TBSTYLE_SEP));
  auto label = std::make_unique<CMyStatic>();
  // The slot exists before the window does, because its rectangle comes from the control. A failed
  // creation therefore returns null with the slot still in the bar.
  if (!label->Create(text, style, GetItemRect(slot), m_hWnd, static_cast<UINT>(id))) return nullptr;
  label->SetFont(GetSharedUIFont(), true);
  owned_.push_back(std::move(label));
  return owned_.back().get();
}

CWnd* CToolBar2::AddCheckButton(const char* text, DWORD style, int id) {
  // The slot holds the box in front of the text as well.
  constexpr int kCheckBoxWidth = 20;
  const int slot = AddSeparator(TextWidth(text) + kCheckBoxWidth, id, 0);
  RECT r = GetItemRect(slot);
  // Grows the rectangle by one pixel on each side, so the check box is two pixels wider and higher
  // than its slot.
  InflateRect(&r, 1, 1);
  auto button = std::make_unique<CWnd>();
  if (!CreateInSlot(button.get(), kButtonClass, text, style, id, r)) return nullptr;
  owned_.push_back(std::move(button));
  return owned_.back().get();
}

HBITMAP CToolBar2::LoadResourceBitmap(int bitmapId) {
  return LoadToolBarResourceBitmap(static_cast<unsigned>(bitmapId));
}

// A missing bitmap counts as width 0, which still gives a slot and a control, just without a
// picture. A bottom of 0 keeps the slot's own bottom edge, while top is always taken as given.
CBarBitmap* CToolBar2::AddBitmap(CBarBitmap* control, int bitmapId, int ignored, int top,
                                 int bottom) {
  (void)ignored;
  HBITMAP bitmap = LoadResourceBitmap(bitmapId);
  BITMAP info{};
  const int width = (bitmap && GetObject(bitmap, sizeof info, &info)) ? info.bmWidth : 0;
  const int slot = AddSeparator(width + 4, bitmapId, 0);
  RECT r = GetItemRect(slot);
  r.top = top;
  if (bottom != 0) r.bottom = bottom;
  if (!control || !control->Create(0, r, m_hWnd, static_cast<UINT>(bitmapId))) {
    // The bitmap is still this method's to delete here; after SetBitmap below it is left to the
    // control.
    if (bitmap) DeleteObject(bitmap);
    return nullptr;
  }
  control->SetBitmap(bitmap);
  bitmapItems_.push_back({control, bitmapId, top, bottom});
  return control;
}

// A label takes precedence over an icon, and iconId then serves as the label's id. Either one gets
// its own slot in front of the combo box. A null combo returns null after these slots have been
// added.
CComboBox* CToolBar2::AddComboBox(CComboBox* combo, DWORD style, int id, int width, int dropHeight,
                                  int iconId, BYTE state, const char* label) {
  if (label) {
    AddLabel(label, 0, iconId);
  } else if (iconId) {
    auto icon = std::make_unique<CBarBitmap>();
    // The bar takes the icon over only when it was created; otherwise the object is deleted at the
    // end of this block.
    if (AddBitmap(icon.get(), iconId, 15, 0, 0)) owned_.push_back(std::move(icon));
  }
  const int slot = AddSeparator(width, id, state);
  RECT r = GetItemRect(slot);
  r.top = 0;
  r.right -= 5;
  // A combo box's window height includes its drop-down list, so the bottom comes from dropHeight
  // and not from the slot. The visible field is sized separately below.
  r.bottom = dropHeight;
  if (!combo || !combo->Create(style | WS_CHILD | WS_VISIBLE, r, m_hWnd, static_cast<UINT>(id)))
    return nullptr;
  combo->SetFont(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)), true);
  RECT slotRect = GetItemRect(slot);
  const int field = ScaleByScreenDPI(10, kDpiFactor) <= 10 ? (slotRect.bottom - slotRect.top) - 5
                                                           : GetSystemMetrics(SM_CYVSCROLL) - 3;
  // Index -1 addresses the selection field rather than the list items. In the first case above, a
  // slot 28 pixels high gives a field of 23.
  combo->SetItemHeight(-1, field);
  return combo;
}

// Adds, in order, an optional label or icon, the box, its spinner and its value-drag control, and
// returns the index of the box's slot. It returns 0 for a null box or one whose window cannot be
// made. The box's style flags must be set before the call, since they decide the slot's width and
// which helpers are made.
int CToolBar2::AddEditBox(CEditBox* box, DWORD style, int id, int width, int iconId,
                          const char* label, int row) {
  if (!box) return 0;
  const DWORD flags = box->GetStyleFlags();
  const bool spinner = (flags & EBF_SPINNER) != 0;
  const bool drag = (flags & EBF_VALUEDRAG) != 0;
  // A label needs a nonzero iconId here, whereas AddComboBox shows one without it.
  if (iconId) {
    if (label) {
      AddLabel(label, 0, iconId);
    } else {
      auto icon = std::make_unique<CBarBitmap>();
      if (AddBitmap(icon.get(), iconId, 15, 0, 0)) owned_.push_back(std::move(icon));
    }
  }
  int slotWidth = width;
  // The box's slot is widened for the spinner, which sits inside it. With a width of 60 and a
  // scroll bar metric of 17 the slot asks for 75, or 85 with a value-drag control, before scaling.
  if (spinner) slotWidth += GetSystemMetrics(SM_CXHSCROLL) - 2;
  if (drag) slotWidth += 10;
  const int slot = AddSeparator(slotWidth, id, 0);
  RECT r = GetItemRect(slot);
  // Rows are spaced by the button height plus 10: with buttons 22 high, row 1 starts at 32.
  r.top = row * (GetButtonSize().cy + 10);
  r.right -= 5;
  r.bottom = r.top + ScaleByScreenDPI(22, kDpiFactor);
  if (!box->Create(style | ES_AUTOHSCROLL | 0x200, r, m_hWnd, static_cast<UINT>(id))) return 0;
  // The window handle is kept beside the pointer so that LiveBoxes can later tell whether the
  // caller's box still exists before anything uses it.
  boxes_.push_back({box, box->m_hWnd});
  if (spinner) {
    const int spinId = nextSpinnerId_++;
    const int spinSlot = AddSeparator(5, spinId, 0);
    auto spin = std::make_unique<CSpinButtonCtrl>();
    (void)spinSlot;
    // The spinner takes the right end of the box's widened slot, as an
    // up-down control aligned to the right of its buddy does.
    const int arrows = GetSystemMetrics(SM_CXHSCROLL) - 2;
    RECT s{r.right - arrows, r.top, r.right, r.bottom};
    RECT boxRect = r;
    boxRect.right -= arrows;
    // The box gives up the spinner's width at its right end, so the two together fill the original
    // rectangle. OnLayout depends on this when it puts the spinner directly after the box's
    // current width.
    box->MoveWindow(boxRect, true);
    if (spin->Create(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS, s,
                     m_hWnd, static_cast<UINT>(spinId))) {
      // The box gets a plain pointer while owned_ keeps the object, so the spinner lives as long
      // as the bar. If the spinner cannot be created the box stays usable without one.
      box->SetSpinControl(spin.get());
      box->ApplySpinRange();
      owned_.push_back(std::move(spin));
    }
  }
  if (drag) {
    const int dragId = nextValueDragId_++;
    const int dragSlot = AddSeparator(10, dragId, 0);
    auto control = std::make_unique<CValueDragCtrl>();
    // The value-drag control sits on its own slot horizontally but takes the box's top and bottom,
    // so both line up on the same row.
    RECT d = GetItemRect(dragSlot);
    d.top = r.top;
    d.bottom = r.bottom;
    if (control->Create(WS_CHILD | WS_VISIBLE, d, m_hWnd, static_cast<UINT>(dragId))) {
      control->SetOwner(this);
      control->SetEditBox(box);
      control->SetOnToolbar(true);
      box->SetValueDrag(control.get());
      owned_.push_back(std::move(control));
    }
  }
  g_lastEditBoxRow = row;
  return slot;
}

// The window object stays with the caller, and a border in the style is dropped. The text is
// centred in the slot and then lowered by 2: in a slot from 0 to 30, a height of 16 gives a top of
// 9 and a bottom of 25.
CWnd* CToolBar2::AddTextControl(CWnd* window, DWORD style, int id, const char* text) {
  const int slot = AddSeparator(TextWidth(text) + 10, id, 0);
  RECT r = GetItemRect(slot);
  const int height = ScaleByScreenDPI(16, kDpiFactor);
  r.top = (r.top + r.bottom - height) / 2 + 2;
  r.bottom = r.top + height;
  return CreateInSlot(window, kStaticClass, text, style & ~WS_BORDER, id, r);
}

CWnd* CToolBar2::AddCheckBoxControl(CWnd* window, DWORD style, int id, const char* text) {
  // Checked before the slot is added, so a null window leaves the bar unchanged.
  if (!window) return nullptr;
  const int slot = AddSeparator(TextWidth(text) + 24, id, 0);
  RECT r = GetItemRect(slot);
  const int height = ScaleByScreenDPI(16, kDpiFactor);
  r.top = (r.top + r.bottom - height) / 2 + 2;
  r.bottom = r.top + height;
  return CreateInSlot(window, kButtonClass, text, style & ~WS_BORDER, id, r);
}

CWnd* CToolBar2::AddRadioButton(CWnd* window, DWORD style, int id, const char* text) {
  // A radio button takes a slot as a check box does.
  return AddCheckBoxControl(window, style, id, text);
}

// A null window adds no slot. If the control itself cannot be created the result is also -1, but
// the slot has been added by then.
int CToolBar2::AddControlSlot(CWnd* window, const char* className, DWORD style, int id, int width) {
  if (!window) return -1;
  RECT r{};
  const int slot = AddControlSlotRect(id, width, &r);
  return CreateInSlot(window, className, "", style & ~WS_BORDER, id, r) ? slot : -1;
}

// Centres a rectangle of the scaled height 22 in the slot. Callers that create their own window
// can use it to line up with controls made by AddControlSlot.
int CToolBar2::AddControlSlotRect(int id, int width, RECT* rect) {
  const int slot = AddSeparator(width, id, 0);
  RECT r = GetItemRect(slot);
  const int height = ScaleByScreenDPI(22, kDpiFactor);
  r.top = (r.top + r.bottom - height) / 2;
  r.bottom = r.top + height;
  *rect = r;
  return slot;
}

// Places an empty static control and, unlike AddTextControl, passes the style on unchanged, so a
// border is kept.
CWnd* CToolBar2::AddCreatedControl(CWnd* window, DWORD style, int id, int width) {
  const int slot = AddSeparator(width, id, 0);
  RECT r = GetItemRect(slot);
  const int height = ScaleByScreenDPI(16, kDpiFactor);
  r.top = (r.top + r.bottom - height) / 2 + 2;
  r.bottom = r.top + height;
  return CreateInSlot(window, kStaticClass, "", style, id, r);
}

// The window must already exist as a child of the bar, since slot rectangles are in the bar's
// client coordinates. Its object must also outlive the bar's layouts, because placed_ keeps the
// pointer and reads its handle each time. The slot is added even when null is returned.
CWnd* CToolBar2::AddControl(CWnd* window, int id, int top, int bottomInset, int width) {
  const int slot = AddSeparator(width + 4, id, 0);
  if (!window || !window->m_hWnd) return nullptr;
  std::string name = window->GetWindowText();
  if (name.size() > 99) name.resize(99);
  // The window text is captured now and not read again, so changing the title later does not
  // affect how the window is placed.
  placed_.push_back({slot, top, bottomInset, name, window});
  RepositionPlacedControls();
  return window;
}

void CToolBar2::RepositionPlacedControls() {
  for (const PlacedControl& p : placed_) {
    if (!p.window || !p.window->m_hWnd) continue;
    RECT r = GetItemRect(p.slot);
    // A window with this title keeps a width of 100 pixels at the right end of its slot; others
    // fill the slot's width.
    if (p.name == "Color Picker") r.left = r.right - 100;
    // The top is an offset down from the slot and bottomInset an offset up: a slot from 2 to 32
    // with 3 and 4 gives 5 to 28.
    r.top += p.top;
    if (p.bottomInset) r.bottom -= p.bottomInset;
    p.window->MoveWindow(r, true);
  }
}

// Reads numbers separated by white space and maps older ids to current ones, so "23429 0 104"
// gives 103, 0, 104. The next call that finds a layout overwrites the array, so callers must copy
// what they want to keep. When null is returned, count is left untouched.
const int* CToolBar2::GetSavedLayout(const char* key, int* count) {
  static std::vector<int> layout;
  std::string text = AppGetProfileString(kCustomToolBarsSection, key, "");
  if (text.size() > kSavedLayoutLimit) text.resize(kSavedLayoutLimit);
  if (text.empty()) return nullptr;
  layout.clear();
  std::istringstream in(text);
  std::string piece;
  while (in >> piece)
    layout.push_back(static_cast<int>(CurrentCommandId(static_cast<UINT>(std::atoi(piece.c_str())))));
  if (layout.empty()) return nullptr;
  if (count) *count = static_cast<int>(layout.size());
  return layout.data();
}

// Reads the toolbar control, not records_, so the user's changes are what gets stored. Buttons
// 103, a plain separator, a slot with id 24000 and button 306 are written as "103 0 306 ", the
// form GetSavedLayout reads.
void CToolBar2::SaveLayout(const char* key) {
  std::string text;
  for (int i = 0; i < GetButtonCount(); ++i) {
    TBBUTTON b{};
    GetButton(i, &b);
    if (IsPinCommand(b.idCommand)) continue;
    if ((b.fsStyle & TBSTYLE_SEP) && b.idCommand != 0) continue;
    char number[16];
    std::snprintf(number, sizeof number, "%d ", (b.fsStyle & TBSTYLE_SEP) ? 0 : b.idCommand);
    text += number;
  }
  AppWriteProfileString(kCustomToolBarsSection, key, text.c_str());
}

// Null ids take the present commands of records_ as the default, control slots included. A
// negative count gives an empty layout.
void CToolBar2::SetDefaultLayout(const int* ids, int count) {
  defaultLayout_.clear();
  if (ids) {
    defaultLayout_.assign(ids, ids + std::max(count, 0));
  } else {
    for (const TBBUTTON& b : records_) defaultLayout_.push_back(b.idCommand);
  }
}

void CToolBar2::TrimSeparators() {
  auto plainSeparator = [](const TBBUTTON& b) {
    return (b.fsStyle & TBSTYLE_SEP) && b.idCommand == 0;
  };
  TBBUTTON b{};
  while (GetButton(0, &b) && (IsPinCommand(b.idCommand) || plainSeparator(b))) DeleteButton(0);
  // Stops at one remaining button. Pin buttons are not dropped at this end, so a pin button in
  // last place also keeps the separators before it.
  while (GetButtonCount() > 1 && GetButton(GetButtonCount() - 1, &b) && plainSeparator(b))
    DeleteButton(GetButtonCount() - 1);
}

void CToolBar2::DeleteAllButtons() {
  while (GetButtonCount() > 0) DeleteButton(0);
}

// Replaces records_ without touching the toolbar control, whose buttons stay as they are. Null ids
// leave the list empty, and an id of 0 becomes a plain separator of scaled width 8.
void CToolBar2::SetButtonsFromIds(const int* ids, int count) {
  records_.clear();
  if (!ids) return;
  for (int i = 0; i < count; ++i) {
    if (ids[i] == 0) {
      records_.push_back(Record(Scaled(8), 0, TBSTATE_ENABLED, TBSTYLE_SEP));
    } else {
      records_.push_back(Record(0, ids[i], TBSTATE_ENABLED, TBSTYLE_BUTTON));
    }
  }
}

// Changes records_ alone. The position is clamped to the list: 99 in a list of three appends, and
// a negative one inserts at the front.
void CToolBar2::InsertButtonRecord(int position, int command, BYTE style) {
  position = std::clamp(position, 0, static_cast<int>(records_.size()));
  TBBUTTON b = Record(style & TBSTYLE_SEP ? Scaled(8) : 0, command, TBSTATE_ENABLED, style);
  records_.insert(records_.begin() + position, b);
}

void CToolBar2::AppendButtonRecord(int command, BYTE style) {
  InsertButtonRecord(static_cast<int>(records_.size()), command, style);
}

bool CToolBar2::UpdateButtonImages() { return TheToolBarImages().UpdateBarImages(*this); }

// Looks two levels up, at the parent of the bar's parent, and answers screen coordinates. Without
// such a window the rectangle is all zeros.
RECT CToolBar2::GetFrameRect() const {
  RECT r{0, 0, 0, 0};
  HWND parent = GetParent();
  HWND frame = parent ? ::GetParent(parent) : nullptr;
  if (frame) GetWindowRect(frame, &r);
  return r;
}

// With toggle false the flag is kept but still written, and the image is refreshed. The pin button
// is taken to be the last one, and its two images the last in the strip: with 10 images, pinned
// shows 8 and unpinned 9.
void CToolBar2::TogglePin(bool toggle) {
  if (toggle) pinned_ = !pinned_;
  const std::string key = name_ + "-pinned";
  AppWriteProfileInt("Settings", key.c_str(), pinned_ ? 1 : 0);
  const int last = GetButtonCount() - 1;
  if (last >= 0) SetButtonImage(last, imageCount_ - (pinned_ ? 2 : 1));
}

void CToolBar2::OnLayout() {
  if (!m_hWnd) return;
  // A label and its box share an id and take a slot each, in the order they
  // were made: each slot takes the next child of its id not yet moved.
  std::vector<HWND> moved;
  for (int i = 0; i < GetButtonCount(); ++i) {
    TBBUTTON b{};
    GetButton(i, &b);
    if (!(b.fsStyle & TBSTYLE_SEP) || b.idCommand == 0) continue;
    HWND child = nullptr;
    for (HWND c = ::GetWindow(m_hWnd, GW_CHILD); c && !child; c = ::GetWindow(c, GW_HWNDNEXT)) {
      if (::GetDlgCtrlID(c) == b.idCommand &&
          std::find(moved.begin(), moved.end(), c) == moved.end())
        child = c;
    }
    if (!child) continue;
    moved.push_back(child);
    // The spinner is already marked as moved, which uses up its slot, but it is positioned
    // together with its box below and not on its own narrow slot.
    if (FindBoxOfSpinner(child)) continue;
    bool placed = false;
    for (const PlacedControl& p : placed_) placed |= p.window && p.window->m_hWnd == child;
    // Windows from AddControl have their own offsets and are left to RepositionPlacedControls.
    if (placed) continue;
    RECT slot = GetItemRect(i);
    RECT current{0, 0, 0, 0};
    GetWindowRect(child, &current);
    const int w = current.right - current.left;
    const int h = current.bottom - current.top;
    // Centres the control in its slot: 22 high in a slot of 30 starts 4 below the top. A control
    // taller than the slot starts at the slot's top instead of above it.
    const int y = slot.top + std::max(0, static_cast<int>(slot.bottom - slot.top - h) / 2);
    ::MoveWindow(child, slot.left, y, w, h, TRUE);
    // A box's spinner stays at its right edge.
    CEditBox* box = nullptr;
    for (CEditBox* candidate : LiveBoxes()) {
      if (candidate->m_hWnd == child) box = candidate;
    }
    if (box && box->GetSpinControl() && box->GetSpinControl()->m_hWnd) {
      const int arrows = GetSystemMetrics(SM_CXHSCROLL) - 2;
      ::MoveWindow(box->GetSpinControl()->m_hWnd, slot.left + w, y, arrows, h, TRUE);
    }
  }
}

// Edit boxes belong to their callers and may be gone before the bar, so code here goes through
// this list rather than using boxes_ directly.
std::vector<CEditBox*> CToolBar2::LiveBoxes() const {
  std::vector<CEditBox*> live;
  for (const AddedBox& added : boxes_) {
    if (CWnd::IsLive(added.box, added.window)) live.push_back(added.box);
  }
  return live;
}

CEditBox* CToolBar2::FindBoxOfSpinner(HWND spinner) const {
  for (CEditBox* box : LiveBoxes()) {
    if (box->GetSpinControl() && box->GetSpinControl()->m_hWnd == spinner) return box;
  }
  return nullptr;
}

void CToolBar2::ShowButtonTip(POINT p) {
  int index = -1;
  for (int i = 0; i < GetButtonCount(); ++i) {
    TBBUTTON button{};
    if (!GetButton(i, &button) || (button.fsStyle & TBSTYLE_SEP) || button.idCommand == 0) continue;
    const RECT r = GetItemRect(i);
    // Right and bottom edges are excluded, so a point on the border between two buttons belongs to
    // just one of them.
    if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom) {
      index = i;
      break;
    }
  }
  // Mouse moves arrive continuously; the hint and tooltip are renewed only when the pointer
  // reaches another button or leaves them all.
  if (index == tipButton_) return;
  tipButton_ = index;
  TBBUTTON button{};
  if (index < 0 || !GetButton(index, &button)) {
    HideToolTip();
    return;
  }
  // A fly-by bar shows the command's prompt, the first line of its string,
  // in the help bar while the pointer is over the button.
  if ((GetBarStyle() & CBRS_FLYBY) && g_LayoutEditor) g_LayoutEditor->ShowHint(button.idCommand);
  // The tooltip is the text after the line break of the command's string.
  const std::string text = GetResStringAfterNewline(static_cast<unsigned>(button.idCommand));
  ShowToolTipText(GetSafeHwnd(), p, text.substr(0, 80).c_str());
}

LRESULT CToolBar2::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // The command toolbars take part in the automatic row arrangement, which
  // moves the bars that answer "WM_IS_HCTOOLBAR"; property bars do not.
  static const UINT isHCToolBar = RegisterWindowMessage("WM_IS_HCTOOLBAR");
  // The registered message number is known only at run time, so it is tested here and cannot be a
  // case label.
  if (msg == isHCToolBar) return IsPropertyBar() ? 0 : 100;
  switch (msg) {
    case WM_SIZE: {
      // The base class handles the new size first, so the slot rectangles read by
      // RepositionPlacedControls are the current ones.
      LRESULT result = CToolBar::WindowProc(msg, wParam, lParam);
      RepositionPlacedControls();
      return result;
    }
    case WM_NOTIFY: {
      // A spinner step spins its edit box.
      auto* nm = reinterpret_cast<const NMUPDOWN*>(lParam);
      // Only the common header may be read before the code is checked; iDelta has meaning for
      // UDN_DELTAPOS alone.
      if (nm && nm->hdr.code == UDN_DELTAPOS) {
        if (CEditBox* box = FindBoxOfSpinner(nm->hdr.hwndFrom)) {
          box->Spin(nm->iDelta);
          return 0;
        }
      }
      break;
    }
    case WM_COMMAND:
      // A zero lParam means the command came from a menu or accelerator, not from a control. It is
      // traced and goes no further.
      if (LOWORD(wParam) == kUnpinnedImageCommand && lParam == 0) {
        TraceMsg("OnUnpinned");
        TraceMsg("Handled IDM_UNPINNED!");
        return 0;
      }
      break;
    case WM_LBUTTONDBLCLK:
      if (IgnoresDoubleClick()) return 0;
      break;
    case WM_MOUSEMOVE:
      // Coordinates are sign-extended through short because they can be negative, for instance
      // while the mouse is captured and the pointer is left of the bar.
      ShowButtonTip(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
      break;
    case WM_LBUTTONDOWN:
      HideToolTip();
      // Forgetting the button lets the next mouse move show its tooltip again, even if the pointer
      // has not left it.
      tipButton_ = -1;
      break;
    default:
      break;
  }
  return CToolBar::WindowProc(msg, wParam, lParam);
}
