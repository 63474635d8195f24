// The look of a graphic's three dynamic outlines: for each, a stroke
// record, a colour and a blend record. The blend records are owned by the
// graphic that holds the block and made on first use: a slot without one
// holds the empty record (no bitmap, type 0, kind 0, no owner), which most
// graphics never leave, so a graphic is made and copied without them.
#pragma once

#include "bitmaps/Color6.h"
#include "graphics/records/StrokeRecord.h"
#include "platform/windows/WinTypes.h"

class CBlender;

struct APPEARANCE {
  STROKE Strokes[3];
  CColor6 Colors[3];
  CBlender* Blenders[3] = {nullptr, nullptr, nullptr};
  BYTE Present = 0;  // the block was read with the graphic
};

// Each stroke record initialised, each colour cleared, each blend record
// held initialised empty (none is made).
void InitAppearance(APPEARANCE& appearance);
// The slot's blend record, made empty when the slot has none yet.
CBlender& AppearanceBlender(APPEARANCE& appearance, int slot);
// Copies each stroke record whose colour is set, each colour that is set,
// and all three blend records (a slot without one empties the target's).
// Answers false when a blend record could not be copied.
bool CopyAppearanceIfSet(APPEARANCE& target, const APPEARANCE& source);
// Frees the three blend records.
void FreeAppearance(APPEARANCE& appearance);
