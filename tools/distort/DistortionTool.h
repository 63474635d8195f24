// CDistortionTool: the one tool that hosts every distorter. The warp,
// sphere, perspective, cylinder and text-on-path commands create it with
// their kind code on the current part, or on the current group, which is
// combined into one normalised part for the edit.
//
// Set-up opens the undo group "<kind> Tool"; a part gets an "Align" step
// (its vectors re-based on its bounds) before its copy is taken. The edit
// previews live; Apply, a double click, Cancel or Remove commit it with
// CDistorter::ApplyEffect: a part's effect is stored in its effect list
// (a "Modify <kind> Effect" step and a deep copy "<kind> Effect" of its
// vectors), a combined selection has each member distorted in the frame of
// the whole and stores no effect. Closing unapplied on a combined
// selection posts Undo, which takes the set-up back.
//
// Ownership: DistortionToolProc makes the tool on message 1 and deletes it
// on WM_DESTROY; the tool owns its distorter. User-interface thread only.
#pragma once

#include <memory>

#include "editor/tools/EditTool.h"
#include "geometry/frect.h"
#include "graphics/Graphic.h"

class CDistorter;
class CGroup;
class CLayoutEditor;

// The editor's undo command, posted when an unapplied combined edit closes.
constexpr UINT kCmdEditorUndo = 23694;

class CDistortionTool : public CEditTool {
 public:
  CDistortionTool();
  ~CDistortionTool() override;

  // Message 1: sets the tool up on the editor's current object for the kind
  // code; false (nothing left open) for a kind without a distorter or
  // without a part or a group to work on.
  bool SetUp(CLayoutEditor* editor, int kind);

  LRESULT OnCommand(WPARAM id, LPARAM lParam) override;
  LRESULT OnColorPicked(WPARAM flags, const TOOLCOLORRECORD* record) override;
  const char* GetClassName() const override { return "CDistortionEditTool"; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool Query72() override { return true; }
  // The edit is committed.
  void Cancel() override;
  void UpdatePropBar() override;
  int Process(UINT flags) override;
  void DrawHandles() override;
  // Shows the kind's bar, then UpdatePropBar.
  void OnToolCreated() override;
  // Message 2: the close steps, before the tool is deleted.
  void Close();

  CDistorter* GetDistorter() const { return distorter_.get(); }
  CLayoutEditor* GetLayoutEditor() const { return layout_; }
  // The graphic the tool draws in place of the target.
  void SetShownGraphic(CBaseGraphic* graphic);

  BYTE m_Combined = 0;
  BYTE m_Applied = 0;
  BYTE m_Ended = 0;
  BYTE m_SettingUp = 0;
  BYTE m_Closing = 0;
  CGroup* m_ClipGroup = nullptr;
  FRECT m_ToolRect;

 private:
  LRESULT MouseMove(WPARAM keys, LPARAM lParam);

  std::unique_ptr<CDistorter> distorter_;
  // The part made of a combined selection, which the edit works on.
  std::unique_ptr<CGraphic> combinedPart_;
  CLayoutEditor* layout_ = nullptr;
  int regenCount_ = 0;
};

// Hides (or shows) the group and each of its members.
void SetGroupShown(CBaseGraphic* group, bool shown);
// The name of a kind ("Warp", "Sphere" ...; "Distort" for an unknown code).
// Only the tests call it; defined in tests/support/probes.
const char* DistortionKindName(int kind);
// The tool procedure: message 1 with the kind code as wParam.
LRESULT DistortionToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                           LPARAM lParam);
// Registers the tool for the commands of the kinds built here.
void InstallDistortionTools();

// The run of a distorter's command hook (its OnCommand, reached through the
// distortion tool's): a part added to the editor (a text line for text on
// path, a square otherwise) and selected, the distortion tool of the kind
// set up on it and made current, and the command offered to it as a button
// sends it and as an edit box's change notice; 1 when the tool took it,
// else 0. The tool and the part are gone afterwards. A distorter's file
// registers its hook's ids with RunDistorterCommandHook<its kind code>.
int RunDistorterCommand(CLayoutEditor& editor, int kind, UINT command);
template <int Kind>
int RunDistorterCommandHook(CLayoutEditor& editor, UINT command) {
  return RunDistorterCommand(editor, Kind, command);
}
// The part and the tool of the kind set up once and kept while the answer
// lives: the hook's runs of that kind on the editor offer their commands to
// them (a sweep over every id sets up once). A registration's prepare step.
std::shared_ptr<void> KeepDistorterScene(CLayoutEditor& editor, int kind);
template <int Kind>
std::shared_ptr<void> KeepDistorterSceneHook(CLayoutEditor& editor) {
  return KeepDistorterScene(editor, Kind);
}
