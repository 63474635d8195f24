// A paragraph letter turned into a graphic of its own, standing where the
// letter stood: what breaking a paragraph into letters makes of each.
#include <cmath>
#include <cstring>

#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "graphics/host/EditorLink.h"
#include "text/NewLetter.h"
#include "text/TextEngine.h"

namespace {

// PF3: the graphic was made from a letter of a text.
constexpr DWORD kPF3FromLetter = 0x1000;
// The normalisation into layout units: origin (0, 0), the outline where it
// stands.
constexpr DWORD kNormalizeInPlace = NZ_ORIGINZERO;

}  // namespace

CGraphic* CNewLetter::ToGraphic(CGraphic& paragraph, CGroup* group, CGraphic* target) const {
  CColor6 fill = FillColor;
  if (!fill.IsSet()) paragraph.GetEffectiveFillColor(fill, 0);
  // The letter's height is the paragraph's times its height factor, its
  // width the paragraph's times its width factor: `scale` carries the
  // height and `xScale` what the width adds to it.
  const float scale = static_cast<float>(paragraph.scale * ScaleY);
  CGraphic made(Name, FontFileName[0] ? FontFileName : paragraph.FontFileName, scale * 10, fill);
  made.LayerID = paragraph.LayerID;
  made.Type |= EO_TEXTLINE;
  made.Org = paragraph.LocalToLayoutPoint(PlacementX, PlacementY);
  made.scale = scale;
  made.xScale = ScaleY != 0 ? static_cast<float>(paragraph.xScale * ScaleX / ScaleY) : paragraph.xScale;
  made.Italic = static_cast<float>(paragraph.Italic + Slant);
  made.Rotation = static_cast<float>(paragraph.Rotation + Rotation);
  made.FillColor = fill;
  if (Stroke.IsSet()) {
    made.Stroke = Stroke;
  } else {
    made.Stroke = paragraph.Stroke;
    // The paragraph's width is on the layout; the letter's own scale
    // turns it back into the letter's units.
    if (made.scale != 0) made.Stroke.Width = paragraph.Stroke.Width / made.scale;
  }
  CTextEngine::Instance().RecreateText(&made, 1, 0);

  CGraphic* letter = target;
  if (letter) {
    CGraphic::CloneInto(made, *letter, 0);
  } else {
    CEditorLink* editor = CEditorLink::GetCurrent();
    letter = editor ? editor->AddPart(made, true, false, 0) : nullptr;
    if (!letter) return nullptr;
  }
  letter->SetPF3Flags(kPF3FromLetter, true);
  letter->NormalizePart(kNormalizeInPlace, false);
  CGraphic::RecalcBoundsKeepPlace(letter);
  if (group) group->AddGraphic(letter, true, true, true);
  return letter;
}
