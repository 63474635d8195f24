// The "Paratext" table of the layout database: the paragraph text of a
// graphic, its flag word, link and margins. The layout is rebuilt from the
// text after loading (the editor's RegenParaTexts), so the laid-out letters
// are not stored.
#include "core/logs/Trace.h"
#include "document/LayoutFileSQL.h"
#include "document/SqlException.h"
#include "document/SqlTable.h"
#include "graphics/Graphic.h"
#include "text/ParaText.h"

namespace {

constexpr int I = CSqlField::kInteger;
constexpr int R = CSqlField::kReal;
constexpr int T = CSqlField::kText;

// Of the columns named here, ParaTextIO fills the three key columns, Copy, Flags, the two link ids
// and the four Margins values, and leaves the others unset. It addresses them by these names, both
// in the records and in the SQL conditions, so a renamed column must be changed there too.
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

// Every CR LF pair of the text as LF.
std::string WithLineFeeds(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  // A carriage return is dropped only when a line feed follows: "a\r\nb" becomes "a\nb", while a
  // lone one stays, also at the very end of the text.
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
  return out;
}

}  // namespace

// Writes or reads the one row of a graphic, found by Revision, LayoutID and graphicId. It returns
// 1 also when the graphic has no text to write or the table holds no row for it; failed statements
// of a write go through CheckSql.
int CLayoutFileSQL::ParaTextIO(bool write, CGraphic& graphic, std::int64_t graphicId) {
  TraceMsg("[@KVQ-PT] ParaTextIO(Write %d, LayoutID %d, GraphicID %d)", write ? 1 : 0,
           static_cast<int>(LayoutID), static_cast<int>(graphicId));
  CSqlTable table(database_.GetHandle(), "Paratext", ParaTextFields());
  // The values follow the question marks of the DELETE below. The query of the read names its
  // columns in another order and builds its own list, so a condition and its values must be
  // changed together.
  const std::vector<CSqlValue> key = {SqlInteger(Revision), SqlInteger(LayoutID),
                                      SqlInteger(graphicId)};
  if (write) {
    if (!graphic.ParaText) return 1;
    const CParaText& text = *graphic.ParaText;
    if (PrepareTable(table)) {
      // Rows of the same key go first, so that saving a graphic again does not leave two of them;
      // the reader looks at row 0 only.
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
    row.SetInteger("TextMapID_low", text.LinkID.Id1);
    row.SetInteger("TextMapID_high", text.LinkID.Id2);
    row.SetDouble("MarginsLeft", text.Margins.left);
    row.SetDouble("MarginsBottom", text.Margins.bottom);
    row.SetDouble("MarginsRight", text.Margins.right);
    row.SetDouble("MarginsTop", text.Margins.top);
    row.SetInteger("Flags", text.Flags);
    CheckSql(table.AddRecord(&row), table);
    TraceMsg("[@KVQ-PT] ParaTextIO(): wrote Paratext");
    return 1;
  }
  table.SetMatchByName(true);
  if (table.OpenWhere("_LayoutID = ? AND Revision = ? AND _GraphicID = ?",
                      {SqlInteger(LayoutID), SqlInteger(Revision), SqlInteger(graphicId)})) {
    if (const CSqlRecord* row = table.GetRecord(0)) {
      TraceMsg("[@KVQ-PT] ParaTextIO(): reading Paratext");
      // The graphic owns its text through a plain pointer, so the old object is deleted before a
      // new one takes its place. Without a row this is not reached and the graphic keeps what it
      // had.
      delete graphic.ParaText;
      graphic.ParaText = new CParaText;
      CParaText& text = *graphic.ParaText;
      // Line ends are brought to LF on reading only; a write stores the text as it stands.
      text.Text = WithLineFeeds(row->GetString("Copy"));
      // The cast keeps the low 32 bits, so an id or flag word with its top bit set comes back the
      // same whether the column holds 4294967295 or -1.
      text.LinkID.Id1 = static_cast<DWORD>(row->GetInteger("TextMapID_low"));
      text.LinkID.Id2 = static_cast<DWORD>(row->GetInteger("TextMapID_high"));
      text.Margins.left = static_cast<float>(row->GetDouble("MarginsLeft"));
      text.Margins.bottom = static_cast<float>(row->GetDouble("MarginsBottom"));
      text.Margins.right = static_cast<float>(row->GetDouble("MarginsRight"));
      text.Margins.top = static_cast<float>(row->GetDouble("MarginsTop"));
      text.Flags = static_cast<DWORD>(row->GetInteger("Flags"));
    }
  }
  TraceMsg("[@KVQ] ParatextIO(): done");
  return 1;
}
