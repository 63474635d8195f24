// CLayoutEditor: the group commands of the Arrange menu and their table.
// "Make Contiguous Group" brings a group's graphics together on one layer
// and one after the other in the drawing order; Group, Select Same, Group
// Layer and Detach build, extend or take apart groups and links, each as
// one undo step; the table hands every arrange command to its operation.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/undo/ActionGroupScope.h"
#include "core/undo/ActionRecorder.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/actions/LayoutMoveOVAction.h"
#include "editor/selection/SelectionMarks.h"
#include "geometry/list.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/AddGroupOrSelectionAction.h"
#include "graphics/groups/Graphics.h"
#include "graphics/groups/Group.h"
#include "graphics/groups/GroupCoreChange.h"
#include "graphics/groups/OwnerChain.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "layers/LayerListRefresh.h"
#include "platform/dialogs/MessageBox.h"
#include "render/DrawFlags.h"
#include "services/resources/ResourceStrings.h"
#include "ui/dialogs/AlignDlg.h"
#include "ui/dialogs/MoveToLayerDlg.h"
#include "ui/layers/LayersView.h"

namespace {

// Resource id of the text that names the undo step of MakeContiguousGroup.
constexpr unsigned kStrMakeContiguousGroup = 40095;

}  // namespace

// Uses the first graphic of the sorted list as the fixed point: it keeps its place in the drawing
// order, its layer is given to all the others, and each later graphic is moved directly before the
// one handled last. Sorted as A, B, C, the layout's list ends up with C, B, A side by side.
// Without a group or a graphic list it returns before an undo step is opened.
void CLayoutEditor::MakeContiguousGroup(CGroup* group) {
  LIST* graphics = GetGraphicList();
  if (!group || !graphics) return;
  std::unique_ptr<CGraphics> list = CGraphics::CGraphicsFromGroup(group);
  // The loop relies on this sorting, since the entry at index 0 decides both the layer and the
  // spot where the group gathers.
  list->SortByZOrder();
  list->DumpZOrder();
  const std::string name = GetResString(kStrMakeContiguousGroup);
  CActionGroupScope scope(name.c_str(), __LINE__, __FILE__);
  if (list->GetSize() > 0) {
    CBaseGraphic* first = list->GetAt(0);
    CLayer* layer = first->GetLayer();
    CBaseGraphic* previous = first;
    for (int i = 0; i < list->GetSize(); ++i) {
      CBaseGraphic* g = list->GetAt(i);
      // If the first graphic has no layer, the layers stay as they are and only the drawing order
      // changes.
      if (layer) g->SetLayer(layer, 1, 1);
      if (g == first) continue;
      // The action is created before the move and committed after it, so that it brackets the
      // change; creating it later would leave it without the old position.
      auto* move = new CLayoutMoveOVAction(g, "Move Up");
      graphics->MoveToBefore(g, previous);
      move->Commit();
      // Advancing the anchor chains the moves; with a fixed anchor each graphic would land between
      // the anchor and the one moved before it.
      previous = g;
    }
  }
  UpdateLayersPanel(false);
  list->DumpZOrder();
}

namespace {

// The arrange commands of the table below.
constexpr UINT kCmdToTop = 185;
constexpr UINT kCmdToBottom = 190;
constexpr UINT kCmdOneUp = 22032;
constexpr UINT kCmdOneDown = 22033;
constexpr UINT kCmdMoveToLayer = 24174;
constexpr UINT kCmdGroup = 302;
constexpr UINT kCmdUngroup = 121;
constexpr UINT kCmdGroupAll = 205;
constexpr UINT kCmdUngroupAll = 24043;
constexpr UINT kCmdGroupByColor = 122;
constexpr UINT kCmdGroupAllColors = 134;
constexpr UINT kCmdNestGroup = 135;
constexpr UINT kCmdGroupLayer = 25502;
constexpr UINT kCmdMakeContiguous = 25529;
constexpr UINT kCmdSelectSameFill = 25360;
constexpr UINT kCmdSelectSameStroke = 25361;
constexpr UINT kCmdAlignTop = 23251;
constexpr UINT kCmdAlignBottom = 23252;
constexpr UINT kCmdAlignCenterVert = 23349;
constexpr UINT kCmdCenterStack = 22014;
constexpr UINT kCmdSpacingH = 23792;
constexpr UINT kCmdSpacingV = 23793;
constexpr UINT kCmdClearStroke = 25262;
constexpr UINT kCmdAlignObjects = 13474;
constexpr UINT kCmdDetach = 315;
constexpr const char* kNoSimilarObjects =
    "No similar objects found. \n\nMake sure all potentially similar objects are NOT grouped.";

// Page alignment covers 239 to 244 and 249; for example 243 is accepted, while 245 to 248 are not.
bool IsPageAlignCommand(UINT command) {
  return (command >= 239 && command <= 244) || command == 249;
}

}  // namespace

// Builds a new group from the given objects and makes it the current selection. The selection flag
// goes to AddNewGroup: SelectSame passes true, and GroupSelection can later turn a selection into
// a lasting group. Returns null for an empty list or when no group could be added. It opens no
// undo step of its own, so a caller that wants a named one puts a CActionGroupScope around the
// call.
CGroup* CLayoutEditor::GroupObjects(const std::vector<CBaseGraphic*>& objects, bool selection) {
  if (objects.empty()) return nullptr;
  CGroup* group = AddNewGroup(selection);
  if (!group) return nullptr;
  group->SetName("Group");
  for (CBaseGraphic* x : objects) {
    // The object is released from its former owner before it joins the new group, so that it does
    // not belong to two groups at once.
    CBaseGraphic::SetOwner(x, nullptr, true, false);
    group->AddGraphic(x, true, true, true);
  }
  group->UpdateTextGroupFlags();
  group->Rebuild(true);
  // Recorded only after the group has been filled and rebuilt, so the action is given the finished
  // group.
  CActionRecorder::Global().Add(new CAddGroupOrSelectionAction(group));
  SelectGraphic(group);
  return group;
}

// Makes the current selection a lasting group by clearing EO2_SELECTION on the group that already
// holds it; no new group is created and no graphic moves. Returns false when the current object is
// not a group or is already an ordinary one.
bool CLayoutEditor::GroupSelection() {
  CGroup* group = CBaseGraphic::GetAsGroupSafe(GetCurrentObject());
  if (!group || !(group->Type2 & EO2_SELECTION)) return false;
  CActionGroupScope scope("Group", __LINE__, __FILE__);
  DrawSelectionHandles(group, this, 0, true);
  // Created while the flag is still set and committed once it is cleared, so the change spans both
  // states.
  auto* change = new CGroupCoreChange(group);
  group->Type2 &= ~EO2_SELECTION;
  change->Commit();
  // The undo step is closed before the redrawing, and so holds just the change of the flag.
  scope.Stop(__LINE__, __FILE__);
  DrawSelInfo(*this, group, group, true, false, 0);
  DrawSelectionHandles(group, this, 0, true);
  group->Update(1024, 0);
  return true;
}

// Takes the fill or stroke colour of the current graphic and gathers the ungrouped graphics that
// share it into a selection group. It does nothing when the current object is not a single
// graphic.
void CLayoutEditor::SelectSame(bool stroke) {
  CGraphic* part = CBaseGraphic::GetAsPartSafe(GetCurrentObject());
  if (!part) return;
  // The selection is dropped before the search, so it stays dropped even when nothing similar is
  // found.
  DeselectObj(true);
  CColor6 wanted;
  part->GetColor(wanted, stroke ? 1 : 0);
  std::vector<CBaseGraphic*> found;
  void* position = nullptr;
  while (CGraphic* g = GetNextGraphic(position)) {
    if (g == part || g->OwnerGroup) continue;
    CColor6 color;
    g->GetColor(color, stroke ? 1 : 0);
    // Comparing IsSet first keeps a graphic without a colour from matching one that has a colour,
    // whatever values the unset one holds.
    if (color.IsSet() == wanted.IsSet() && color.Equals(wanted)) found.push_back(g);
  }
  if (found.empty()) {
    AppMessageBox(kNoSimilarObjects, nullptr, MB_OK | MB_ICONINFORMATION);
    return;
  }
  // The search skipped the reference graphic, so it is put back here at the front: two matches
  // give a group of three.
  found.insert(found.begin(), part);
  CActionGroupScope scope(stroke ? "Select Same Stroke" : "Select Same Fill", __LINE__, __FILE__);
  CGroup* group = GroupObjects(found, true);
  if (group) group->RecalcBounds(true, true, false, true, false);
  scope.Stop(__LINE__, __FILE__);
}

// Cuts the links between the selected graphics and the graphics generated from them, and returns
// how many dependants were found. A return of 0 means nothing was selected or nothing depended on
// it, and then neither the layers panel nor the window is refreshed.
int CLayoutEditor::DetachSelected(bool withUndo, bool makeEditable, CGraphics* out) {
  CBaseGraphic* current = GetCurrentObject();
  if (!current) return 0;
  std::vector<CGraphic*> sources;
  current->ForEachPart([&](CBaseGraphic* p) {
    if (CGraphic* g = p->GetAsPart()) sources.push_back(g);
  });
  // A group's parts are detached inside one "Detach" step; a single part's
  // own detaching opens it.
  std::optional<CActionGroupScope> scope;
  if (withUndo && current->GetAsGroup()) scope.emplace("Detach", __LINE__, __FILE__);
  int detached = 0;
  for (CGraphic* source : sources) {
    // Counted before the detaching, because the dependants are found by the very links that the
    // next call removes.
    detached += FindDependants(this, source, 0);
    DetachDependants(this, source, withUndo, makeEditable, out);
  }
  if (scope) scope->Stop(__LINE__, __FILE__);
  if (detached) {
    UpdateLayersPanel(true);
    DBUpdate(kRedrawAll, nullptr);
  }
  return detached;
}

void CLayoutEditor::RunAlignDialog() {
  CAlignDlg dialog(GetWorkWindow(), this);
  dialog.DoModal();
}

namespace {
// The commands OnArrangeTable takes, beside its switch.
const bool kOnArrangeTableListed = RegisterLayoutSwitchCommands(
    {"CLayoutEditor::OnArrangeTable",
     {kCmdToTop, kCmdToBottom, kCmdOneUp, kCmdOneDown, kCmdMoveToLayer, kCmdGroup, kCmdUngroup,
      kCmdUngroupAll, kCmdGroupAll, kCmdGroupByColor, kCmdGroupAllColors, kCmdNestGroup,
      kCmdGroupLayer, kCmdMakeContiguous, kCmdSelectSameFill, kCmdSelectSameStroke, kCmdAlignTop,
      kCmdAlignBottom, kCmdAlignCenterVert, kCmdCenterStack, kCmdSpacingH, kCmdSpacingV,
      kCmdClearStroke, kCmdAlignObjects, 239, 240, 241, 242, 243, 244, 249},
     [](CLayoutEditor& e, UINT c) { return e.OnArrangeTable(c); }});
}  // namespace

// Runs one arrange command. A handled command returns 1 even when there was nothing suitable to
// act on, except that the one-step moves return the result of MoveOneStep; an unknown command
// returns -1. The ids in kOnArrangeTableListed and the branches here have to be kept in step.
int CLayoutEditor::OnArrangeTable(UINT command) {
  // Read before any tool is reset. The branches that call ResetEditTool and need the object ask
  // for it again afterwards instead of using this pointer.
  CBaseGraphic* current = GetCurrentObject();
  CGroup* group = CBaseGraphic::GetAsGroupSafe(current);
  switch (command) {
    case kCmdToTop:
    case kCmdToBottom:
      MoveToEdge(command == kCmdToTop);
      return 1;
    case kCmdOneUp:
    case kCmdOneDown:
      return MoveOneStep(command == kCmdOneUp);
    case kCmdMoveToLayer:
      if (current) {
        CMoveToLayerDlg dialog(GetMainFrameWindow() ? GetMainFrameWindow() : GetWorkWindow(), this);
        dialog.DoModal();
        DBUpdate(DE_DRAWSCROLLBARS, nullptr);
      }
      return 1;
    case kCmdGroup:
      GroupSelection();
      UpdateLayersPanel(true);
      return 1;
    case kCmdUngroup:
      ResetEditTool(false);
      if (CBaseGraphic* shown = GetToolGraphic() ? GetToolGraphic() : GetCurrentObject();
          shown && shown->GetAsGroup()) {
        if (CGroup* g = CBaseGraphic::GetAsGroupSafe(GetCurrentObject()))
          g->UnGroup(true, true, true);
        DBUpdate(kRedrawAll, nullptr);
        UpdateLayersPanel(true);
      }
      return 1;
    case kCmdUngroupAll:
      ResetEditTool(false);
      UngroupAll(false);
      UpdateLayersPanel(true);
      return 1;
    case kCmdGroupAll:
      ResetEditTool(false);
      if (GetGraphicCount() > 0) GroupAll(true, true, false);
      return 1;
    case kCmdGroupByColor:
      ResetEditTool(false);
      if (CGraphic* part = CBaseGraphic::GetAsPartSafe(GetCurrentObject())) {
        CActionGroupScope scope("Group By Color", __LINE__, __FILE__);
        // Copied before the deselection, so that the grouping works from its own colour value and
        // no longer needs the graphic.
        const CColor6 color = part->FillColor;
        DeselectObj(true);
        GroupByColor(color, 2);
        scope.Stop(__LINE__, __FILE__);
      }
      return 1;
    case kCmdGroupAllColors:
      ResetEditTool(false);
      DeselectObj(true);
      GroupAllColors();
      DBUpdate(kRedrawAll, nullptr);
      return 1;
    case kCmdNestGroup:
      ResetEditTool(false);
      if (CGroup* g = CBaseGraphic::GetAsGroupSafe(GetCurrentObject())) {
        CActionGroupScope scope("NestGroup", __LINE__, __FILE__);
        g->NestGroup(g->GetRotatedBounds().left, m_PageHeight);
        scope.Stop(__LINE__, __FILE__);
        g->Update(1024, 0);
      }
      return 1;
    case kCmdGroupLayer:
      // The layers pane groups the layer of its current line; without the
      // pane there is no current layer line and the command does nothing.
      if (CLayersView* pane = CLayersView::GetRegistered()) pane->GetList().GroupLayer();
      return 1;
    case kCmdMakeContiguous:
      if (group) MakeContiguousGroup(group);
      return 1;
    case kCmdSelectSameFill:
    case kCmdSelectSameStroke:
      SelectSame(command == kCmdSelectSameStroke);
      return 1;
    case kCmdAlignTop:
    case kCmdAlignBottom:
    case kCmdAlignCenterVert:
    case kCmdCenterStack:
      // The command id itself tells AlignGroupVert which alignment to do, so these ids cannot be
      // renumbered here alone.
      if (group) AlignGroupVert(static_cast<int>(command));
      return 1;
    case kCmdSpacingH:
    case kCmdSpacingV:
      if (group) {
        SameSpacing(group, command == kCmdSpacingV);
        SelectGraphic(group);
      }
      return 1;
    case kCmdClearStroke:
      SetColor(nullptr, 0x2, nullptr);
      return 1;
    case kCmdAlignObjects:
      if (current) RunAlignDialog();
      return 1;
    default:
      break;
  }
  if (IsPageAlignCommand(command)) {
    ResetEditTool(false);
    // Here too the id selects the alignment; the accepted values end at 249 and fit in a short.
    AlignToLayout(static_cast<short>(command));
    return 1;
  }
  return -1;
}

namespace {
// The commands OnDetachCommand takes, beside its switch.
const bool kOnDetachCommandListed = RegisterLayoutSwitchCommands(
    {"CLayoutEditor::OnDetachCommand",
     {kCmdDetach},
     [](CLayoutEditor& e, UINT c) { return e.OnDetachCommand(c); }});
}  // namespace

// Returns -1 for a foreign command and 1 for Detach, whether or not DetachSelected found any
// dependants.
int CLayoutEditor::OnDetachCommand(UINT command) {
  if (command != kCmdDetach) return -1;
  DetachSelected(true, true);
  return 1;
}
