// CColorTrapTool, the colour trap (IDM_COLORTRAPPING, 22035, tool id 48): a
// spread or a choke trap of an amount between the two graphics of the
// current group, run by its bar's Done as one undo step "Color Trap". The
// bar's mode changes only at Done; the amount typed with a unit is
// converted to inches first.
//
// Ownership: the factory makes the tool on message 1 when the current
// object is a group of exactly two members. User-interface thread only.
#pragma once

#include "editor/tools/EditTool.h"
#include "platform/windows/WinTypes.h"

class CBaseGraphic;
class CPartEditor;

constexpr UINT kCmdColorTrapping = 22035;
constexpr int kColorTrapBarId = 33056;
constexpr int kColorTrapToolId = 48;
// The bar's items.
constexpr int kCTAmount = 9039;
constexpr int kCTSpread = 23811;
constexpr int kCTChoke = 23812;
constexpr int kCTDone = 23366;

class CColorTrapTool : public CEditTool {
 public:
  CColorTrapTool() = default;
  ~CColorTrapTool() override;

  void Start(CPartEditor* editor);

  LRESULT OnCommand(WPARAM id, LPARAM lParam) override;
  const char* GetClassName() const override { return "CColorTrapTool"; }
  void OnToolCreated() override;
  void Cancel() override;
  void OnDestroy() override;

  // The trap on the tool's group: spread with mode 1, else choke, as one
  // undo group "Color Trap".
  void RunTrap(int mode, double amount);

  CPartEditor* parts = nullptr;
  CBaseGraphic* group = nullptr;
  int guard = 0;
};

// The running colour trap tool, or null.
CColorTrapTool* GetColorTrapTool();
LRESULT ColorTrapToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                          LPARAM lParam);
// Registers the command: with a group of two members the tool starts,
// otherwise a beep.
void InstallColorTrapTool();
