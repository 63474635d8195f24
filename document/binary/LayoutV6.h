// The part data of a graphic in binary layouts of version 6: everything of
// the graphic beyond its object header, behind a tag that tells the reader
// which fields follow, and the loading of the graphic's body. Version 7
// (CLayoutV7) writes and reads the same record with its own tag and three
// further fields. One program-wide instance of each.
//
// Fields, in order (tag > N: read only for such tags; 6.5 data: written for
// files above version 6.0, always in version 7, read from files of at least
// version 6.5):
//   tag (u32): 60005 for a 6.0 file, 60006 for 6.5 (60005 with the setting
//     "CompatibleV65Layout"), 70007 in version 7; 60001 to 60006 and 70001
//     to 70007 read
//   font name (128), character, word and line spacing (3 x f32),
//   alignment (i16, a value outside 0 to 2 is stored and kept as 1), layer
//   id (i32), link id and source id (2 x u32 each), version 7: the stamped
//   id (2 x u32, tag > 70003), the four text layout values (4 x i32)
//   stroke colour (57), stroke style (i32; version 6 reads style 2 as 0)
//   and width (f32), end cap and join (2 x i32, tag > 60003)
//   fill colour (57), arrow (28 bytes, tag > 60004), dimension (130),
//   design style (334, tag > 60001)
//   flag word (u16), neon values (with PF_NEON), blend record (PF_BLEND)
//   Flags2 (PF2_TEXTNOTE set exactly when a text note follows), Flags3,
//   Flags4 (tag > 60002)
//   text note, sign blank, LED block (WriteLEDBlock), soft-shadow block
//     and effect list, each when its flag is set
//   6.5 data: colour profile name (260, PF4_COLORPROFILE), rendering intent
//     (i32, PF4_CUSTOM_RI), registration-mark data (2 x f32,
//     PF4_CPREGMARKDATA), corner placement (3 x f32 and an id,
//     PF4_PLACE_MODULES_AT_CORNERS)
//   the four further strokes (4 x 73: colour, style, width, end cap, join;
//     PF4_MORESTROKES) and Flags5 with its blocks (PF4_HAS_FLAGS5)
//   version 7: Flags6 (tag > 70001), the quick-copy record (with
//     PF6_QUICK_COPY_ENABLED), the last value (u32, tag > 70005)
//
// The soft-shadow block: its version (5 with the 6.5 data, else 3),
// Options, Opacity, HorzShift, VertShift, SlantAngle, HeightPct, Softness
// (version > 1), Inset (> 2), Value and ClosingScale (> 3), the colour
// (> 4). The quick-copy record: version (u16, 2), Flags, Count, SpacingX,
// SpacingY, the point (x, y) and the stored value.
//
// The text note, sign blank, paragraph text and LED statistics
// records belong to subsystems that
// do not store them yet: a graphic that holds one is refused on saving
// and on reading with CFileFormatError, never stored or read in part.
#pragma once

#include "platform/windows/WinTypes.h"

class CBinFile;
class CGraphic;
class DBFILE;

class CLayoutV6 {
 public:
  static CLayoutV6& Instance();
  virtual ~CLayoutV6() = default;

  int GetVersion() const { return version_; }
  // Whether the file gets (or holds) the 6.5 data: version 7 always,
  // version 6 for a file version above 6.0.
  bool IsExtended(const DBFILE& file) const;
  // The tag the writer opens the record with.
  DWORD GetWriteTag(const DBFILE& file) const;

  // The flag words as they are to be stored (text-note, colour-profile,
  // registration-mark, stroke and Flags5 bits, the quick-copy bit), set in
  // the graphic; then CFileFormatError when the graphic holds a record that
  // cannot be stored yet. WriteExPartData runs it first; a saver runs it
  // before the object header, so that a refused graphic leaves no bytes.
  void PrepareGraphic(CGraphic& graphic, const DBFILE& file) const;
  // 0 when every field was written, 1 when a write fell short (also
  // logged as the disk full indicator).
  int WriteExPartData(CGraphic& graphic, DBFILE& file) const;
  // Reads the part data and the count vectors behind an object header:
  // the vectors read, or 0 for a tag this version does not accept (nothing
  // more read). A short record, or one holding a record this build cannot
  // read yet, throws CFileFormatError.
  LONG LoadData(CGraphic& graphic, LONG count, DBFILE& file) const;
  // A load starts: the corrupt-run warning may be shown again, once.
  // Damaged LED runs make LoadData answer 0 after the warning
  // "Error reading file: ...", shown once per load however many graphics
  // are damaged; the runs read before the damage stay with the graphic.
  static void BeginLoad();

 protected:
  explicit CLayoutV6(int version) : version_(version) {}

 private:
  bool AcceptsTag(DWORD tag) const;
  void ReadFields(CGraphic& g, DWORD tag, bool extended, CBinFile& in) const;
  // The LED block: in 6.5 data the marker, the values it announces, the
  // module record (version 15) and the runs (the second form in version
  // 7 data of tag 70007, else the first); before 6.5 a short record of a
  // fresh module, read and dropped.
  bool WriteLEDBlock(const CGraphic& g, bool extended, CBinFile& out) const;
  void ReadLEDBlock(CGraphic& g, DWORD tag, bool extended, CBinFile& in) const;

  int version_;
};
