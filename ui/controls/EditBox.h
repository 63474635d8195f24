// CEditBox: the program's one-line numeric and text entry field, and the
// base of its kinds (CFloatEditBox, CIntegerEditBox, CRadianEditBox,
// CMeasureEditBox, CPercentEditBox). The base holds the field's rules (no
// zero, no negative, no positive, a minimum and a maximum), the stepping
// arithmetic, the key and wheel handling and the notices to its owner; the
// kinds differ in how a value is shown, read and stepped. The base itself
// is the plain text kind.
//
// Rule breaks of zero and sign show a red text in the info bar, never a
// message box; a value that only breaks a limit is refused silently and
// the last good value stays; stepping clamps to a limit instead of
// refusing. Text that is no number is refused like a broken rule ("Please
// enter a number."), keeping the last good value.
//
// The box belongs to its creator (a property bar or a dialog); the spin
// control, value-drag control, owner bar, notify window and key filter it
// points to belong to others and must outlive it or be cleared.
// User-interface thread only.
#pragma once

#include <string>

#include "platform/framework/Edit.h"

class CEditBoxOwner;
class CValueDragCtrl;

// Rule bits of the style flags (the word carries the owner's item bits too,
// which the box ignores).
constexpr DWORD EBF_NOZERO = 0x00800000;
constexpr DWORD EBF_NONEGATIVE = 0x01000000;
constexpr DWORD EBF_NOPOSITIVE = 0x04000000;
constexpr DWORD EBF_BLANKZERO = 0x20000000;
// Item bits that ask the bar's add-edit-box operation for a spin button
// and a value-drag control.
constexpr DWORD EBF_SPINNER = 0x00000800;
constexpr DWORD EBF_VALUEDRAG = 0x40000000;

// The limit value that means "no limit".
constexpr float kEditBoxNoLimit = 10000000.0f;
// The code an edit box passes to its bar's Apply after a spin.
constexpr int kApplyAfterSpin = 1026;
// The private query of the editor's Cut command: does the window take
// typed characters? Edit boxes answer 1.
constexpr UINT kTakesCharsMessage = 0x0A5D;

// String ids of the rule texts.
constexpr unsigned kIdsZeroNotPermitted = 57401;
constexpr unsigned kIdsOnlyPositive = 57402;
constexpr unsigned kIdsOnlyNegative = 57403;
constexpr unsigned kIdsNoNegativeTyping = 57404;
constexpr unsigned kIdsEnterANumber = 57405;

// An object that sees each typed character first.
class CEditKeyFilter {
 public:
  virtual ~CEditKeyFilter() = default;
  // True when it consumed the character.
  virtual bool OnKey(UINT ch) = 0;
};

class CEditBox : public CEdit {
 public:
  CEditBox();
  explicit CEditBox(DWORD styleFlags);

  // "KV6_EDITBOX_SPINNER": sent after a spin (lParam the box's window).
  static UINT GetSpinnerMessage();
  // "KV7_WM_IS_EDIT_BOX": every edit box answers it with 1.
  static UINT GetIsEditBoxMessage();

  // Creates the box as a child window; the stock GUI font is set.
  bool Create(DWORD style, const RECT& rect, HWND parent, UINT id);

  // --- Kind operations ---
  virtual bool IsIntegerBox() const { return false; }
  // True for the kinds that read their text as a number; the plain text
  // kind reads any text.
  virtual bool HoldsNumber() const { return false; }
  // True when the text can be read as the box's value; a numeric kind
  // refuses text that is no number with the red "Please enter a number."
  // (an empty text of a box that shows 0 as empty reads as 0).
  bool ValidateText() const;
  // The same number rule for a box of any kind, the plain text kind too,
  // where its text stands for a number (a percentage with its "%").
  bool ValidateNumberText() const;
  // Step, then the owner bar applies at once (when it applies immediately)
  // or the notify window is told through "KV6_EDITBOX_SPINNER".
  virtual void Spin(int direction);
  // The base (plain text) does not step.
  virtual void Step(int direction) { (void)direction; }
  virtual void SetRange(float minimum, float maximum);
  // The box refuses values outside [lower, upper] (kEditBoxNoLimit for a
  // limit means none); a refused value is replaced by the limit it
  // crossed.
  void SetLimits(float lower, float upper);
  // The kind's range of the spin control; the base leaves both untouched.
  virtual void GetSpinRange(int& lower, int& upper) const {
    (void)lower;
    (void)upper;
  }
  // Gives the spin control the kind's range (0..0 when it has none).
  virtual void ApplySpinRange();
  virtual void SetStepMode(bool scaled, float step, float scale) {
    (void)scaled;
    (void)step;
    (void)scale;
  }
  // direction x value x step with the relative step and a value other
  // than 0, else direction x step.
  virtual float GetStep(int direction, float value) const;
  // Adds a step (0: GetStep) to value, doubled while Ctrl is held and
  // clamped to the limit in the direction of travel; the new value is
  // validated with messages and kept as the last good one when it passes.
  // Answers whether it passed.
  virtual bool AddStep(float& value, int direction, float step);
  // Plain text kind: shows the text (empty for null).
  virtual void SetValue(const void* value);
  virtual void SetValuePair(const float* pair) { (void)pair; }
  // Plain text kind: copies the text into a buffer of text-limit
  // characters (terminator included).
  virtual void GetValue(void* value);
  virtual void GetValuePair(float* pair) { (void)pair; }

  // While one lives, reading and validating boxes shows no red rule text:
  // a query of the boxes' values (such as a button's check state) is not
  // an entry of the user's.
  class QuietRules {
   public:
    QuietRules() { ++depth_; }
    ~QuietRules() { --depth_; }
    QuietRules(const QuietRules&) = delete;
    QuietRules& operator=(const QuietRules&) = delete;
    static bool Active() { return depth_ > 0; }

   private:
    static inline int depth_ = 0;
  };

  // The rules in order: zero, negative, positive (with a red text unless
  // quiet), then maximum and minimum (silent; the broken limit is written
  // to limit when given). True when the value passes.
  bool ValidateValue(float value, bool quiet, float* limit) const;
  bool IsZeroForbidden() const { return (styleFlags_ & EBF_NOZERO) != 0; }
  bool IsNegativeForbidden() const { return (styleFlags_ & EBF_NONEGATIVE) != 0; }
  bool IsPositiveForbidden() const { return (styleFlags_ & EBF_NOPOSITIVE) != 0; }
  // True when the text (at most 198 characters) holds a ','; its position
  // is written when asked for.
  bool FindComma(int* position) const;

  void SetTextColor(COLORREF colour);
  COLORREF GetTextColor() const { return textColour_; }
  void SetBackgroundColor(COLORREF colour) { backgroundColour_ = colour; }

  void SetStep(float step) { step_ = step; }
  float GetStepSize() const { return step_; }
  void SetRelativeStep(bool relative) { relativeStep_ = relative; }
  bool IsRelativeStep() const { return relativeStep_; }
  // The step-mode switch an item table sets for a stepped item.
  void SetStepModeSwitch(bool on) { stepModeSwitch_ = on; }
  bool GetStepModeSwitch() const { return stepModeSwitch_; }
  int GetTextLimit() const { return textLimit_; }
  void SetTextLimit(int limit) { textLimit_ = limit; }
  void SetOwnerBar(CEditBoxOwner* bar) { ownerBar_ = bar; }
  CEditBoxOwner* GetOwnerBar() const { return ownerBar_; }
  void SetNotifyWindow(HWND window) { notifyWindow_ = window; }
  void SetKeyFilter(CEditKeyFilter* filter) { keyFilter_ = filter; }
  void SetForwardLetters(bool on) { forwardLetters_ = on; }
  void SetForwardNonNumeric(bool on) { forwardNonNumeric_ = on; }
  // The spin and value-drag controls (made by the bar that adds the box);
  // null once their windows are gone.
  void SetSpinControl(CWnd* spin);
  CWnd* GetSpinControl() const;
  void SetValueDrag(CValueDragCtrl* drag);
  // Only the tests call it; defined in tests/support/probes.
  CValueDragCtrl* GetValueDrag() const;
  DWORD GetStyleFlags() const { return styleFlags_; }
  void SetStyleFlags(DWORD flags) { styleFlags_ = flags; }
  float GetLastGoodValue() const { return lastGood_; }
  float GetMinimum() const { return minimum_; }
  float GetMaximum() const { return maximum_; }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void PreCreate(DWORD& style, DWORD& exStyle) override;
  bool OnReflectedCommand(WORD code) override;
  // A typed character: the kind's own tests, then OnCharRules. True when
  // the character reaches the edit control.
  virtual bool OnChar(UINT ch) { return OnCharRules(ch); }
  // The base character rules (forwarding, no '-' with EBF_NONEGATIVE).
  bool OnCharRules(UINT ch);
  // The key filter and then the owner bar's keys (integer and percent
  // kinds); true when one of them took the character.
  bool OfferToFilterAndBar(UINT ch);
  // Sends the character to the current tool's window, which takes the
  // focus.
  void ForwardToTool(UINT ch);

  // The window text, at most 198 characters.
  std::string ReadText() const;
  // Shows a value's text; the whole text is selected afterwards when the
  // old text had a selection or a caret after its first character, else
  // the caret stays at the start.
  void ShowText(const char* text);
  // The red rule text of the string table in the info bar.
  static void ShowRuleText(unsigned id);
  // Refuses text that is no number with the red "Please enter a number.";
  // true when the text is a number.
  bool CheckNumberText(const std::string& text) const;

  CWnd* spinControl_ = nullptr;
  HWND spinWindow_ = nullptr;
  CValueDragCtrl* valueDrag_ = nullptr;
  HWND valueDragWindow_ = nullptr;
  float lastGood_ = 0;
  float lastGoodSecond_ = 0;
  float step_ = 1.0f;
  bool relativeStep_ = false;
  bool stepModeSwitch_ = false;
  int textLimit_ = 0;
  CEditBoxOwner* ownerBar_ = nullptr;
  HWND notifyWindow_ = nullptr;
  float minimum_ = kEditBoxNoLimit;
  float maximum_ = kEditBoxNoLimit;
  DWORD styleFlags_ = 0;
  CEditKeyFilter* keyFilter_ = nullptr;
  bool forwardLetters_ = false;
  bool forwardNonNumeric_ = false;
  COLORREF textColour_ = 0;
  COLORREF backgroundColour_ = 0;
};
