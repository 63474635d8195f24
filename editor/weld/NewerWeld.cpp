#include "editor/weld/NewerWeld.h"

#include "bitmaps/Color6.h"
#include "core/BottomProgress.h"
#include "core/undo/ActionGroupScope.h"
#include "editor/PartEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "services/resources/ResourceStrings.h"
#include "ui/BusyCursor.h"

namespace {

constexpr unsigned kNewWeldName = 40173;
// A group is combined into one graphic first: sources taken away, with
// undo, its Beziers as arcs, its colour applied, no clean-up.
constexpr DWORD kCombineForWeld = 0x400441;

CGraphic* WeldSelection(CPartEditor& editor, const char* label, DWORD flags) {
  CBaseGraphic* selection = editor.GetCurrentObject();
  if (!selection) return nullptr;
  CActionGroupScope group(label, __LINE__, __FILE__);
  CGraphic* result = NewerWeld(selection, flags);
  if (result) editor.SelectGraphic(result);
  // An empty group (nothing was welded) is no undo step.
  group.Stop(__LINE__, __FILE__, false);
  return result;
}

}  // namespace

CGraphic* NewerWeld(CBaseGraphic* graphic, DWORD flags) {
  CBottomProgress progress(GetResString(kNewWeldName), 1, true);
  CActionGroupScope group(GetResString(kNewWeldName), __LINE__, __FILE__);
  CColor6 colour;
  CGraphic* target = nullptr;
  if (graphic && graphic->IsGroup()) {
    if (CPartEditor* editor = CPartEditor::GetCurrent())
      target = editor->CombineToGraphic(graphic, kCombineForWeld);
    if (target && !target->Vecs) target = nullptr;
  } else if (graphic) {
    CGraphic* g = CBaseGraphic::GetAsGraphicSafe(graphic);
    if (g && g->Vecs) target = g;
  }
  {
    CBusyCursorScope busy;
    if (target) {
      target->GetEffectiveFillColor(colour, 0);
      // The copy for undo is taken before the Beziers become arcs, so that
      // undo gives them back.
      auto* action = new COVDeepAction("Newer Weld", target, false, 0, __LINE__, __FILE__);
      target->ReplaceBeziersWithArcs(false, 0);
      target->Vecs->OptWeld(flags);
      action->Commit();
      target->FlagRegen(0, 0, 0, 0);
      target->SetFillColor(colour, 0);
      target->RegenAndUpdate(0);
    }
  }
  progress.SetPos(1);
  group.Stop(__LINE__, __FILE__, false);
  return target;
}

CGraphic* OnOptWeldStd(CPartEditor& editor) {
  return WeldSelection(editor, "Weld", kOptWeldStdFlags);
}

CGraphic* OnOptWeldCommon(CPartEditor& editor) {
  return WeldSelection(editor, "Common Weld", kOptWeldCommonFlags);
}

CGraphic* OnNewOptWeldNoRemove(CPartEditor& editor) {
  return WeldSelection(editor, "Common Weld", kOptWeldNoRemoveFlags);
}
