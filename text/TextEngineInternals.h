// What the files of the text engine share and nothing else needs: buffer
// copies, bounds helpers, the letter reset and the calls into operations of
// later features that answer their neutral value until they exist.
#pragma once

#include <cstddef>

#include "geometry/fpoint.h"
#include "geometry/frect.h"
#include "platform/windows/WinTypes.h"

class CGraphic;
class CPointList;
class VECLIST;
struct VEC;

namespace textengine {

// The left and bottom of the empty inner bounds a build grows from (right
// and top start at 0).
constexpr float kEmptyBoundsExtent = 1e7f;
// The size of a small-capital letter, and of every small-caps advance.
constexpr float kSmallCapsFactor = 0.75f;
// `flags3`: the text's connection marks are present.
constexpr DWORD kPF3ConnectionMarks = 0x8000;
// RecreateText flag: no change notification, no effect regeneration.
constexpr int kRecreateQuiet = 0x40;
// `flags2` bit 31: a letter built by InsertChar, a text that lost a letter.
constexpr DWORD kPF2EditedLetter = 0x80000000;

// Copies at most size - 1 bytes, terminated; null copies an empty text.
void CopyText(char* target, std::size_t size, const char* source);
// Removes the white space at the head of the text, in place.
void StripLeadingSpace(char* text);
// Grows the bounds by the rectangle moved by the point (y up).
void AddBounds(FRECT& into, const FRECT& rect, const FPOINT& by);
// Left and bottom 1e7, right and top 0.
void EmptyTextBounds(FRECT& rect);
// The graphic's letter-position list and vector list, made when missing.
CPointList& LetterPositions(CGraphic& graphic);
VECLIST& VectorsOf(CGraphic& graphic);
// An empty temporary letter of the type and flag words.
void ResetLetter(CGraphic& letter, DWORD type, WORD flags, DWORD flags2);
// Scales an outline element's points about the origin.
void ScaleElement(VEC& element, float factor);
// Moves an element, or only the origin of a letter marker.
void OffsetElement(VEC& element, float dx, float dy);
// Sets the alignment code without keeping the position (the letters move,
// the origin stays) and rebuilds the letter positions.
void SetTextAlignment(CGraphic& graphic, int code);
// Whether the text's font draws connected letters (the list of connected
// fonts is a later feature: none is connected yet), and the marks such a
// text carries.
bool IsConnectedFont(CGraphic* graphic);
void AddConnectionMarks(CGraphic* graphic);
void RemoveConnectionMarks(CGraphic* graphic);

}  // namespace textengine
