// The bitmap companion file (".kvb") of an XML layout: in companion mode
// the pixels of the layout's bitmaps are kept in a binary file named like
// the layout, and each "bitmap" element names its pixels by an index.
//
//   offset 0       version word 10001 (16 bits)
//   offset 2       the index: 1000 entries of 40 bytes
//   offset 40 002  the pixel blocks, one after another
//
// An entry: offset (64 bits) and size (64 bits) of the pixel block, the
// value 1, width, height, bits per pixel (32, or 0 when unused), flags
// (4) and a reserved 0, each 32 bits; all little-endian. The flags give
// the scramble level of the block: 8 gives 3 passes, else 4 gives 2, else
// 2 gives 1; this writer always uses 2.
//
// The scramble passes use fixed key texts. They are part of the format,
// the same on every installation (or no file would read anywhere else),
// and hide nothing: anyone can undo them.
//
// The companion file is written into a temporary file beside the layout
// and renamed over the old ".kvb" in one step, so a failed save never
// loses the companion of the layout already on disk. A save through the
// front end puts the layout and its companion in place together
// (CommitWithLayout): both new, or, after any failure, both old.
#pragma once

#include <array>
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "services/AppSwitches.h"

class CLeadBitmap;

struct CompanionIndexEntry {
  std::uint64_t Offset = 0;
  std::uint64_t Size = 0;
  std::uint32_t One = 1;
  std::uint32_t Width = 0;
  std::uint32_t Height = 0;
  std::uint32_t BitsPerPixel = 0;
  std::uint32_t Flags = 4;
  std::uint32_t Reserved = 0;
};

class CBitmapCompanionFile {
 public:
  static constexpr std::uint16_t kVersion = 10001;
  static constexpr int kEntries = 1000;
  static constexpr std::size_t kEntryBytes = 40;
  static constexpr std::size_t kHeaderBytes = 2 + kEntries * kEntryBytes;

  CBitmapCompanionFile();
  ~CBitmapCompanionFile();
  CBitmapCompanionFile(const CBitmapCompanionFile&) = delete;
  CBitmapCompanionFile& operator=(const CBitmapCompanionFile&) = delete;

  // Remembers the layout's name and, unless one is open, makes a temporary
  // file ("bm" and a unique ending) in the layout's folder to write into.
  // Whether the write file is open.
  bool Open(const std::string& layoutFileName);
  // Stores the bitmap's pixels (32 bits a pixel) as the next entry and
  // gives its index; false when 1000 are stored already, the bitmap has no
  // pixels, no write file is open or the write failed (which also makes
  // Commit fail).
  bool AddBitmap(const CLeadBitmap& bitmap, int& index);
  // Ends the save: without a stored bitmap the temporary file goes and no
  // companion is made (true); after a write failure it goes too (false);
  // else it replaces the layout's ".kvb" in one step. False after showing
  // why, or when no write file was open.
  bool Commit();
  // Ends the writing without placing the companion: the temporary file is
  // flushed to the disk and closed, and waits for CommitWithLayout (or is
  // removed with the object). Without a stored bitmap it goes (true);
  // false, removing it, after a write failure or when no write file was
  // open.
  bool Finish();
  // Whether a finished companion waits to be put in place.
  bool IsPending() const { return pending_; }
  // Puts the finished companion and the layout in place together: the old
  // companion is kept aside, the new one renamed over it, then
  // replaceLayout renames the layout over its target. When replaceLayout
  // fails the old companion comes back (none stays when there was none)
  // and errno is replaceLayout's. False when either is not in place; told
  // is set when the user was shown why ("Replacing existing '%s'",
  // "Renaming temp .kvb file to '%s'"). Without a pending companion it is
  // replaceLayout alone.
  bool CommitWithLayout(const std::function<bool()>& replaceLayout, bool& told);
  // Ends a save that failed elsewhere: the temporary file goes and the old
  // companion stays.
  void Abandon();

  // The bitmap of the entry, 32 bits deep, from the layout's ".kvb" (opened
  // on the first call and kept open); null for an index outside 0 to 999,
  // an unused entry, or after showing one message: no companion file, an
  // unreadable index, or an entry whose size, place or dimensions do not
  // hold together. The caller owns the bitmap.
  CLeadBitmap* ReadBitmap(const std::string& layoutFileName, int index);
  // Reads the version word and the 1000 entries from the read file; false
  // unless the word is 10001 and all entries were read.
  bool ReadIndex();

  // The companion name of a layout: its extension replaced by ".kvb".
  static std::string CompanionName(const std::string& layoutFileName);
  // The scramble level an entry's flags ask for (0 to 3).
  static int ScrambleLevel(std::uint32_t flags);
  // Applies the level's passes to the bytes, and undoes them.
  static void Scramble(std::vector<std::uint8_t>& bytes, int level);
  static void Unscramble(std::vector<std::uint8_t>& bytes, int level);

  int GetBitmapCount() const { return count_; }
  const std::array<CompanionIndexEntry, kEntries>& GetIndex() const { return index_; }

 private:
  bool WriteIndex();
  void CloseWriteFile();

  std::array<CompanionIndexEntry, kEntries> index_;
  std::string tempName_;
  std::string layoutName_;
  int count_ = 0;
  bool failed_ = false;
  bool pending_ = false;
  std::fstream write_;
  std::ifstream read_;
  bool readTried_ = false;
  bool indexRead_ = false;
  std::uint64_t readSize_ = 0;
};

// The program-wide companion mode of the XML layout writer
// (GetBitmapCompanionMode) is a switch of services/AppSwitches.h.
