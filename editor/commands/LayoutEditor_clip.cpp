// CLayoutEditor: the contour, clipping-path and raster-flag commands on the
// selection and on the whole layout: static contours, the clipping mask of
// a group and the clip path of a part, converting and removing clip paths,
// hard edges, the contour-group flags of a part, the raster engine's flags,
// the clipping display, Swap RGB, and the removal of a part's dynamic
// effects.
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "bitmaps/Color6.h"
#include "bitmaps/LeadBitmap.h"
#include "core/AppMessageBox.h"
#include "platform/dialogs/MessageBox.h"
#include "bitmaps/blends/Blender.h"
#include "core/undo/ActionGroupScope.h"
#include "core/undo/UndoGroups.h"
#include "core/logs/Trace.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/actions/ClipPathStateActions.h"
#include "editor/actions/StaticContoursAction.h"
#include "editor/actions/VGCoreChange.h"
#include "graphics/host/LayersPanelHook.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "graphics/Graphic.h"
#include "graphics/actions/FlagChangeAction.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/base/PartIteration.h"
#include "graphics/groups/Graphics.h"
#include "graphics/groups/Group.h"
#include "layers/actions/SetClipPathAction.h"
#include "raster/AGGEngine2.h"
#include "render/DrawFlags.h"
#include "services/resources/ResourceStrings.h"
#include "text/TextEngine.h"
#include "ui/BusyCursor.h"

namespace {

// These ids appear again as plain numbers in the registration list of OnClipCommand. A command
// added to the switch belongs in both places.
constexpr UINT kCmdMakeContoursStatic = 25442;   // IDM_CONVERT_DYNCONTOURS_TO_STATIC
constexpr UINT kCmdExcludeFromContour = 25297;   // IDM_EXCLUDE_FROM_CONTOUR_GROUP
constexpr UINT kCmdHideInContour = 25299;        // IDM_HIDE_WHEN_IN_CONTOUR_GROUP
constexpr UINT kCmdHardEdge = 25334;             // IDM_HARDEDGE
constexpr UINT kCmdClippingGroup = 25351;        // IDM_CLIPPING_GROUP
constexpr UINT kCmdClippingPath = 23854;         // IDM_CLIPPINGPATH
constexpr UINT kCmdConvertClipPaths = 24608;     // IDM_TOOLS_CONVERT_CONVERTCLIPPING
constexpr UINT kCmdConvertClipKeepFills = 24737; // ..._CONVERTCLIPPING_KEEPFILLS
constexpr UINT kCmdRemoveAllClipPaths = 24256;   // IDM_TOOLS_REMOVEALLCLIPPINGPATHS
constexpr UINT kCmdLockRasterEffect = 25485;     // IDM_LOCK_RASTER_EFFECT
constexpr UINT kCmdRasterWeld = 24372;           // IDM_ARRANGE_WELDED_FILLS
constexpr UINT kCmdClipDisplay = 24302;          // IDM_ADOBECLIP
constexpr UINT kCmdClipDisplayOption = 24263;    // IDM_ADOBECLIPPING
constexpr UINT kCmdDynEffectsInLayers = 25499;
constexpr UINT kCmdClearAllEffects = 23927;      // IDM_CLEAR_ALL_EFFECTS
constexpr UINT kCmdSwapRGB = 24467;              // IDM_SWAPRGB
constexpr UINT kCmdSelectNonContours = 25431;    // IDM_SELECT_NON_CONTOUR
constexpr UINT kCmdExtractAlpha = 24578;         // IDM_EXTRACT_ALPHA_CHANNEL
// The copy of Extract Alpha Channel stands this part of the source's width
// to its right.
constexpr float kAlphaCopyGap = 0.05f;
constexpr unsigned kStrSelectNonContours = 40160;
constexpr int kTraceTagContours = 46;
// The PF4_ bits of the graphics a contour command makes.
constexpr DWORD kContourMadeBits = 0x1E0000;   // IDM_SHOW_DYNAMIC_EFFECTS_IN_LAYERS_PALETTE
// The raster engine's flags of a graphic's second object word.
constexpr DWORD kLockRasterEffect = 0x10000000;
constexpr DWORD kRasterWeld = 0x400000;
constexpr unsigned kStrConvertClipPaths = 40153;
constexpr unsigned kStrConvertClipKeepFills = 40154;
constexpr unsigned kStrRemoveAllClipPaths = 40155;
constexpr DWORD kUpdateOutermost = 1024;

// Gathers the graphics into a list of their own before the callers touch them. Those callers
// delete graphics or switch clip paths off in their loops, which would disturb a walk still going
// on over the layout.
std::vector<CGraphic*> GraphicsWithActiveClipPaths(CLayoutEditor& editor) {
  std::vector<CGraphic*> out;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position))
    if (g->HasActiveClipPath()) out.push_back(g);
  return out;
}

// The bitmap's colours in the other order (RGB and BGR): the first and third
// byte of every 24- or 32-bit pixel exchanged, row by row. False for other
// depths.
bool SwapRedAndBlue(CLeadBitmap& bitmap) {
  const int bits = bitmap.GetBitsPerPixel();
  if (bits != 24 && bits != 32) return false;
  // Three bytes a pixel for 24 bits, four for 32. The swap touches bytes 0 and 2 of each pixel, so
  // 10, 20, 30, 255 becomes 30, 20, 10, 255 and the fourth byte keeps its value.
  const std::size_t step = static_cast<std::size_t>(bits / 8);
  const std::size_t width = static_cast<std::size_t>(bitmap.GetWidth());
  std::vector<unsigned char> row(width * step);
  for (int y = 0; y < bitmap.GetHeight(); ++y) {
    if (bitmap.GetRow(y, row.data(), row.size()) < 0) return false;
    for (std::size_t i = 0; i + 2 < row.size(); i += step) std::swap(row[i], row[i + 2]);
    bitmap.PutRow(y, row.data(), row.size());
  }
  return true;
}

// The commands OnClipCommand takes, beside its switch.
const bool kOnClipCommandListed = RegisterLayoutSwitchCommands(
    {"CLayoutEditor::OnClipCommand",
     {23854, 23927, 24256, 24263, 24302, 24372, 24467, 24578, 24608, 24737, 25297, 25299, 25334,
      25351, 25431, 25442, 25485, 25499},
     [](CLayoutEditor& e, UINT c) { return e.OnClipCommand(c); }});
}  // namespace

// Answers 1 for each command in the switch, even when the selection does not suit it and nothing
// is changed, and -1 for other ids. With a group selected, part is null while current is not, so
// the cases that test part skip groups.
int CLayoutEditor::OnClipCommand(UINT command) {
  CBaseGraphic* current = GetCurrentObject();
  CGraphic* part = CBaseGraphic::GetAsPartSafe(current);
  switch (command) {
    case kCmdMakeContoursStatic:
      // The group is tested first, since a group's contours may depend on its members as well as
      // on itself and need the wider search of MakeGroupContoursStatic.
      if (CGroup* group = CBaseGraphic::GetAsGroupSafe(current))
        MakeGroupContoursStatic(group);
      else if (part)
        MakeContourStatic(part);
      DBUpdate(DE_DRAWSCROLLBARS, nullptr);
      return 1;
    case kCmdExcludeFromContour:
    case kCmdHideInContour: {
      if (!part) return 1;
      const bool exclude = command == kCmdExcludeFromContour;
      auto* action = new CFlagChangeAction(
          exclude ? "Exclude from Contour Group" : "Hide in Contour Group", part, __LINE__,
          __FILE__);
      // Has to come before the toggle, so that the action holds the old flags for undo; Commit
      // follows once the new ones are in place.
      action->CaptureBefore();
      part->TogglePF6Flags(exclude ? PF6_EXCLUDE_FROM_CONTOUR_GROUP : PF6_HIDE_IN_CONTOUR_GROUP);
      action->Commit();
      DBUpdate(DE_DRAWSCROLLBARS, nullptr);
      return 1;
    }
    case kCmdHardEdge:
      if (current) ToggleHardEdge(current);
      DBUpdate(DE_DRAWSCROLLBARS, nullptr);
      return 1;
    case kCmdClippingGroup:
      if (CGroup* group = CBaseGraphic::GetAsGroupSafe(current)) ToggleClippingGroup(group);
      DBUpdate(DE_DRAWSCROLLBARS, nullptr);
      return 1;
    case kCmdClippingPath:
      if (part) {
        auto* action = new CSetClipPathAction(part, !part->HasActiveClipPath());
        // The action's own Redo makes the change, so the first run and a later redo take the same
        // path. No other line here switches the clip path.
        action->Redo();
        action->Commit();
        OnGraphicsChanged(1);
        if (CBaseGraphic* top = CBaseGraphic::GetOutermostGroup(part))
          top->Update(kUpdateOutermost, 0);
      }
      DBUpdate(DE_DRAWSCROLLBARS, nullptr);
      return 1;
    case kCmdLockRasterEffect:
    case kCmdRasterWeld: {
      if (!current) return 1;
      const bool lock = command == kCmdLockRasterEffect;
      const DWORD flag = lock ? kLockRasterEffect : kRasterWeld;
      // One answer for the whole object decides for all its parts: a nonzero result clears the
      // flag everywhere, zero sets it everywhere. The parts of a group therefore end up alike.
      const bool set = current->CollectFlags2(flag) != 0;
      // Built before the flags change and committed after, so that the step spans the change.
      auto* action = new CVGCoreChange(lock ? "Lock Raster Effect" : "Raster Weld", current, false,
                                       __LINE__, __FILE__);
      current->SetFlagsRecursive(flag, !set, true);
      action->Commit();
      current->RegenAndUpdate(0);
      if (lock) current->UpdateEffects(0, 0);
      DBUpdate(DE_DRAWSCROLLBARS, nullptr);
      return 1;
    }
    case kCmdClipDisplay:
      if (!current) return 1;
      current->SetFlagsRecursive(EO2_ADOBECLIP, current->CollectFlags2(EO2_ADOBECLIP) == 0, true);
      // The whole layout is regenerated, not just the selected object.
      RegenAllGraphics(true, false);
      return 1;
    case kCmdClipDisplayOption:
      // Switches an option of the editor itself and needs no selection, unlike the command above,
      // which flags the current object.
      m_bClipDisplayOption = !m_bClipDisplayOption;
      RegenAllGraphics(true, false);
      return 1;
    case kCmdDynEffectsInLayers:
      // The option is global. It is changed in memory even when there is no settings store, and
      // written through only when there is one.
      Globals.ShowDynamicEffectsInLayers = Globals.ShowDynamicEffectsInLayers ? 0 : 1;
      if (CurrentSettingsStore)
        CurrentSettingsStore->SetInt("Globals.ShowDynamicEffectsInLayers",
                                     Globals.ShowDynamicEffectsInLayers);
      UpdateLayersPanel(0);
      return 1;
    case kCmdClearAllEffects: {
      if (!part) return 1;
      // Made before the effects are removed and committed after the text has been rebuilt, so the
      // rebuilt outline belongs to the same step.
      auto* action =
          new COVDeepAction("Remove All Dynamic Effects", part, false, 0, __LINE__, __FILE__);
      part->Update(0, 0);
      part->RemoveAllEffects();
      // A text's outline is made again without them.
      if (CBaseGraphic::IsTextOrParaPart(part, false))
        if (CTextEngine* engine = CBaseGraphic::GetTextEngine(part)) engine->RecreateText(part, 0, 0);
      part->Update(0, 0);
      action->Commit();
      DBUpdate(DE_DRAWSCROLLBARS, nullptr);
      return 1;
    }
    case kCmdSelectNonContours:
      SelectNonContours();
      DBUpdate(DE_DRAWSCROLLBARS, nullptr);
      return 1;
    case kCmdExtractAlpha:
      if (part) ExtractAlphaChannel(part);
      DBUpdate(DE_DRAWSCROLLBARS, nullptr);
      return 1;
    case kCmdSwapRGB: {
      CLeadBitmap* bitmap = part && part->HasBitmap() ? part->GetLeadBitmap() : nullptr;
      // A bitmap of another depth, such as 8 bits, gets the same message as a group or a vector
      // graphic, because SwapRedAndBlue refuses it.
      if (!bitmap || !SwapRedAndBlue(*bitmap)) {
        AppMessageBox("You must select a bitmap when using this command, not a group or vector "
                      "graphic.",
                      nullptr, MB_OK);
        return 1;
      }
      // The pixels were changed in place, so the graphic is flagged for regeneration before it is
      // updated.
      part->FlagRegen(0, 0, 0, 0);
      part->Update(0, 0);
      DBUpdate(DE_DRAWSCROLLBARS, nullptr);
      return 1;
    }
    case kCmdConvertClipPaths:
      ConvertClipPaths();
      return 1;
    case kCmdConvertClipKeepFills:
      ConvertClipPathsKeepFills();
      return 1;
    case kCmdRemoveAllClipPaths:
      RemoveAllClippingPaths();
      return 1;
    default:
      return -1;
  }
}

// Finds the contours that depend on the owner and leaves the conversion to one
// CStaticContoursAction, which is given the first of them. With no contour it returns before the
// scope opens, so no undo step is started. The groups are updated while the scope is still open.
void CLayoutEditor::MakeContourStatic(CGraphic* owner) {
  CGraphics contours;
  FindDependants(this, owner, PF5_DYNCONTOUR_DEP, &contours);
  if (contours.GetSize() == 0) return;
  CActionGroupScope scope("Convert Contours to Static", __LINE__, __FILE__);
  AddAction(new CStaticContoursAction(owner, contours.GetAt(0)->GetAsPart()), __LINE__, __FILE__);
  UpdateAllGroups();
}

// Reads the flag once and then writes the same value to every part. In a group of three where two
// parts have hard edges the test gives false, so all three become hard; the next call makes all
// three soft.
void CLayoutEditor::ToggleHardEdge(CBaseGraphic* object) {
  // Every part takes the opposite of the object's own flag (a group's is
  // set when all its members have it), not each the opposite of its own.
  const bool on = !object->TestFlag(6, PF6_HARD_EDGE_NO_AA, 0, 0);
  if (CGroup* group = object->GetAsGroup()) group->Update(kUpdateOutermost, 0);
  void* position = nullptr;
  while (CBaseGraphic* member = GetNextPart(object, position)) {
    member->SetFlag(6, PF6_HARD_EDGE_NO_AA, on);
    member->RegenAndUpdate(0);
  }
}

// Removes the mask if the group has one, otherwise makes one. Any member with an active clip path
// loses it; only if none had one does the first member, index 0, become the mask. For members A, B
// and C without a mask, the first call sets A and the second clears it. An empty group returns
// before an undo step is opened.
void CLayoutEditor::ToggleClippingGroup(CGroup* group) {
  std::unique_ptr<CGraphics> members = CGraphics::CGraphicsFromGraphic(group);
  if (!members || members->GetSize() == 0) return;
  CActionGroupScope scope("Toggle Clipping Mask", __LINE__, __FILE__);
  bool hadOne = false;
  for (int i = 0; i < members->GetSize(); ++i) {
    CBaseGraphic* member = members->GetAt(i);
    if (!member->HasActiveClipPath()) continue;
    hadOne = true;
    auto* action = new CSetClipPathAction(member, false);
    action->Redo();
    action->Commit();
  }
  if (!hadOne) {
    auto* action = new CSetClipPathAction(members->GetAt(0), true);
    action->Redo();
    action->Commit();
  }
  group->Update(kUpdateOutermost, 0);
}

// Works the flag out afresh from the layout instead of adjusting it, so it can be called after any
// change to clip paths. The raster engine's mask is invalidated because it would still show the
// former paths.
void CLayoutEditor::RefreshClipPathState() {
  m_bHasClipPath = !GraphicsWithActiveClipPaths(*this).empty();
  UpdateAllGroups();
  TheAGGEngine2().InvalidateClipMask();
}

// Turns each clip path back into an ordinary graphic and keeps it in the layout, where
// RemoveAllClippingPaths deletes it. The inner block ends the undo step, so the regeneration of
// the layout comes after it.
void CLayoutEditor::ConvertClipPaths() {
  {
    CActionGroupScope scope(GetResString(kStrConvertClipPaths), __LINE__, __FILE__);
    for (CGraphic* g : GraphicsWithActiveClipPaths(*this)) {
      auto* action = new COVDeepAction("Convert Clip Paths", g, false, 0, __LINE__, __FILE__);
      g->SetClipPath(false);
      action->Commit();
    }
  }
  RegenAllGraphics(true, false);
}

void CLayoutEditor::ConvertClipPathsKeepFills() {
  std::vector<CGraphic*> fillSources;
  {
    CActionGroupScope scope(GetResString(kStrConvertClipKeepFills), __LINE__, __FILE__);
    for (CGraphic* g : GraphicsWithActiveClipPaths(*this)) {
      // The fill of the first filled graphic clipped by it becomes its own.
      CColor6 colour;
      void* position = nullptr;
      while (CGraphic* h = GetNextGraphic(position)) {
        // Only another graphic in the same group can lend its fill. A clip path outside any group
        // therefore rejects every candidate and takes no fill from the layout.
        if (h == g || h->OwnerGroup != g->OwnerGroup || !g->OwnerGroup) continue;
        const CColor6 fill = h->GetFillColor();
        if (!fill.IsSet()) continue;
        colour = fill;
        fillSources.push_back(h);
        break;
      }
      auto* action =
          new COVDeepAction("Convert Clip Paths w/Fill", g, false, 0, __LINE__, __FILE__);
      g->SetClipPath(false);
      g->SetFillColor(colour, 0);
      action->Commit();
    }
    for (CGraphic* h : fillSources) DeleteGraphic(h, false, true);
  }
  RegenAllGraphics(true, false);
}

void CLayoutEditor::RemoveAllClippingPaths() {
  {
    CActionGroupScope scope(GetResString(kStrRemoveAllClipPaths), __LINE__, __FILE__);
    // One pair of these actions stands before the deletions and another after them. Undo runs a
    // step backwards and redo forwards, so in both directions a pair comes after the graphics have
    // changed.
    new CSetHasClipPathAction();
    new CUpdateAllAction();
    CBusyCursorScope busy;
    for (CGraphic* g : GraphicsWithActiveClipPaths(*this)) DeleteGraphic(g, false, true);
    new CSetHasClipPathAction();
    // Counted again from the layout rather than simply set to false, so the flag stays true if a
    // clip path is still there.
    m_bHasClipPath = !GraphicsWithActiveClipPaths(*this).empty();
    new CUpdateAllAction();
  }
  bool cutPaths = false;
  void* position = nullptr;
  while (CGraphic* g = GetNextGraphic(position))
    if (g->IsContourCutPath()) cutPaths = true;
  // The groups are updated once if the layout still holds a contour cut path, however many there
  // are.
  if (cutPaths) UpdateAllGroups();
  RegenAllGraphics(true, false);
}

// Splits the selected group into two: the ordinary graphics, which end up selected, and the
// contour graphics. A group of a text, a picture and two cut paths becomes one group of text and
// picture and another of the two cuts. For a single graphic no contour is set aside, and if it is
// itself a contour nothing is grouped or selected.
void CLayoutEditor::SelectNonContours() {
  CBaseGraphic* current = GetCurrentObject();
  if (!current) return;
  CGraphics collected;
  current->ForEachPart([&collected](CBaseGraphic* p) {
    if (CGraphic* g = p->GetAsPart()) collected.Add(g);
  });
  DetachSelected(true, true, &collected);
  CGroup* group = current->GetAsGroup();
  std::vector<CGraphic*> contours, others;
  // Optional because the step is opened only for a group. It is stopped by hand near the end, so
  // that the new selection is made after the step has closed.
  std::optional<CActionGroupScope> scope;
  if (group) scope.emplace(GetResString(kStrSelectNonContours), __LINE__, __FILE__);
  for (int i = 0; i < collected.GetSize(); ++i) {
    CGraphic* g = CBaseGraphic::GetAsPartSafe(collected.GetAt(i));
    // A graphic already sorted into either list is skipped, so a graphic collected twice is not
    // grouped twice.
    if (!g || std::find(contours.begin(), contours.end(), g) != contours.end() ||
        std::find(others.begin(), others.end(), g) != others.end())
      continue;
    const bool contour = g->IsContourCutPath() || (g->Flags4 & kContourMadeBits);
    DebugTraceTagOnly(kTraceTagContours, "'%s' contour = %d", g->Name, contour ? 1 : 0);
    if (contour && group) {
      // The contour is cut loose from its contour group and its owner before the old group is
      // dissolved, so it enters its new group without the former links.
      g->ContourGroupID = 0;
      g->ContourGroup = nullptr;
      CBaseGraphic::SetOwner(g, nullptr, true, false);
      contours.push_back(g);
    } else if (!contour) {
      DebugTraceTagOnly(kTraceTagContours, "adding A'%s'", g->Name);
      others.push_back(g);
    }
  }
  DebugTraceTagOnly(kTraceTagContours, "%d objects in group", static_cast<int>(others.size()));
  if (group) group->UnGroup(true, true, true);
  // Runs after UnGroup, so the parts are free to join a new group. With no ordinary graphics kept
  // stays null and nothing is selected at the end.
  CGroup* kept = others.empty() ? nullptr : GroupGraphics(others, false);
  if (!contours.empty()) GroupGraphics(contours, false);
  if (scope) scope->Stop(__LINE__, __FILE__);
  if (kept) SelectGraphic(kept);
}

// Adds a grey picture of the part's alpha beside it and selects it. The work is done on a local
// copy that joins the layout only through AddPart, so an earlier return leaves the layout as it
// was. Null without transparency, without a 32-bit bitmap, or when a row cannot be read.
CGraphic* CLayoutEditor::ExtractAlphaChannel(CGraphic* part) {
  if (!part || !part->HasTransparency()) return nullptr;
  CLeadBitmap* source = part->GetLeadBitmap();
  if (!source || source->GetBitsPerPixel() != 32) return nullptr;
  const int width = source->GetWidth(), height = source->GetHeight();
  CGraphic copy;
  CGraphic::CloneInto(*part, copy, 0);
  // The clone gets an id of its own, so that it does not share the source's.
  copy.GraphicID = LINKID::New();
  CLeadBitmap* plane = copy.ResetBitmap(width, height);
  if (!plane) return nullptr;
  // Every pixel grey with 255 minus its alpha, fully opaque.
  std::vector<unsigned char> row(static_cast<std::size_t>(width) * 4);
  for (int y = 0; y < height; ++y) {
    if (source->GetRow(y, row.data(), row.size()) < 0) return nullptr;
    for (std::size_t i = 0; i + 3 < row.size(); i += 4) {
      // Opaque pixels come out black and clear ones white: alpha 255 gives 0, alpha 64 gives 191,
      // alpha 0 gives 255.
      const unsigned char grey = static_cast<unsigned char>(255 - row[i + 3]);
      row[i] = row[i + 1] = row[i + 2] = grey;
      row[i + 3] = 255;
    }
    plane->PutRow(y, row.data(), row.size());
  }
  const FRECT bounds = part->GetRotatedBounds();
  const float across = bounds.right - bounds.left;
  // Moves the copy by the rotated width plus a twentieth of it. With bounds from 2 to 6 the width
  // is 4 and the shift 4.2, so the copy starts at 6.2, leaving a gap of 0.2.
  copy.Org.x += bounds.right + kAlphaCopyGap * across - bounds.left;
  CGraphic* added = AddPart(copy, true, false, 0);
  if (!added) return nullptr;
  SelectGraphic(added);
  added->Update(0, 0);
  return added;
}
