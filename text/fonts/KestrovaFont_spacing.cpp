// Pair spacing: a letter's table byte b at the column of the character
// before it stands for (b - 150) / 50 design units, times the letter's
// scale; 150 is no adjustment.
#include <cmath>

#include "core/files/BinFile.h"
#include "core/files/FileFormatError.h"
#include "core/logs/Trace.h"
#include "graphics/Graphic.h"
#include "text/NewLetter.h"
#include "text/fonts/KestrovaFont.h"

namespace {

double Adjustment(BYTE b) { return (static_cast<int>(b) - kNoSpacing) / kSpacingBytesPerUnit; }

// The column of the character before a letter, -1 when there is no pair:
// code 0 or a space, a double-byte letter, a character without a column.
int PairColumn(CKestrovaFont& font, char secondCodeByte, int previous) {
  if (previous == 0 || previous == ' ' || secondCodeByte != 0) return -1;
  const int column = font.GetCharMapIndex(previous);
  return column < kLargeTableBytes ? column : -1;
}

}  // namespace

float CKestrovaFont::GetAdvanceOfGraphic(const CGraphic& letter, int previous) {
  const int column = PairColumn(*this, letter.Name[1], previous);
  if (column < 0) return 0;
  return static_cast<float>(Adjustment(letter.CharTable[column]) * letter.scale);
}

float CKestrovaFont::GetAdvanceOfRecord(const CNewLetter& letter, int previous) {
  const int column = PairColumn(*this, letter.Name[1], previous);
  if (column < 0) return 0;
  return static_cast<float>(Adjustment(letter.SpacingTable[column]) * letter.Scale);
}

float CKestrovaFont::MeasureCharWidth(int previous, int code) {
  if (previous == ' ' || code == ' ') return 0;
  // Only the 256 records exist; a character the font does not hold has no
  // table and so no adjustment.
  const FONTCHARREC* record = GetCharRecord(code);
  if (!record || record->IsEmpty()) return 0;
  const int column = PairColumn(*this, static_cast<char>(record->Code2), previous);
  if (column < 0) return 0;
  return static_cast<float>(Adjustment(record->Table[column]));
}

