// The "TextNotes" table of the layout database.
#include "core/logs/Trace.h"
#include "document/database/LayoutFileSQL.h"
#include "document/database/LogFontText.h"
#include "document/sql/SqlTable.h"
#include "graphics/Graphic.h"
#include "text/TextNote.h"

namespace {

// Saves and loads the text note of a graphic as a row selected by revision, layout and graphic id.
// A write gathers the columns from the note, apart from the text size, which is kept in the
// NoteValues of the graphic. A read builds a new note from defaults and then lays the columns of
// the first matching row over it. Fonts and colours pass through text forms, so their format and
// parse functions have to agree.
constexpr int I = CSqlField::kInteger;
constexpr int R = CSqlField::kReal;
constexpr int T = CSqlField::kText;

CSqlFieldSet TextNotesFields() {
  return LayoutTableFields({{"Revision", I},
                            {"_GraphicID", I},
                            {"_LayoutID", I},
                            {"Copy", T},
                            {"Font", T},
                            {"TextSize", I},
                            {"BorderPixWidth", I},
                            {"Options", I},
                            {"BackColor", T},
                            {"TextColor", T},
                            {"FieldColor", T},
                            {"Pct", R}});
}

}  // namespace

int CLayoutFileSQL::TextNotesIO(bool write, CGraphic& graphic, std::int64_t graphicId) {
  CSqlTable table(database_.GetHandle(), "TextNotes", TextNotesFields());
  if (write) {
    // A graphic without a note leaves here, before the table is prepared, so neither the delete
    // nor the insert runs for it.
    if (!graphic.TextNote) return 1;
    const CTextNote& note = *graphic.TextNote;
    TraceMsgUngated("[@KVQ] Writing text notes...");
    if (PrepareTable(table))
      CheckSql(
          table.DeleteWhere("Revision = ? AND _LayoutID = ? AND _GraphicID = ?",
                            {SqlInteger(Revision), SqlInteger(LayoutID), SqlInteger(graphicId)}),
          table);
    CSqlRecord row(&table.GetFields());
    row.SetInteger("_LayoutID", LayoutID);
    row.SetInteger("_GraphicID", graphicId);
    row.SetInteger("Revision", Revision);
    row.SetString("Copy", note.Text);
    row.SetString("Font", FormatLogFontText(note.Font));
    row.SetDouble("TextSize", graphic.NoteValues.Values[0]);
    row.SetDouble("BorderPixWidth", note.BorderPixWidth);
    row.SetInteger("Options", note.Flags);
    row.SetString("BackColor", note.BackgroundColor.ToText());
    row.SetString("TextColor", note.Color.ToText());
    row.SetString("FieldColor", note.FieldColor.ToText());
    row.SetDouble("Pct", note.Percent);
    CheckSql(table.AddRecord(&row), table);
    TraceMsgUngated("[@KVQ] Writing text notes...done");
    return 1;
  }
  table.SetMatchByName(true);
  // The present note is replaced once a row is in hand; a failed open or an empty result leaves it
  // untouched.
  if (!table.OpenWhere("_LayoutID = ? AND Revision = ? AND _GraphicID = ?",
                       {SqlInteger(LayoutID), SqlInteger(Revision), SqlInteger(graphicId)}))
    return 1;
  const CSqlRecord* row = table.GetRecord(0);
  if (!row) return 1;
  // The graphic owns its note, so the old one is freed before the pointer is overwritten. Deleting
  // a null pointer does nothing, which covers a graphic that had none.
  delete graphic.TextNote;
  // The note starts from the defaults of the note definitions file, which
  // keep what the row leaves out (a font text that cannot be read).
  graphic.TextNote = new CTextNote("notedefs.dat");
  CTextNote& note = *graphic.TextNote;
  note.Text = row->GetString("Copy");
  ParseLogFontText(note.Font, row->GetString("Font").c_str());
  // This is the slot the write takes TextSize from; both sides have to use the same index.
  graphic.NoteValues.Values[0] = static_cast<float>(row->GetDouble("TextSize"));
  note.BorderPixWidth = static_cast<float>(row->GetInteger("BorderPixWidth"));
  note.Flags = static_cast<DWORD>(row->GetInteger("Options"));
  note.BackgroundColor.FromText(row->GetString("BackColor").c_str());
  note.Color.FromText(row->GetString("TextColor").c_str());
  note.FieldColor.FromText(row->GetString("FieldColor").c_str());
  note.Percent = static_cast<float>(row->GetDouble("Pct"));
  return 1;
}
