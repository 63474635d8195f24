// The program's own vector font: one ".FNT" file in the font folder, a
// record file whose header is followed by a part table (256 offsets) and a
// character map (256 columns), then one part per character. A part holds
// the character's metrics, its row of the pair-spacing tables and its
// outline on the design grid (baseline 0, capital line 10).
//
// The font is read part by part from its file, or preloaded whole into 256
// character records (LoadMasterSpacingTable) from which letters are served
// without touching the file. It is written by appending letter graphics
// made font characters (MakeFontCharacter): their save hook writes the
// font part.
//
// Codes of 256 and more (double-byte characters) have no part-table entry,
// no map column and no record: every lookup of one finds nothing.
//
// Writing. A font opened with mode 1 is written to a new file beside its
// target; Close renames it over the target when all of it was written, so
// a failed write leaves the old font as it was. Modes 0 and 2 work on the
// file itself.
//
// Damaged files: the record file refuses unknown versions and headers that
// do not fit the file; parts that do not fit are read as missing
// characters, and the preload stops at the first damaged part.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/windows/WinTypes.h"
#include "text/fonts/FontBase.h"
#include "text/fonts/FontCharRecord.h"
#include "text/fonts/FontPart.h"

class CBaseGraphic;
class CGraphic;
class CNewLetter;
class CRecordFileEditor;

class CKestrovaFont : public CFontBase {
 public:
  // The header size a font sets for its part chain: the record-file header
  // and the two tables, with the four bytes a new file writes behind them.
  static constexpr SHORT kFontHeaderSize = 1356;
  static constexpr int kTableEntries = 256;
  // Byte offsets of the tables.
  static constexpr int kPartTableOffset = DBFILE::kHeaderBytes;
  static constexpr int kCharMapOffset = kPartTableOffset + 4 * kTableEntries;
  // Element counts a part may give: 1 to kMaxElements.
  static constexpr LONG kMaxElements = 99999;
  // Bit 0 of the mark word: the font carries double-byte characters.
  static constexpr WORD kExtendedMark = 0x1;

  // An empty font: no file, tables and records cleared, average capital
  // width 7.0.
  CKestrovaFont();
  // Closes a file still open without writing its header; a font being
  // written to a new file leaves its target as it was.
  ~CKestrovaFont() override;

  // ---- Opening and closing.
  // Opens through OpenFontFile and clears the read-only flag; answers
  // whether a file is open. Modes: 0 read only, 1 create (a new file
  // beside the target, see above), 2 read and write, created when missing.
  bool Open(const std::string& path, int mode);
  // Mode 0 with the read-only flag: closing never rewrites the header.
  bool OpenReadOnly(const std::string& path);
  // Resets the whole font, then opens the path (in the font folder
  // "Globals.FontsPath" when it names no folder) and readies the record
  // file for fonts: versions up to 13, header size 1356, and for a created
  // file the element form of version 13. The header is not read.
  bool OpenFontFile(const std::string& path, int mode, CRecordFileEditor* editor);
  // ReadHeader, then the element form of the file's version.
  int ReadHeaderAndRecord();

  // ---- The record-file operations of a font.
  // A new font: no parts, "Untitled", empty tables, the header and four
  // zero bytes written.
  void InitNew() override;
  // The record-file header, then the part table and the map. Version 13
  // sets the extended mark, any other clears the mark word. Answers 1 also
  // when the record file refused the header (the file is then closed, or
  // left open on a corrupt header); throws CFileFormatError when the
  // tables are cut short.
  int ReadHeader();
  // Version 13 with the extended mark, else 12; the record-file header,
  // then the part table and the map. 1 written, 0 when a write failed.
  int WriteHeader();
  int DBF_ReadHeader() override { return ReadHeader(); }
  int DBF_WriteHeader() override { return WriteHeader(); }
  // A read-only font closes without writing; any other writes its header
  // first. A font written to a new file is then moved over its target.
  // 1 when all of it reached the disk.
  int Close() override;
  // Closes without the header; a font written to a new file abandons it.
  int CloseNoWrite() override;

  // ---- Characters and lookups.
  bool HasChar(int code) override;
  // The part-table entry of the code after FoldCase; 0 for codes outside
  // 0 to 255 and for characters the font lacks.
  LONG GetCharPart(int code) const;
  void SetCharPart(int code, LONG offset);
  // The character-map entry (1 + the column, 0 for none); the writers set
  // it for each character they add. Codes outside 0 to 255 are refused.
  BYTE GetCharMapEntry(int code) const;
  void SetCharMapEntry(int code, BYTE entry);
  // "a" to "z" become capitals when the font has no part for them; any
  // other code is answered unchanged.
  int FoldCase(int code) const;
  // The record and column lookup: when the font has no part for the code,
  // "a" to "z" become capitals, 0x92 "'", 0x93 "<", 0x94 ">", and "<" and
  // ">" the straight double quote; one step only. Codes outside 0 to 255
  // are answered unchanged (they have no record).
  int FoldRecordCode(int code) const;
  int GetCharMapIndex(int& code) override;
  // The text of the definition drawn black on white into a new 1-bit
  // bitmap selected into the definition's device context: the size s
  // (50 for 0) high and the next multiple of 16 above s wide, the text
  // filling it at one scale. The byte count is bytes per row x height; the
  // bitmap it replaced goes out through the definition. Null when the text
  // cannot be built. The caller deselects and deletes the bitmap.
  HBITMAP CreateSnapshot(TEXTDEF* definition) override;
  // The same drawing for a font list's row: the bitmap width pixels wide
  // and s high, the text's height filling it less a margin above and below
  // and the text starting at its left, cut at its right edge.
  HBITMAP CreatePreview(TEXTDEF* definition, int width);
  // At most 39 characters of the text become the title.
  void SetTitle(const std::string& title);
  void SetExtendedVersion();
  bool HasExtendedVersion() const { return (MarkWord & kExtendedMark) != 0; }
  bool IsReadOnly() const { return ReadOnly; }
  bool IsPreloaded() const { return Preloaded; }
  // The record of the code (no folding); null outside 0 to 255.
  const FONTCHARREC* GetCharRecord(int code) const;

  // ---- Reading characters.
  int LoadCharRecord(int code, CNewLetter& letter, int fromMemory) override;
  int LoadCharGraphic(int code, CGraphic& letter, int fromMemory) override;
  // Reads the fields of the part at the current file position (just after
  // its link) into the letter; answers the element count. Throws
  // CFileFormatError when the fields do not fit the file.
  int ReadCharPart(CGraphic& letter);
  int ReadCharPart(CNewLetter& letter);

  // ---- Writing characters.
  // The save form of a font character: writes the letter's part at the
  // current part (DBFILE::Append). 1 written, 0 when a write failed, the
  // letter holds more than 99999 elements, or the font has grown past 100
  // characters over parts written with 100-byte tables.
  int WriteCharPart(CGraphic& letter);
  // The number of characters the font being written will hold: with more
  // than 100 every part gets a 224-byte table from the first.
  void SetExpectedCharCount(int count) { ExpectedChars = count; }

  // ---- The table values of letters.
  int GetCharTableValue(const CGraphic& letter, int column) override;
  void SetCharTableValue(CGraphic& letter, int column, int value) override;
  // Byte j of a letter record's spacing table; 0 outside it.
  virtual int GetCharExtraByte(const CNewLetter& letter, int column);

  // ---- The preload and the outlines (KestrovaFont_preload.cpp).
  // Reads the open file whole and fills the 256 records from it; a damaged
  // part ends the preload with the records read so far. The file's bytes
  // are kept, and an outline that cannot run past their end is parsed when
  // it is first asked for. The argument becomes the preloaded flag. 1, or 0
  // when no file is open.
  int LoadMasterSpacingTable(bool preloaded);
  // Reads the part at the current position into the letter when fromFile
  // is set (element counts outside 1 to 99999 answer 0), makes sure the
  // record of the letter's code holds its outline, copies it into the
  // letter's vectors and drops handle records. Answers the element count
  // left; 0 when the outline cannot be had.
  int LoadGraphicOutline(CGraphic& letter, bool fromFile);
  // Empties the letter record's points, then shares or copies the record's
  // point cache; answers the point count.
  int CopyOutlineToRecord(CNewLetter& letter, int code);
  int BuildCharOutline(CNewLetter& letter, int code) override;
  int BuildCharGraphic(CGraphic* text, int code, int record, CGraphic& letter) override;
  bool HasCharOutline(int code) override;
  void ApplyCharMetrics(CGraphic& letter, int code) override;
  static void ApplyCharRecord(CGraphic& letter, const FONTCHARREC& record);
  static void ApplyCharRecordToLetterRecord(CNewLetter& letter, const FONTCHARREC& record);

  // ---- Pair spacing (KestrovaFont_spacing.cpp).
  float GetAdvanceOfRecord(const CNewLetter& letter, int previous) override;
  float GetAdvanceOfGraphic(const CGraphic& letter, int previous) override;
  float MeasureCharWidth(int previous, int code) override;

  // ---- Copies.
  // Makes this font a copy of the other: header fields, path, tables,
  // records (each with its own outline; the immutable caches shared), mark
  // word and flags. The file stays with the other font: the copy has none.
  void AssignFrom(const CKestrovaFont& other);

 private:
  // The definition's text drawn black on white into a new width x height
  // 1-bit bitmap selected into its device context: fitted whole and
  // centred, or byHeight as CreatePreview places it.
  HBITMAP DrawPicture(TEXTDEF* definition, int width, int height, bool byHeight);
  // Back to the freshly constructed state, the file closed without writing.
  void Reset();
  // The record of the code; null outside 0 to 255.
  FONTCHARREC* RecordOf(int code);
  // Builds the record's point cache and path cache from its outline.
  static void BuildCaches(FONTCHARREC& record);
  // Reads the part fields at the current file position; false when the
  // file is not open.
  bool ReadPartFields(FONTPART& part);
  // Makes sure the record of the code holds its outline, reading it from
  // the file when the part can be found; false when it cannot.
  bool EnsureOutline(int code);
  // Reads count elements at the current file position as the record's
  // outline, unless it has one or one in the held bytes; throws
  // CFileFormatError when they do not fit the file.
  void ReadOutlineHere(FONTCHARREC& record, LONG count);
  // Whether the record holds its outline, parsing it from the held file
  // bytes where it lies there unread.
  bool ReadHeldOutline(FONTCHARREC& record);
  // Slots 16 and 17 for either kind of letter.
  template <class Letter>
  int LoadChar(int code, Letter& letter, int fromMemory);
  // The table size of the parts being written.
  int WriteTableBytes() const;
  // Finishes a font written beside its target: when written is set, its
  // new file replaces the target; the new file is removed either way.
  bool ReplaceTarget(bool written);

  LONG PartTable[kTableEntries] = {};
  BYTE CharMap[kTableEntries] = {};
  std::array<FONTCHARREC, kTableEntries> Records;
  // The file's bytes as the preload read them, while records' outlines lie
  // in them unread; shared by copies of the font.
  std::shared_ptr<const std::vector<BYTE>> HeldBytes;
  WORD MarkWord = 0;
  bool ReadOnly = false;
  bool Preloaded = false;
  // Where the spacing table of the part read last begins in the file, -1
  // for a part without one.
  std::int64_t SpacingTablePos = -1;
  // The version word the file was read with, -1 for a new font.
  SHORT StoredVersion = -1;
  // Writing: the target of a font written beside it, the characters the
  // font will hold and the table size of the parts written so far.
  std::string TempPath;
  std::string TargetPath;
  int ExpectedChars = 0;
  int WrittenTableBytes = 0;
};

// True for the upper-case letters of the program's single-byte code page
// (Windows-1252).
bool IsUpperCaseCode(int code);

// ---- Letters as font characters.

// The save routine of a letter that belongs to a font: forms 0, 3 and 4
// write the font part (CKestrovaFont::WriteCharPart) into the font given as
// the argument; every other form is the letter's ordinary save.
LONG FontCharacterSaveHook(CBaseGraphic* letter, UINT form, void* font, LPARAM extra);
// The letter becomes a copy of the source made a font character: EO_CHAR,
// the save hook, every spacing byte 150.
void MakeFontCharacter(CGraphic& letter, const CGraphic& source);
// EO_CHAR and the hook on an existing letter; with resetTable every spacing
// byte becomes 150.
void SetFontCharacterHook(CGraphic& letter, bool resetTable);
// As MakeFontCharacter with every spacing byte 200 (+1.0 for every pair).
void MakeFontCharacterSpaced(CGraphic& letter, const CGraphic& source);
