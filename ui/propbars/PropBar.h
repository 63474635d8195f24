// CPropBar: the base of every tool's property bar, the strip of labelled
// edit boxes, check boxes and buttons above the layout that shows and
// changes the settings of the current tool. A bar is a CToolBar2 whose
// items come from a static item table (InitValues, PropBar_items.cpp); it
// applies or previews through its attached tool (CEditTool::Process with 1
// or 2), returns to the layout tool on Escape, moves the focus with Tab
// between its first-focus item and its last item, and docks two rows high
// (60 pixels at 96 DPI) across its frame (PropBar_layout.cpp).
//
// Apply reasons (second argument of Apply): 0 an edit box lost the focus
// (auto-apply) or ApplyFocused; 1 the Apply command; 2 a spinner step
// (auto-apply); 8 Enter; 1026 an edit box stepped itself (wheel, arrow
// keys, drag; auto-apply). A numeric edit box whose text is no number is
// never applied: the box's rule message goes to the info bar instead.
//
// The virtual operations are declared in their slot order: first those of
// CToolBar2 the bar overrides, then its own. Unnamed hook and query slots
// keep their slot number in their name and answer the base's constant
// until a derived bar gives them a meaning.
//
// Ownership: the bar owns its edit boxes (m_aEditBoxes) and the check
// boxes it made from item tables; the tool is not owned. User-interface
// thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "geometry/fpoint.h"
#include "ui/controls/EditBoxOwner.h"
#include "ui/propbars/PropBarItem.h"
#include "ui/toolbars/ToolBar2.h"

class CBaseGraphic;
class CCmdUI;
class CEditBox;
class CEditTool;
class CGraphicsEditor;
class CLayoutEditor;
class CLogFile;
struct Guideline;
struct TOOLCOLORRECORD;

// Commands the bar routes itself.
constexpr int kPropBarApplyCommand = 23366;
constexpr int kPropBarEscapeCommand = 23026;
constexpr int kPropBarHelpCommand = 23711;
// The bar's private message: an edit box lost the focus (wParam, lParam
// as OnEditKillFocus takes them).
constexpr UINT kPropBarEditKillFocus = 0x992;
// The answer of a property bar to "WM_IS_PROPBAR".
constexpr LRESULT kIsPropBarAnswer = 100;
// Docked height of a two-row bar in design pixels.
constexpr int kPropBarTwoRowHeight = 60;

// The dynamic-layout mode bits (LM_) are the class library's
// (platform/framework/ControlBar.h).

class CPropBar : public CToolBar2, public CEditBoxOwner {
 public:
  CPropBar();
  ~CPropBar() override;

  // "WM_IS_PROPBAR" and "KV6_WM_UPDATECOLOR", registered once.
  static UINT GetIsPropBarMessage();
  static UINT GetUpdateColorMessage();
  // The current property bar (the frame's program-wide pointer); null.
  static CPropBar* GetCurrentPropBar();
  static void SetCurrentPropBar(CPropBar* bar);
  // The height the text tool's bar computed last in its dynamic layout;
  // 0 until it has been laid out.
  static int GetReferenceHeight();
  // Only the tests call it; defined in tests/support/probes.
  static void SetReferenceHeight(int height);

  // ---- Window creation and message routing (class library slots).
  bool PreTranslateMessage(MSG* msg) override;
  bool OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override;
  // The bar's own answer to a message: true when it was handled, with the
  // answer in result (when asked for).
  virtual bool OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
  SIZE CalcFixedLayout(bool stretch, bool horizontal) override;
  SIZE CalcDynamicLayout(int length, DWORD mode) override;
  // Wraps a row that runs past the width at the last item gap that fits
  // (the gaps before the items, so a label stays with its box), row by
  // row, and answers the number of rows. Wraps it set before are taken
  // back first; the bar's own row breaks stay.
  int WrapRowsToWidth(int width);

  // ---- Slots of CToolBar2, in order.
  virtual void ToolBarHook00() {}
  // The focus to the first-focus item, else the first edit box, with its
  // whole text selected; nothing when there is neither.
  virtual void FocusFirstItem();
  // Only for a lazy-items bar: deletes every item and button.
  void DeleteItems() override;
  void OnInitialUpdate() override;
  void CreateItems() override {}
  bool IsPropertyBar() const override { return true; }
  int GetBarKind() const override { return 2; }
  virtual bool IsAvailable() const { return m_bAvailable != 0; }
  CWnd* AddTextControl(CWnd* window, DWORD style, int id, const char* text) override;
  // Records the edit control, then lets the toolbar build its frame.
  virtual CWnd* AddEditFrame(CWnd* edit, DWORD style, int id, int width);

  // ---- The bar's own slots, in order.
  virtual void SetFirstFocusItem(CWnd* control) { m_pFirstFocus = control; }
  virtual void TakeText01(std::string) {}
  // A colour picked for the tool; false: not taken.
  virtual bool OnUpdateColor(TOOLCOLORRECORD colour, DWORD flags);
  // Finishes pending input before the layout is saved; 1.
  virtual int CommitPendingEdit() { return 1; }
  // The tool redraws its area.
  virtual void RedrawTool();
  virtual int GetToolCommand() { return GetBarCommand(); }
  virtual bool Query06() { return false; }
  virtual void Hook07(int) {}
  virtual void ClearSelection() {}
  virtual void Hook09(void*) {}
  // Makes the bar window in the frame; 1, or -1 when it cannot be made.
  virtual int CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                            bool deferItems);
  virtual void EnableDocking() {}
  virtual void UpdateBar();
  virtual int Query13() { return 0; }
  virtual int GetHelpID() { return 0; }
  virtual std::string GetHelpTopic() { return std::string(); }
  virtual std::string GetHelpPage() { return std::string(); }
  virtual void Hook17(int) {}
  virtual void Hook18(std::string) {}
  virtual void ControlsToValues() {}
  virtual bool Query20() { return false; }
  virtual void Hook21() {}
  virtual void ValuesToControls() {}
  virtual void MakeCurrent();
  // With auto-apply: Apply (control, 0). Answers 0.
  virtual LRESULT OnEditKillFocus(WPARAM ignored, CWnd* control);
  virtual void OnActivate(int state, WPARAM, LPARAM);
  virtual void ApplySetting() { Setting(nullptr); }
  virtual void OnApply();
  virtual void OnPreview();
  void Setting(CWnd* control) override { (void)control; }
  // With a tool: CEditTool::Process (1).
  void Apply(CWnd* control, int reason) override;
  virtual void OnLButtonDown(WPARAM wParam, LPARAM lParam);
  virtual void OnLButtonDblClk(WPARAM wParam, LPARAM lParam);
  // keep 0 empties every edit box; answers the number of edit boxes.
  virtual int ResetItemTexts(int keep);
  virtual void EnableItems(int count, const int* enable, const int* ids);
  virtual void OnUpdateCommand(CCmdUI* cmdUI) { (void)cmdUI; }
  // The frame's idle update reaches the bar's own update handler; the
  // boxes it reads for a button's state show no rule texts.
  void OnUpdateOwnCmdUI(CCmdUI* cmdUI) override;
  virtual void OnToolSet() {}
  virtual void Hook39() {}
  virtual void StopTimer() {}
  virtual void Hook41(void*) {}
  virtual bool Query42() { return true; }
  virtual bool Query43() { return true; }
  virtual double Query44(int) { return 0.0; }
  virtual void Hook45(void*, int) {}
  virtual int Query46(int) { return 0; }
  virtual void Hook47(void*, int) {}
  virtual int Query48(int) { return 0; }
  virtual void Hook49(void*, int) {}
  // Both lists emptied, then the left and right of every non-dimension
  // graphic's rotated bounds to xs and its top and bottom to ys.
  virtual void CollectGraphics(CLayoutEditor* editor, std::vector<float>& xs,
                               std::vector<float>& ys);
  virtual void Hook51() {}
  virtual bool Query52(void*) { return true; }
  virtual void Hook53() { ApplyFocused(); }
  virtual void ApplyFocused();
  virtual void Hook55() {}
  // With refresh, UpdateBar. 0 when the graphic is GetObject's, else 1.
  virtual int SetObject(CBaseGraphic* graphic, bool refresh);
  virtual int OnSelChange(WPARAM, LPARAM) { return 0; }
  virtual int OnObjectModified(int kind, CBaseGraphic* graphic);
  // A command of one of the bar's own buttons, which the frame offers the
  // bar before its view: true when the bar took it. The base takes Apply.
  virtual bool OnBarCommand(UINT id);
  // Guide events of the part editor, told to the current bar: a guide was
  // selected by a click, moved by a drag, or made by a drag (from a ruler,
  // or a Ctrl-drag copy). The base does nothing.
  virtual void OnGuideSelected(Guideline* guide) { (void)guide; }
  virtual void OnGuideMoved(Guideline* guide) { (void)guide; }
  virtual void OnGuideAdded(Guideline* guide) { (void)guide; }
  // Whether selecting a guide brings up the guide property bar; the base
  // wants it.
  virtual bool WantsGuideBar() { return true; }
  // Before a guide is dragged: the layout x and y coordinates the guide
  // snaps to. False ("none", the base) leaves the guide bar's own list in
  // use.
  virtual bool CollectGuideSnaps(CGraphicsEditor& editor, std::vector<float>& xs,
                                 std::vector<float>& ys) {
    (void)editor, (void)xs, (void)ys;
    return false;
  }

  // ---- Life (non-virtual).
  void PreInitialUpdate() {}
  void SetTool(CEditTool* tool, bool linkBack);
  CEditTool* GetTool() const { return m_pTool; }
  // The tool's graphic, else the layout editor's current graphic.
  CBaseGraphic* GetObject() const;
  void UpdateToolPropBar();
  void OnEscape();
  void ToLayoutTool();
  bool IsShownOrCurrent() const;
  bool ContainsWindow(HWND hwnd) const;
  int LoadAutoApply(const char* key, int defaultValue);
  void SaveAutoApply(const char* key);
  void SetAutoApply(bool on) { m_bAutoApply = on ? 1 : 0; }
  int CountRows();
  bool LayoutButtonRows();
  static int GetTwoRowHeight();
  int DumpItems(CLogFile* log);

  // ---- Item tables and item helpers (PropBar_items.cpp).
  void InitValues(const PROPBARITEM* table, int row, int reserved, CLogFile* log);
  int AddPropEditBox(CEditBox* box, DWORD style, int id, int width, int labelId, const char* label,
                     int row);
  // Places the slider in a slot of the width; the slot index (-1 when it
  // cannot be made).
  int AddSlider(CWnd* slider, DWORD style, int id, int width);
  CEditBox* GetItem(int id) const;
  CWnd* FindItemControl(int id) const;
  // The first control of the item tables, in the bar's order, whose label
  // has the key as its mnemonic: the letter marked with '&', else the
  // label's first letter; letters compare case-insensitively and a key
  // that is no letter finds nothing. Null when none.
  CWnd* FindControlByMnemonic(char key) const;
  // A typed character (WM_CHAR) that is the mnemonic of a control gives
  // that control the keyboard focus; false, with the focus unchanged,
  // for any other key.
  bool FocusMnemonicControl(WPARAM key);
  float GetItemValue(int id, float minimum, float maximum) const;
  void ShowItemValue(int id, float value, int suppress, float minimum, float maximum,
                     float notApplicable);
  int SetItemWindowText(int id, const char* text);
  // The item's value from one 32-bit word, read as the item's own type: an
  // integer for an integer box, else the bits of a float; the suppress
  // count is added to the update counter meanwhile. The item, or null when
  // the bar has none of that id (nothing then happens).
  CEditBox* SetItemValue(int id, DWORD value, int suppress);
  // The item's value as an integer, not clamped; 0 without such an item.
  int GetItemInt(int id) const;
  // The item writes its value into the buffer (an integer, a float or its
  // text, by its kind); the buffer is left as it is without such an item.
  void GetItemData(int id, void* buffer) const;
  CEditBox* SetItemRange(int id, float lower, float upper);
  int IsItemChecked(int id) const;
  // Checks or clears the check box or radio button of the item.
  void SetItemCheck(int id, bool on);
  void EnableItemList(const int* ids, bool enable);
  // The bar's Apply button: with separator a 12-pixel separator first, then
  // a text button of the command labelled with the string (the text before
  // its line break).
  void AddDoneButton(bool separator, int command, int stringId);
  // Sets the button size 23 x 22 (scaled) in the toolbar.
  void SetPropButtonSize();
  // The bar's image strip becomes the toolbar resource's strip, and every
  // picture button whose command the resource holds shows that picture;
  // text buttons keep their captions. False when the resource or its strip
  // is missing (the buttons unchanged).
  bool SetButtonPicturesFrom(unsigned resourceId);
  // The built-in toolbar resource whose strip holds the bars' pictures.
  static constexpr unsigned kBuiltInPictures = 6;
  bool AreItemsBuilt() const { return m_bItemsBuilt; }

  // ---- The edit-box owner.
  bool AppliesImmediately() const override { return m_bAutoApply != 0; }
  // Remembers the control that took the focus and its text at that moment.
  void SetFocusedControl(CWnd* control) override;
  // A box that loses the focus with the text it had when it took it was
  // not edited: it is neither checked nor applied.
  void OnControlKillFocus(CWnd* control) override;

  // Fields, in the order the bars keep them.
  std::vector<PROPBARITEM> m_aItems;
  std::vector<CWnd*> m_aEditBoxes;
  std::vector<int> m_aEditBoxIndexes;
  int m_bAutoApply = 1;
  int m_bEnterFocusesLayout = 0;
  BYTE m_bAvailable = 1;
  CWnd* m_pLastItem = nullptr;
  CWnd* m_pFirstFocus = nullptr;
  CLayoutEditor* m_pEditor = nullptr;
  int m_nBreakCommand = -1;
  CEditTool* m_pTool = nullptr;
  BYTE m_bRowsLaidOut = 0;
  int m_nUpdating = 0;
  // The buttons WrapRowsToWidth gave a wrap, by index.
  std::vector<int> m_aFitWraps;

  // Whether the bar floats the first time it is shown, and whether the
  // frame has given it that first floating place.
  bool FloatsAtFirstShow() const { return m_bFloatAtFirstShow; }
  void SetFloatAtFirstShow(bool floats) { m_bFloatAtFirstShow = floats; }
  bool IsFloatPlaced() const { return m_bFloatPlaced; }
  void SetFloatPlaced() { m_bFloatPlaced = true; }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  // The editor the bar works for: its own, else the program's current one.
  CLayoutEditor* Editor() const;
  // Applies a control unless it is a numeric edit box whose text is no
  // number (then the box's rule message is shown and nothing applied).
  void ApplyControl(CWnd* control, int reason);
  // The window that has the keyboard focus, as a CWnd of the bar; null.
  CWnd* FocusedItem() const;
  // Tab and Shift+Tab between m_pFirstFocus ... m_pLastItem.
  void MoveFocus(bool backwards);
  void OnKillFocus(HWND taking);
  // The text a value box shows now is remembered as the text the bar
  // showed, so that Apply can tell the boxes the user edited from those
  // it left as shown (rounded to the display precision); Forget makes the
  // box count as shown empty.
  void RememberShownText(int id);
  void ForgetShownText(int id);
  // Whether the box's text differs from what the bar showed last (a box
  // never shown counts as edited).
  bool EditedSinceShown(int id) const;

  // The toolbar's items-built, lazy-items and property-layout flags and
  // the most-recently-used width of the dynamic layout.
  bool m_bItemsBuilt = false;
  bool m_bLazyItems = false;
  bool m_bPropertyLayout = true;
  int m_nMRUWidth = 0;
  bool m_bFloatAtFirstShow = false;
  bool m_bFloatPlaced = false;

 private:
  CWnd* m_pFocused = nullptr;
  std::string m_sFocusedText;
  // Check boxes made from item tables.
  std::vector<std::unique_ptr<CWnd>> m_aOwnedControls;
  // The text each value box showed last (absent: never shown).
  std::map<int, std::string> m_shownText;
};

// The bar given its window and its items on a window that is never shown,
// kept until the answer goes: what a tool's command hook stands in for the
// program's bar when the program has none (tools that pass every command on
// without their bar).
std::shared_ptr<void> HostPropBarUnseen(std::unique_ptr<CPropBar> bar);
