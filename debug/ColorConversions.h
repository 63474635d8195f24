// Whole-layout colour conversions of the maintenance commands: every
// graphic's Process and Spot fill and stroke colours to RGB, or its RGB ones
// to Process (CMYK). Each run is one undo step and ends with a report of
// what it converted.
#pragma once

class CLayoutEditor;

struct ColorConversionCounts {
  int fills = 0;
  int strokes = 0;
};

// The Process and Spot fills and strokes become RGB; report "Fills
// converted to RGB: %d\nStrokes converted to RGB: %d".
ColorConversionCounts ConvertAllColorsToRGB(CLayoutEditor& editor);
// The RGB fills of filled graphics and the RGB strokes of stroked ones
// become Process; a colour without a name of its own (none, or the
// automatic name of its components) is named "CMYK-Fill-%d" (or
// "CMYK-Stroke-%d") with the number converted before it, from 0. Report
// "Fills converted to CMYK: %d\nStrokes converted to CMYK: %d".
ColorConversionCounts ConvertAllColorsToCMYK(CLayoutEditor& editor);
