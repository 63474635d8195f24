// CToolBar2: the program's toolbar and the base of every property bar. It
// adds to the class library's toolbar three things: controls of every kind
// placed over separator slots (edit boxes with their spinner and
// value-drag control, combo boxes, labels, check buttons, bitmaps, ready
// windows), a button layout the user can change, kept under a layout key
// in section "Custom ToolBars 6.0.0" of the application profile, and a
// pinned state ("%s-pinned" in section "Settings") that keeps the bar on
// screen when the frame swaps property bars.
//
// The button list holds the bar's buttons in order and is mirrored in the
// toolbar control (the CToolBar buttons); a separator whose command is not
// 0 is a control slot. Button images come from the toolbar image library
// (CToolBarImages), which builds each bar's strip from its commands.
//
// Ownership: the bar deletes the controls it makes itself (labels, check
// buttons, text and caption controls, bitmap items, and the spinners and
// value-drag controls of its edit boxes); edit boxes, combo boxes and
// placed controls belong to their callers. Widths are design pixels at
// 96 DPI, scaled by ScaleByScreenDPI (width, 0.9). User-interface thread
// only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/framework/ToolBar.h"

class CComboBox;
class CEditBox;
class CBarBitmap;
class CSpinButtonCtrl;
class CValueDragCtrl;

// The profile section of saved layouts.
constexpr const char* kCustomToolBarsSection = "Custom ToolBars 6.0.0";
// Pin buttons carry the bar command + 1000: 34000 to 34148.
constexpr int kFirstPinCommand = 34000;
constexpr int kLastPinCommand = 34148;
// The images of the pin button: unpinned and pinned.
constexpr int kUnpinnedImageCommand = 23431;
constexpr int kPinnedImageCommand = 23432;
// The first ids of the spinners and value-drag controls bars make.
constexpr int kFirstSpinnerId = 24000;
constexpr int kFirstValueDragId = 28000;

class CToolBar2 : public CToolBar {
 public:
  CToolBar2(int sourceIndex = 0, const char* name = nullptr);
  ~CToolBar2() override;

  // --- Creation and naming ---
  // Creates the bar window (borders 0), mixed buttons, bar borders 2.
  bool CreateBar(HWND parent, DWORD style, UINT id, DWORD controlStyle);
  // Bar style | add | tool tips | fly-by | dynamic size, without remove;
  // the control becomes adjustable.
  void SetBarStyles(DWORD add, DWORD remove);
  // Stores the name when given, shows it as window text and reads the
  // pinned flag from "<name>-pinned" (default 0).
  void SetBarName(const char* name);
  const std::string& GetBarName() const { return name_; }
  void ClearPinButtons() { hasPinButton_ = false; }
  void SetHasPinButton(bool on) { hasPinButton_ = on; }
  bool HasPinButton() const { return hasPinButton_; }
  void SetBarCommand(int command) { barCommand_ = command; }
  int GetBarCommand() const { return barCommand_; }
  bool IsPinned() const { return pinned_; }
  void SetTextButtons(bool on) { textButtons_ = on; }
  bool HasTextButtons() const { return textButtons_; }
  void SetNoCaption(bool on) { noCaption_ = on; }
  // A bar marked to start hidden is hidden once the frame has made its bars
  // and put their saved arrangement back.
  void SetStartsHidden(bool on) { startsHidden_ = on; }
  bool StartsHidden() const { return startsHidden_; }
  int GetImageCount() const { return imageCount_; }
  void SetImageCount(int count) { imageCount_ = count; }
  int GetSourceIndex() const { return sourceIndex_; }

  using CToolBar::AddButton;

  // --- Items (each returns the index of the slot it added, unless said) ---
  int AddSeparator(int width, int id, BYTE state);
  // A separator of 20 that ends the row.
  int AddRowBreak();
  // An empty button-sized cell of the width.
  int AddBlankSlot(int width, int id, BYTE state);
  // A command button, with the placement's extra slots (1: separator
  // before, 32 wide with wrap; 2: blank slot before and separator after;
  // 3: blank slot after); answers the row count.
  int AddButton(int command, int placement, int stringIndex, bool wrap);
  int AddTextButton(int command, const char* label, int placement, bool wrap);
  // A label (CMyStatic) in a slot as wide as its text; null on failure.
  CWnd* AddLabel(const char* text, DWORD style, int id);
  // A check box in a slot as wide as its text and its box.
  CWnd* AddCheckButton(const char* text, DWORD style, int id);
  // The bitmap resource in a slot as wide as it + 4; null on failure.
  CBarBitmap* AddBitmap(CBarBitmap* control, int bitmapId, int ignored, int top, int bottom);
  CComboBox* AddComboBox(CComboBox* combo, DWORD style, int id, int width, int dropHeight,
                         int iconId, BYTE state, const char* label);
  // The box in a slot with, as its item flags ask, a spinner (ids from
  // 24000) and a value-drag control (ids from 28000) in slots of their own.
  virtual int AddEditBox(CEditBox* box, DWORD style, int id, int width, int iconId,
                         const char* label, int row);
  // A text control as wide as its text + 10; null on failure.
  virtual CWnd* AddTextControl(CWnd* window, DWORD style, int id, const char* text);
  // A check box (the window is the caller's) in a slot as wide as its
  // text and box; null on failure.
  CWnd* AddCheckBoxControl(CWnd* window, DWORD style, int id, const char* text);
  // A radio button (the window is the caller's) in a slot as wide as its
  // text and button; null on failure.
  CWnd* AddRadioButton(CWnd* window, DWORD style, int id, const char* text);
  // A standard control of the class (the window is the caller's) over a
  // slot of the width; the slot index, -1 on failure.
  int AddControlSlot(CWnd* window, const char* className, DWORD style, int id, int width);
  // The slot AddControlSlot makes, without a control: its index, and in r
  // the rectangle a control of it takes.
  int AddControlSlotRect(int id, int width, RECT* r);
  CWnd* AddCreatedControl(CWnd* window, DWORD style, int id, int width);
  // Moves an existing window over a slot of width + 4; it follows its slot
  // at every resize.
  CWnd* AddControl(CWnd* window, int id, int top, int bottomInset, int width);

  // --- Layout and persistence ---
  // The saved command ids under the key (0 for a separator; texts that are
  // no number read as 0), in an array shared by every call; null when none
  // is saved.
  static const int* GetSavedLayout(const char* key, int* count);
  // Writes the control's commands as "%d " each, without pin buttons and
  // control slots.
  void SaveLayout(const char* key);
  void SetDefaultLayout(const int* ids, int count);
  const std::vector<int>& GetDefaultLayout() const { return defaultLayout_; }
  // Drops leading pin buttons and plain separators and trailing plain
  // separators from the control (the button list is kept).
  void TrimSeparators();
  // Empties the toolbar control.
  void DeleteAllButtons();
  void SetButtonsFromIds(const int* ids, int count);
  void InsertButtonRecord(int position, int command, BYTE style);
  void AppendButtonRecord(int command, BYTE style);
  std::vector<TBBUTTON>& GetButtonList() { return records_; }
  const std::vector<TBBUTTON>& GetButtonList() const { return records_; }
  // Breaks the buttons into rows no wider than width (a button wider than
  // width gets a row of its own) and sizes the bar to them; answers the
  // number of rows.
  int WrapToWidth(int width);
  void AddLabelText(const char* text) { labels_.emplace_back(text ? text : ""); }
  const std::vector<std::string>& GetLabels() const { return labels_; }
  bool UpdateButtonImages();
  RECT GetFrameRect() const;
  // Inverts the flag when toggle is set, writes "<name>-pinned" and gives
  // the pin button the pinned or unpinned image.
  void TogglePin(bool toggle);
  // The bitmap resource with the toolbar colour mapping; null when missing.
  static HBITMAP LoadResourceBitmap(int bitmapId);

  // Hooks for the property bars; the base does nothing.
  virtual void DeleteItems() {}
  virtual void OnInitialUpdate() {}
  virtual void CreateItems() {}
  virtual bool IgnoresDoubleClick() { return false; }
  // Property bars answer true and kind 2; toolbars false and 1.
  virtual bool IsPropertyBar() const { return false; }
  virtual int GetBarKind() const { return 1; }

  // The next control ids (tests compare them).
  // Only the tests call it; defined in tests/support/probes.
  static int PeekNextSpinnerId();
  // Only the tests call it; defined in tests/support/probes.
  static int PeekNextValueDragId();

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  // Controls that sit on control slots follow their slots, as the class
  // library's layout moves them when it commits a layout.
  void OnLayout() override;

 private:
  struct PlacedControl {
    int slot;
    int top;
    int bottomInset;
    std::string name;
    CWnd* window;
  };
  struct BitmapItem {
    CBarBitmap* control;
    int bitmapId;
    int top;
    int bottom;
  };

  // Adds the record to the control and the button list; answers its index.
  int AddRecord(const TBBUTTON& record);
  // Creates a standard control over a slot and keeps it as one the bar owns
  // when own is set.
  CWnd* CreateInSlot(CWnd* window, const char* className, const char* text, DWORD style, int id,
                     const RECT& rect);
  int TextWidth(const char* text) const;
  // The tooltip of the command button under the client point.
  void ShowButtonTip(POINT p);
  void RepositionPlacedControls();
  CEditBox* FindBoxOfSpinner(HWND spinner) const;

  int sourceIndex_;
  std::string name_;
  std::vector<int> defaultLayout_;
  std::vector<TBBUTTON> records_;
  std::vector<BitmapItem> bitmapItems_;
  std::vector<std::unique_ptr<CWnd>> owned_;
  std::vector<PlacedControl> placed_;
  // The edit boxes added, with their windows: a box may go before the bar.
  struct AddedBox {
    CEditBox* box;
    HWND window;
  };
  std::vector<AddedBox> boxes_;
  // The boxes whose windows still stand.
  std::vector<CEditBox*> LiveBoxes() const;
  int barCommand_ = 0;
  bool pinned_ = false;
  bool startsHidden_ = false;
  bool hasPinButton_ = false;
  bool textButtons_ = false;
  int imageCount_ = 0;
  std::vector<std::string> labels_;
  bool noCaption_ = false;
  // The button whose tooltip shows, -1 for none.
  int tipButton_ = -1;
  // The id the next added edit box's spinner takes.
  static int nextSpinnerId_;
  // The id the next added edit box's value-drag control takes.
  static int nextValueDragId_;
};
