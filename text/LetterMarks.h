// A reversible mark under some letters of a built text line on screen: a
// solid red line four pixels wide, drawn in XOR mode under the letters
// first .. end - 1, so that drawing it again takes it off. The spell tool
// marks the word it stopped at with it.
#pragma once

class CGraphic;

// From the first letter's left edge to the left edge of letter `end`, or
// to the text's right edge when there is no such letter. Nothing without a
// text, for a first index outside the letters, or while drawing for output.
void XorMarkLetters(CGraphic* text, int first, int end);
