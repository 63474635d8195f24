// CLayoutEditor: colours chosen in the user interface (the palette strips,
// the colour-picked message, Clear Stroke) reaching the layout as undo
// steps: the fill or stroke of the selection's parts, the colours of linked
// dynamic outlines and shadows kept in step across a grouped word, the
// page background, and the default colours of new graphics.
#include <algorithm>
#include <string>
#include <vector>

#include "bitmaps/DefaultColors.h"
#include "bitmaps/blends/Blender.h"
#include "core/AppMessageBox.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionRecorder.h"
#include "core/undo/UndoGroups.h"
#include "editor/LayoutEditor.h"
#include "editor/actions/ChangeBackgroundColorAction.h"
#include "editor/selection/SelectionMarks.h"
#include "effects/DynEffectSettings.h"
#include "effects/DynOutline.h"
#include "effects/DynShadow.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/actions/SetFillColorAction.h"
#include "graphics/actions/SetStrokeColorAction.h"
#include "graphics/actions/SetStrokeWidthAction.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/OwnerChain.h"
#include "layers/LayerListRefresh.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/WinMessages.h"
#include "render/ViewFlags.h"
#include "services/resources/ResourceStrings.h"

namespace {

constexpr DWORD kColorFill = 0x1;
constexpr DWORD kColorStroke = 0x2;
constexpr DWORD kColorBackground = 0x1000;
// The width a stroke colour gives a part that had no stroke width.
constexpr float kNewStrokeWidth = 0.05f;
constexpr unsigned kStrAskShowStrokes = 6221;
// The trace channel of the dynamic effects.
constexpr int kDynEffectsTrace = 45;
// The redraw of a changed page.
constexpr UINT kRedrawPage = 0x10000;

const char* const kOutlineNames[3] = {"Dynamic Outline", "Dynamic Outline 2", "Dynamic Outline 3"};

int OutlineNumber(const CGraphic* g) {
  for (int n = 0; n < 3; ++n)
    if (std::string(g->Name) == kOutlineNames[n]) return n + 1;
  return 0;
}

CGraphic* OutlineDependant(const CGraphic* g, int n) {
  switch (n) {
    case 1:
      return g->DependantLinks.pDO1;
    case 2:
      return g->DependantLinks.pDO2;
    case 3:
      return g->DependantLinks.pDO3;
    default:
      return nullptr;
  }
}

// The graphics one colouring changes: the target's parts, or, for a linked
// dynamic outline or shadow whose source stands in a group, the target
// followed by the same dependant of every letter of that group that has
// the effect on (an outline ring only with a width of its own).
std::vector<CBaseGraphic*> ColorTargets(CBaseGraphic* target) {
  std::vector<CBaseGraphic*> parts;
  CGraphic* part = target->GetAsPart();
  CBaseGraphic* source = part ? part->GetEffectSourceOrSelf() : nullptr;
  CBaseGraphic* group = source && source != part ? FindTopOwner(source) : nullptr;
  const bool outline = part && part->IsLinkedDynOutline();
  const bool shadow = part && !outline && IsLinkedDynShadow(part);
  if (group && group != source && (outline || shadow)) {
    parts.push_back(part);
    const int n = outline ? OutlineNumber(part) : 0;
    group->ForEachPart([&](CBaseGraphic* member) {
      CGraphic* letter = member->GetAsPart();
      if (!letter || !letter->Blender) return;
      CGraphic* dependant = nullptr;
      if (outline) {
        const DynEffectSettings* ring = DynOutlineRing(*letter, n);
        if (letter->Blender->DynOutline.IsOn() && ring && ring->Width != 0)
          dependant = OutlineDependant(letter, n);
      } else if (letter->Blender->DynShadow.IsOn()) {
        dependant = letter->DependantLinks.pDSH;
      }
      if (dependant && std::find(parts.begin(), parts.end(), dependant) == parts.end())
        parts.push_back(dependant);
    });
    return parts;
  }
  target->ForEachPart([&parts](CBaseGraphic* p) { parts.push_back(p); });
  return parts;
}

bool SameColor(const CColor6& a, const CColor6& b) { return a.IsSet() == b.IsSet() && a.Equals(b); }

}  // namespace

bool CLayoutEditor::AskShowStrokes() {
  if (m_ViewFlags & kViewShowStrokes) return true;
  if (AppMessageBox(GetResString(kStrAskShowStrokes), nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return false;
  m_ViewFlags |= kViewShowStrokes;
  DBUpdate(kRedrawAll, nullptr);
  return true;
}

void CLayoutEditor::ColorOneGraphic(CBaseGraphic* each, const CColor6& chosen, bool stroke) {
  const bool set = chosen.IsSet();
  CBaseGraphic* source = each->GetEffectSourceOrSelf();
  DebugTrace(kDynEffectsTrace, "Coloring '%s' (%s)", each->Name, source ? source->Name : "");
  CGraphic* p = each->GetAsPart();
  if (p && p->HasColorVecs()) {
    // The colours of single elements give way to one colour; the elements
    // come back with undo.
    auto* deep = new COVDeepAction("Single Color", p, false, 0, __LINE__, __FILE__);
    p->MakeSingleColored();
    deep->Commit();
  }
  if (stroke) {
    AskShowStrokes();
    if (set) SetDefaultStrokeColor(chosen);
    // Clearing a stroke drops its width too; the width is its own action
    // so that undo brings the stroke back as it was.
    auto* width = p && !set ? new CSetStrokeWidthAction(p) : nullptr;
    auto* action = new CSetStrokeColorAction(each);
    if (p)
      p->SetStroke(chosen, true, -1);
    else
      each->SetStrokeColor(chosen);
    action->Commit();
    if (width) width->Commit();
    if (p && set && p->GetActiveStrokeRecord().Width == 0.0f) {
      auto* widen = new CSetStrokeWidthAction(p);
      p->SetStrokeWidth(kNewStrokeWidth, false, true);
      widen->Commit();
    }
  } else {
    if (set) SetDefaultFillColor(chosen);
    auto* action = new CSetFillColorAction(each);
    each->SetFillColor(chosen, SFC_REFRESH_PALETTE);
    FollowDynamicEffectColor(each, chosen);
    if (p) p->Flags5 |= PF5_OVERRIDE_LED_COLOR;
    action->Commit();
    if (p && ((p->Flags & PF_NEON) || p->IsNeon())) {
      // A neon tube without a colour of its own shows its layer's colour.
      if (set)
        p->Flags2 &= ~PF2_FILLWITHLAYERCOLOR;
      else
        p->Flags2 |= PF2_FILLWITHLAYERCOLOR;
      p->RegenNeonTube(0, 0);
      if (p->TextNote) p->RegenNote();
    }
  }
  each->RegenAndUpdate(0);
}

void CLayoutEditor::SetColor(const CColor6* color, DWORD flags, CBaseGraphic* graphic) {
  CBaseGraphic* target = graphic ? graphic : GetCurrentObject();
  // A part that an open deep-copy action holds is being changed: not now.
  if (target && target->GetAsPart() && IsGraphicInOpenDeepAction(target)) return;
  const bool stroke = (flags & kColorStroke) != 0;
  if (target && (flags & (kColorFill | kColorStroke))) {
    if (CGraphic* part = target->GetAsPart(); part && (part->Flags & PF_REGMARK)) {
      TraceMsg("SetColor: registration mark '%s' keeps its colours", part->Name);
      return;
    }
    const CColor6 chosen = color ? *color : CColor6();
    TraceMsg("\nSetColor: %s", chosen.Format(false).c_str());
    const bool set = chosen.IsSet();
    StartActionGroup(stroke ? (set ? "Stroke" : "Clear Stroke") : (set ? "Fill" : "Clear Fill"),
                     __LINE__, __FILE__);
    for (CBaseGraphic* each : ColorTargets(target)) ColorOneGraphic(each, chosen, stroke);
    StopActionGroup(__LINE__, __FILE__);
    target->UpdateEffects(1, 0);
    target->RegenAndUpdate(0);
    DrawSelInfo(*this, target, target, true, false, 0);
    UpdateLayersPanel(true);
  } else if (flags & kColorBackground) {
    const CColor6 chosen = color ? *color : CColor6();
    if (!color || !SameColor(chosen, page_.Background)) {
      CColor6 before = page_.Background;
      auto* action = new CChangeBackgroundColorAction(this, before, chosen);
      page_.Background = chosen;
      RecalcLayout(false, true);
      CActionRecorder::Global().Add(action);
      DBUpdate(kRedrawPage, nullptr);
    }
  } else if ((flags & kColorFill) && color && color->IsSet()) {
    SetDefaultFillColor(*color);
  }
  UpdateNow();
}

CBaseGraphic* CLayoutEditor::DropColorAt(const CColor6& color, DWORD flags, const POINT& point,
                                         bool select) {
  CBaseGraphic* graphic = HitTestGraphics(point.x, point.y, 0, 0xFFFFFFFF);
  // Where the hit test offers no candidate (it misses points well inside
  // some letters), the graphic a click there would select takes the colour.
  if (!graphic) graphic = PickAtPoint(point);
  if (!graphic) return nullptr;
  if (select) SelectGraphic(graphic);
  SetColor(&color, flags & (kColorFill | kColorStroke), graphic);
  return graphic;
}
