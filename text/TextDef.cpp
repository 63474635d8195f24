/*
 * Fills a text record either with defaults or with a graphic's current settings.
 * CTextEngine::CreateText turns such a record back into a text. Strings go through CopyText, which
 * cuts them to the field and always ends them with a null.
 */
#include "text/TextDef.h"

#include <algorithm>
#include <cstring>

#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/records/TTDrawObj.h"
#include "text/TextEngine.h"
#include "text/TextEngineInternals.h"

using textengine::CopyText;

TEXTDEF::TEXTDEF()
    : FontName{},
      Text{},
      Origin(0, 0),
      Height(1.0f),
      LineSpacing(0.5f),
      WordSpacing(100),
      CharSpacing(1.0f),
      HSlant(0),
      VSlant(0),
      XScale(1.0f),
      Rotation(0),
      Align(0),
      TypeBits(0),
      UserValue(0),
      Value2(0),
      FlagBits(0),
      Flags2Bits(0),
      Flags3Bits(0) {
  CopyText(FontName, sizeof FontName, kDefaultTextFont);
}

// Snapshot and alignment fields not assigned here keep their earlier values where the graphic has
// no counterpart.
void TEXTDEF::InitFromGraphic(CGraphic& graphic) {
  CopyText(FontName, sizeof FontName, graphic.FontFileName);
  if (graphic.HasBitmap() && graphic.TTDrawObj)
    CopyText(Text, std::min<std::size_t>(sizeof Text, kMaxTextChars + 1),
             graphic.TTDrawObj->Name.c_str());
  else
    CopyText(Text, sizeof Text, graphic.Name);
  TypeBits = graphic.Type;
  Align = graphic.Align;
  CharSpacing = graphic.CharSpacing;
  WordSpacing = graphic.WordSpacing;
  LineSpacing = graphic.LineSpacing;
  // Layout height is box height times scale: 10 x 0.1 gives 1. CreateText divides by the box
  // height to get the scale back.
  Height = graphic.Size.cy * graphic.scale;
  HSlant = graphic.Italic;
  VSlant = graphic.Shear;
  XScale = graphic.xScale;
  Rotation = graphic.Rotation;
  Origin = graphic.Org;
  FillColor = graphic.FillColor;
  StrokeColor = graphic.Stroke.Color;
  if (CTextEngine::Instance().UsesNewSpacing(&graphic)) FlagBits |= PF_NEWSPACING;
  Flags2Bits = graphic.Flags2;
  Flags3Bits = graphic.Flags3;
}
