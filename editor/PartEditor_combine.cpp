// CPartEditor::CombineObjects: a group or a compound graphic made into one
// part.
#include <memory>
#include <string>

#include "core/AppMessageBox.h"
#include "core/logs/Trace.h"
#include "core/undo/UndoGroups.h"
#include "editor/PartEditor.h"
#include "editor/tools/EditTool.h"
#include "editor/page/FindClipGroupsAction.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Graphics.h"
#include "graphics/groups/Group.h"
#include "geometry/veclist.h"
#include "bitmaps/Color6.h"
#include "led/runs/LEDRuns.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/WinMessages.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/GlobalSettings.h"
#include "ui/BusyCursor.h"

namespace {

constexpr DWORD kCombineExtraFlags = 0x20040;
constexpr DWORD kResultNotInLayout = 0x200;
constexpr UINT kMsgGraphicChanged = 2083;
// CombineToGraphic: the merged vectors are not cleaned up.
constexpr DWORD kCombineNoCleanup = 0x400000;

// Whether any part of the graphic is an LED centreline object with runs.
bool HasLEDCenterlines(CBaseGraphic* graphic) {
  bool found = false;
  graphic->ForEachPart([&found](CBaseGraphic* g) {
    CGraphic* part = g ? g->GetAsPart() : nullptr;
    if (part && part->LEDParams.Runs && part->LEDParams.Runs->GetCount() > 0) found = true;
  });
  return found;
}

}  // namespace

CGraphic* CPartEditor::CombineObjects(CBaseGraphic* graphic, DWORD flags, bool redraw,
                                      bool reorder) {
  TraceMsg("CPartEditor::CombineObjects");
  if (!graphic) return nullptr;
  const int alignment = CBaseGraphic::GetAlignment(graphic);
  CBusyCursorScope busy;
  if (CBaseGraphic::IsLocked(graphic)) return nullptr;

  StartActionGroup(GetResString(40006), __LINE__, __FILE__);
  // The group closes on every way out.
  struct GroupCloser {
    ~GroupCloser() { StopActionGroup(__LINE__, __FILE__); }
  } closer;
  new CFindClipGroupsAction(this);

  if (Globals.WarnCombineLEDCenterlineObjects && HasLEDCenterlines(graphic) &&
      AppMessageBox("Are you sure you want to combine LED centerline objects?", nullptr,
                    MB_YESNO | MB_ICONQUESTION) != IDYES)
    return nullptr;

  graphic->Update(1024, 0);
  CBaseGraphic original = *graphic;
  (void)original;
  auto result = std::make_unique<CGraphic>();
  std::string name;
  CBaseGraphic* effectsSource = nullptr;
  result->CreateNormalized(this, graphic, false, flags | kCombineExtraFlags, &name, &effectsSource);
  if (redraw) UpdateNow();
  result->SetAlign(alignment, true, false);
  CGraphic::RecalcBoundsKeepPlace(result.get());
  if (std::string(result->Name) == "Group") result->SetName(name.empty() ? "Combined" : name.c_str());
  if (reorder) result->ReorderLoops(0, 0);

  CGraphic* combined = nullptr;
  if (flags & kResultNotInLayout) {
    combined = result.release();
  } else {
    combined = AddPart(*result, true, false, 0);
  }
  if (!combined) return nullptr;

  if (CGraphic* source = CBaseGraphic::GetAsPartSafe(effectsSource)) {
    combined->CopyEffectsFrom(source, false, false, true, false, 0, "Copy Effects From");
    combined->UpdateEffects(1, 1);
  }
  if (redraw && (combined->IsNeon() || combined->LEDParams.Runs))
    combined->RegenNeonTube(0, 1);
  else
    combined->Update(0, 0);
  if (redraw) {
    UpdateNow();
    if (GetTool()) GetTool()->SendToCallback(kMsgGraphicChanged, 0, reinterpret_cast<LPARAM>(combined));
  }
  new CFindClipGroupsAction(this);
  return combined;
}

CGraphic* CPartEditor::CombineToGraphic(CBaseGraphic* graphic, DWORD flags) {
  TraceMsg("CPartEditor::CombineToGraphic");
  if (!graphic || CBaseGraphic::IsLocked(graphic)) return nullptr;
  std::unique_ptr<CGraphics> members = CGraphics::CGraphicsFromGraphic(graphic);
  if (!members || members->GetSize() == 0) return nullptr;
  CColor6 colour;
  const bool coloured = graphic->GetEffectiveFillColor(colour, 0);

  // The members merged, without a weld, into a new part made after the
  // first of them; its Beziers become tangent arcs.
  CGraphic merged;
  if (members->CombineAll(&merged, 0, 0, 0, 0, 0, nullptr) == 0 || !merged.Vecs) return nullptr;
  // A graphic of its own, in no group.
  merged.GraphicID = LINKID::New();
  CBaseGraphic::SetOwnerLink(&merged, nullptr);
  merged.ReplaceBeziersWithArcs(false, 0);
  if (!(flags & kCombineNoCleanup))
    merged.Vecs->Cleanup(0.0, 0.0008, 0.03, 0, 0.001, 0.5);
  if (coloured) merged.SetFillColor(colour, 0);
  // A named group names the result; a selection or a group left with the
  // default name leaves it the first member's name.
  if (graphic->IsGroup() && graphic->Name[0] && std::string(graphic->Name) != "Group" &&
      !(graphic->Type2 & EO2_SELECTION))
    merged.SetName(graphic->Name);
  CGraphic::RecalcBoundsKeepPlace(&merged);
  CGraphic* result = AddPart(merged, (flags & NZ_UNDO) != 0, false, 0);
  if (!result) return nullptr;
  // The sources go with undo; the result takes their place.
  if (flags & NZ_DELETESOURCE) DeleteGraphic(graphic, false, (flags & NZ_UNDO) != 0);
  result->FlagRegen(0, 0, 0, 0);
  result->Update(0, 0);
  return result;
}
