// The dependants of a graphic in the part editor: finding them, deleting
// them with their source (and with one undo group putting them back in
// their places), detaching them so that they become ordinary graphics, and
// telling the layout that a graphic goes away.
#include <optional>
#include <vector>

#include "bitmaps/blends/Blender.h"
#include "core/AppMessageBox.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "core/undo/ActionRecorder.h"
#include "editor/PartEditor.h"
#include "editor/actions/CircleUnMapAction.h"
#include "editor/actions/DetachAction.h"
#include "editor/actions/UnlinkPart.h"
#include "effects/DynContour.h"
#include "effects/DynShadow.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/actions/SelectAction.h"
#include "graphics/base/PartIteration.h"
#include "layers/Dimension.h"
#include "layers/DimensionAction.h"
#include "led/LEDData.h"
#include "platform/dialogs/MessageBox.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "text/ParaText.h"

namespace {

// The trace kind of the detach lines.
constexpr int kTraceContour = 0x10;

// D's source id names G or one of G's parts, or D is a member of G.
bool IsDependant(CGraphic* d, CGraphic* g) {
  if (!d || !g || d == g) return false;
  if (d->OwnerGroup == g) return true;
  if (!d->SourceID.IsSet()) return false;
  if (d->SourceID == g->LinkID) return true;
  void* position = nullptr;
  while (CBaseGraphic* part = GetNextPart(g, position)) {
    const CGraphic* p = part->GetAsGraphic();
    if (p && p != g && p->LinkID.IsSet() && d->SourceID == p->LinkID) return true;
  }
  return false;
}

std::vector<CGraphic*> Present(const CPartEditor& editor) {
  std::vector<CGraphic*> out;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) out.push_back(g);
  return out;
}

bool MappedOnto(const CGraphic* d, const CGraphic* g) {
  return d->ParaText && g->LinkID.IsSet() && d->ParaText->TextMapID == g->LinkID;
}

// A dimension measuring the graphic (or one of its parts) keeps its
// handles where they are and drops the link, so that nothing looks the
// gone graphic up again; undo gives the link back.
bool DropDimensionLinks(CGraphic* d, CGraphic* g, bool withUndo) {
  if (!(d->Flags2 & PF2_DIMENSION) || d == g) return false;
  auto gone = [&](const LINKID& id) {
    if (!id.IsSet()) return false;
    if (id == g->LinkID) return true;
    void* position = nullptr;
    while (CBaseGraphic* part = GetNextPart(g, position)) {
      const CGraphic* p = part->GetAsGraphic();
      if (p && p != g && p->LinkID.IsSet() && id == p->LinkID) return true;
    }
    return false;
  };
  DIMENSION& dim = d->Dimension;
  const bool first = gone(dim.Sources[0]), second = gone(dim.Sources[1]);
  if (!first && !second) return false;
  CDimensionAction* action = withUndo ? new CDimensionAction("Dimension Link", d) : nullptr;
  if (action) action->CaptureBefore();
  if (first) dim.Sources[0] = LINKID();
  if (second) dim.Sources[1] = LINKID();
  if (action) action->Commit();
  return true;
}

void AddTo(CGraphics* out, CGraphic* g) {
  if (out) out->Add(g);
}

// The dependant bits a detached graphic loses, cleared without undo.
void DetachPlain(CGraphic& d) {
  d.RegMarkSourceID = LINKID();
  d.Flags5 &= ~kDetachPF5Mask;
  d.Flags6 &= ~kDetachPF6Mask;
  d.SourceID = LINKID();
}

// A dependant's links in the source's records go: a dynamic effect
// switched off below then leaves the detached graphics where they are.
void ForgetDependantLinks(CGraphic& g) { g.DependantLinks = CGraphicFields::DEPENDANTLINKS{}; }

// The source's dynamic effects off, each with its own undo step when asked.
void SwitchDynamicEffectsOff(CGraphic& g, bool withUndo) {
  CBlender* blend = g.Blender;
  if (!blend) return;
  if (blend->DynShadow.IsOn())
    ApplyDynShadowSettings(&g, blend->DynShadow, false, withUndo, "Dyn Shadow Change");
  if (blend->DynOutline.IsOn()) {
    const DynEffectSettings rings[3] = {blend->DynOutline, blend->DynOutline2,
                                        blend->DynOutline3};
    CGraphic::ApplyDynOutlineSettings(&g, rings, false, withUndo, "Dyn Outline Change");
  }
  if (blend->Bevel.IsOn()) {
    COVDeepAction* action =
        withUndo ? new COVDeepAction("Bevel Change", &g, false, 0, __LINE__, __FILE__) : nullptr;
    blend->Bevel.Options = 0;
    g.FlagRegen(0, 0, 0, 0);
    if (action) action->Commit();
  }
  if (blend->DynContour.IsOn())
    ApplyDynContourSettings(&g, blend->DynContour, false, withUndo, false, "Dynamic Contour");
}

// Undo of a run's power-supply link dropped because its graphic went away.
class CPowerSupplyLinkAction : public CAction {
 public:
  CPowerSupplyLinkAction(CLEDRun* run, CGraphic* supply)
      : CAction("Power Supply Link", __LINE__, __FILE__), run_(run), supply_(supply) {}
  int Redo() override {
    run_->PowerSupplyGraphic = nullptr;
    return ACTION_CONTINUE;
  }
  int Undo() override {
    run_->PowerSupplyGraphic = supply_;
    return ACTION_CONTINUE;
  }

 private:
  CLEDRun* run_;
  CGraphic* supply_;
};

}  // namespace

int FindDependants(CPartEditor* editor, CGraphic* graphic, DWORD pf5Filter, CGraphics* out) {
  if (!editor || !graphic) return 0;
  int count = 0;
  for (CGraphic* d : Present(*editor)) {
    if (!IsDependant(d, graphic)) continue;
    if (pf5Filter && !(d->Flags5 & pf5Filter)) continue;
    TraceMsg("FindDependants(%s) => dep %s", graphic->LinkID.Format().c_str(),
             d->LinkID.Format().c_str());
    AddTo(out, d);
    ++count;
  }
  return count;
}

int CPartEditor::DeleteDependants(CGraphic* graphic, bool withUndo, DWORD pf5Filter,
                                  DWORD pf6Filter, CGraphics* out) {
  // A part without a link id is nobody's source: nothing to walk for.
  if (!graphic || (!graphic->LinkID.IsSet() && !graphic->GetAsGroup())) return 0;
  int count = 0;
  for (CGraphic* d : Present(*this)) {
    if (IsDependant(d, graphic) && (!pf5Filter || (d->Flags5 & pf5Filter)) &&
        (!pf6Filter || (d->Flags6 & pf6Filter))) {
      TraceMsg("DeleteDependants(%s) => dep %s", graphic->LinkID.Format().c_str(),
               d->LinkID.Format().c_str());
      if (withUndo) CActionRecorder::Global().Add(new CUnlinkPart(this, d, true));
      UnlinkPart(d);
      AddTo(out, d);
      ++count;
    } else if (!pf5Filter && !pf6Filter) {
      DropDimensionLinks(d, graphic, withUndo);
    }
    if (MappedOnto(d, graphic)) {
      // A text left mapped onto a graphic that is gone could never be
      // unmapped again: without undo it is unmapped all the same.
      if (withUndo)
        new CCircleUnMapAction(d);
      else
        d->ParaText->UnmapFromCircle(*d);
      ++count;
    }
  }
  return count;
}

void CPartEditor::NotifyDependantsDeleted(CGraphic* graphic, bool withUndo) {
  if (!graphic) return;
  for (CGraphic* g : Present(*this)) {
    CLEDRuns* runs = g->LEDParams.Runs;
    if (g == graphic || !runs) continue;
    for (int i = 0; i < runs->GetCount(); ++i) {
      CLEDRun* run = runs->GetAt(i);
      if (!run || run->PowerSupplyGraphic != graphic) continue;
      if (withUndo) CActionRecorder::Global().Add(new CPowerSupplyLinkAction(run, graphic));
      run->PowerSupplyGraphic = nullptr;
    }
  }
}

void DetachDependants(CPartEditor* editor, CGraphic* graphic, bool withUndo, bool makeEditable,
                      CGraphics* out, bool keepSelection) {
  if (!editor || !graphic) return;
  bool textHandling = true;
  if (withUndo && graphic->ParaText && graphic->ParaText->TextMapID.IsSet() &&
      graphic->Blender && graphic->Blender->HasAnyDynamicEffect()) {
    if (AppMessageBox("Do you want to unmap the text from the circle?", nullptr,
                      MB_YESNO | MB_ICONWARNING) == IDYES) {
      CBaseGraphic* current = editor->GetCurrentObject();
      CGraphic* part = current ? current->GetAsPart() : nullptr;
      new CCircleUnMapAction(part ? part : graphic);
      return;
    }
    textHandling = false;
  }
  std::optional<CActionGroupScope> group;
  if (withUndo) group.emplace("Detach", __LINE__, __FILE__);
  if (graphic->IsPhotoMask() && withUndo) {
    graphic->DetachPhotomask();
    return;
  }
  const std::vector<CGraphic*> dependants = [&] {
    std::vector<CGraphic*> list;
    for (CGraphic* d : Present(*editor))
      if (IsDependant(d, graphic)) list.push_back(d);
    return list;
  }();
  if (withUndo) {
    CActionRecorder::Global().Add(new CSelectAction(graphic, editor->GetCurrentObject()));
    CActionRecorder::Global().Add(new CDetachAction(graphic, false, textHandling));
  } else {
    graphic->RegMarkSourceID = LINKID();
    graphic->SourceID = LINKID();
  }
  if (makeEditable) graphic->Type2 &= ~EO2_LOCKED;
  AddTo(out, graphic);
  for (CGraphic* d : dependants) {
    DebugTrace(kTraceContour, "DetachDependants(%s) => dep %s", graphic->LinkID.Format().c_str(),
               d->LinkID.Format().c_str());
    AddTo(out, d);
    if (!keepSelection && d->RegMarkSourceID.IsSet()) {
      for (CGraphic* f : Present(*editor)) {
        if (!(f->RegMarkSourceID == d->RegMarkSourceID)) continue;
        f->Update(0, 0);
        editor->SimpleSelectGraphic(f);
      }
    }
    const bool contour = (d->Flags5 & PF5_DYNCONTOUR_DEP) != 0;
    if (withUndo)
      CActionRecorder::Global().Add(new CDetachAction(d, makeEditable, textHandling));
    else
      DetachPlain(*d);
    DebugTrace(kTraceContour, "(%s) contour %d", d->Name, contour ? 1 : 0);
  }
  ForgetDependantLinks(*graphic);
  SwitchDynamicEffectsOff(*graphic, withUndo);
}
