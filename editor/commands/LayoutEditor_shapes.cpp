// CLayoutEditor: the shape and conversion commands on the selection.
// Convert to Rounded Rectangle makes a part a rounded-rectangle shape the
// shape tool edits; Convert Stroke to Dynamic Outline replaces each part's
// stroke by a dynamic outline as wide as the stroke shows; Combine joins a
// group into one part, or takes a text line, rounded-rectangle or polygon
// part back to plain vectors. Each is one undo step. Add Border keeps the
// current part's outline as a new corner of the border tool (no undo: it
// changes a file, not the layout).
#include <cmath>

#include "bitmaps/blends/Blender.h"
#include "core/AppMessageBox.h"
#include "core/logs/ActivityLog.h"
#include "core/undo/ActionGroupScope.h"
#include "core/undo/UndoGroups.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/actions/VGCoreChange.h"
#include "effects/DynEffectSettings.h"
#include "exchange/filters/Filters.h"
#include "graphics/Graphic.h"
#include "graphics/actions/FlagChangeAction.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/base/PartIteration.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/WinMessages.h"
#include "services/settings/GlobalSettings.h"

namespace {

constexpr UINT kCmdCombine = 222;                // IDM_ARRANGE_COMBINE
constexpr UINT kCmdConvertToRoundedRect = 24907;  // IDM_CONVERT_TO_ROUNDEDRECT
constexpr UINT kCmdStrokeToDynOutline = 25270;   // IDM_CONVERT_STROKE_TO_DYNOUTLINE
constexpr UINT kCmdAddBorder = 23088;            // IDM_ADDBORDER
// The rounded-rectangle tool, which edits the converted part.
constexpr UINT kCmdMakeRoundedRect = 191;

// The combine options of a group: the copy of layout units, the sources
// deleted with undo.
constexpr DWORD kCombineGroupFlags = 1025;
// A text line part's marks that Combine takes away.
constexpr DWORD kTextLineMarks = EO_TEXTLINE | 0x4;
// The update that measures the bounds again.
constexpr DWORD kUpdateBounds = 1024;

// The commands OnShapeCommand takes, beside its switch.
const bool kOnShapeCommandListed = RegisterLayoutSwitchCommands(
    {"CLayoutEditor::OnShapeCommand",
     {222, 24907, 25270, 23088},
     [](CLayoutEditor& e, UINT c) { return e.OnShapeCommand(c); }});
}  // namespace

int CLayoutEditor::OnShapeCommand(UINT command) {
  switch (command) {
    case kCmdConvertToRoundedRect:
      CActivityLog::Global().LogCommand("IDM_CONVERT_TO_ROUNDEDRECT");
      if (ConvertToRoundedRect(CBaseGraphic::GetAsPartSafe(GetCurrentObject())))
        DispatchLayoutCommand(GetWorkWindow(), kCmdMakeRoundedRect, 0);
      return 1;
    case kCmdStrokeToDynOutline:
      CActivityLog::Global().LogCommand("IDM_CONVERT_STROKE_TO_DYNOUTLINE");
      ConvertStrokeToDynamicOutline();
      return 1;
    case kCmdCombine:
      CActivityLog::Global().LogCommand("IDM_ARRANGE_COMBINE");
      CombineSelection();
      return 1;
    case kCmdAddBorder:
      CActivityLog::Global().LogCommand("IDM_ADDBORDER");
      if (CGraphic* part = CBaseGraphic::GetAsPartSafe(GetCurrentObject()))
        SaveGraphicAsCorner(part);
      return 1;
    default:
      return -1;
  }
}

bool CLayoutEditor::ConvertToRoundedRect(CGraphic* part) {
  if (!part) return false;
  auto* action =
      new COVDeepAction("Convert to Rounded Rect", part, false, 0, __LINE__, __FILE__);
  part->Flags2 |= PF2_ROUNDEDRECT;
  *CGraphic::ShapeInlinePtr(part) = 0;
  *CGraphic::ShapeInline2Ptr(part) = 0;
  *CGraphic::ShapeCornerRadiusPtr(part) = 0;
  part->CharSpacing = 4;
  action->Commit();
  return true;
}

int CLayoutEditor::ConvertStrokeToDynamicOutline() {
  CBaseGraphic* current = GetCurrentObject();
  if (!current) return 0;
  int failed = 0;
  {
    CActionGroupScope scope("Convert Stroke to Dynamic Outline", __LINE__, __FILE__);
    void* position = nullptr;
    while (CBaseGraphic* member = GetNextPart(current, position)) {
      CGraphic* part = member->GetAsPart();
      if (!part) continue;
      float width = part->GetStrokeWidth();
      // Every created part has its blend record, which holds the outline.
      if (!std::isfinite(width) || !part->Blender) {
        ++failed;
        continue;
      }
      const CColor6 color = part->Stroke.Color;
      auto* action = new COVDeepAction("Convert Stroke to Dynamic Outline", part, false, 0,
                                       __LINE__, __FILE__);
      // A stroke drawn behind the fill shows only its outer half.
      if (Globals.StrokeBehind) width /= 2;
      part->ClearStroke();
      action->Commit();
      // The outline's ring widths are fractions of the part's effect size.
      const float size = part->GetEffectTextHeight();
      DynEffectSettings rings[3] = {InitialDynOutlineSettings(), part->Blender->DynOutline2,
                                    part->Blender->DynOutline3};
      rings[0].Options |= 0x1;
      rings[0].Width = size > 0 ? width / size : 0;
      rings[0].Color = color;
      CGraphic::ApplyDynOutlineSettings(part, rings, true, true, "Dyn Outline Change");
    }
  }
  if (failed)
    AppMessageBox(
        "Objects could not be converted to dynamic outlines due to the stroke width be invalid.",
        nullptr, MB_OK | MB_ICONWARNING);
  return failed;
}

void CLayoutEditor::CombineSelection() {
  ResetEditTool(false);
  BeginBatchUpdate();
  CBaseGraphic* current = GetCurrentObject();
  if (CBaseGraphic::GetAsGroupSafe(current)) {
    CombineObjects(current, kCombineGroupFlags, true, true);
  } else if (CGraphic* part = CBaseGraphic::GetAsPartSafe(current)) {
    if (part->Type & kTextLineMarks) {
      part->Update(0, 0);
      auto* action = new CVGCoreChange("Combine Text", part, false, __LINE__, __FILE__);
      part->Type &= ~EO_TEXTLINE;
      part->RecalcBoundsDefault();
      action->Commit();
      part->UpdateWithEffects(kUpdateBounds);
      SelectGraphic(part);
    } else if (CGraphic::IsRoundedRectShape(part) || CGraphic::IsPolygonShape(part)) {
      // The shape becomes plain vectors: only its shape bit goes.
      const bool rounded = CGraphic::IsRoundedRectShape(part);
      part->Update(0, 0);
      auto* action = new CFlagChangeAction(rounded ? "Disable Rounded Rect" : "Disable Polygon",
                                           part, __LINE__, __FILE__);
      action->CaptureBefore();
      part->Flags2 &= ~(rounded ? PF2_ROUNDEDRECT : PF2_POLYGON);
      SelectGraphic(part);
      action->Commit();
    }
  }
  EndBatchUpdate();
}
