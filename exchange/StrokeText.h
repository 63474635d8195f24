// The parenthesised text form of a stroke record, as layout databases
// store it: "(style)(width)(colour text)(end cap)(join)".
#pragma once

#include <string>

#include "graphics/records/StrokeRecord.h"

// The colour is its own parenthesised form (CColor6::ToText).
std::string StrokeToText(const STROKE& stroke);
// Sets the stroke from a text of exactly five parts; with any other count
// (or a null text) the stroke is left as it was.
void StrokeFromText(STROKE& stroke, const char* text);
