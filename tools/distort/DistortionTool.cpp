/*
 * Hosts one distorter on the current graphic or group, from set-up to clean-up. SetUp opens the
 * undo group, picks or builds the target, makes the distorter and hides the original; WindowProc
 * then feeds it mouse and paint messages until the distorter's ApplyEffect commits and closes the
 * group. Close restores visibility and frees the distorter before the combined part it points to.
 * DistortionToolProc creates and deletes the tool itself. The last part builds a throwaway scene,
 * a small part with a running tool, to find out whether a kind takes a given command.
 */
#include "tools/distort/DistortionTool.h"

#include <memory>
#include <string>

#include "core/logs/Trace.h"
#include "core/undo/UndoGroups.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "effects/EffectList.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/actions/VGAction.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "platform/windows/Timers.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "tools/distort/Distorter.h"
#include "tools/distort/DistortionToolInternals.h"
#include "tools/distort/OutlineEffectTool.h"
#include "tools/distort/PerspectiveDistorter.h"
#include "tools/distort/ShadowEffectTool.h"
#include "tools/distort/SphericalDistorter.h"
#include "tools/distort/TextOnPathDistorter.h"
#include "tools/distort/WarpDistorter.h"
#include "ui/propbars/PropBar.h"

using distortion_tool_internals::FindKind;
using distortion_tool_internals::KindRow;

namespace {

// Searched by kind, so the order of the rows does not matter. The name also makes up the undo
// step: "Warp" becomes "Warp Tool". Cylinder and arc text have rows, but SetUp refuses both.
constexpr KindRow kKinds[] = {
    {kDistortCylinder, "Cylinder", 41, "c/IDH_CYLINDER"},
    {kDistortSphere, "Sphere", 42, "c/IDH_SPHERICAL"},
    {kDistortWarp, "Warp", 3, "c/IDH_WARP"},
    {kDistortPerspective, "Perspective", 36, "c/IDH_PERSPECTIVE"},
    {kDistortOutline, "Outline", 53, ""},
    {kDistortShadow, "Shadow", 54, ""},
    {kDistortArcText, "Arc Text", 0, ""},
    {kDistortTextOnPath, "Text on Path", 56, "c/IDH_TEXTONPATH"},
};

// The commands that start the kinds built here.
struct KindCommand {
  UINT command;
  int kind;
};
constexpr KindCommand kKindCommands[] = {
    {220, kDistortSphere},       {221, kDistortWarp},     {207, kDistortPerspective},
    {23939, kDistortTextOnPath}, {23940, kDistortShadow}, {kCmdOutlineEffect, kDistortOutline}};

// The editor message that shows a property bar by its show command.
constexpr UINT kMsgShowPropBar = 2106;
// The draw flags of the preview: drawn over the tool's background.
constexpr UINT kPreviewDrawFlags = 0;
// DBUpdate's flag for a whole redraw of the layout.
constexpr UINT kRedrawLayout = 0x10000;
// MakeNormalizedPart's options for a combined selection.
constexpr DWORD kCombineOptions = 3072;
// The notice an edit box sends when its text changes.
constexpr WORD kEditChangeNotice = 0x300;

// The casts to short keep the sign, as a captured mouse can leave the window: a low word of 0xFFFB
// becomes -5, not 65531.
POINT PointOf(LPARAM lParam) {
  return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

// The layout editor's align step before a distortion: the graphic's
// vectors re-based on their bounds, the graphic keeping its place, and
// regenerated.
void AlignForDistortion(CGraphic* graphic) {
  CGraphic::RecalcBoundsKeepPlace(graphic);
  graphic->FlagRegen(0, 0, 0, 0);
}

std::unique_ptr<CDistorter> MakeDistorter(int kind, CGraphic* target, CDistortionTool* tool) {
  switch (kind) {
    case kDistortSphere:
      return std::make_unique<CSphericalDistorter>(target, tool);
    case kDistortWarp:
      return std::make_unique<CWarpDistorter>(target, tool);
    case kDistortPerspective:
      return std::make_unique<CPerspectiveDistorter>(target, tool);
    case kDistortOutline:
      return std::make_unique<COutlineEffectTool>(target, tool);
    case kDistortShadow:
      return std::make_unique<CShadowEffectTool>(target, tool);
    case kDistortTextOnPath:
      return std::make_unique<CTextOnPathDistorter>(target, tool);
    default:
      // The cylinder distorter is not built yet, and arc text has none: no
      // tool.
      return nullptr;
  }
}

}  // namespace

// The row lives in a constant table, so the pointer stays valid. Null means an unknown kind.
const KindRow* distortion_tool_internals::FindKind(int kind) {
  for (const KindRow& row : kKinds)
    if (row.kind == kind) return &row;
  return nullptr;
}

// Sets or clears the mark on the group and its direct members; a member that is itself a group is
// not opened up here. A null group is accepted.
void SetGroupShown(CBaseGraphic* group, bool shown) {
  if (!group) return;
  if (shown)
    group->ClearNoDraw(0);
  else
    group->SetNoDraw(0);
  if (CGroup* g = group->GetAsGroup())
    for (CBaseGraphic* member : g->GetMembers()) {
      if (shown)
        member->ClearNoDraw(0);
      else
        member->SetNoDraw(0);
    }
}

CDistortionTool::CDistortionTool() = default;

// DistortionToolProc closes the tool before deleting it, so this call then finds no distorter and
// returns at once.
CDistortionTool::~CDistortionTool() { Close(); }

// Refusals before StartActionGroup can just return false. After it, a failure has to stop the
// group first, or later edits would fall into it. On success the group stays open until the
// distorter's ApplyEffect stops it.
bool CDistortionTool::SetUp(CLayoutEditor* editor, int kind) {
  layout_ = editor;
  // Keeps WM_PAINT from drawing the preview before it has been calculated.
  m_SettingUp = 1;
  m_Combined = m_Applied = m_Ended = m_Closing = 0;
  m_ClipGroup = nullptr;
  const KindRow* row = FindKind(kind);
  if (!editor || !row || kind == kDistortArcText) return false;
  CBaseGraphic* current = editor->GetCurrentObject();
  CGraphic* part = CBaseGraphic::GetAsPartSafe(current);
  // A group is looked for only when there is no part, so past the next check exactly one of the
  // two is set.
  CGroup* group = part ? nullptr : CBaseGraphic::GetAsGroupSafe(current);
  if (!part && !group) return false;
  // Kinds without a distorter leave nothing open; text on path needs a
  // single text line.
  if (kind == kDistortCylinder) return false;
  // Checked before the undo group is opened, so a refusal leaves no empty step.
  if (kind == kDistortTextOnPath && (!part || !(part->Type & EO_TEXTLINE) || part->IsParaText(0)))
    return false;

  const std::string stepName = std::string(row->name) + " Tool";
  StartActionGroup(stepName.c_str(), __LINE__, "Distortion");
  CGraphic* target = nullptr;
  if (part) {
    target = part;
    // A text line is rebuilt by its engine from its origin: re-basing its
    // vectors would move it at the rebuild.
    if (kind != kDistortTextOnPath) {
      // The re-basing changes the user's own graphic, so it gets an action and can be undone.
      auto* align = new COVDeepAction("Align", part, false, 0, __LINE__, __FILE__);
      AlignForDistortion(part);
      align->Commit();
    }
    m_ToolRect = part->GetRotatedBounds();
  } else {
    for (CBaseGraphic* member : group->GetMembers()) {
      if (CGraphic* m = CBaseGraphic::GetAsPartSafe(member)) AlignForDistortion(m);
      // Remembers a real group, not a mere selection, that has a member with an active clip path;
      // such a group is hidden and shown around the background drawing.
      if (!(group->Type2 & EO2_SELECTION) && member->HasActiveClipPath()) m_ClipGroup = group;
    }
    // The tool owns this part while the distorter holds a plain pointer to it, which is why Close
    // frees the distorter first.
    combinedPart_ = std::unique_ptr<CGraphic>(
        CGraphic::MakeNormalizedPart(group, kCombineOptions, nullptr, false));
    target = combinedPart_.get();
    if (!target) {
      StopActionGroup(__LINE__, __FILE__);
      return false;
    }
    // The combined part is drawn through the editors of the members, in
    // the first member's fill and stroke, so that the preview looks like
    // the selection it stands for.
    for (CBaseGraphic* member : group->GetMembers())
      if (CGraphic* m = CBaseGraphic::GetAsPartSafe(member)) {
        target->Editor = m->Editor;
        target->LayoutEditor = m->LayoutEditor;
        target->FillColor = m->FillColor;
        target->Stroke = m->Stroke;
        break;
      }
    CGraphic::RecalcBoundsKeepPlace(target);
    m_ToolRect = target->GetRotatedBounds();
    m_Combined = 1;
  }
  // Gives the target an effect list before the kind's constructor receives it.
  target->EnsureEffects();

  distorter_ = MakeDistorter(kind, target, this);
  // The undo group is already open here, so it must be stopped before leaving.
  if (!distorter_) {
    StopActionGroup(__LINE__, __FILE__);
    return false;
  }
  m_ToolId = row->toolId;
  m_HelpTopic = row->help;
  distorter_->m_ToolRect = m_ToolRect;
  // The perspective keeps the graphic's centre in its anchor, in layout
  // units; the sphere reads its anchor as fractions of the bounds and keeps
  // it until the first click places the centre.
  if (CEffect* effect = distorter_->GetEffect(); effect && kind != kDistortSphere)
    effect->Anchor =
        FPOINT((m_ToolRect.left + m_ToolRect.right) / 2, (m_ToolRect.top + m_ToolRect.bottom) / 2);
  // Kept so that Close can refresh the effects of the selection.
  if (group && (group->Type2 & EO2_SELECTION)) distorter_->m_SelectionGroup = group;
  distorter_->m_Combined = m_Combined;
  if (m_Combined) {
    // The members are hidden while the combined part stands in for them. The action records this,
    // and ApplyEffect adds the matching "Show".
    auto* hide = new CVGAction("Hide", group, false, false, __LINE__, __FILE__);
    SetGroupShown(group, false);
    hide->Commit();
    distorter_->m_HiddenGroup = group;
  }

  // The clip group is out of sight only while the drawing is started; it is shown again just
  // below, whereas the target stays hidden behind its preview.
  if (m_ClipGroup) m_ClipGroup->SetNoDraw(0);
  target->SetNoDraw(0);
  DrawStart(&distorter_->GetPreview(), distorter_->GetPreviewGraphic(), kPreviewDrawFlags);
  StartFinalDrawTimer(true);
  if (m_ClipGroup) m_ClipGroup->ClearNoDraw(0);
  // The 8 forces the first calculation even for kinds that do not preview fully; without it their
  // preview would be a plain copy of the source.
  distorter_->Recalc(8, true);
  m_SettingUp = 0;
  TraceMsg("CDistortionTool: '%s' on '%s'", row->name, target->Name);
  return true;
}

// Only the pointer is stored; the graphic still belongs to the distorter that passes it.
void CDistortionTool::SetShownGraphic(CBaseGraphic* graphic) { m_pDrawGraphic = graphic; }

namespace {
// The commands the tool's command slot takes itself, beside it: the base
// tool's, which a distorter hands on (the warp takes none of its own).
const bool kDistortionToolCommandsListed = RegisterLayoutSwitchCommands(
    {"CDistortionTool::OnCommand",
     {1, 138, 1016, 23366, 2, 23026, 7505, 23711},
     &RunDistorterCommandHook<kDistortWarp>, 0, 0, {}, &KeepDistorterSceneHook<kDistortWarp>});
}  // namespace

// The distorter gets the command first, and its base version passes it on to CEditTool.
LRESULT CDistortionTool::OnCommand(WPARAM id, LPARAM lParam) {
  return distorter_ ? distorter_->OnCommand(id, lParam) : CEditTool::OnCommand(id, lParam);
}

// The record travels as an LPARAM, so a kind that handles it has to cast it back to the same type.
LRESULT CDistortionTool::OnColorPicked(WPARAM flags, const TOOLCOLORRECORD* record) {
  return distorter_ ? distorter_->OnColorPicked(flags, reinterpret_cast<LPARAM>(record)) : 0;
}

// Marks the tool as ended first, so later paints draw nothing. In the base distorter Finish goes
// on to ApplyEffect, so leaving this way commits the effect.
void CDistortionTool::Cancel() {
  m_Ended = 1;
  if (distorter_ && !m_Applied) distorter_->Finish();
}

void CDistortionTool::UpdatePropBar() {
  if (distorter_) distorter_->UpdatePropBar();
}

// The change notice goes to the layout even when the effect has been applied before.
int CDistortionTool::Process(UINT) {
  if (distorter_ && !m_Applied) distorter_->ApplyEffect();
  if (layout_) layout_->OnGraphicsChanged(0);
  return 1;
}

void CDistortionTool::OnToolCreated() {
  if (layout_ && m_PropBarId) layout_->PostMessage(kMsgShowPropBar, 1, m_PropBarId);
  CEditTool::OnToolCreated();
}

void CDistortionTool::DrawHandles() {
  if (distorter_) distorter_->DrawHandles();
}

// Moves the handle, rebuilds the preview and then chooses how thoroughly to draw it by how long
// the last drawing took.
LRESULT CDistortionTool::MouseMove(WPARAM keys, LPARAM lParam) {
  if (!distorter_) return 1;
  const bool live = distorter_->m_Dragging && distorter_->CanPreviewFully();
  if (live) distorter_->OnDragStep();
  distorter_->OnMouseMove(static_cast<UINT>(keys), PointOf(lParam));
  // Asked again because OnMouseMove may have started or ended the drag.
  if (distorter_->m_Dragging && distorter_->CanPreviewFully()) {
    TraceMsg("-------- Distorter regen %d ---------", ++regenCount_);
    distorter_->UpdatePropBar();
    distorter_->CalcPreview(0);
    if (CGraphic* target = distorter_->GetTarget()) target->OnVectorPathChanged(0);
    const DWORD threshold = static_cast<DWORD>(Globals.PreviewTimeThreshold);
    // The unsigned difference stays right when the tick counter wraps. Without a start time the
    // drawing counts as 0 ms, hence fast for any threshold above 0.
    const DWORD last = m_DrawStart ? GetTickCount() - m_DrawStart : 0;
    const bool fast = last < threshold;
    // With a threshold of 100, a time of 40 ms leads to a full drawing with flag 16. At 250 ms it
    // is the quick drawing while the button is held, else the reduced DrawPreview(false, 0).
    if ((keys & MK_LBUTTON) && !fast)
      distorter_->DrawQuick();
    else
      distorter_->DrawPreview(fast, fast ? 16 : 0);
  }
  return 0;
}

LRESULT CDistortionTool::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEMOVE:
      return MouseMove(wParam, lParam);
    case WM_LBUTTONDOWN:
      return distorter_ ? distorter_->OnLButtonDown(static_cast<UINT>(wParam), PointOf(lParam)) : 1;
    case WM_LBUTTONUP:
      if (!distorter_) return 1;
      distorter_->OnLButtonUp(static_cast<UINT>(wParam), PointOf(lParam));
      // Replaces the quick drawings of the drag with a full one.
      distorter_->DrawPreview(true, 16);
      if (CGraphic* target = distorter_->GetTarget()) target->OnVectorPathChanged(0);
      return 0;
    case WM_LBUTTONDBLCLK:
      // Ignored during a drag, and after a commit, since a second ApplyEffect would stop an undo
      // group that is already closed.
      if (distorter_ && !distorter_->m_Dragging && !m_Applied) distorter_->ApplyEffect();
      return 0;
    case kToolMsgPrePaint: {
      // Hidden here for the background and shown again in WM_PAINT after the base tool has
      // painted.
      if (m_ClipGroup) m_ClipGroup->SetNoDraw(0);
      CEditTool::WindowProc(message, wParam, lParam);
      return distorter_ ? distorter_->OnPrePaint() : 1;
    }
    case WM_PAINT:
      if (m_Ended) return 0;
      CEditTool::WindowProc(message, wParam, lParam);
      if (m_ClipGroup) m_ClipGroup->ClearNoDraw(0);
      // The preview is left alone while it is not yet calculated or is being taken down.
      if (distorter_ && !m_SettingUp && !m_Closing) {
        distorter_->DrawPreview(true, 16);
        distorter_->OnPaint();
      }
      return 0;
    default:
      return CEditTool::WindowProc(message, wParam, lParam);
  }
}

// Can be called repeatedly: once the distorter is gone it returns at once. The graphics are made
// visible and the layout updated while the distorter still exists, because the pointers to them
// are read from it.
void CDistortionTool::Close() {
  if (!distorter_) return;
  if (CBaseGraphic* selection = distorter_->m_SelectionGroup) selection->UpdateEffectsDefault();
  // Set before the calls that may bring on a paint.
  m_Closing = 1;
  if (CGraphic* target = distorter_->GetTarget()) target->ClearNoDraw(0);
  // After a commit ApplyEffect has already shown the group.
  if (distorter_->m_HiddenGroup && !m_Applied) SetGroupShown(distorter_->m_HiddenGroup, true);
  if (CBaseGraphic* aux = distorter_->m_AuxGraphic) {
    aux->ClearNoDraw(0);
    if (CGraphic* target = distorter_->GetTarget(); target && target->EffectList)
      target->EffectList->ClearEditors();
    distorter_->m_Closed = 1;
  }
  if (layout_) layout_->DBUpdate(kRedrawLayout, nullptr);
  // A combined set-up has recorded its "Hide" step even if nothing was applied, so an undo is
  // posted at the end.
  const bool undoSetUp = !m_Applied && m_Combined;
  // The distorter goes first, as its target may be the combined part freed on the next line.
  distorter_.reset();
  combinedPart_.reset();
  if (undoSetUp && layout_) layout_->PostCommand(kCmdEditorUndo);
}

// At creation wParam carries the kind, and the answer is the tool's pointer or 0. WM_DESTROY
// deletes the tool, so the caller's pointer is dead after the answer 1.
LRESULT DistortionToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                           LPARAM lParam) {
  if (message == kToolMsgCreate) {
    auto* layout = dynamic_cast<CLayoutEditor*>(editor);
    if (!layout) return 0;
    auto* made = new CDistortionTool();
    made->Init(editor);
    made->m_pMsgProc = &DistortionToolProc;
    if (!made->SetUp(layout, static_cast<int>(wParam))) {
      // A refused tool still gets its OnDestroy, as Init has already run.
      made->OnDestroy();
      delete made;
      return 0;
    }
    return reinterpret_cast<LRESULT>(made);
  }
  auto* self = dynamic_cast<CDistortionTool*>(tool);
  if (!self) return 0;
  if (message == WM_DESTROY) {
    self->Close();
    self->OnDestroy();
    delete self;
    return 1;
  }
  return self->WindowProc(message, wParam, lParam);
}

void InstallDistortionTools() {
  for (const KindCommand& row : kKindCommands)
    SetLayoutToolFactory(row.command, &DistortionToolProc);
}

namespace {
// The part and the distortion tool of a kind that a hook offers commands to.
struct DistorterScene {
  CLayoutEditor* editor = nullptr;
  int kind = 0;
  // Null when the editor could not supply a part; there is then no tool either.
  CGraphic* part = nullptr;
  // Not necessarily a distortion tool, so users of the scene test its type.
  CEditTool* tool = nullptr;
};
// The scene kept for a whole sweep of a kind's ids, when one is kept.
DistorterScene* g_keptScene = nullptr;

// Never answers null: when no part can be made, the scene comes back with its part and tool empty,
// which the other two scene functions accept.
std::unique_ptr<DistorterScene> SetUpDistorterScene(CLayoutEditor& editor, int kind) {
  auto scene = std::make_unique<DistorterScene>();
  scene->editor = &editor;
  scene->kind = kind;
  CGraphic* part = editor.EmplaceGraphic<CGraphic>();
  if (!part) return scene;
  part->Create(nullptr, &editor, false);
  part->SetName("Distorted");
  // Gives the part a shape, so that its bounds have a size.
  part->AddRectLoop(0, 1, 1, 0);
  part->CalcBoundsFromVectors();
  // SetUp refuses text on path for anything but a text line, so the part is marked as one.
  if (kind == kDistortTextOnPath) part->Type |= EO_TEXTLINE;
  // Selected before the tool is made, because SetUp works on the editor's current object.
  editor.SelectGraphic(part);
  scene->part = part;
  // A refused set-up gives the part edit tool, whose answer is not the
  // distorter's.
  scene->tool = CreateEditTool(&DistortionToolProc, &editor, static_cast<WPARAM>(kind), 0);
  if (dynamic_cast<CDistortionTool*>(scene->tool)) editor.SetEditTool(scene->tool);
  return scene;
}

// The tool goes before the part, since closing it still touches its target. It is taken from the
// editor only while it is the current one, as an offered command may have switched tools.
void TearDownDistorterScene(DistorterScene& scene) {
  CLayoutEditor& editor = *scene.editor;
  if (scene.tool) {
    if (editor.GetTool() == scene.tool) editor.SetTool(nullptr);
    DestroyEditTool(scene.tool, &editor);
  }
  if (!scene.part) return;
  editor.NoSelection();
  editor.DiscardPlacedPart(scene.part);
}

// Answers 1 when the tool took the command and 0 when it did not or is no distortion tool.
int OfferToDistorter(DistorterScene& scene, UINT command) {
  auto* distortion = dynamic_cast<CDistortionTool*>(scene.tool);
  if (!distortion) return 0;
  // The boxes' notices are read only while the kind has a bar: without the
  // program's bars a bare one stands in.
  CPropBar lent;
  CDistorter* distorter = distortion->GetDistorter();
  const bool lends = distorter && !distorter->m_PropBar;
  if (lends) distorter->m_PropBar = &lent;
  // An answer of 0 means taken. The command is sent plainly first and, only if refused, again with
  // the edit notice in the high word, which is what the boxes react to.
  const bool taken =
      scene.tool->SendToCallback(WM_COMMAND, command, 0) == 0 ||
      scene.tool->SendToCallback(WM_COMMAND, MAKEWPARAM(command, kEditChangeNotice), 0) == 0;
  // The lent bar is a local variable, so the pointer must not outlive this call. The comparison
  // skips a distorter that the command has closed.
  if (lends && distortion->GetDistorter() == distorter) distorter->m_PropBar = nullptr;
  return taken ? 1 : 0;
}
}  // namespace

// Uses the kept scene only if editor and kind match and its tool is still current. Otherwise it
// builds a scene for this one command and takes it down again.
int RunDistorterCommand(CLayoutEditor& editor, int kind, UINT command) {
  DistorterScene* kept = g_keptScene;
  if (kept && kept->editor == &editor && kept->kind == kind && kept->tool &&
      editor.GetTool() == kept->tool)
    return OfferToDistorter(*kept, command);
  std::unique_ptr<DistorterScene> scene = SetUpDistorterScene(editor, kind);
  const int taken = OfferToDistorter(*scene, command);
  TearDownDistorterScene(*scene);
  return taken;
}

// The scene lasts as long as the returned pointer or a copy of it. Keeping one saves a set-up per
// command when many ids are offered in a row.
std::shared_ptr<void> KeepDistorterScene(CLayoutEditor& editor, int kind) {
  DistorterScene* scene = SetUpDistorterScene(editor, kind).release();
  g_keptScene = scene;
  return std::shared_ptr<void>(scene, [](void* p) {
    auto* kept = static_cast<DistorterScene*>(p);
    // Compared first, because a later call may have put its own scene there. Cleared before the
    // scene is taken down, so that no command meets it half dismantled.
    if (g_keptScene == kept) g_keptScene = nullptr;
    TearDownDistorterScene(*kept);
    delete kept;
  });
}
