// CLEDModuleEditTool: the tool of command 24245 "LED Module Editing Tool"
// of the LED property bar. It picks single placed modules of an LED letter
// and moves them (along their run in Semi Auto mode, freely in Manual
// mode, turned with Shift in Manual mode), inserts a module on the run
// nearest to the mouse (A, 24265) and deletes the picked one (D, 24264).
// Each change is one undo step: "Move LED Module" (CModifyLEDModuleAction
// by run and module index), "Insert LED Module" and "Delete LED Module"
// (deep copies of the letter). Starting the tool on a Full Auto letter puts
// it in Semi Auto mode; a drag on a letter in Full Auto mode is refused.
//
// The picked module and the before copy belong to the letter's runs and to
// the tool respectively; the picked module is dropped whenever the runs may
// have been replaced (undo, redo, insert, delete). User-interface thread
// only.
#pragma once

#include "editor/tools/EditTool.h"
#include "geometry/fpoint.h"
#include "led/modules/LEDModule.h"
#include "services/ToolKeyRouting.h"

class CGraphic;
class CLEDData;

constexpr UINT kCmdLEDModuleEditTool = 24245;
constexpr UINT kCmdDeleteLEDModule = 24264;
constexpr UINT kCmdInsertLEDModule = 24265;
constexpr UINT kCmdLEDFullAutoMode = 7840;
constexpr UINT kCmdLEDSemiAutoMode = 7842;
constexpr UINT kCmdLEDManualMode = 7844;
constexpr int kLEDModuleEditToolType = 65;
constexpr unsigned kLEDModuleEditAccelTable = 409;
constexpr unsigned kLEDModuleEditCursor = 404;
constexpr int kLEDModuleEditHint = 9145;
// The string of the refused drag in Full Auto mode.
constexpr unsigned kLEDFullAutoDragRefused = 6553;

class CLEDModuleEditTool : public CEditTool, public CToolKeyRouting {
 public:
  CLEDModuleEditTool() = default;
  ~CLEDModuleEditTool() override;

  // flags bit 0: the creating click is handled at once (lParam of the
  // create message is its point).
  int InitTool(CGraphicsEditor* editor, WPARAM flags, LPARAM lParam);

  void OnPaint() override;
  LRESULT OnLButtonDown(WPARAM keys, LPARAM lParam) override;
  LRESULT OnMouseMove(WPARAM keys, LPARAM lParam) override;
  LRESULT OnLButtonUp(WPARAM keys, LPARAM lParam) override;
  LRESULT OnCommand(WPARAM id, LPARAM lParam) override;
  // 7840 Full Auto and 7844 Manual through the bar, 24264 delete, 24265
  // insert: 0 (handled); any other id 1.
  LRESULT OnCommandId(UINT id) override;
  const char* GetClassName() const override { return "CLEDModuleEditTool"; }
  void UpdateCmdUI() override {}
  void OnHistoryAction(CAction*) override { selected_ = nullptr; }
  void OnUndone() override { selected_ = nullptr; }
  void OnRedone() override { selected_ = nullptr; }
  void OnDestroy() override;
  HACCEL ToolAccelTableHandle() const override;
  // 24264 and 24265 are always enabled.
  static bool IsAlwaysEnabled(UINT id) {
    return id == kCmdDeleteLEDModule || id == kCmdInsertLEDModule;
  }

  // Key A: a copy of the nearest run's first module (of the last non-empty
  // run's first module when that run has none) appended to that run at the
  // foot of the mouse point on its path, one step "Insert LED Module".
  // "Not added" when no run has a path beside the point. The module added,
  // or null.
  CLEDModule* InsertModule();
  // Key D: the picked module deleted as one step; nothing without one.
  void DeleteSelectedModule();

  CLEDModule* GetSelectedModule() const { return selected_; }
  CGraphic* GetLetter() const { return m_pPart; }
  const FPOINT& GetMousePoint() const { return mouse_; }
  // The insertion point of InsertModule (layout units), as the last mouse
  // move left it.
  void SetMousePoint(const FPOINT& point) { mouse_ = point; }
  bool IsDragging() const { return dragging_; }

 private:
  FPOINT LayoutPoint(LPARAM lParam) const;
  // The picked module when it is still one of the letter's modules.
  CLEDModule* LiveSelection();
  void Pick(CLEDModule* module, CGraphic* letter, const FPOINT& local);
  void Regenerate(CGraphic* letter);

  CLEDModule* selected_ = nullptr;
  bool dragging_ = false;
  bool moved_ = false;
  FPOINT last_{0, 0};
  FPOINT mouse_{0, 0};
  CLEDModule before_;
};

// The placed module of the letter at the layout point: the module whose
// outline edge the point lies on (within the editor's pick tolerance, the
// nearest edge winning), else the module whose outline bounds hold it with
// the nearest bounds centre (the first in run order on a tie); null when
// there is none or the letter has no runs.
CLEDModule* FindModuleAt(CGraphic* letter, const FPOINT& layoutPoint);

// Deletes the placed module from the letter's runs as one undo step
// "Delete LED Module"; with regenerate the letter is regenerated, updated
// and its editor redrawn. The module before it in its run, or null when it
// was its run's first or is not one of the letter's.
CLEDModule* DeleteModuleWithUndo(CLEDData& data, CLEDModule* module, CGraphic* letter,
                                 bool regenerate);

// The tool's factory procedure: no tool when the editor has no current
// object.
LRESULT LEDModuleEditToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                              LPARAM lParam);
// Registers the factory for command 24245.
void InstallLEDModuleEditTool();
