/*
 * Detaches a graphic by clearing its links and dependant flags, keeping the old values in the
 * action. The constructor takes the source, circle link and lock once; Apply, shared with Redo,
 * takes the group link, flags and name again on each run, just before it changes them. Undo writes
 * all these back and then reports the changed vector path.
 */
#include "editor/actions/DetachAction.h"

#include "graphics/Graphic.h"
#include "graphics/host/EditorLink.h"
#include "text/ParaText.h"

namespace {

// A paragraph text set along the circle it is mapped onto.
constexpr DWORD kPTMappedOnCircle = 0x4000000;

void SetEditable(CGraphic& g, bool editable) {
  if (editable)
    g.Type2 &= ~EO2_LOCKED;
  else
    g.Type2 |= EO2_LOCKED;
}

}  // namespace

// The tests run in rising priority: with both the outline and shadow bits set, "Outline" is chosen
// first and then replaced by "Shadow".
const char* CDetachAction::DetachedName(DWORD flags5) {
  const char* name = nullptr;
  if (flags5 & PF5_DYNCONTOUR_DEP) name = "Contour Cut Path";
  if (flags5 & PF5_DYNOUTLINE_DEP) name = "Outline";
  if (flags5 & PF5_DYNSHADOW_DEP) name = "Shadow";
  return name;
}

CDetachAction::CDetachAction(CGraphic* graphic, bool makeEditable, bool textHandling)
    : CAction("Detach", __LINE__, __FILE__),
      graphic_(graphic),
      makeEditable_(makeEditable),
      textHandling_(textHandling) {
  if (!graphic_) return;
  source_ = graphic_->SourceID;
  if (graphic_->ParaText) circleLink_ = graphic_->ParaText->TextMapID;
  // Must be read before SetEditable clears the bit, or Undo would find every graphic unlocked.
  wasLocked_ = (graphic_->Type2 & EO2_LOCKED) != 0;
  if (makeEditable_) SetEditable(*graphic_, true);
  Apply();
}

CBaseGraphic* CDetachAction::GetGraphic() { return graphic_; }

// Needs a non-null graphic_; the constructor and Redo check it first.
void CDetachAction::Apply() {
  CGraphic& g = *graphic_;
  g.Update(0, 0);
  groupLink_ = g.RegMarkSourceID;
  g.RegMarkSourceID = LINKID();
  if (textHandling_ && g.ParaText && g.ParaText->TextMapID.IsSet() &&
      (g.ParaText->Flags & kPTMappedOnCircle)) {
    // The text leaves the circle where the circle's lower-left corner was.
    const CEditorLink* editor = CEditorLink::GetCurrent();
    // The circle is looked up through the link, so this has to come before the link is cleared. If
    // the circle is not found, the origin stays put but the link is still dropped.
    if (CGraphic* circle = editor ? editor->FindByLinkId(g.ParaText->TextMapID) : nullptr) {
      const FRECT r = circle->GetRotatedBounds();
      g.Org = FPOINT(r.left, r.bottom);
    }
    g.ParaText->TextMapID = LINKID();
  }
  // Flags and name are saved before the lines below overwrite them. DetachedName must also see
  // Flags5 unmasked, since the mask may remove the bits it tests.
  flags5_ = g.Flags5;
  flags6_ = g.Flags6;
  name_ = g.Name;
  if (const char* name = DetachedName(g.Flags5)) g.SetName(name);
  g.Flags5 &= ~kDetachPF5Mask;
  // The mask 0x5 covers bits 0 and 2, so a value of 0x7 becomes 0x2 and other bits survive.
  g.Flags6 &= ~kDetachPF6Mask;
  g.SourceID = LINKID();
  if (textHandling_ && g.ParaText) {
    g.ParaText->Flags |= PT_DUPLICATED_A | PT_DUPLICATED_B;
    if (GetParaTextHooks().Layout) GetParaTextHooks().Layout(g);
    g.FlagRegen(0, 0, 0, 0);
  }
}

int CDetachAction::Redo() {
  if (!graphic_) return ACTION_DONE;
  Apply();
  if (makeEditable_) SetEditable(*graphic_, true);
  graphic_->OnVectorPathChanged(1);
  return ACTION_DONE;
}

int CDetachAction::Undo() {
  if (!graphic_) return ACTION_DONE;
  CGraphic& g = *graphic_;
  g.SourceID = source_;
  g.Flags5 = flags5_;
  g.Flags6 = flags6_;
  g.RegMarkSourceID = groupLink_;
  g.SetName(name_.c_str());
  if (textHandling_ && g.ParaText) {
    g.ParaText->TextMapID = circleLink_;
    g.ParaText->Flags |= PT_DUPLICATED_A | PT_DUPLICATED_B;
  }
  // Back to the lock it had: a graphic that was editable stays so.
  if (makeEditable_) SetEditable(g, !wasLocked_);
  g.OnVectorPathChanged(1);
  return ACTION_DONE;
}
