// The text forms of the dynamic effect settings, as layout databases keep
// them: each field in parentheses without separators, "(%d)" for whole
// numbers, "(%f)" for reals and the colour's own text form in parentheses
// (CColor6::ToText). A record that is off is written as the empty text.
// A reader takes a text of exactly its number of fields, sets the record
// from it and answers true; any other text (the empty one included)
// leaves the record as it was and answers false.
#pragma once

#include <string>

class CBlender;
struct DynEffectSettings;

// Dynamic outline, 7 fields: the flags, the widths of rings 1 to 3, their
// colours. The rings are the blend record's DynOutline, DynOutline2 and
// DynOutline3; the flags are the first ring's.
std::string DynOutlineToText(const CBlender& blend);
bool DynOutlineFromText(CBlender& blend, const char* text);
// Dynamic shadow, 5 fields: flags, amount (`Width`), offset x, offset y,
// colour.
std::string DynShadowToText(const DynEffectSettings& shadow);
bool DynShadowFromText(DynEffectSettings& shadow, const char* text);
// Dynamic contour, 6 fields: flags, offset (`Width`), shadow spread,
// stroke width, colour, group id.
std::string DynContourToText(const DynEffectSettings& contour);
bool DynContourFromText(DynEffectSettings& contour, const char* text);
// Easy bevel, 15 fields: flags, name, width, highlight colour (`Color`),
// shadow colour, shift, shadow on, feather, spare fraction, highlight
// opacity, shadow opacity, the two numbers of the first link id, the two
// of the second. Parentheses in the name are written as "\(" and "\)".
// Reading takes the shadow switch and the link ids as decimal numbers cut
// to whole ones and keeps at most 99 characters of the name.
std::string EasyBevelToText(const DynEffectSettings& bevel);
bool EasyBevelFromText(DynEffectSettings& bevel, const char* text);
