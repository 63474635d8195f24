// CLEDPowerSupplyTool: the tool of command 25825 "Power Supply Tool". A
// press on a placed module of an LED graphic starts a lead: while the mouse
// moves, the module's run is attached to the power-supply graphic under the
// cursor (detached again when the cursor leaves it), and the lead follows as
// a curve from the run's end module. A press on the run's first module
// makes the lead leave from that module (bit 0x2 of the run's supply flags),
// on another module from the last (bit 0x4). Each drag that changed the
// run's attachment is one undo step "Change LED Power Supply".
//
// A press beside every module drags a box instead: the runs with a module
// in it are selected (replacing the selection; added to it with Shift;
// with Ctrl single modules instead of whole runs), and the power-supply
// pane sums the watts of the selected modules. Box selection records no
// undo. Selected modules are outlined in black, modules with a supply in
// blue; the supply under the lead shows its selection handles.
// User-interface thread only.
#pragma once

#include <memory>
#include <vector>

#include "editor/tools/EditTool.h"
#include "geometry/curves/bez.h"
#include "geometry/fpoint.h"
#include "geometry/frect.h"
#include "services/ToolKeyRouting.h"

class CChangeRunsPSAction;
class CGraphic;
class CLEDModule;
class CLEDRun;
class CPartEditor;
struct CLEDPowerSupply;

constexpr UINT kCmdLEDPowerSupplyTool = 25825;
constexpr int kLEDPowerSupplyToolType = 97;
constexpr unsigned kLEDPowerSupplyAccelTable = 539;
constexpr unsigned kLEDPowerSupplyCursor = 404;
constexpr int kLEDPowerSupplyHint = 9145;
// Taken by the tool and ignored.
constexpr UINT kCmdLEDPowerSupplyToolIgnored = 1972;
// The end of the run the lead leaves from, in the run's supply flags.
constexpr DWORD kLeadFromFirstModule = 0x2;
constexpr DWORD kLeadFromLastModule = 0x4;

class CLEDPowerSupplyTool : public CEditTool, public CToolKeyRouting {
 public:
  CLEDPowerSupplyTool();
  ~CLEDPowerSupplyTool() override;

  // flags bit 0: the creating click is handled at once (lParam is its
  // point).
  int InitTool(CGraphicsEditor* editor, WPARAM flags, LPARAM lParam);

  void OnPaint() override;
  LRESULT OnLButtonDown(WPARAM keys, LPARAM lParam) override;
  LRESULT OnMouseMove(WPARAM keys, LPARAM lParam) override;
  LRESULT OnLButtonUp(WPARAM keys, LPARAM lParam) override;
  LRESULT OnCommand(WPARAM id, LPARAM lParam) override;
  // 1972: 0 (taken, nothing done); any other id 1.
  LRESULT OnCommandId(UINT id) override;
  const char* GetClassName() const override { return "CLEDPowerSupplyTool"; }
  void Slot26() override {}
  void OnDestroy() override;
  HACCEL ToolAccelTableHandle() const override;
  // The runs may have been replaced by undo or redo: the pick is dropped.
  void OnHistoryAction(CAction*) override { DropPick(); }
  void OnUndone() override { DropPick(); }
  void OnRedone() override { DropPick(); }

  bool IsLeadDragging() const { return leadDragging_; }
  bool IsBoxDragging() const { return boxDragging_; }
  CGraphic* GetTarget() const { return target_; }
  const BEZ& GetLead() const { return lead_; }
  bool HasLead() const { return leadValid_; }
  const std::vector<CLEDModule*>& GetCollectedModules() const { return collected_; }

 private:
  FPOINT LayoutPoint(LPARAM lParam) const;
  CPartEditor* Parts() const;
  void CollectModules();
  void SelectInBox(WPARAM keys);
  void DropPick();
  void Redraw();

  FPOINT mouse_{0, 0};
  FPOINT press_{0, 0};
  bool boxDragging_ = false;
  bool leadDragging_ = false;
  FRECT box_{};
  std::vector<CGraphic*> ledGraphics_;
  std::vector<CLEDModule*> collected_;
  CLEDModule* picked_ = nullptr;
  CGraphic* pickedGraphic_ = nullptr;
  CGraphic* target_ = nullptr;
  BEZ lead_;
  bool leadValid_ = false;
  // The step of the drag, made at the press with the run's link then.
  std::unique_ptr<CChangeRunsPSAction> step_;
  CLEDRun* pickedRun_ = nullptr;
  DWORD linkBefore_[2] = {0, 0};
};

// Detaches every run and module of the editor's LED graphics from the
// supply (CLEDRuns::DetachPowerSupply), with recordUndo each graphic in one
// deep-copy step "Remove PS".
void RemovePowerSupplyFromAll(CPartEditor& editor, const CLEDPowerSupply& supply, bool recordUndo);
LRESULT LEDPowerSupplyToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message,
                               WPARAM wParam, LPARAM lParam);
// Registers the factory for command 25825.
void InstallLEDPowerSupplyTool();
