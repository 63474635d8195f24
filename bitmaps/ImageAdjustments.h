// The live colour adjustments of a bitmap graphic (hue, contrast,
// brightness, saturation and levels of its blend's FileSettings), applied
// to the bitmap's main surface in surface mode. A preview works on a
// backup copy of the main surface, which is then the surface drawn; the
// final run changes the main surface and clears the adjustments.
// User-interface thread only.
#pragma once

class CBlender;
class COVBitmap;

// Whether the blend holds an adjustment: hue, contrast, brightness or
// saturation not 0, or levels other than 0, 1.0, 255, 0, 255. False for
// null.
bool HasBitmapAdjustments(const CBlender* blender);
// The levels of the blend are 0, 1.0, 255, 0, 255.
bool HasNeutralLevels(const CBlender* blender);
// Nothing unless the blend's bitmap has a main surface. Without
// adjustments the backup and preview surfaces go. Otherwise the backup
// surface becomes a copy of the main surface (nothing is applied when a
// backup of another size is held); a preview (final false) adjusts the
// backup, the final run adjusts the main surface, resets the adjustments
// and deletes the backup. The preview surface is deleted, the blend
// invalidated and its owner updated.
void ApplyBitmapAdjustments(CBlender* blender, bool final);
// The blend's adjustments applied to the surface through the imaging
// library: hue, contrast, brightness (intensity) and saturation, each when
// not 0 and truncated to a whole number, in that order, then the levels
// when they are not neutral (gamma in hundredths, truncated).
void ApplyAdjustmentsTo(COVBitmap& surface, const CBlender& blender);
