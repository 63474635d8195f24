// The "Paratext", "NewLetters" and "LetterVectors" tables of the layout
// database: the paragraph text of a graphic with its sizes, link, margins,
// frame settings and flag word, its letters and their elements. A text
// read comes back marked dirty, so that the editor's after-load step lays
// it out again.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/logs/Trace.h"
#include "document/database/LayoutFileSQL.h"
#include "document/sql/SqlException.h"
#include "document/sql/SqlTable.h"
#include "exchange/StrokeText.h"
#include "graphics/Graphic.h"
#include "text/ParaText.h"

namespace {

// Saves and loads paragraph text as a tree of three tables: a text row, its letter rows and the
// element rows of each letter. ParaTextIO calls NewLettersIO, which calls LetterVectorsIO for each
// letter, and each level hands the row id of its parent down as part of the key of its children. A
// parent row therefore has to be added before its children can be written. On reading, the same
// ids come from the key of the row just read. The spacing table of a letter travels as hex text
// through the two functions at the end.
constexpr int I = CSqlField::kInteger;
constexpr int R = CSqlField::kReal;
constexpr int T = CSqlField::kText;

CSqlFieldSet ParaTextFields() {
  return LayoutTableFields({{"Revision", I},
                            {"ParaTextRevision", I},
                            {"_GraphicID", I},
                            {"_LayoutID", I},
                            {"Flags", I},
                            {"Copy", T},
                            {"TextHeight", R},
                            {"LineSpacing", R},
                            {"AfterSpacing", R},
                            {"BeforeSpacing", R},
                            {"WrapWidth", R},
                            {"WrapHeight", R},
                            {"TextMapID_low", I},
                            {"TextMapID_high", I},
                            {"MarginsLeft", R},
                            {"MarginsBottom", R},
                            {"MarginsRight", R},
                            {"MarginsTop", R},
                            {"FrameMarginsLeft", R},
                            {"FrameMarginsBottom", R},
                            {"FrameMarginsRight", R},
                            {"FrameMarginsTop", R},
                            {"FrameFirstLineIndent", R},
                            {"FrameIndent", R},
                            {"FrameColumns", I},
                            {"FrameGutter", R}});
}

CSqlFieldSet NewLettersFields() {
  return LayoutTableFields({{"Revision", I},
                            {"VectorsRevision", I},
                            {"_GraphicID", I},
                            {"_LayoutID", I},
                            {"ParaTextID", I},
                            {"Flags", I},
                            {"Name", T},
                            {"MoveX", R},
                            {"MoveY", R},
                            {"ScaleX", R},
                            {"ScaleY", R},
                            {"Slant", R},
                            {"Shear", R},
                            {"Rotation", R},
                            {"Type", I},
                            {"OrgX", R},
                            {"OrgY", R},
                            {"SizeW", R},
                            {"SizeH", R},
                            {"ActualLeft", R},
                            {"ActualBottom", R},
                            {"ActualRight", R},
                            {"ActualTop", R},
                            {"SpacingTableIndex", I},
                            {"SpacingTable", T},
                            {"PlacementX", R},
                            {"PlacementY", R},
                            {"ManualKerning", R},
                            {"ManualLineKerning", R},
                            {"FontFileName", T},
                            {"SpacingDelta", R},
                            {"Ascent", R},
                            {"Descent", R},
                            {"FillColor", T},
                            {"Stroke", T}});
}

CSqlFieldSet LetterVectorsFields() {
  return LayoutTableFields({{"Revision", I},
                            {"VectorsRevision", I},
                            {"_GraphicID", I},
                            {"_LayoutID", I},
                            {"ParaTextID", I},
                            {"LetterID", I},
                            {"type", I},
                            {"end_x", R},
                            {"end_y", R},
                            {"center_x", R},
                            {"center_y", R},
                            {"bits", I}});
}

// Real columns are read as double; this narrows them for the members that are assigned through it.
float Float(const CSqlRecord& row, const char* column) {
  return static_cast<float>(row.GetDouble(column));
}

// Every CR LF pair of the text as LF.
std::string WithLineFeeds(const std::string& text) {
  // A CR is dropped only when an LF follows directly, so a lone CR stays, as does one at the very
  // end, where the length test also stops the look ahead. "a\r\nb" becomes "a\nb", and "\r\r\n"
  // becomes "\r\n".
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
  return out;
}

}  // namespace

// Handles the text row itself and starts the work on its letters. It returns 1 on each normal
// path, also when there is no text to write or no row to read, so the result does not tell whether
// a text was found.
int CLayoutFileSQL::ParaTextIO(bool write, CGraphic& graphic, std::int64_t graphicId) {
  // The ids are 64 bits wide and %d takes an int, so the casts are needed for the variable
  // arguments. A very large id may show cut off in the trace, while the key below keeps it whole.
  TraceMsg("[@KVQ-PT] ParaTextIO(Write %d, LayoutID %d, GraphicID %d)", write ? 1 : 0,
           static_cast<int>(LayoutID), static_cast<int>(graphicId));
  CSqlTable table(database_.GetHandle(), "Paratext", ParaTextFields());
  const std::vector<CSqlValue> key = {SqlInteger(Revision), SqlInteger(LayoutID),
                                      SqlInteger(graphicId)};
  if (write) {
    // A graphic without paragraph text leaves before the table is prepared, so nothing is deleted
    // or added for it.
    if (!graphic.ParaText) return 1;
    const CParaText& text = *graphic.ParaText;
    if (PrepareTable(table)) {
      CheckSql(table.DeleteWhere("Revision = ? AND _LayoutID = ? AND _GraphicID = ?", key), table);
      TraceMsg(
          "[@KVQ] Deleted existing Paratext records for Revision %d, LayoutID %d, GraphicID %d",
          static_cast<int>(Revision), static_cast<int>(LayoutID), static_cast<int>(graphicId));
    }
    CSqlRecord row(&table.GetFields());
    row.SetInteger("Revision", Revision);
    row.SetInteger("_LayoutID", LayoutID);
    row.SetInteger("_GraphicID", graphicId);
    row.SetString("Copy", text.Text);
    row.SetDouble("TextHeight", text.TextHeight);
    row.SetDouble("LineSpacing", text.LineSpacing);
    row.SetDouble("AfterSpacing", text.AfterSpacing);
    row.SetDouble("BeforeSpacing", text.BeforeSpacing);
    row.SetDouble("WrapWidth", text.WrapWidth);
    row.SetDouble("WrapHeight", text.WrapHeight);
    // The link is split over two integer columns, Id1 in the low one and Id2 in the high one. The
    // read has to pair them in the same way, or the link would come back with its halves
    // exchanged.
    row.SetInteger("TextMapID_low", text.TextMapID.Id1);
    row.SetInteger("TextMapID_high", text.TextMapID.Id2);
    row.SetDouble("MarginsLeft", text.Margins.left);
    row.SetDouble("MarginsBottom", text.Margins.bottom);
    row.SetDouble("MarginsRight", text.Margins.right);
    row.SetDouble("MarginsTop", text.Margins.top);
    row.SetInteger("Flags", text.Flags);
    row.SetDouble("FrameMarginsLeft", text.Frame.Margins.left);
    row.SetDouble("FrameMarginsBottom", text.Frame.Margins.bottom);
    row.SetDouble("FrameMarginsRight", text.Frame.Margins.right);
    row.SetDouble("FrameMarginsTop", text.Frame.Margins.top);
    row.SetDouble("FrameFirstLineIndent", text.Frame.FirstLineIndent);
    row.SetDouble("FrameIndent", text.Frame.Indent);
    row.SetInteger("FrameColumns", text.Frame.Columns);
    row.SetDouble("FrameGutter", text.Frame.Gutter);
    std::int64_t id = 0;
    // The id of the new row comes back here and becomes the ParaTextID of the letters, which is
    // why the letters are written after this call.
    CheckSql(table.AddRecord(&row, &id), table);
    TraceMsg("[@KVQ-PT] ParaTextIO(): wrote Paratext");
    NewLettersIO(true, graphic, graphicId, id);
    TraceMsg("[@KVQ] ParatextIO(): done");
    return 1;
  }
  table.SetMatchByName(true);
  // This clause names _LayoutID first, so its values are listed again in that order; the key built
  // above starts with Revision and would bind to the wrong placeholders.
  if (table.OpenWhere("_LayoutID = ? AND Revision = ? AND _GraphicID = ?",
                      {SqlInteger(LayoutID), SqlInteger(Revision), SqlInteger(graphicId)})) {
    // Only the first matching row is used. With none, the text the graphic already has stays as it
    // is.
    if (const CSqlRecord* row = table.GetRecord(0)) {
      TraceMsg("[@KVQ-PT] ParaTextIO(): reading Paratext");
      // The text is replaced as a whole because NewLettersIO appends: filling the old object would
      // put the letters read behind those it already held.
      delete graphic.ParaText;
      graphic.ParaText = new CParaText;
      CParaText& text = *graphic.ParaText;
      // Line ends are brought to a bare LF on reading only; the write stores the text as it
      // stands.
      text.Text = WithLineFeeds(row->GetString("Copy"));
      text.TextMapID.Id1 = static_cast<DWORD>(row->GetInteger("TextMapID_low"));
      text.TextMapID.Id2 = static_cast<DWORD>(row->GetInteger("TextMapID_high"));
      text.Margins.left = static_cast<float>(row->GetDouble("MarginsLeft"));
      text.Margins.bottom = static_cast<float>(row->GetDouble("MarginsBottom"));
      text.Margins.right = static_cast<float>(row->GetDouble("MarginsRight"));
      text.Margins.top = static_cast<float>(row->GetDouble("MarginsTop"));
      text.TextHeight = Float(*row, "TextHeight");
      text.LineSpacing = Float(*row, "LineSpacing");
      text.AfterSpacing = Float(*row, "AfterSpacing");
      text.BeforeSpacing = Float(*row, "BeforeSpacing");
      text.WrapWidth = Float(*row, "WrapWidth");
      text.WrapHeight = Float(*row, "WrapHeight");
      text.Flags = static_cast<DWORD>(row->GetInteger("Flags"));
      text.Frame.Margins.left = Float(*row, "FrameMarginsLeft");
      text.Frame.Margins.bottom = Float(*row, "FrameMarginsBottom");
      text.Frame.Margins.right = Float(*row, "FrameMarginsRight");
      text.Frame.Margins.top = Float(*row, "FrameMarginsTop");
      text.Frame.FirstLineIndent = Float(*row, "FrameFirstLineIndent");
      text.Frame.Indent = Float(*row, "FrameIndent");
      text.Frame.Columns = static_cast<LONG>(row->GetInteger("FrameColumns"));
      text.Frame.Gutter = Float(*row, "FrameGutter");
      // A failure inside the letters ends the reading of this text
      // quietly; what was read stays.
      try {
        // The key of this row is the value its letters carry as ParaTextID. The handler catches
        // sql::Exception alone, so an exception of an unrelated type still leaves this method.
        NewLettersIO(false, graphic, graphicId, row->GetKeyInteger());
      } catch (const sql::Exception& e) {
        TraceMsg("[@KVQ-PT] ParaTextIO(): letters not read: %s", e.what());
      }
      // Placed after the handler, so a text whose letters broke off halfway is marked as well.
      text.SetDirty(true);
    }
  }
  TraceMsg("[@KVQ] ParatextIO(): done");
  return 1;
}

// Writes or reads the letters of the text row paraTextId. The graphic must already hold its
// ParaText, otherwise nothing happens; ParaTextIO sees to that before both of its calls. A read
// adds to the letters present and does not clear them.
int CLayoutFileSQL::NewLettersIO(bool write, CGraphic& graphic, std::int64_t graphicId,
                                 std::int64_t paraTextId) {
  TraceMsg("[@KVQ-PT] NewLettersIO(Write %d, LayoutID %d, GraphicID %d)", write ? 1 : 0,
           static_cast<int>(LayoutID), static_cast<int>(graphicId));
  if (!graphic.ParaText) return 1;
  CParaText& text = *graphic.ParaText;
  // Declared ahead of the reference and kept to the end of the method, since the table that
  // TableFor returns may be the one this pointer owns.
  std::unique_ptr<CSqlTable> local;
  CSqlTable& table = TableFor(write, local, "NewLetters", NewLettersFields);
  const std::vector<CSqlValue> key = {SqlInteger(Revision), SqlInteger(LayoutID),
                                      SqlInteger(graphicId), SqlInteger(paraTextId)};
  if (write) {
    if (PrepareTable(table)) {
      CheckSql(table.DeleteWhere(
                   "Revision = ? AND _LayoutID = ? AND _GraphicID = ? AND ParaTextID = ?", key),
               table);
      TraceMsg(
          "[@KVQ] Deleted existing PT Letters records for Revision %d, LayoutID %d, GraphicID %d",
          static_cast<int>(Revision), static_cast<int>(LayoutID), static_cast<int>(graphicId));
    }
    // One record serves all letters, so values stay in it from one pass to the next. A column
    // added to the loop has to be set on each pass, or a letter would be stored with the value of
    // the one before it.
    CSqlRecord row(&table.GetFields());
    for (int i = 0; i < text.GetLetterCount(); ++i) {
      CNewLetter* letter = text.GetLetter(i);
      // An empty slot gets no row, so after a save and a load the letters behind it move up by one
      // index.
      if (!letter) continue;
      row.SetInteger("Revision", Revision);
      row.SetInteger("_LayoutID", LayoutID);
      row.SetInteger("_GraphicID", graphicId);
      row.SetInteger("ParaTextID", paraTextId);
      row.SetInteger("Type", letter->TypeCode);
      row.SetInteger("Flags", letter->Flags);
      // The character as a signed byte, in decimal.
      row.SetString("Name",
                    std::to_string(static_cast<int>(static_cast<signed char>(letter->Name[0]))));
      row.SetDouble("MoveX", letter->MoveX);
      row.SetDouble("MoveY", letter->MoveY);
      row.SetDouble("ScaleX", letter->ScaleX);
      row.SetDouble("ScaleY", letter->ScaleY);
      row.SetDouble("Slant", letter->Slant);
      row.SetDouble("Shear", letter->Shear);
      row.SetDouble("Rotation", letter->Rotation);
      row.SetDouble("OrgX", letter->OrgX);
      row.SetDouble("OrgY", letter->OrgY);
      row.SetDouble("SizeW", letter->SizeW);
      row.SetDouble("SizeH", letter->SizeH);
      row.SetDouble("ActualLeft", letter->Actual.left);
      row.SetDouble("ActualBottom", letter->Actual.bottom);
      row.SetDouble("ActualRight", letter->Actual.right);
      row.SetDouble("ActualTop", letter->Actual.top);
      row.SetInteger("SpacingTableIndex", letter->SpacingTableIndex);
      row.SetString("SpacingTable", FormatSpacingTableHex(letter->SpacingTable));
      row.SetDouble("PlacementX", letter->PlacementX);
      row.SetDouble("PlacementY", letter->PlacementY);
      row.SetDouble("ManualKerning", letter->ManualKerning);
      row.SetDouble("ManualLineKerning", letter->ManualLineKerning);
      // The length is bounded by the array, so a name that fills it without a closing zero is not
      // read past its end.
      row.SetString("FontFileName",
                    std::string(letter->FontFileName,
                                strnlen(letter->FontFileName, sizeof letter->FontFileName)));
      row.SetDouble("SpacingDelta", letter->SpacingDelta);
      row.SetDouble("Ascent", letter->Ascent);
      row.SetDouble("Descent", letter->Descent);
      row.SetString("FillColor", letter->FillColor.ToText());
      row.SetString("Stroke", StrokeToText(letter->Stroke));
      std::int64_t id = 0;
      // The id returned for this letter is the LetterID of its elements, so the letter row has to
      // come before the call that writes them.
      CheckSql(table.AddRecord(&row, &id), table);
      TraceMsg("[@KVQ-PT] NewLettersIO(): wrote letter [%d] '%.1s'", i, letter->Name);
      LetterVectorsIO(true, graphic, graphicId, paraTextId, id, *letter);
    }
    TraceMsg("[@KVQ-Vec] NewLettersIO(): stop vector write");
    TraceMsg("[@KVQ] WriteIO(): done");
    return 1;
  }
  table.SetMatchByName(true);
  // Sorting by row id brings the letters back in the order they were added, which follows their
  // index in the text. Without an explicit order SQL promises none, and the letters could come
  // back shuffled.
  table.OpenWhereOrdered(
      "_LayoutID = ? AND Revision = ? AND _GraphicID = ? AND ParaTextID = ?", "_ID",
      {SqlInteger(LayoutID), SqlInteger(Revision), SqlInteger(graphicId), SqlInteger(paraTextId)});
  for (int i = 0; i < table.RecordCount(); ++i) {
    const CSqlRecord* row = table.GetRecord(i);
    if (!row) continue;
    // The letter joins the text before it is filled. If an SQL exception comes out of the reading
    // of its elements, the letter stays in the text with what it has received so far.
    CNewLetter& letter = *text.AddLetter();
    letter.TypeCode = static_cast<DWORD>(row->GetInteger("Type"));
    letter.Flags = static_cast<DWORD>(row->GetInteger("Flags"));
    // Masking to eight bits undoes the signed form of the write: 'A' is stored as "65" and comes
    // back as 65, while byte 0xE9 is stored as "-23", and -23 & 0xFF is 0xE9 again. Text without a
    // leading number gives 0.
    letter.Name[0] = static_cast<char>(std::atoll(row->GetString("Name").c_str()) & 0xFF);
    // The values from MoveX to Rotation are assigned as the doubles they are read as; the sizes
    // and offsets further down go through Float.
    letter.MoveX = row->GetDouble("MoveX");
    letter.MoveY = row->GetDouble("MoveY");
    letter.ScaleX = row->GetDouble("ScaleX");
    letter.ScaleY = row->GetDouble("ScaleY");
    letter.Slant = row->GetDouble("Slant");
    letter.Shear = row->GetDouble("Shear");
    letter.Rotation = row->GetDouble("Rotation");
    letter.OrgX = Float(*row, "OrgX");
    letter.OrgY = Float(*row, "OrgY");
    letter.SizeW = Float(*row, "SizeW");
    letter.SizeH = Float(*row, "SizeH");
    letter.SpacingTableIndex = static_cast<BYTE>(row->GetInteger("SpacingTableIndex"));
    // Text of the wrong length is ignored, so the letter then keeps the spacing table that
    // AddLetter gave it.
    ParseSpacingTableHex(row->GetString("SpacingTable"), letter.SpacingTable);
    letter.Actual.left = Float(*row, "ActualLeft");
    letter.Actual.bottom = Float(*row, "ActualBottom");
    letter.Actual.right = Float(*row, "ActualRight");
    letter.Actual.top = Float(*row, "ActualTop");
    letter.PlacementX = Float(*row, "PlacementX");
    letter.PlacementY = Float(*row, "PlacementY");
    letter.ManualKerning = Float(*row, "ManualKerning");
    letter.ManualLineKerning = Float(*row, "ManualLineKerning");
    letter.SetFontFileName(row->GetString("FontFileName").c_str());
    letter.SpacingDelta = Float(*row, "SpacingDelta");
    letter.Ascent = Float(*row, "Ascent");
    letter.Descent = Float(*row, "Descent");
    letter.FillColor.FromText(row->GetString("FillColor").c_str());
    StrokeFromText(letter.Stroke, row->GetString("Stroke").c_str());
    // The key of the letter row selects its elements, just as the key of the text row selected the
    // letters.
    LetterVectorsIO(false, graphic, graphicId, paraTextId, row->GetKeyInteger(), letter);
    TraceMsg("[@KVQ-PT] NewLettersIO():read letter [%d] '%.1s'", i, letter.Name);
  }
  TraceMsg("[@KVQ] WriteIO(): done");
  return 1;
}

// Writes or reads the elements of one letter, found by the ids of both its text and its own row. A
// read appends to the letter it is given, so the caller passes one that was just added.
int CLayoutFileSQL::LetterVectorsIO(bool write, CGraphic& graphic, std::int64_t graphicId,
                                    std::int64_t paraTextId, std::int64_t letterId,
                                    CNewLetter& letter) {
  (void)graphic;
  TraceMsg("[@KVQ] LetterVectorsIO(Write %d, LayoutID %d, GraphicID %d)", write ? 1 : 0,
           static_cast<int>(LayoutID), static_cast<int>(graphicId));
  std::unique_ptr<CSqlTable> local;
  CSqlTable& table = TableFor(write, local, "LetterVectors", LetterVectorsFields);
  if (write) {
    if (PrepareTable(table)) {
      CheckSql(table.DeleteWhere("Revision = ? AND _LayoutID = ? AND _GraphicID = ? AND "
                                 "ParaTextID = ? AND LetterID = ?",
                                 {SqlInteger(Revision), SqlInteger(LayoutID), SqlInteger(graphicId),
                                  SqlInteger(paraTextId), SqlInteger(letterId)}),
               table);
      TraceMsg(
          "[@KVQ] Deleted existing LetterVector records for Revision %d, LayoutID %d, GraphicID "
          "%d",
          static_cast<int>(Revision), static_cast<int>(LayoutID), static_cast<int>(graphicId));
    }
    // The elements are added in array order, and that order is what the sorted read relies on.
    const VECARRAY& points = letter.GetPoints();
    CSqlRecord row(&table.GetFields());
    for (int i = 0; i < points.GetCount(); ++i) {
      const VEC& v = points[i];
      row.SetInteger("_LayoutID", LayoutID);
      row.SetInteger("_GraphicID", graphicId);
      row.SetInteger("Revision", Revision);
      row.SetInteger("ParaTextID", paraTextId);
      row.SetInteger("LetterID", letterId);
      row.SetInteger("type", v.flags);
      row.SetDouble("end_x", v.end.x);
      row.SetDouble("end_y", v.end.y);
      row.SetDouble("center_x", v.aux.x);
      row.SetDouble("center_y", v.aux.y);
      std::int64_t bits = 0;
      // Copies the first eight bytes of v.last unchanged into one integer, without reading them
      // through a pointer of another type. The number depends on the byte order of the machine: on
      // a little-endian one, a first byte of 1 followed by seven zeros gives 1. With the top bit
      // set the stored value is negative.
      std::memcpy(&bits, v.last, sizeof bits);
      row.SetInteger("bits", bits);
      CheckSql(table.AddRecord(&row), table);
    }
    return 1;
  }
  table.SetMatchByName(true);
  // The row id again serves as the sort key, so the elements return in the sequence in which they
  // were written. The values follow the placeholders of this clause, LayoutID first.
  table.OpenWhereOrdered(
      "_LayoutID = ? AND Revision = ? AND _GraphicID = ? AND ParaTextID = ? AND LetterID = ?",
      "_ID",
      {SqlInteger(LayoutID), SqlInteger(Revision), SqlInteger(graphicId), SqlInteger(paraTextId),
       SqlInteger(letterId)});
  for (int i = 0; i < table.RecordCount(); ++i)
    if (const CSqlRecord* row = table.GetRecord(i)) letter.AddVector(VectorOfRow(*row));
  return 1;
}

// Writes each byte as two upper-case hex digits, the high half first. The result is always 2 *
// kSpacingTableSize characters long, the one length ParseSpacingTableHex accepts, and the pointer
// has to reach that many bytes divided by two.
std::string FormatSpacingTableHex(const BYTE* table) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(2 * CNewLetter::kSpacingTableSize);
  for (int i = 0; i < CNewLetter::kSpacingTableSize; ++i) {
    // The shift picks the high digit and the mask the low one: 0xA7 gives index 10, "A", and then
    // index 7, "7".
    text += kDigits[table[i] >> 4];
    text += kDigits[table[i] & 0xF];
  }
  return text;
}

// Reverses FormatSpacingTableHex into a table the caller provides, which needs room for
// kSpacingTableSize bytes.
void ParseSpacingTableHex(const std::string& text, BYTE* table) {
  // Checked before anything is stored, so text of another length, empty text included, leaves the
  // table unchanged. It also keeps the index 2 * i + 1 within the text.
  if (text.size() != 2 * CNewLetter::kSpacingTableSize) return;
  for (int i = 0; i < CNewLetter::kSpacingTableSize; ++i) {
    // Each pair gets its own closing zero because %x reads as many digits as it finds: on the full
    // text "3FA7" it would take 0x3FA7 and not 0x3F.
    const char pair[3] = {text[2 * i], text[2 * i + 1], 0};
    unsigned value = 0;
    // A pair that does not start with a hex digit counts as 0, and a bad second digit ends the
    // number early: "G1" gives 0 and "1G" gives 1. Lower-case digits are read too.
    if (std::sscanf(pair, "%x", &value) != 1) value = 0;
    table[i] = static_cast<BYTE>(value);
  }
}
