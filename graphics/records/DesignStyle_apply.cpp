// A design style taken from a graphic and given to a graphic or to every
// part of a group, each part's change one deep undo action.
#include <cstring>

#include "core/undo/ActionGroupScope.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/PartIteration.h"
#include "graphics/groups/Group.h"
#include "graphics/records/DesignStyle.h"
#include "graphics/records/FixedText.h"
#include "text/TextEngine.h"

namespace {

constexpr const char* kApplyStyle = "Apply Style";

bool IsText(CGraphic* graphic) { return CBaseGraphic::IsTextPart(graphic, false); }

CTextEngine* EngineOf(CGraphic* graphic) { return CBaseGraphic::GetTextEngine(graphic); }

// The values of one part that the mask selects.
void CopyFromPart(CDesignStyle& style, CGraphic* part) {
  const bool text = IsText(part);
  // The engine stays null for a part that is not text, so the later tests of it also stand for the
  // text test.
  CTextEngine* engine = text ? EngineOf(part) : nullptr;
  if (style.Has(DS_FONT) && text) {
    // strncpy adds no terminator when the name has 127 characters or more, hence the zero set by
    // hand; longer names are cut to 127.
    std::strncpy(style.Font, part->FontFileName, sizeof style.Font - 1);
    style.Font[sizeof style.Font - 1] = '\0';
  }
  if (style.Has(DS_TEXTHEIGHT) && engine) {
    const float height = engine->GetTextHeight(part);
    // A height of 0 is not taken, so the style keeps the one it had; xScale is treated the same
    // way below.
    if (height != 0) style.TextHeight = height;
  }
  // Slants, rotation and character spacing are taken from parts of any kind, and 0 is an ordinary
  // value for them.
  if (style.Has(DS_HSLANT)) style.HSlant = part->Italic;
  if (style.Has(DS_VSLANT)) style.VSlant = part->Shear;
  if (style.Has(DS_ROTATION)) style.Rotation = part->Rotation;
  if (style.Has(DS_XSCALE) && part->xScale != 0) style.XScale = part->xScale;
  if (style.Has(DS_SPACING)) style.Spacing = part->CharSpacing;
  if (text) {
    if (style.Has(DS_WORDSPACING)) style.WordSpacing = part->WordSpacing;
    if (style.Has(DS_LINESPACING)) style.LineSpacing = part->LineSpacing;
  }
  if (style.Has(DS_FILLCOLOR)) style.FillColor = part->FillColor;
  if (style.Has(DS_STROKECOLOR)) style.StrokeColor = part->GetActiveStrokeRecord().Color;
}

// The selected values given to one part as its own deep action.
void ApplyToPart(const CDesignStyle& style, CGraphic* part, bool spacing) {
  // The action is created before the first change to the part and committed after the last, so the
  // whole style falls inside one step.
  auto* action = new COVDeepAction(kApplyStyle, part, false, 0, __LINE__, "DesignStyle");
  part->Update(0, 0);
  part->Style.SetName(style.GetName());
  const bool text = IsText(part);
  CTextEngine* engine = text ? EngineOf(part) : nullptr;
  // An empty font name, or a height or x scale of 0, leaves the part's own value even when the
  // mask selects it.
  if (style.Has(DS_FONT) && engine && style.Font[0]) engine->SetFontNameQuiet(part, style.Font);
  if (style.Has(DS_TEXTHEIGHT) && engine && style.TextHeight != 0)
    engine->SetTextHeight(part, style.TextHeight);
  if (style.Has(DS_HSLANT)) part->Italic = style.HSlant;
  if (style.Has(DS_VSLANT)) part->Shear = style.VSlant;
  if (style.Has(DS_ROTATION)) part->Rotation = style.Rotation;
  if (style.Has(DS_XSCALE) && style.XScale != 0) part->xScale = style.XScale;
  // A part that is not text has no engine, so its spacing is stored directly; ApplyTo passes false
  // for such parts inside a group.
  if (style.Has(DS_SPACING) && spacing) {
    if (engine)
      engine->SetCharSpacingValue(part, style.Spacing);
    else
      part->CharSpacing = style.Spacing;
  }
  if (style.Has(DS_LINESPACING) && engine) engine->SetLineSpacingValue(part, style.LineSpacing);
  if (style.Has(DS_WORDSPACING) && engine) engine->SetWordSpacingValue(part, style.WordSpacing);
  if (style.Has(DS_FILLCOLOR)) part->SetFillColor(style.FillColor, 0);
  if (style.Has(DS_STROKECOLOR)) part->SetStroke(style.StrokeColor, false, -1);
  // The text is regenerated once, after all its values are in and before the commit.
  if (engine) engine->Regenerate(part);
  action->Commit();
  part->Update(0, 0);
}

}  // namespace

// The mask is an input: the caller chooses the properties beforehand. A null graphic, or a group
// whose first member is not a part, leaves the style unchanged.
void CDesignStyle::CopyStyleFrom(CBaseGraphic* graphic) {
  if (!graphic) return;
  if (CGraphic* part = CBaseGraphic::GetAsPartSafe(graphic)) {
    CopyFromPart(*this, part);
    return;
  }
  if (!CBaseGraphic::GetAsGroupSafe(graphic)) return;
  void* position = nullptr;
  CBaseGraphic* first = GetNextPart(graphic, position);
  CGraphic* part = first ? first->GetAsPart() : nullptr;
  if (!part) return;
  // A group's text height is its first part's scale times 10.
  const float height = TextHeight;
  const DWORD mask = Mask;
  // Hiding the height bit keeps CopyFromPart from storing the engine's height for a group; the
  // caller's mask is put back right after.
  Mask &= ~DS_TEXTHEIGHT;
  CopyFromPart(*this, part);
  Mask = mask;
  // A scale of 1.5 gives a height of 15. The test looks at the height held before the copy, so a
  // style that held 0 keeps it.
  if (Has(DS_TEXTHEIGHT) && height != 0) TextHeight = part->scale * 10;
  // CopyFromPart takes the font from text parts alone; here the first part's font name is taken
  // whatever its kind.
  if (Has(DS_FONT)) {
    std::strncpy(Font, part->FontFileName, sizeof Font - 1);
    Font[sizeof Font - 1] = '\0';
  }
}

void CDesignStyle::ApplyTo(CBaseGraphic* graphic) const {
  if (!graphic) return;
  if (CGraphic* part = CBaseGraphic::GetAsPartSafe(graphic)) {
    ApplyToPart(*this, part, true);
    return;
  }
  CGroup* group = CBaseGraphic::GetAsGroupSafe(graphic);
  if (!group) return;
  // The scope lives until the function returns, so the actions of all the parts, moves included,
  // fall into one group.
  CActionGroupScope scope(kApplyStyle, __LINE__, "DesignStyle");
  group->RecalcBounds(false, false, false, false, false);
  group->Style.SetName(GetName());
  CGraphic* previous = nullptr;
  void* position = nullptr;
  while (CBaseGraphic* member = GetNextPart(group, position)) {
    CGraphic* part = member->GetAsPart();
    // Members that are not parts are passed over and do not become the previous one.
    if (!part) continue;
    const bool text = IsText(part);
    ApplyToPart(*this, part, text);
    // The first part stays where it is. The previous part may be of any kind, but only text is
    // moved.
    if (Has(DS_SPACING) && previous && text) {
      // Each text below the one before it by two of its text heights.
      CTextEngine* engine = EngineOf(part);
      // The height is read after the style was applied, so a new text height already counts. With
      // the previous part at y 100 and heights of 10, the next texts land at 80 and 60; without an
      // engine the part takes the previous y.
      const float height = engine ? engine->GetTextHeight(part) : 0;
      auto* move = new COVDeepAction(kApplyStyle, part, false, 0, __LINE__, "DesignStyle");
      part->Org.y = previous->Org.y - 2 * height;
      move->Commit();
      part->Update(0, 0);
    }
    previous = part;
  }
  // The parts may have changed size and place, so the group's bounds are worked out again before
  // it is updated.
  group->RecalcBounds(false, false, false, false, false);
  group->Update(0, 0);
}
