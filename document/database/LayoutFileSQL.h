// The layout database (".kvq"): a whole layout in one SQLite 3 file, each
// kind of data in a table of its own, every table keyed by "_ID" (the row
// id) and, except "Layouts", by "_LayoutID" and "Revision":
//
//   Layouts     page size, grid, display and layout flags, background
//   Thumbnails  the preview image file ("BitmapFileData" blob)
//   Graphics    one row per graphic: header, text, colours, flags, ids
//   Layers      one row per layer; Guides one row per guide line
//   Groups      one row per group (no member list: owner ids re-link)
//   Vectors     the path elements of each graphic ("_GraphicID"), in order
//   Paratext    the paragraph text of a graphic
//   TextNotes   the text note of a graphic
//   Effects     the fill and transparency settings of a graphic's blend,
//               with Gradients and TransNodes (their nodes) and
//               EmbeddedTiles (image-fill tiles, once per folder and name)
//   LEDData     a graphic's LED data in the XML layout's element form
//   Bitmaps     a graphic's bitmap fill as an image file ("Pixels" blob:
//               format 10 JPEG, 75 PNG, 87 BMP, 3 TIFF; read by signature)
//
// Values: unsigned 32-bit words are stored as 0 to 4294967295, 16-bit
// words with their sign, reals through the SQL layer as eight-decimal
// numbers (magnitudes below 0.000001 as 0); every value is a bound
// parameter. A reader takes columns by name and reads a missing column
// or a NULL as 0, 0.0 or the empty text.
//
// A save (Open with mode 1, AltSaveLayoutData, Close) deletes the file,
// creates a fresh database and writes everything in one transaction; any
// failed statement or blob chunk rolls it back and the error text says
// "SQLite Save failed: " with SQLite's message, so the front end drops
// the temporary file and keeps the old one. A load (Open with mode 0,
// DBF_ReadHeader, Load, Close) opens the file read-only.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "document/LayoutFile.h"
#include "document/sql/SqlDatabase.h"
#include "document/sql/SqlFieldSet.h"
#include "document/sql/SqlRecord.h"
#include "document/sql/SqlValue.h"
#include "geometry/vec.h"

class CBlender;
class CBottomProgress;
class CGraphic;
class CLeadBitmap;
class CNewLetter;
class CGroup;
class CSqlTable;

class CLayoutFileSQL : public CLayoutFile {
 public:
  // Blob data is copied through a buffer of this size.
  static constexpr int kBlobChunk = 5 * 1024 * 1024;
  // The largest image blob a reader takes in; larger ones are skipped.
  static constexpr std::int64_t kMaxImageBlob = 256 * 1024 * 1024;

  explicit CLayoutFileSQL(CLayoutFileEditor* editor = nullptr);
  ~CLayoutFileSQL() override;

  // No binary header.
  void InitNew() override {}
  // Reads "Layouts" and the thumbnail: 1, or 0 with LastError set when the
  // file is not an SQLite database or a read fails.
  int DBF_ReadHeader() override;
  // Writes "Layouts"; 1. Throws sql::Exception when a statement fails.
  int DBF_WriteHeader() override;
  int Close() override;
  int CloseNoWrite() override { return Close(); }
  void SeekPart(LONG offset) override { (void)offset; }
  // Counts the call; there are no parts.
  LONG NextPart() override {
    ++PartCounter;
    return 0;
  }
  void SetPtr(LONG position, LONG value) override { (void)position, (void)value; }
  // Writes the whole layout in one transaction; 1. On failure errorText
  // holds "SQLite Save failed: <message>" and nothing is committed.
  int AltSaveLayoutData(const std::string& fileName, const std::string& thumbnailPath,
                        std::string& errorText) override;
  bool CheckIntegrity() override { return IsOpen(); }
  bool IsOpen() const override { return database_.IsOpen(); }
  int GetHeaderSize(CLayoutFileEditor* editor) override {
    (void)editor;
    return 0;
  }
  // Mode 1 deletes the file and creates a new database; any other mode
  // opens an existing one read-only. Layout id and revision become 1.
  CLayoutFile* Open(const std::string& path, int mode, CLayoutFileEditor* editor) override;
  // Reads the graphics and groups into the editor and runs its repair
  // steps: 1, or 0 after showing why.
  int Load(CLayoutFileEditor* editor, const std::string& path) override;
  int RecoverLoad(CLayoutFileEditor* editor, const std::string& path) override {
    return Load(editor, path);
  }
  // Reads the database below the group: every top-level object of the file
  // becomes a member of it. 1, or 0 after showing why.
  int LoadIntoGroup(CLayoutFileEditor* editor, const std::string& path, CGroup* group);

  // The table operations: write true writes the table from the editor,
  // false reads it into the editor. Writers throw sql::Exception on a
  // failed statement; readers take what they find.
  int HeaderIO(bool write);
  // Writing: a row with the file's bytes; reading: the first row's bytes
  // into ThumbnailData. The row's "_ID", or 0 when none was read or the
  // file could not be opened.
  std::int64_t ThumbnailIO(bool write, const std::string& path, bool libraryLoader);
  int GraphicsIO(bool write);
  int GroupsIO(bool write);
  // The editor's guide lines; read, they are added to the page's guides.
  int GuidesIO(bool write);
  // The editor's layers. Reading replaces the layer list, or, while a file
  // is merged, adds the file's layers under MergedLayerPrefix with ids
  // raised by LayerIdOffset (the highest id of the list plus 10); a layer
  // whose name the list already holds is not added.
  int LayersIO(bool write);
  // The "Vectors" rows of one graphic; virtual so that a derived class can
  // watch the table being written.
  virtual int WriteIO(bool write, CGraphic& graphic, std::int64_t graphicId);
  // The "Paratext" row of a graphic with paragraph text: its text, flag
  // word, link and margins. Read, a row gives the graphic a paragraph
  // text (line breaks as LF).
  int ParaTextIO(bool write, CGraphic& graphic, std::int64_t graphicId);
  // The "NewLetters" rows of the graphic's paragraph text (the row
  // "paraTextId" of "Paratext"): its letters in order, each with its
  // "LetterVectors" rows.
  int NewLettersIO(bool write, CGraphic& graphic, std::int64_t graphicId, std::int64_t paraTextId);
  // The "LetterVectors" rows of one letter (the row "letterId" of
  // "NewLetters"): its elements in order.
  int LetterVectorsIO(bool write, CGraphic& graphic, std::int64_t graphicId,
                      std::int64_t paraTextId, std::int64_t letterId, CNewLetter& letter);
  // The "TextNotes" row of one graphic: written for a graphic with a note;
  // read, it gives the graphic a note when the file holds one.
  int TextNotesIO(bool write, CGraphic& graphic, std::int64_t graphicId);
  // The "Effects" row of a graphic's blend: the settings of its fill as
  // its kind says (image fill, bitmap with its "Bitmaps" row, gradient
  // with its "Gradients" rows) and of its transparency with its
  // "TransNodes" rows. Nothing is stored for a blend without either;
  // reading without a row leaves the blend as it is.
  int EffectsIO(bool write, CGraphic& graphic, std::int64_t graphicId);
  int GradientsIO(bool write, CGraphic& graphic, std::int64_t graphicId);
  int TransNodesIO(bool write, CGraphic& graphic, std::int64_t graphicId);
  // The tile image of an image fill whose tiling flags have bit 0 set.
  // Writing stores the library's file once per folder and name; reading
  // restores it into the image-fill library unless the same bytes are
  // there: a different file of that name is kept and the tile goes to
  // the folder "Embedded" under a free name, where the blend then points.
  // Names that are not plain names inside the library are refused.
  void EmbeddedTileIO(CGraphic& graphic, bool write);
  // The graphic's LED data ("LEDData": its LED section in the XML layout's
  // form), written for a graphic that has any.
  int LEDDataIO(bool write, CGraphic& graphic, std::int64_t graphicId);

  // Writes a "Bitmaps" row with the bitmap as an image file of the format
  // (IMAGE_FORMAT_*) for a graphic whose fill is a bitmap: the row id, or 0
  // when nothing was stored (no bitmap fill, or the image could not be
  // written, which is shown).
  std::int64_t BitmapIO(CGraphic& graphic, CLeadBitmap* bitmap, int bitsPerPixel, int format,
                        std::int64_t graphicId);
  // Gives the graphic's blend the bitmap of the row: a 1-by-1 placeholder
  // replaced by the decoded image when the row holds one. 0.
  int ReadBitmapPixels(CGraphic& graphic, std::int64_t bitmapId, int colorOrder);
  // Decodes image-file bytes into the bitmap by their own signature; a
  // failure is shown, naming what the bytes are (subject: "The thumbnail",
  // "The bitmap of graphic "A"") and the file, and leaves the bitmap as it
  // was. 1.
  int DecodeBlobToBitmap(CLeadBitmap& bitmap, const std::string& bytes, int colorOrder,
                         bool libraryLoader, const std::string& subject);

  CSqlDatabase& GetDatabase() { return database_; }

  // Layout id (the "_ID" of the "Layouts" row) and revision; 1 after Open.
  LONG LayoutID = 1;
  LONG Revision = 1;
  LONG PartCounter = 0;
  int ProgressCounter = 0;
  CGroup* MergeGroup = nullptr;
  // Added to the file's group ids and owner ids while reading into a
  // group, so that they do not meet the ids the layout already has.
  DWORD GroupIdShift = 0;
  std::vector<CGraphic*> LoadedGraphics;
  std::vector<CGroup*> LoadedGroups;
  // The image file bytes of the last thumbnail read, and their picture
  // (null when none was read or the bytes are no image).
  std::string ThumbnailData;
  std::unique_ptr<CLeadBitmap> Thumbnail;

 private:
  // Copies the file into the blob column of the row: zeroblob, then 5 MiB
  // chunks. False when the file cannot be opened; throws when a statement
  // or chunk fails.
  bool WriteFileToBlob(const std::string& table, const std::string& column, std::int64_t row,
                       const std::string& path);
  // The whole blob of the row, bounded by kMaxImageBlob; empty when there
  // is none.
  std::string ReadBlob(const std::string& table, const std::string& column, std::int64_t row);
  // Creates the table when it is missing. True when it held rows before
  // this save began, so that the writer's delete of its old rows has work;
  // a table the save created holds only rows of this save.
  bool PrepareTable(CSqlTable& table);
  // The table a reader or writer of one graphic's rows works on. Writing,
  // the save's own table of that name, kept until the save ends so that
  // one prepared insert serves every graphic; reading, a table of its own
  // made in `local`.
  CSqlTable& TableFor(bool write, std::unique_ptr<CSqlTable>& local, const char* name,
                      CSqlFieldSet (*fields)());
  // The post-load steps of Load and LoadIntoGroup.
  void AfterLoad(CLayoutFileEditor& editor);
  // The elements of one "Vectors" row.
  static VEC VectorOfRow(const CSqlRecord& row);
  // Raises the save's progress counter and shows it.
  void StepProgress();
  // Lets go of the tables the save kept and the rows made over them.
  void ForgetSaveTables();

  CSqlDatabase database_;
  std::string path_;
  CBottomProgress* progress_ = nullptr;
  // Per table of the current save: whether it existed before the save.
  std::map<std::string, bool> tablesBefore_;
  // The tables of the current save that TableFor keeps, by name.
  std::map<std::string, std::unique_ptr<CSqlTable>> saveTables_;
  static constexpr int kVectorBlock = 32;
  // The "Vectors" rows WriteIO fills, a block at a time, kept from graphic
  // to graphic so that the values a block's rows share are bound once.
  std::vector<CSqlRecord> vectorRows_;
  // While GraphicsIO reads: every "Vectors" row of the layout, by graphic
  // row id, read with one select instead of one per graphic.
  std::map<std::int64_t, std::vector<VEC>> vectorsByGraphic_;
  bool vectorsRead_ = false;
  // The LED data text of a new graphic, made once per save.
  std::string newGraphicLED_;
  // The LED data text of the graphic being saved, its buffer kept for the
  // next graphic.
  std::string ledText_;
};

// The folder and the file name of a blend's tile path ("folder/name"),
// and the path made of them.
std::string TileFolderOfPath(const std::string& path);
std::string TileNameOfPath(const std::string& path);
void SetTilePath(CBlender& blend, const std::string& folder, const std::string& name);
// A letter's spacing table (CNewLetter::kSpacingTableSize bytes) as 448
// upper-case hexadecimal digits, two per byte in byte order.
std::string FormatSpacingTableHex(const BYTE* table);
// Fills the table from a text of exactly 448 digits (either case; a pair
// that is no hexadecimal number gives 0); any other length leaves the
// table as it is.
void ParseSpacingTableHex(const std::string& text, BYTE* table);
// A bound integer value.
CSqlValue SqlInteger(std::int64_t value);
// Throws sql::Exception with the table's error text unless ok.
void CheckSql(bool ok, const CSqlTable& table);
// A table's columns: the key "_ID", then the named columns in order.
CSqlFieldSet LayoutTableFields(std::initializer_list<std::pair<const char*, int>> columns);
