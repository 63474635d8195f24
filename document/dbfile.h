// The record file: a binary file that begins with a 74-byte header and holds
// a singly linked chain of parts, each beginning with the 32-bit offset of
// the part after it (0 for the last). Parts are only ever appended at the
// end, so a file is written front to back and the header, written last by
// Close, records where the chain begins and ends and how many parts it has.
//
// Header at the data start (all little-endian): version word (i16), part
// count (i32), first part (i32), last part (i32), free block (u32, always 0),
// title (40 bytes, NUL-padded), layout width, layout height, horizontal and
// vertical grid spacing (4 x f32). The data start is 0 for files the program
// writes and the size of a leading snapshot picture otherwise; the header and
// every part offset are relative to it.
//
// The class is the base of the layout file classes, which extend its table
// of virtual operations, put their own header fields behind offset 74 and
// store one graphic or group per part. It knows nothing of a part beyond its
// link.
//
// Damaged files: the header reader refuses a version word it does not
// accept (message 7014) and offsets or counts that the file cannot hold
// (message 7015). Following the chain, a link that points outside the file
// or not forward of the part that holds it throws CFileFormatError, so a
// damaged chain can never be walked in a circle.
#pragma once

#include <memory>
#include <string>

#include "platform/windows/WinTypes.h"

class CBaseGraphic;
class CBinFile;
class CBottomProgress;
class CRecordFileEditor;

class DBFILE {
 public:
  // Size of the record-file header.
  static constexpr int kHeaderBytes = 74;
  // The highest version word a plain record file accepts.
  static constexpr SHORT kPlainVersionWord = 7;
  // Open modes of OpenRecordFile.
  enum Mode { readExisting = 0, create = 1, openOrCreate = 2 };

  // Every field zero, no file, no editor.
  DBFILE();
  // Opens the path (OpenRecordFile) and accepts version words up to 7.
  DBFILE(const std::string& path, int mode, CRecordFileEditor* editor);
  DBFILE(const DBFILE&) = delete;
  DBFILE& operator=(const DBFILE&) = delete;
  // A file still open is closed without writing its header (the owner calls
  // Close or CloseNoWrite first).
  virtual ~DBFILE();

  // Mode 0 opens an existing file for reading, 2 for reading and writing and
  // creates it when it cannot be opened, 1 always creates (or truncates).
  // An opened file has part count 1 (its header is still to be read); a
  // created one has everything 0. IsOpen tells whether it worked.
  void OpenRecordFile(const std::string& path, int mode, CRecordFileEditor* editor);

  // The virtual operations, in the order of the class's table.

  // Prepares a new file: "Untitled", no parts, the header written through
  // DBF_WriteHeader and the four zero bytes of the current part behind it.
  virtual void InitNew();
  // 1 read; 0 when not open, refused (7014: file closed) or corrupt (7015:
  // file left open).
  virtual int DBF_ReadHeader();
  // Writes the header at position 0 of the file: 1 written, 0 when not open
  // or a write fell short.
  virtual int DBF_WriteHeader();
  // Writes the header, closes the file: 1 when all of it reached the disk.
  virtual int Close();
  // Closes without writing: 1 closed, 0 when not open or the flush failed.
  virtual int CloseNoWrite();
  // The layout version the file holds; 4.0 for a plain record file.
  virtual float GetVersion(int fromFile, int allow65);
  // Makes the part at the offset current and reads its link.
  virtual void SeekPart(LONG offset);
  // Moves to the next part when its link is at least the header size (and
  // not 0) and reads that part's link; returns the current part, so the end
  // of the chain shows as the same offset returned twice.
  virtual LONG NextPart();
  // Writes the value as 32 bits at the absolute position; warns about a part
  // linked to itself.
  virtual void SetPtr(LONG position, LONG value);
  // Appends the graphic as a new part and lets it write its record: 1 when
  // its writer succeeded, 0 otherwise (the part stays in the chain). A
  // writer that throws leaves the chain and the count as they were before,
  // and the exception goes on to the caller.
  virtual int Append(CBaseGraphic* graphic);
  // 0: the front end writes the file part by part.
  virtual int AltSaveLayoutData(const std::string& fileName, const std::string& thumbnailPath,
                                std::string& errorText);
  // False: graphics holding template text are not stored.
  virtual bool SupportsTemplateText();
  // Whether the header fits the file; walks the chain and moves back to the
  // data start.
  virtual bool CheckIntegrity();
  virtual bool IsOpen() const;

  CBinFile* GetFile() const { return File.get(); }
  // The open file, for the record readers and writers: CFileFormatError
  // when the file is not open.
  CBinFile& GetOpenFile() const;
  const std::string& GetPath() const { return Path; }

  // Fields, in the order of the record.
  LONG FirstPart = 0;
  LONG LastPart = 0;
  // The part last appended or visited.
  LONG CurPart = 0;
  // The link of the current part: the part NextPart visits.
  LONG NextPartOffset = 0;
  DWORD FreeBlock = 0;
  // NUL-padded; 40 characters fill it without a terminator.
  char Title[40] = {};
  std::unique_ptr<CBinFile> File;
  // Also the state of a fresh file: 1 opened (header to be read), 0 created.
  LONG PartCount = 0;
  // The highest word accepted until the header is read, then the stored one.
  SHORT VersionWord = 0;
  // The lowest offset at which a part may begin.
  SHORT HeaderSize = 0;
  CRecordFileEditor* Editor = nullptr;
  // Where the record file begins inside the file (behind a snapshot).
  LONG DataStart = 0;
  // The layout version being written or read, set by the front end.
  LONG IntVersion = 0;
  float Version = 0;
  CBottomProgress* Progress = nullptr;
  // Used when the data start lies beyond the end of the file.
  LONG FallbackDataStart = 0;
  // The path opened last (for messages).
  std::string Path;
  // With QuietHeader the header reader keeps its message (7014, 7015) in
  // HeaderProblem instead of showing it, so the caller can give one message
  // that names the file.
  bool QuietHeader = false;
  std::string HeaderProblem;

 protected:
  // Message 7015 "This file's header data is corrupt ..." (OK button).
  void ShowCorruptHeader();
  // Shows the header reader's message, or keeps the first one in
  // HeaderProblem when QuietHeader is set.
  void ReportHeaderProblem(const std::string& text);
  // True when a part link may point at the offset: inside the file behind
  // the data start, with room for its own 4 bytes.
  bool PartFits(LONG offset) const;
};

// The title of the record file at the path, read without an editor, in a
// program-wide buffer (40 characters and a NUL) that the next call
// overwrites; empty when the file cannot be opened or is too short.
const char* ReadRecordFileTitle(const std::string& path);
