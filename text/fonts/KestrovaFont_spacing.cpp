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

int CKestrovaFont::SetPairSpacing(int x, int y, float value) {
  const int b =
      static_cast<int>(std::trunc(static_cast<double>(value) * kSpacingBytesPerUnit + kNoSpacing));
  if (b < 0 || b > 255 || !File || IsReadOnly()) return b;
  const LONG part = GetCharPart(y);
  int column = x;
  column = GetCharMapIndex(column);
  const int tableBytes = FontTableBytes(PartCount);
  if (!part || column < 0 || column >= tableBytes) return b;
  try {
    SeekPart(part);
    FONTPART fields;
    ReadPartFields(fields);
    if (SpacingTablePos < 0) return b;
    fields.Table[column] = static_cast<BYTE>(b);
    File->Seek(SpacingTablePos, CBinFile::begin);
    if (File->Write(fields.Table, static_cast<std::size_t>(tableBytes)) <
        static_cast<std::size_t>(tableBytes)) {
      TraceMsg("[@Fonts] SetPairSpacing: the table of %d in '%s' was not written", y,
               FontPath.c_str());
    }
  } catch (const CFileFormatError& error) {
    TraceMsg("[@Fonts] %s", error.what());
  }
  return b;
}
