// The neon and LED state of the vector edit tool and its housing commands:
// the digitizing mode and key table by the graphic, the refresh after a mark
// changed, and the housings at a tube's ends (their kinds, the styles of the
// housings library, the side and the deletion), and the "Show Neon Tubes"
// switch over the edited graphic's tube data.
#include <vector>

#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "editor/PartEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/loops/NeonHousing.h"
#include "neon/Housings.h"
#include "neon/NeonTubeEnds.h"
#include "tools/vecedit/Mirrorer.h"
#include "tools/vecedit/SelVec.h"
#include "services/settings/GlobalSettings.h"
#include "tools/vecedit/VecEditTool.h"

namespace {

constexpr UINT kCmdSwitchSide = 10110;
constexpr UINT kCmdDeleteHousing = 11023;
// The step of the LED compression commands.
constexpr double kLEDCompressionStep = 0.05;
// The housing side flag of a housing element's kind word.
constexpr WORD kHousingSideFlag = 0x2000;

// The housing kind commands and the kind each sets.
struct HousingKindCommand {
  UINT id;
  WORD kind;
};
constexpr HousingKindCommand kHousingKinds[] = {
    {186, NH_QUAD},     {1184, NH_GCUP}, {1185, NH_GGCUP}, {1188, NH_PK},   {1190, NH_BOOT_DB},
    {1191, NH_BOOT_ST}, {10106, NH_100}, {10107, NH_200},  {10108, NH_300},
};

// The kind a housing kind command sets, or 0 for another command.
WORD HousingKindOf(UINT id) {
  for (const HousingKindCommand& c : kHousingKinds)
    if (c.id == id) return c.kind;
  return 0;
}

// An LED path: an LED graphic with vectors and LED runs.
bool IsLEDPathGraphic(const CGraphic* g) {
  return g && CBaseGraphic::HasPF3Flags(g, PF3_LED) && g->Vecs && g->Vecs->GetCount() > 0 &&
         g->LEDParams.Runs != nullptr;
}

// The housing element attached at the loop start or end element, or null.
VEC* AttachedHousing(const CGraphic* g, const VEC* element) {
  if (!g || !g->Vecs || !element || !(element->flags & (VT_START | VT_END))) return nullptr;
  return g->Vecs->FindAttachedHousing(const_cast<VEC*>(element));
}

}  // namespace

bool IsHousingStyleCommand(UINT id) {
  return id >= CHousingList::kItemIdBase && id <= CHousingList::kItemIdBase + 100;
}

void CVecEditTool::SetDigMode(bool on) {
  CGraphic* g = Graphic();
  // Without a graphic the mode bits stay, and the key table with them.
  if (!g) return;
  const bool wasLED = (m_Mode & VEM_LED) != 0;
  m_Mode &= ~(VEM_NEON | VEM_LED);
  if (on) {
    if (IsLEDPathGraphic(g))
      m_Mode |= VEM_LED;
    else if (IsNeonGraphic(g))
      m_Mode |= VEM_NEON;
  }
  if (wasLED && !(m_Mode & VEM_LED)) TraceMsg("SetDigMode(): switching off LED!");
}

void CVecEditTool::RegenerateNeon(int flag) {
  CGraphic* g = Graphic();
  if (!g) return;
  m_NeonState = RegenEditedTube(g, flag);
  m_pVecs = g->Vecs;
}

int RegenEditedTube(CGraphic* graphic, int recordUndo) {
  if (!graphic || (!Globals.ShowNeonTubes && IsNeonGraphic(graphic))) return 0;
  return RegenNeonTubeAndInvalidate(graphic, recordUndo);
}

void CVecEditTool::ToggleNeonTubes() {
  Globals.ShowNeonTubes = Globals.ShowNeonTubes ? 0 : 1;
  TraceMsg("VET - neon tubes %s", Globals.ShowNeonTubes ? "on" : "off");
  CGraphic* g = Graphic();
  if (!g || !CGraphic::IsValidGraphic(g)) return;
  if (Globals.ShowNeonTubes) {
    InvalidateGraphicInEditor(g);
    g->RegenNeonTube(0, 0);
    InvalidateGraphicInEditor(g);
    m_pVecs = g->Vecs;
  } else {
    RemoveTubeData(g);
  }
}

void CVecEditTool::RemoveTubeData(CGraphic* graphic) {
  if (!m_pParts || !graphic || !IsNeonGraphic(graphic) || !graphic->LinkID.IsSet()) return;
  // Collected first: the deletion changes the list being walked.
  std::vector<CGraphic*> data;
  void* position = nullptr;
  while (CGraphic* g = m_pParts->GetNextGraphic(position))
    if (g != graphic && (g->Flags2 & PF2_GENDFROMNEON) && g->DependsOn(graphic->LinkID))
      data.push_back(g);
  for (CGraphic* g : data) {
    InvalidateGraphicInEditor(g);
    m_pParts->DeleteGraphic(g, false, false, 0, false, true);
  }
}

void CVecEditTool::RestoreTubeData(CGraphic* graphic) {
  if (Globals.ShowNeonTubes || !graphic || !CGraphic::IsValidGraphic(graphic) ||
      !IsNeonGraphic(graphic))
    return;
  graphic->RegenNeonTube(0, 0);
  InvalidateGraphicInEditor(graphic);
}

void CVecEditTool::RefreshNeonState() {
  CGraphic* g = Graphic();
  if (!g) return;
  const bool tube = IsNeonGraphic(g) || IsLEDPathGraphic(g);
  if (tube) {
    SetDigMode(true);
  } else if (CBaseGraphic::HasPF2Flags(g, PF2_MIRROR_X | PF2_MIRROR_Y) && m_pPick &&
             !m_pPick->IsSelection() && m_pPick->element) {
    // The picked loop's mirrored copies rebuilt; the pick points into the
    // old loop, so it goes first.
    VEC* element = m_pPick->element;
    Deselect();
    MirrorLoop(m_pParts, g, element, m_MirrorCentre.x, m_MirrorCentre.y);
  }
  if (!m_pVecs || m_pVecs->GetCount() <= 1) return;
  g->FlagRegen(0, 0, 0, 0);
  // Only neon and LED graphics have a tube to rebuild.
  if (tube) RegenerateNeon(0);
  g->Update(0, 0);
}

bool CVecEditTool::DeleteHousing(VEC* element) {
  CGraphic* g = Graphic();
  VEC* housing = AttachedHousing(g, element);
  if (!housing) return false;
  g->Vecs->Remove(housing);
  return true;
}

bool CVecEditTool::HousingCommandApplies(UINT id) const {
  if (id == kCmdLEDCompInc || id == kCmdLEDCompDec) return m_pPart && m_pPick && m_pPick->element;
  if (!(id == kCmdSwitchSide || id == kCmdDeleteHousing || HousingKindOf(id) ||
        IsHousingStyleCommand(id)))
    return false;
  const VEC* picked = m_pPick && !m_pPick->IsSelection() ? m_pPick->element : nullptr;
  return picked && (picked->flags & (VT_START | VT_END));
}

bool CVecEditTool::HousingCommandChecked(UINT id) const {
  if (!IsHousingStyleCommand(id)) return false;
  const VEC* picked = m_pPick && !m_pPick->IsSelection() ? m_pPick->element : nullptr;
  const VEC* housing = AttachedHousing(m_pPart, picked);
  return housing && housing->GetHousingKind() == NH_CUSTOM &&
         housing->GetHousingValue() == id - CHousingList::kItemIdBase;
}

std::vector<UINT> CVecEditTool::HousingStyleCommands() {
  std::vector<UINT> ids;
  const CHousingList& housings = CHousingList::Get();
  for (int i = 0; i < housings.GetCount(); ++i)
    if (const CHousing* h = housings.GetAt(i)) {
      const UINT id = static_cast<UINT>(CHousingList::ItemIdOf(h->GetId()));
      if (IsHousingStyleCommand(id)) ids.push_back(id);
    }
  return ids;
}

bool CVecEditTool::ChangeLEDCompression(double change) {
  CGraphic* g = Graphic();
  if (!g || !m_pPick || !m_pPick->element) return false;
  // Kept by the LED data at the element's end point; no undo step.
  g->LEDParams.ChangeCompressionAt(m_pPick->element->end, change);
  return true;
}

int CVecEditTool::OnHousingCommand(UINT id, LPARAM lParam, LRESULT* result) {
  CGraphic* g = Graphic();
  VEC* picked = m_pPick && !m_pPick->IsSelection() ? m_pPick->element : nullptr;
  // A housing command is the tool's, done or not without a pick; a
  // style goes on to the next dispatcher as well.
  *result = 0;
  if (const WORD kind = HousingKindOf(id)) {
    if (g && picked) SetHousingAtTubeEnd(g, picked, kind, true, 0);
    return 1;
  }
  if (IsHousingStyleCommand(id)) {
    if (g && picked) {
      CActionGroupScope step("Set Housing", __LINE__, __FILE__);
      SetHousingAtTubeEnd(g, picked, NH_CUSTOM, true, id - CHousingList::kItemIdBase);
    }
    // The style is also the next dispatcher's to show.
    *result = CEditTool::OnCommand(id, lParam);
    return 1;
  }
  if (id == kCmdSwitchSide) {
    // The side flag of the end's housing, without an undo step.
    if (VEC* housing = AttachedHousing(g, picked)) {
      InvalidateGraphicInEditor(g);
      housing->SetHousingWord(static_cast<WORD>(housing->GetHousingWord() ^ kHousingSideFlag));
      RegenerateNeon(0);
      InvalidateGraphicInEditor(g);
    }
    return 1;
  }
  if (id == kCmdLEDCompInc || id == kCmdLEDCompDec) {
    ChangeLEDCompression(id == kCmdLEDCompInc ? kLEDCompressionStep : -kLEDCompressionStep);
    return 1;
  }
  if (id == kCmdDeleteHousing) {
    if (g && m_pPick && picked) {
      InvalidateGraphicInEditor(g);
      if (DeleteHousing(picked)) {
        m_Mode |= VEM_CHANGED;
        RegenerateNeon(0);
      }
    }
    return 1;
  }
  return 0;
}
