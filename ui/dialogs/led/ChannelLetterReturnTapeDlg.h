// "CLR", the modeless dialog of the channel-letter return tape: the six
// lengths, Create Offset (the letter outlined at the material offset, its
// inside corners rounded to the cutting tool's radius), then OK lays one
// strip of tape per loop of the letter into the layout, nested into lanes
// across the material, and moves the letter above the material. The whole
// run is one undo step "CLR", opened when the dialog starts; Cancel takes
// back only what the dialog changed (an empty step is dropped, nothing
// else is undone). The return tape tool (ChannelLetterReturnTool.h) owns
// the dialog. User-interface thread only.
#pragma once

#include <vector>

#include "led/tape/ReturnTapeValues.h"
#include "platform/windows/WinTypes.h"

class CGraphic;
class CPartEditor;

class CChannelLetterReturnTapeDlg {
 public:
  static constexpr int kIdd = 346;
  static constexpr int kCreateOffset = 1544;
  static constexpr int kHelp = 600;

  explicit CChannelLetterReturnTapeDlg(CPartEditor& editor);
  ~CChannelLetterReturnTapeDlg();
  CChannelLetterReturnTapeDlg(const CChannelLetterReturnTapeDlg&) = delete;
  CChannelLetterReturnTapeDlg& operator=(const CChannelLetterReturnTapeDlg&) = delete;

  // Makes and shows the window; false when the template is missing.
  bool Create(HWND owner);
  HWND GetWindow() const { return window_; }
  bool IsOffsetCreated() const { return m_bOffsetCreated; }
  const ReturnTapeValues& Values() const { return values_; }
  // New values, shown in the fields.
  // Only the tests call it; defined in tests/support/probes.
  void SetValues(const ReturnTapeValues& values);

  // The buttons. Apply answers whether the strips were laid out (the
  // dialog ends then); it stays open on a material without a lane.
  void CreateOffset();
  bool Apply();
  void Cancel();
  // The tool ends: a step still open is closed as it stands and the window
  // goes.
  void End();

  // The strips the last Apply added, in loop order.
  const std::vector<CGraphic*>& GetStrips() const { return strips_; }

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog();
  bool OnCommand(UINT id, UINT code);
  // Controls to values (save) or values to controls.
  void Exchange(bool save);
  void CloseGroup();
  void EndTool();

  CPartEditor& editor_;
  HWND window_ = nullptr;
  ReturnTapeValues values_;
  bool m_bOffsetCreated = false;
  bool groupOpen_ = false;
  bool filling_ = false;
  // Written to the settings at Apply; no control sets it.
  int m_bSEPAnywhere = 0;
  std::vector<CGraphic*> strips_;
};
