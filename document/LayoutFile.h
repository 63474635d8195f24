// The base of every layout format, and the oldest binary layout, version 4
// (".LYT"): a record file whose header is followed by the page settings and
// whose parts are the graphics and groups of the layout.
//
// Version-4 file, offsets from the data start (n guides):
//   0    74      record-file header, version word 14
//   74   2       display options (bit 0x40 always set)
//   76   4, 4    horizontal and vertical grid spacing (f32)
//   84   2       grid flags
//   86   2       count of reserved 16-byte records (always 1), then them
//   104  2       number of guides, then 18 bytes each: flags (u16), x, y
//                (f32), angle (f64); files with a version word below 14
//                keep 6-byte guides: flags (u16), position (f32)
//   106+18n  1   background colour index (0 none, 1 to 20)
//   107+18n  80  palette: 20 entries of red, green, blue, 0
//   187+18n  4   zero
//   191+18n      parts: the link, the object header, then a graphic's part
//                data and vectors, or a group's rectangle and member
//                positions
// A graphic's or group's colour is its palette index (the header's palette
// byte), resolved to a colour once the layout is loaded.
//
// A damaged file never crashes a load: the parts read up to the damage stay
// in the editor, the load answers 0 and `LastError` says what was wrong.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "document/LayoutFileEditor.h"
#include "document/dbfile.h"

class CLayoutFile : public DBFILE {
 public:
  // The version word of version-4 files.
  static constexpr SHORT kVersionWord = 14;
  // File flags.
  static constexpr DWORD kMerging = 0x1;

  // Version 7.0, no flags, no layer-id offset.
  CLayoutFile();
  ~CLayoutFile() override;

  // The record-file operations of version 4.
  void InitNew() override;
  int DBF_ReadHeader() override;
  int DBF_WriteHeader() override;
  // From the file (first argument non-zero): the version its version word
  // names (54 5.0; 64 and 65 6.0; 66 to 73 6.5 with allow65, else 64 to 66
  // 6.0; 74 7.0; anything else 4.0). From the object: the same for its own
  // word, always with 6.5 allowed.
  float GetVersion(int fromFile, int allow65) override;

  // The operations the layout formats add.
  // The lowest offset at which a part of this format may begin: 176 + 18
  // for every guide of the editor.
  virtual int GetHeaderSize(CLayoutFileEditor* editor);
  // Opens the path (modes of DBFILE::OpenRecordFile) for the editor and sets
  // the header size and the version word of the class.
  virtual CLayoutFile* Open(const std::string& path, int mode, CLayoutFileEditor* editor);
  // Reads every part of the chain into the editor; 1 loaded, 0 stopped by a
  // corrupt object or a damaged file (what was read stays).
  virtual int Load(CLayoutFileEditor* editor, const std::string& path);
  // Searches the file for object headers instead of following the chain,
  // keeps every graphic it can read and ungroups the groups; 1 or 0.
  virtual int RecoverLoad(CLayoutFileEditor* editor, const std::string& path);
  virtual void EmptyHook() {}
  // Sets the data start behind a leading JPEG or BMP snapshot picture: 1
  // when one was found. With seek the file is left at the data start (at 0
  // when there is no picture), else where it was.
  virtual int FindDataStart(int seek);
  // Puts a finished save in place: renames the temporary file the layout
  // was written to over the target in one step. A format that writes a
  // file beside the layout puts it in place with the layout, both new or
  // both old. False, the target as it was, with the system's error in
  // errno; told is set when the user was already shown why.
  virtual bool ReplaceTarget(const std::string& temp, const std::string& target, bool& told);

  // Fields the layout formats add to the record file.
  DWORD FileFlags = 0;
  COLORREF MergePalette[kV4PaletteSize] = {};
  BYTE MergeBackgroundIndex = 0;
  LONG LayerIdOffset = 0;
  std::string MergedLayerPrefix;
  // Layers of a merged file that were not added because the layout has a
  // layer of that name: the file's layer id and the id of the layout's
  // layer that takes their graphics.
  std::map<LONG, LONG> MergedLayerIds;
  // The layout's layer id for a layer id of the merged file: the layer of
  // the same name when the file's layer was not added, else the id raised
  // by the layer-id offset.
  LONG MapMergedLayerId(LONG fileId) const {
    const auto found = MergedLayerIds.find(fileId);
    return found != MergedLayerIds.end() ? found->second : fileId + LayerIdOffset;
  }
  // The view a save stores: the editor's view when it has one, else the
  // view the layout was read with, so that reading and saving again keeps
  // a file's saved view.
  static FRECT ViewToSave(const LAYOUTPAGE& page) {
    const FRECT& view = page.ViewRect;
    const bool none = view.left == 0 && view.top == 0 && view.right == 0 && view.bottom == 0;
    return none ? page.LastZoomRect : view;
  }
  // The editor of the last Open.
  CLayoutFileEditor* LayoutEditor = nullptr;
  // What stopped the last load, empty when it finished.
  std::string LastError;

 protected:
  bool IsMerging() const { return (FileFlags & kMerging) != 0; }
  // Reads the object of version 4 or 5 at the file's position into the
  // editor: 0 when its header was corrupt, else 1. A group's members are
  // the graphics at its member positions among those read so far (the last
  // one for a position beyond them). Version 5 takes the graphic's colours
  // from its part data and clears its stroke colour; its group is a new
  // group of the editor.
  int ReadPart4(CLayoutFileEditor& editor, bool recovering, int version = 4);
  // Rebuilds every group's member lists from the owner links a load made.
  static void RebuildGroupMembers(CLayoutFileEditor& editor);
  // Between parts: when Escape is pending and the user answers Yes to
  // "Do you want to cancel the loading of this file?", true.
  static bool UserCancelsLoad();
  // The header fields of versions 5 to 7 from the grid on: the grid's x and
  // y spacing and flags (kept unless merging), the reserved records
  // (skipped) and the guides; the display options get the saved-display
  // bit. A count that does not fit the file fails the read.
  void ReadGridAndGuides(CLayoutFileEditor& editor);
  // The same fields written as versions 5 to 7 hold them, with one empty
  // reserved record; false when a write failed.
  bool WriteGridAndGuides(CLayoutFileEditor& editor);
  // The layout header fields behind the record-file header, in the order of
  // the class's format; version 4 here. A damaged header throws
  // CFileFormatError.
  virtual void ReadLayoutHeader(CLayoutFileEditor& editor);
  // The record-file header, then ReadLayoutHeader into the file's editor; a
  // damaged header is kept in LastError (and traced when asked), shown as a
  // corrupt header and answers 0.
  int ReadHeaderChecked(bool trace);
};

// True when the extension of the path is ".LYT" or ".kvq", in any case.
bool IsLytOrKvqFile(const std::string& path);
// The offset of the first place where the two bytes follow each other,
// searched from the start of the file; 0 when they never do. The file's
// position is kept.
std::int64_t FindJPEGEndMarker(CBinFile& file, BYTE first, BYTE second);
