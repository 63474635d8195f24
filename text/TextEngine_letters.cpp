// The letters of a built text: finding and counting them, the letter table,
// inserting characters into a built text without rebuilding it, moving
// letters, editing the text buffer and measuring a text without building it.
#include <cmath>
#include <cstring>
#include <memory>

#include "services/settings/GlobalSettings.h"
#include "core/AppMessageBox.h"
#include "core/logs/Trace.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/devicedata/NodeArray.h"
#include "graphics/devicedata/PointList.h"
#include "text/TextEngine.h"
#include "text/TextEngineInternals.h"
#include "text/fonts/FontBase.h"

// Finds, moves, inserts and measures the letters of a built text, whose vector list holds a
// new-part marker for each letter, followed by that letter's elements. InsertChar takes a letter
// table, builds the new letter in a graphic of its own, and lets InsertCharData open the gap and
// put the vectors in; the character joins Name after that. GetTextLen reads the cached letter
// positions, not the vectors, so RebuildLetterPositions has to follow each change of the markers.
// GetTextLength works apart from this, from font metrics alone.
int UpperCaseCode(int code) {
  if (code >= 'a' && code <= 'z') return code - 'a' + 'A';
  // Windows-1252: the accented small letters lie 0x20 above their
  // capitals, the three of the 0x9A row 0x10 above, and 0xFF becomes 0x9F.
  if (code >= 0xE0 && code <= 0xFE && code != 0xF7) return code - 0x20;
  if (code == 0x9A || code == 0x9C || code == 0x9E) return code - 0x10;
  if (code == 0xFF) return 0x9F;
  // Other codes come back unchanged, among them 0xF7, the division sign, and 0xDF, which has no
  // capital in this code page.
  return code;
}

namespace textengine {

// Scales about (0, 0), not about the element's start. Markers are left alone, so a caller that
// scales a whole text has to scale their origin, extents and width itself.
void ScaleElement(VEC& element, float factor) {
  if (element.IsNewPart()) return;
  const bool curved = (element.flags & (VT_ARC | VT_BEZIER)) != 0;
  FPOINT cp1;
  if (element.flags & VT_BEZIER) cp1 = element.GetCP1();
  element.end.x *= factor;
  element.end.y *= factor;
  if (curved) {
    element.aux.x *= factor;
    element.aux.y *= factor;
  }
  if (element.flags & VT_BEZIER) element.SetCP1(FPOINT(cp1.x * factor, cp1.y * factor));
}

void OffsetElement(VEC& element, float dx, float dy) {
  element.end.x += dx;
  element.end.y += dy;
  // A marker moves by its end alone: its aux holds the bottom and top of the letter, not a point,
  // and adding dx and dy would spoil them.
  if (element.IsNewPart()) return;
  if (element.flags & (VT_ARC | VT_BEZIER)) {
    element.aux.x += dx;
    element.aux.y += dy;
  }
  if (element.flags & VT_BEZIER) {
    const FPOINT cp1 = element.GetCP1();
    element.SetCP1(FPOINT(cp1.x + dx, cp1.y + dy));
  }
}

void SetTextAlignment(CGraphic& graphic, int code) {
  graphic.SetAlign(code, false, false);
  // The cached positions include Actual.left, which a new alignment can change.
  CTextEngine::Instance().RebuildLetterPositions(&graphic);
}

bool IsConnectedFont(CGraphic*) { return false; }
void AddConnectionMarks(CGraphic*) {}
void RemoveConnectionMarks(CGraphic*) {}

}  // namespace textengine

using namespace textengine;

// ---- Finding and counting letters.

int CTextEngine::GetLetterCount(CGraphic* graphic) {
  if (!graphic || !graphic->Vecs) return 0;
  int n = 0;
  for (VEC* v = graphic->Vecs->GetFirst(); v; v = graphic->Vecs->GetNext(v))
    if (v->IsNewPart()) ++n;
  return n;
}

// Counts the cached positions, while GetLetterCount counts the markers; the two agree once
// RebuildLetterPositions has run. A graphic without a point list has length 0.
int CTextEngine::GetTextLen(CGraphic* graphic) {
  return graphic && graphic->PointList ? graphic->PointList->GetCount() : 0;
}

// n counts from 1. rightEdge gets the right edge of the letter before the n-th, so it stays
// untouched for n = 1; when there are fewer than n letters the result is null and rightEdge holds
// the edge of the last one.
VEC* CTextEngine::GetLetter(CGraphic* graphic, int n, float* rightEdge) {
  if (!graphic || !graphic->Vecs || n < 1) return nullptr;
  int k = 0;
  for (VEC* v = graphic->Vecs->GetFirst(); v; v = graphic->Vecs->GetNext(v)) {
    if (!v->IsNewPart()) continue;
    if (++k == n) return v;
    if (rightEdge) *rightEdge = v->end.x + static_cast<float>(v->GetWidth());
  }
  return nullptr;
}

// Clears the cache even when there are no vectors, so the text then has length 0. The stored x is
// the marker's x plus Actual.left: a marker at 4 with Actual.left 2 gives 6.
void CTextEngine::RebuildLetterPositions(CGraphic* graphic) {
  if (!graphic || !((graphic->Type & EO_TEXTLINE) || graphic->ParaText)) return;
  CPointList& positions = LetterPositions(*graphic);
  positions.Clear();
  if (graphic->Vecs) {
    for (VEC* v = graphic->Vecs->GetFirst(); v; v = graphic->Vecs->GetNext(v))
      if (v->IsNewPart()) positions.Points.emplace_back(v->end.x + graphic->Actual.left, v->end.y);
  }
  graphic->MarkLetterStarts();
}

bool CTextEngine::GetFirstLetterPosition(CGraphic* graphic, FPOINT& out) {
  if (!graphic || !graphic->PointList || graphic->PointList->Points.empty()) return false;
  const FPOINT& first = graphic->PointList->Points.front();
  out = graphic->LocalToLayoutPoint(first.x, first.y);
  return true;
}

// The caller owns the array and must free it with delete[]. The records are a snapshot: X, Width
// and Gap do not follow later moves, and Marker points into the live vector list, so it is valid
// only while that element stays there.
LETTERREC* CTextEngine::BuildLetterTable(CGraphic* graphic) {
  const int n = GetTextLen(graphic);
  if (n <= 0 || !graphic->Vecs) return nullptr;
  auto* table = new LETTERREC[static_cast<std::size_t>(n)];
  int k = 0;
  const char* text = graphic->Name;
  for (VEC* v = graphic->Vecs->GetFirst(); v && k < n; v = graphic->Vecs->GetNext(v)) {
    if (!v->IsNewPart()) continue;
    LETTERREC& r = table[k];
    r.Char = static_cast<WORD>(TextCharCode(text));
    // The text advances by one or two bytes for each marker, so a two-byte character still fills
    // one record.
    text += TextCharBytes(text);
    r.Marker = v;
    r.X = v->end.x;
    r.Y = v->end.y;
    r.Width = static_cast<float>(v->GetWidth());
    // With the previous letter ending at 7 and this one starting at 9 the gap is 2; overlapping
    // letters give a negative gap.
    r.Gap = k > 0 ? r.X - table[k - 1].Right() : 0;
    ++k;
  }
  return table;
}

// ---- Moving letters.

void CTextEngine::OffsetVectorsFrom(CGraphic* graphic, float dx, float dy, VEC* first) {
  // Moves everything from first to the end of the list, markers included; a null first means the
  // whole text. OffsetDeviceNodesFrom differs here: a negative index moves nothing.
  if (!graphic || !graphic->Vecs) return;
  for (VEC* v = first ? first : graphic->Vecs->GetFirst(); v; v = graphic->Vecs->GetNext(v))
    OffsetElement(*v, dx, dy);
}

void CTextEngine::OffsetDeviceNodesFrom(CGraphic* graphic, float dx, float dy, int firstNode) {
  if (!graphic || !graphic->Nodes || firstNode < 0) return;
  std::vector<NODE>& nodes = graphic->Nodes->Nodes;
  for (std::size_t i = static_cast<std::size_t>(firstNode); i < nodes.size(); ++i) {
    nodes[i].x += dx;
    nodes[i].y += dy;
  }
}

// Brings next and all letters after it up against previous. If previous ends at 7 and next starts
// at 9, they move left by 2 and the text gets 2 narrower. Without a previous letter the distance
// is 0. The distance comes from the table, which is not updated, so a second call with the same
// records would move the letters again.
void CTextEngine::CloseLetterGap(CGraphic* text, const LETTERREC* previous, const LETTERREC* next) {
  if (!text || !next) return;
  const float d = previous ? next->X - previous->Right() : 0;
  OffsetVectorsFrom(text, -d, 0, next->Marker);
  OffsetDeviceNodesFrom(text, -d, 0, next->DeviceMarker);
  text->Actual.right -= d;
  text->Size.cx -= d;
}

// Moves next and the letters after it; the letter before stays. Bounds and width change by the
// same distance, so they keep matching the vectors.
void CTextEngine::MoveLetterBy(CGraphic* text, const LETTERREC*, float distance,
                               const LETTERREC* next) {
  if (!text || !next) return;
  OffsetVectorsFrom(text, distance, 0, next->Marker);
  OffsetDeviceNodesFrom(text, distance, 0, next->DeviceMarker);
  text->Actual.right += distance;
  text->Size.cx += distance;
}

void CTextEngine::AppendVectors(CGraphic* text, CGraphic* letter, VEC* before) {
  if (!text || !letter || !letter->Vecs) return;
  VECLIST& target = VectorsOf(*text);
  // Each element goes in directly before the same place, which keeps the letter's elements in
  // their order with the marker first.
  for (VEC* v = letter->Vecs->GetFirst(); v; v = letter->Vecs->GetNext(v)) {
    if (before)
      target.InsertVecBefore(before, *v);
    else
      target.AddVec(*v);
  }
}

void CTextEngine::AppendDeviceNodes(CGraphic* text, CGraphic* letter, int beforeNode) {
  if (!text || !letter || !text->Nodes || !letter->Nodes) return;
  std::vector<NODE>& target = text->Nodes->Nodes;
  const std::vector<NODE>& source = letter->Nodes->Nodes;
  const std::size_t at = beforeNode < 0 || static_cast<std::size_t>(beforeNode) > target.size()
                             ? target.size()
                             : static_cast<std::size_t>(beforeNode);
  // Node indexes at or after the insertion place are out of date from here on, as the nodes behind
  // it move up by the size of the letter.
  target.insert(target.begin() + static_cast<std::ptrdiff_t>(at), source.begin(), source.end());
}

// ---- Inserting letters.

void CTextEngine::InsertCharData(CGraphic* text, int index, CGraphic* letter, CFontBase* font,
                                 const LETTERREC* previous, const LETTERREC* next) {
  const int c = TextCharCode(letter->Name);
  float s1 = previous ? font->MeasureCharWidth(previous->Char, c) : 0;
  float s2 = next ? font->MeasureCharWidth(c, next->Char) : 0;
  // The letter's scale brings its width into the units in which the text is moved.
  const float length = letter->Actual.right * letter->scale;
  // The letter spacing stands between neighbours only: a letter put in
  // front of the text has none before it, one put at the end none after.
  if (previous) s1 += text->CharSpacingDelta;
  if (next) s2 += text->CharSpacingDelta;
  TraceMsg("InsertCharData(%c,%c): nSpace1 %f  nSpace2 %f  nCharSpacingDelta %f",
           previous ? previous->Char & 0xFF : ' ', c & 0xFF, static_cast<double>(s1),
           static_cast<double>(s2), static_cast<double>(text->CharSpacingDelta));
  if (next) {
    CloseLetterGap(text, previous, next);
    // After the gap is closed next stands at the right edge of previous, so the full distance can
    // be added at once: s1 = 1.5, length 6 and s2 = 2.5 put it 10 beyond that edge.
    MoveLetterBy(text, previous, s1 + length + s2, next);
  } else {
    text->Actual.right += s1 + length;
    text->Size.cx += s1 + length;
  }
  // The new elements go in after the move; put in earlier, they would not change which letters
  // move, but next->Marker must still be the place before which they belong.
  AppendVectors(text, letter, next ? next->Marker : nullptr);
  AppendDeviceNodes(text, letter, next ? next->DeviceMarker : -1);
}

void CTextEngine::InsertChar(CGraphic* graphic, CFontBase* font, int index, int character) {
  if (!graphic || !font) return;
  TraceMsg(">> CTextEngine::InsertChar");
  const int bytes = character > 0xFF ? 2 : 1;
  if (static_cast<int>(std::strlen(graphic->Name)) + bytes > kMaxTextChars) {
    // A full text keeps its record: the insertion is refused as a full
    // field refuses a key.
    AppMessageBeep(0);
    TraceMsg("<< CTextEngine::InsertChar: the text is full");
    return;
  }
  // A space or a character without outline is a marker alone; a character
  // the font lacks is not inserted at all.
  if (!font->HasChar(character)) {
    TraceMsg("<< CTextEngine::InsertChar: '%c' is not in the font", character & 0xFF);
    return;
  }
  // The letters are edited with alignment 0. The old alignment and Org are put back at the end, so
  // the text keeps its anchor.
  const int align = CBaseGraphic::GetTextAlignment(graphic);
  const FPOINT origin = graphic->Org;
  if (align != 0) {
    graphic->SetAlign(0, true, false);
    RebuildLetterPositions(graphic);
  }

  const int n = GetTextLen(graphic);
  if (n == 0) {
    graphic->Actual.top = 10;
    graphic->Size.cy = 10;
  }
  if (index < 0) index = 0;
  if (index > n) index = n;
  // Taken after the alignment change, because the records hold coordinates that it may alter.
  std::unique_ptr<LETTERREC[]> table(BuildLetterTable(graphic));
  const LETTERREC* previous = index >= 1 && table ? &table[index - 1] : nullptr;
  const LETTERREC* next = index < n && table ? &table[index] : nullptr;
  const int previousChar = GetCharAt(graphic, index - 1);
  // Must come before the pen is placed and before InsertCharData, as both read CharSpacingDelta.
  // With old spacing it rests on the width and letter count before the insertion.
  CalcCharSpacingDelta(graphic);

  CGraphic letter;
  ResetLetter(letter, EO_TEXTLINE, graphic->Flags & PF_NEWSPACING, graphic->Flags2);
  letter.WordSpacing = graphic->WordSpacing;
  letter.FontAvgCharWidth = graphic->FontAvgCharWidth;
  FPOINT pen =
      previous ? FPOINT(previous->Right() + graphic->CharSpacingDelta, previous->Y) : FPOINT(0, 0);
  BuildChar(&letter, font, &letter, character, previousChar, pen);
  letter.CalcAllLoopDirections();
  letter.Flags2 |= kPF2EditedLetter;
  TraceMsg("(2) BuildChar '%c' actual: %s", character & 0xFF, letter.Actual.Format());

  InsertCharData(graphic, index, &letter, font, previous, next);
  graphic->FlagRegen(0, 0, 0, 0);

  // The character goes in at the byte position of letter index.
  int position = 0;
  for (int k = 0; k < index && graphic->Name[position]; ++k)
    position += TextCharBytes(graphic->Name + position);
  InsertCharAt(graphic, position, character);
  // The letter count is up to date again only after this; the next insertion of InsertString
  // depends on it.
  RebuildLetterPositions(graphic);

  if (align != 0) {
    graphic->SetAlign(align, true, false);
    RebuildLetterPositions(graphic);
  }
  graphic->Org = origin;
  graphic->MarkDepsForRegen();
  graphic->OnVectorPathChanged(1);
  if (Globals.LiveSpellCheck) SpellCheck(graphic);
  TraceMsg("<< CTextEngine::InsertChar");
}

int CTextEngine::InsertString(CGraphic* graphic, CFontBase* font, int index, const char* text) {
  if (!text) return 0;
  // index advances by letters and p by bytes. Each character runs through the whole of InsertChar,
  // with a new table each time.
  for (const char* p = text; *p;) {
    InsertChar(graphic, font, index++, TextCharCode(p));
    p += TextCharBytes(p);
  }
  return 0;
}

// ---- The text buffer.

int CTextEngine::GetCharAt(CGraphic* graphic, int index) {
  if (!graphic || index < 0) return 0;
  const char* p = graphic->Name;
  // index counts letters, not bytes; an index beyond the text stops at the terminating zero.
  for (int k = 0; k < index && *p; ++k) p += TextCharBytes(p);
  return TextCharCode(p);
}

bool CTextEngine::InsertCharAt(CGraphic* graphic, int position, int character) {
  if (!graphic || position < 0) return false;
  const int length = static_cast<int>(std::strlen(graphic->Name));
  if (length >= kMaxTextChars) return false;
  if (position > length) position = length;
  // The extra byte carries the terminating zero along: for "abc" and position 1, three bytes move.
  const std::size_t tail = static_cast<std::size_t>(length - position) + 1;
  std::memmove(graphic->Name + position + 1, graphic->Name + position, tail);
  graphic->Name[position] = static_cast<char>(character & 0xFF);
  return true;
}

void CTextEngine::RemoveCharAt(CGraphic* graphic, int position) {
  if (!graphic || position < 0) return;
  const int length = static_cast<int>(std::strlen(graphic->Name));
  if (position >= length) return;
  // The count includes the terminating zero: for "abc" and position 1, two bytes move. One call
  // removes one byte, so DeleteLetterData repeats it for each byte of a letter.
  std::memmove(graphic->Name + position, graphic->Name + position + 1,
               static_cast<std::size_t>(length - position));
}

// ---- Measuring.

void CTextEngine::LoadCharMetrics(CGraphic* letter, CFontBase* font, const char* bytes) {
  if (!letter || !font || !bytes) return;
  font->ApplyCharMetrics(*letter, TextCharCode(bytes));
  letter->scale = 1;
}

// buffer, if given, gets one character per letter, ' ' for a measured one and 'd' for one the font
// lacks, and a closing zero. Without a font it is left untouched.
double CTextEngine::GetTextLength(CGraphic* graphic, char* buffer) {
  TraceMsg("CTextEngine::GetTextLength");
  CFontBase* font = FindFont(graphic);
  if (!font) return 0;
  if (!graphic->Name[0]) {
    if (buffer) buffer[0] = 0;
    return 0;
  }
  const bool smallCaps = (graphic->Flags2 & PF2_SMALLCAPS) != 0;
  const bool vertical = (graphic->Flags2 & PF2_VERTICALTEXT) != 0;
  CGraphic letter;
  FPOINT pen(0, 0);
  int previous = 0;
  FRECT bounds;
  EmptyTextBounds(bounds);
  int out = 0;
  for (const char* p = graphic->Name; *p;) {
    const int bytes = TextCharBytes(p);
    int c = TextCharCode(p);
    char one[3] = {p[0], bytes == 2 ? p[1] : '\0', 0};
    p += bytes;
    if (smallCaps) {
      c = UpperCaseCode(c);
      previous = UpperCaseCode(previous);
    }
    ResetLetter(letter, 0, graphic->Flags & PF_NEWSPACING, 0);
    if (c == ' ') {
      if (buffer) buffer[out++] = ' ';
      MakeSpaceLetter(&letter, pen.x, pen.y, graphic->WordSpacing / 200, font);
    } else if (!font->HasChar(c)) {
      // The measurement leaves the text as it is: the character is only
      // skipped and reported.
      if (buffer) buffer[out++] = 'd';
      // Pen and previous stay as they were, so the next character is spaced against the last one
      // measured.
      continue;
    } else {
      if (buffer) buffer[out++] = ' ';
      if (smallCaps) one[0] = static_cast<char>(c & 0xFF);
      LoadCharMetrics(&letter, font, one);
      letter.Name[0] = one[0];
      letter.Name[1] = 0;
      float advance = font->GetAdvanceOfGraphic(letter, previous);
      if (smallCaps) advance *= kSmallCapsFactor;
      // The first letter of the text or after a space keeps its full-size bounds.
      if (smallCaps && previous != ' ' && previous != 0) {
        letter.Actual.left *= kSmallCapsFactor;
        letter.Actual.right *= kSmallCapsFactor;
        letter.Actual.top *= kSmallCapsFactor;
        letter.Actual.bottom *= kSmallCapsFactor;
      }
      pen.x += vertical ? 1.0f : advance;
    }
    AddBounds(bounds, letter.Actual, pen);
    pen.x += letter.Actual.right * letter.scale;
    // Added after the bounds have taken in the letter, so the spacing behind the last letter does
    // not count in the length.
    if (UsesNewSpacing(graphic)) pen.x += CalcCharSpacingDelta(graphic);
    previous = c;
  }
  if (buffer) buffer[out] = 0;
  // When no character was measured the bounds can still be inverted; they then count as width 0.
  if (bounds.left > bounds.right) bounds.left = bounds.right = 0;
  double length = (std::tan(static_cast<double>(graphic->Italic)) * 10 + bounds.Width()) *
                  graphic->scale * graphic->xScale;
  // New spacing is already in the pen positions. Old spacing stretches the whole: a length of 80
  // with CharSpacing 1.5 gives 120.
  if (!UsesNewSpacing(graphic)) length *= graphic->CharSpacing;
  return length;
}
