/*
 * Reads and writes the layout header and loads the parts behind it into the editor. Load follows
 * the file's part chain, while RecoverLoad ignores the chain and tries every byte offset for a
 * part header; both hand each part to ReadPart4 and rebuild the groups once the parts are in. The
 * header must be read before either load, because it sets the palette that turns colour indexes
 * into fills. During a merge the header is read in full, but the page keeps its own grid, guides
 * and palette. Format errors end up as text in LastError.
 */
#include "core/GeomConstants.h"
#include "document/LayoutFile.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "bitmaps/palettes/ColorPalette.h"
#include "bitmaps/palettes/ColorTables.h"
#include "core/AppMessageBox.h"
#include "core/BottomProgress.h"
#include "core/FormatText.h"
#include "core/ProgressSink.h"
#include "core/files/BinFile.h"
#include "core/files/FileFormatError.h"
#include "core/logs/Trace.h"
#include "document/RecordFileEditor.h"
#include "geometry/list.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "graphics/host/EditorLink.h"
#include "graphics/host/UserInterrupt.h"
#include "graphics/records/ObjectHeader.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/ByteOrder.h"
#include "platform/files/PlatformFiles.h"
#include "platform/windows/VirtualKeys.h"
#include "services/resources/ResourceStrings.h"

namespace {

constexpr unsigned kIdOpening = 6505;

// The version-4 header: the lowest part offset without guides, the size of
// a guide, of an old guide and of a reserved record.
constexpr int kHeaderSize4 = 176;
// Flags (u16), x and y (f32) and the angle (f64): 2 + 4 + 4 + 8 bytes.
constexpr int kGuideBytes = 18;
// Flags (u16) and a single position (f32): 2 + 4 bytes.
constexpr int kOldGuideBytes = 6;
// A guide of versions 5 to 7: flags (u32), x, y (f32) and the angle (f64).
constexpr int kGuideBytes5 = 20;
constexpr int kReservedBytes = 16;
constexpr WORD kSavedDisplayBit = 0x40;
// The header's palette is the fixed 20-colour table of the palette files.
static_assert(kV4PaletteSize == kFixedColorTableEntries);

// The colour of a palette index (1 to 20); false for 0 or beyond.
bool IndexColor(const COLORREF (&palette)[kV4PaletteSize], unsigned index, COLORREF& out) {
  // Index 1 is palette[0] and index 20 is palette[19]; 0 and 21 leave out untouched, so callers
  // choose their own fallback.
  if (index == 0 || index > kV4PaletteSize) return false;
  out = palette[index - 1];
  return true;
}

// The graphic at the position among the present graphics; null beyond.
CGraphic* GraphicAt(const CEditorLink& editor, DWORD index) {
  void* position = nullptr;
  DWORD at = 0;
  for (CGraphic* g = editor.GetNextGraphic(position); g; g = editor.GetNextGraphic(position), ++at)
    if (at == index) return g;
  return nullptr;
}

CGraphic* LastGraphic(const CEditorLink& editor) {
  void* position = nullptr;
  CGraphic* last = nullptr;
  for (CGraphic* g = editor.GetNextGraphic(position); g; g = editor.GetNextGraphic(position))
    last = g;
  return last;
}

// A copy of the list, so that RecoverLoad can destroy groups without disturbing its own walk.
std::vector<CGroup*> Groups(const CEditorLink& editor) {
  std::vector<CGroup*> out;
  void* position = nullptr;
  for (CGroup* g = editor.GetNextGroup(position); g; g = editor.GetNextGroup(position))
    out.push_back(g);
  return out;
}

// Rebuilds every group's member lists from the owner links just made. The
// groups keep the frame they were stored with: normalising them takes the
// members' drawn bounds, which plain graphics do not report yet.
void RebuildGroups(CLayoutFileEditor& editor) {
  CGroup::RebuildMemberLists(editor.GetEditorLink(), Groups(editor.GetEditorLink()));
}

// What a load shows while it runs: the busy cursor, the meter with one step
// per part, and the bracketed load in the debug output.
class LoadingScope {
 public:
  explicit LoadingScope(LONG parts) : meter_(GetResString(kIdOpening), parts) {
    DebugOut("\r\nLoadLayoutFile[");
  }
  // The bracket is closed by the destructor, so it also closes when a load ends early or throws.
  ~LoadingScope() { DebugOut("]"); }
  CBottomProgress& Meter() { return meter_; }

 private:
  CBusyScope busy_;
  CBottomProgress meter_;
};

}  // namespace

CLayoutFile::CLayoutFile() { Version = 7.0f; }

CLayoutFile::~CLayoutFile() = default;

// Counts the guides the editor holds now: none gives 176, three give 176 + 54 = 230. From 1811
// guides on the answer stays at 32767, the most a SHORT holds.
int CLayoutFile::GetHeaderSize(CLayoutFileEditor* editor) {
  const std::size_t guides = editor ? editor->GetLayoutPage().Guides.size() : 0;
  // The record file keeps the header size in 16 bits; a lower bound is
  // safe, since parts always begin behind the real header.
  return static_cast<int>(std::min<std::size_t>(kHeaderSize4 + kGuideBytes * guides, 0x7FFF));
}

CLayoutFile* CLayoutFile::Open(const std::string& path, int mode, CLayoutFileEditor* editor) {
  OpenRecordFile(path, mode, editor);
  LayoutEditor = editor;
  // Provisional: when an existing file is read, ReadLayoutHeader replaces this with a size based
  // on that file's own guide count.
  HeaderSize = static_cast<SHORT>(GetHeaderSize(editor));
  VersionWord = kVersionWord;
  return this;
}

// An empty file has all part links at 0, and its first part will go at the header size. The
// current part, 0, is written as 32 bits straight after the header.
void CLayoutFile::InitNew() {
  PartCount = FirstPart = LastPart = CurPart = 0;
  NextPartOffset = GetHeaderSize(LayoutEditor);
  FreeBlock = 0;
  std::memset(Title, 0, sizeof Title);
  DBF_WriteHeader();
  if (File) File->WriteI32(CurPart);
}

// Writes the base header first, then the layout fields in exactly the order ReadLayoutHeader takes
// them; a change to one needs the same change in the other. Without an editor the base header
// alone counts as success.
int CLayoutFile::DBF_WriteHeader() {
  VersionWord = kVersionWord;
  if (!DBFILE::DBF_WriteHeader()) return 0;
  if (!LayoutEditor) return 1;
  LAYOUTPAGE& page = LayoutEditor->GetLayoutPage();
  // The count is stored as a signed 16-bit number: 32768 guides would be stored as -32768, which
  // the reader refuses.
  if (page.Guides.size() > 0x7FFF) File->Fail("a layout of this format holds at most 32767 guides");
  float width = 0, height = 0, gridX = 0, gridY = 0;
  LayoutEditor->GetLayoutSizeAndGrid(width, height, gridX, gridY);
  page.DisplayOptions |= kSavedDisplayBit;
  // The results are gathered with &=, so a failed write does not skip the later ones but still
  // makes the answer 0.
  bool ok = File->WriteU16(page.DisplayOptions);
  ok &= File->WriteF32(gridX);
  ok &= File->WriteF32(gridY);
  ok &= File->WriteU16(page.GridFlags);
  // The count of reserved records, followed by that one record of 16 zero bytes. The reader skips
  // count * 16 bytes, so the two must agree.
  ok &= File->WriteI16(1);
  const std::uint8_t reserved[kReservedBytes] = {};
  ok &= File->Write(reserved, sizeof reserved) == sizeof reserved;
  ok &= File->WriteI16(static_cast<SHORT>(page.Guides.size()));
  for (const LAYOUTGUIDE& guide : page.Guides) {
    ok &= File->WriteU16(guide.Flags);
    ok &= File->WriteF32(guide.x);
    ok &= File->WriteF32(guide.y);
    ok &= File->WriteF64(guide.Angle);
  }
  ok &= File->WriteU8(page.BackgroundIndex);
  CColorPalette palette;
  palette.GetColors().resize(kV4PaletteSize);
  for (int i = 0; i < kV4PaletteSize; ++i)
    palette.GetColors()[static_cast<std::size_t>(i)].SetRGB(page.V4Palette[i]);
  ok &= WriteColorTable20(palette, *File);
  return ok ? 1 : 0;
}

int CLayoutFile::DBF_ReadHeader() { return ReadHeaderChecked(false); }

// Unlike writing, reading needs an editor and answers 0 without one. A format error is kept in
// LastError, traced on request and shown to the user; page values set before the error stay
// changed.
int CLayoutFile::ReadHeaderChecked(bool trace) {
  if (!DBFILE::DBF_ReadHeader()) return 0;
  if (!LayoutEditor) return 0;
  try {
    ReadLayoutHeader(*LayoutEditor);
  } catch (const CFileFormatError& error) {
    LastError = error.what();
    if (trace) TraceMsg("%s", LastError.c_str());
    ShowCorruptHeader();
    return 0;
  }
  return 1;
}

// The counterpart of WriteGridAndGuides. It differs from the version-4 header in that no display
// options come first and each guide has 32-bit flags, making 20 bytes.
void CLayoutFile::ReadGridAndGuides(CLayoutFileEditor& editor) {
  LAYOUTPAGE& page = editor.GetLayoutPage();
  CBinFile& in = *File;
  const bool merging = IsMerging();
  const float gridX = in.ReadF32();
  const float gridY = in.ReadF32();
  const WORD gridFlags = in.ReadU16();
  if (!merging) {
    float width = 0, height = 0, oldX = 0, oldY = 0;
    // Size and grid are set together, so the present size is fetched first and handed back
    // unchanged; the old grid is dropped.
    editor.GetLayoutSizeAndGrid(width, height, oldX, oldY);
    editor.SetLayoutSizeAndGrid(width, height, gridX, gridY);
    page.GridFlags = gridFlags;
  }
  page.DisplayOptions |= kSavedDisplayBit;

  const SHORT reserved = in.ReadI16();
  // Dividing the bytes left, rather than multiplying the count, checks that all records fit before
  // one is skipped: with 31 bytes left, 31 / 16 = 1, so a count of 2 is refused.
  if (reserved < 0 || reserved > in.Remaining() / kReservedBytes)
    in.Fail("the count of reserved records does not fit the file");
  in.Seek(static_cast<std::int64_t>(reserved) * kReservedBytes, CBinFile::current);

  const SHORT guides = in.ReadI16();
  if (guides < 0 || guides > in.Remaining() / kGuideBytes5)
    in.Fail("the count of guides does not fit the file");
  for (SHORT i = 0; i < guides; ++i) {
    LAYOUTGUIDE guide;
    // Only the low 16 bits of the stored flags are kept.
    guide.Flags = static_cast<WORD>(in.ReadU32());
    guide.x = in.ReadF32();
    guide.y = in.ReadF32();
    guide.Angle = in.ReadF64();
    // A merge still reads every guide, because the fields behind them are found only by reading
    // on.
    if (!merging) page.Guides.push_back(guide);
  }
}

// Must keep the field order and widths of ReadGridAndGuides. The 16-bit flags are widened to 32
// bits here and narrowed again on reading.
bool CLayoutFile::WriteGridAndGuides(CLayoutFileEditor& editor) {
  LAYOUTPAGE& page = editor.GetLayoutPage();
  CBinFile& out = *File;
  float width = 0, height = 0, gridX = 0, gridY = 0;
  editor.GetLayoutSizeAndGrid(width, height, gridX, gridY);
  bool ok = out.WriteF32(gridX);
  ok &= out.WriteF32(gridY);
  ok &= out.WriteU16(page.GridFlags);
  ok &= out.WriteI16(1);
  const std::uint8_t reserved[kReservedBytes] = {};
  ok &= out.Write(reserved, sizeof reserved) == sizeof reserved;
  ok &= out.WriteI16(static_cast<SHORT>(page.Guides.size()));
  for (const LAYOUTGUIDE& guide : page.Guides) {
    ok &= out.WriteU32(guide.Flags);
    ok &= out.WriteF32(guide.x);
    ok &= out.WriteF32(guide.y);
    ok &= out.WriteF64(guide.Angle);
  }
  return ok;
}

// Fields are read in one fixed order whether merging or not; merging decides only where the values
// go. The saved-display bit is set on the page in both cases.
void CLayoutFile::ReadLayoutHeader(CLayoutFileEditor& editor) {
  LAYOUTPAGE& page = editor.GetLayoutPage();
  const bool merging = IsMerging();
  const WORD options = File->ReadU16();
  if (!merging) page.DisplayOptions = options;
  page.DisplayOptions |= kSavedDisplayBit;

  const float gridX = File->ReadF32();
  const float gridY = File->ReadF32();
  const WORD gridFlags = File->ReadU16();
  if (!merging) {
    float width = 0, height = 0, oldX = 0, oldY = 0;
    editor.GetLayoutSizeAndGrid(width, height, oldX, oldY);
    editor.SetLayoutSizeAndGrid(width, height, gridX, gridY);
    page.GridFlags = gridFlags;
  }

  const SHORT reserved = File->ReadI16();
  if (reserved < 0 || reserved > File->Remaining() / kReservedBytes)
    File->Fail("the count of reserved records does not fit the file");
  File->Seek(static_cast<std::int64_t>(reserved) * kReservedBytes, CBinFile::current);

  const SHORT guides = File->ReadI16();
  // Files with a lower version word hold 6-byte guides, so the fit check and the loop below must
  // both use the old size.
  const bool oldGuides = VersionWord < kVersionWord;
  const int guideBytes = oldGuides ? kOldGuideBytes : kGuideBytes;
  if (guides < 0 || guides > File->Remaining() / guideBytes)
    File->Fail("the count of guides does not fit the file");
  for (SHORT i = 0; i < guides; ++i) {
    LAYOUTGUIDE guide;
    guide.Flags = File->ReadU16();
    if (oldGuides) {
      const float position = File->ReadF32();
      // An old guide has one position, and bit 0x1 says which axis it belongs to. Flags 1 with
      // position 2.5 becomes x 0, y 2.5, angle 0; with the bit clear it becomes x 2.5, y 0 and the
      // vertical angle, with flags 2.
      const bool horizontal = (guide.Flags & 0x1) != 0;
      guide.Flags = horizontal ? 1 : 2;
      guide.x = horizontal ? 0 : position;
      guide.y = horizontal ? position : 0;
      guide.Angle = horizontal ? 0 : kVerticalGuideAngle;
    } else {
      guide.x = File->ReadF32();
      guide.y = File->ReadF32();
      guide.Angle = File->ReadF64();
    }
    if (!merging) page.Guides.push_back(guide);
  }
  // Parts of this file begin behind its own guides, whatever the editor
  // held before.
  HeaderSize = static_cast<SHORT>(std::min(kHeaderSize4 + kGuideBytes * int{guides}, 0x7FFF));

  const BYTE background = File->ReadU8();
  CColorPalette palette;
  if (!ReadColorTable20(palette, *File))
    File->Fail("the file ends before the header's palette");
  // A merge sets the file's background and palette aside in the Merge members and returns before
  // the page's own colours are touched.
  if (merging) {
    MergeBackgroundIndex = background;
    for (int i = 0; i < kV4PaletteSize; ++i) MergePalette[i] = palette.GetRGB(i);
    return;
  }
  page.BackgroundIndex = background;
  page.PaletteCount = kV4PaletteSize;
  for (int i = 0; i < kV4PaletteSize; ++i) {
    page.V4Palette[i] = page.Palette[i] = palette.GetRGB(i);
    TraceMsg("V4 palette[%d] = %06X", i + 1, static_cast<unsigned>(page.V4Palette[i]));
  }
  COLORREF color = 0;
  // Background 0, or one beyond 20, means no background colour.
  if (IndexColor(page.Palette, background, color))
    page.Background.InitFromCOLORREF(color);
  else
    page.Background.Clear();
}

// Maps a version word to a version number, taking the word from memory or from the file at its
// data start. The word 66 is 6.5 when allow65 is set and 6.0 otherwise; 65 is 6.0 either way.
// Words not listed give 4.0.
float CLayoutFile::GetVersion(int fromFile, int allow65) {
  SHORT word = VersionWord;
  if (fromFile) {
    if (!File) return 4.0f;
    // The caller's file position is restored below, but FindDataStart may change DataStart on the
    // way. If fewer than two bytes remain there, the word stays 0 and the answer is 4.0.
    const std::int64_t kept = File->Tell();
    FindDataStart(0);
    word = 0;
    if (File->Seek(DataStart, CBinFile::begin) >= 0 && File->Remaining() >= 2)
      word = File->ReadI16();
    File->Seek(kept, CBinFile::begin);
  } else {
    // The word in memory is judged with the finer table, whatever the caller passed.
    allow65 = 1;
  }
  if (word == 54) return 5.0f;
  if (allow65) {
    if (word == 64 || word == 65) return 6.0f;
    if (word >= 66 && word <= 73) return 6.5f;
  } else if (word >= 64 && word <= 66) {
    return 6.0f;
  }
  if (word == 74) return 7.0f;
  return 4.0f;
}

bool CLayoutFile::ReplaceTarget(const std::string& temp, const std::string& target, bool& told) {
  // No message is shown here, whether the replacement works or not.
  told = false;
  return PlatformReplaceFile(temp, target);
}

// Finds where the layout data begins when an image stands before it, and answers 1 for such a
// file. With seek set the position moves to the data, or to 0 when there is no image; without seek
// it returns to where it was. A plain file leaves DataStart unchanged.
int CLayoutFile::FindDataStart(int seek) {
  if (!File) return 0;
  const std::int64_t kept = File->Tell();
  const std::int64_t length = File->GetLength();
  std::uint8_t head[14] = {};
  File->Seek(0, CBinFile::begin);
  const std::size_t got = File->Read(head, sizeof head);
  bool found = false;
  if (got >= 4 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF && head[3] == 0xE0) {
    // A JPEG snapshot ends with the offset of the layout data.
    std::uint8_t tail[4] = {};
    if (length >= 8 && File->Seek(length - 4, CBinFile::begin) >= 0 &&
        File->Read(tail, sizeof tail) == sizeof tail) {
      DataStart = static_cast<LONG>(GetLE32(tail));
    }
    // The cast through DWORD makes a negative offset count as beyond the file. The data is then
    // looked for behind the JPEG's end marker: a marker at 5000 gives FallbackDataStart 5000 and
    // DataStart 5002, past the marker's two bytes.
    if (static_cast<std::uint64_t>(static_cast<DWORD>(DataStart)) >
        static_cast<std::uint64_t>(length)) {
      const std::int64_t marker = FindJPEGEndMarker(*File, 0xFF, 0xD9);
      FallbackDataStart = static_cast<LONG>(marker);
      if (marker) DataStart = static_cast<LONG>(marker + 2);
    }
    found = true;
  } else if (got == sizeof head && head[0] == 'B' && head[1] == 'M') {
    // Bytes 2 to 5 of a BMP header hold the bitmap file's size, so the layout data follows
    // directly behind the bitmap.
    DataStart = static_cast<LONG>(GetLE32(head + 2));
    TraceMsg("BMP header found: real file starts at offset %d", static_cast<int>(DataStart));
    found = true;
  }
  // An offset outside the file is never sought; the position goes back to the kept one, though the
  // answer is still 1.
  if (found && seek && DataStart >= 0 && DataStart <= length)
    File->Seek(DataStart, CBinFile::begin);
  else
    File->Seek(!found && seek ? 0 : kept, CBinFile::begin);
  return found ? 1 : 0;
}

// Reads one part at the current position and adds it to the editor. 0 means its header could not
// be loaded, which ends the caller's loop; 1 also covers parts passed over, such as an empty group
// or a type that is neither graphic nor group. Format errors in a body pass on to the caller.
int CLayoutFile::ReadPart4(CLayoutFileEditor& editor, bool recovering, int version) {
  CEditorLink& parts = editor.GetEditorLink();
  LAYOUTPAGE& page = editor.GetLayoutPage();
  CBaseGraphic header;
  header.FileVersion = version;
  const LONG count = LoadHeader(header, *this, recovering ? 0 : 1);
  if (count < 0) return 0;

  if (header.Type & EO_PART) {
    CGraphic graphic;
    graphic.Create(&header, nullptr, false);
    graphic.FileVersion = version;
    if (version == 5) {
      // A version-5 graphic whose body cannot be read is not added.
      if (!graphic.LoadPartData(count, *this)) return 1;
      graphic.Stroke.Color.Clear();
      graphic.RecalcBoundsDefault();
      if (CGraphic* appended = parts.AppendGraphic(graphic)) editor.FixLayerAndLink(*appended);
      return 1;
    }
    try {
      graphic.LoadPartData(count, *this);
      graphic.RecalcBoundsDefault();
      if (recovering) {
        COLORREF color = 0;
        // Recovery colours each graphic at once, because RecoverLoad's last pass only clears
        // ObjType, where Load's turns it into a fill.
        if (IndexColor(page.V4Palette, graphic.ObjType, color))
          graphic.FillColor.InitFromCOLORREF(color);
        else
          graphic.FillColor.Clear();
      }
    } catch (const CFileFormatError&) {
      // The graphic is kept as far as it was read.
      if (CGraphic* kept = parts.AppendGraphic(graphic)) editor.FixLayerAndLink(*kept);
      // Load stops at this error, while RecoverLoad notes it and searches on.
      throw;
    }
    if (CGraphic* appended = parts.AppendGraphic(graphic)) editor.FixLayerAndLink(*appended);
    return 1;
  }

  if ((header.Type & EO_GROUP) && count > 0) {
    std::vector<DWORD> positions;
    // This function owns read and must delete it on both ways out; the catch covers a record that
    // breaks off.
    CGroup* read = CGroup::CopyConstructFrom(nullptr, &header);
    try {
      read->ReadRecord(count, *this, positions);
    } catch (...) {
      delete read;
      throw;
    }
    CGroup* group = nullptr;
    if (version == 5) {
      // The group's own header is not used: a new group of the editor
      // takes the stored group values.
      group = parts.AddNewGroup(false);
      if (group) group->InitPart = read->InitPart;
    } else {
      // The group is numbered in the layout it joins.
      read->ID = parts.GetNextGroupID();
      group = parts.AppendGroup(*read);
    }
    delete read;
    if (!group) return 1;
    // A version-4 group passes its colour index to its members: with ObjType 3 each member gets 3,
    // which Load later turns into palette entry 2. Index 0 leaves the members their own.
    const BYTE color = version == 4 && group->ObjType <= kV4PaletteSize ? group->ObjType : 0;
    const bool trace = recovering || version == 5;
    if (trace) TraceMsg("Loading group...");
    for (DWORD position : positions) {
      // Positions count the graphics already in the editor, so a member must have been added
      // before its group is read. One that is not there is skipped, or replaced by the last
      // graphic in recovery and version 5.
      CGraphic* member = GraphicAt(parts, position);
      if (!member && trace) member = LastGraphic(parts);
      if (trace) TraceMsg("Grouped part at index %ld", static_cast<long>(position));
      if (!member) continue;
      if (trace) TraceMsg("Adding %s to group", member->Name);
      if (color) member->ObjType = color;
      CBaseGraphic::SetOwnerLink(member, group);
    }
  }
  return 1;
}

// Answers 0 after a failed part, but the graphics read so far stay and go through the same
// colouring, grouping and repairs as a full load.
int CLayoutFile::Load(CLayoutFileEditor* editor, const std::string& path) {
  if (!editor || !File) return 0;
  LastError.clear();
  LoadingScope loading(PartCount);
  CEditorLink& parts = editor->GetEditorLink();
  int result = 1;
  try {
    // PartCount limits the rounds, so a chain that links back on itself still ends.
    for (LONG i = 0; i < PartCount; ++i) {
      loading.Meter().Advance(1);
      const LONG before = CurPart;
      // The chain ends where the current part links nowhere further.
      if (NextPart() == before) break;
      if (!ReadPart4(*editor, false)) {
        result = 0;
        break;
      }
    }
  } catch (const CFileFormatError& error) {
    LastError = error.what();
    result = 0;
  }

  LAYOUTPAGE& page = editor->GetLayoutPage();
  void* position = nullptr;
  for (CGraphic* g = parts.GetNextGraphic(position); g; g = parts.GetNextGraphic(position)) {
    editor->TakeImageFillColorIndex(*g);
    COLORREF color = 0;
    // The pass covers every graphic in the editor. One with ObjType 0 keeps its fill, and clearing
    // the index afterwards stops a later load from colouring it again.
    if (IndexColor(page.Palette, g->ObjType, color)) g->FillColor.InitFromCOLORREF(color);
    g->ObjType = 0;
  }
  RebuildGroups(*editor);

  // The editor's repairs, in their order.
  editor->RebuildImageFillCategories();
  editor->ResolveGraphicLinks();
  editor->FixDuplicateLayerIDs();
  editor->ApplyNeonCenterlineScales();
  editor->AttachGroups();
  editor->VerifyLayers();
  editor->UpdateAllGroups();
  editor->DeleteCorruptGraphics(0);
  (void)path;
  return result;
}

// Searches for parts without trusting the links between them. A format error in one part is kept
// in LastError and the search goes on with the result still 1; only a 0 from ReadPart4 ends it.
int CLayoutFile::RecoverLoad(CLayoutFileEditor* editor, const std::string& path) {
  if (!editor || !File) return 0;
  LastError.clear();
  LoadingScope loading(PartCount);
  CEditorLink& parts = editor->GetEditorLink();
  const std::int64_t length = File->GetLength();
  // Starts behind the smallest possible header, as the search can begin too early but must not
  // begin past the first part.
  std::int64_t at = static_cast<std::int64_t>(DataStart) + GetHeaderSize(editor);
  int result = 1;
  // Every round moves at least one byte forward, so the search ends on any
  // input.
  while (at >= 0 && at < length) {
    loading.Meter().Advance(1);
    CBaseGraphic probe;
    probe.FileVersion = 4;
    File->Seek(at, CBinFile::begin);
    if (!ProbeHeader4(probe, *this)) {
      ++at;
      continue;
    }
    try {
      if (!ReadPart4(*editor, true)) {
        result = 0;
        break;
      }
    } catch (const CFileFormatError& error) {
      LastError = error.what();
    }
    // Goes on behind what was read, or one byte further if the file position did not advance: from
    // 500 with the position at 640 it continues at 640, with the position still at 500 at 501.
    at = std::max(at + 1, File->Tell());
  }

  void* position = nullptr;
  for (CGraphic* g = parts.GetNextGraphic(position); g; g = parts.GetNextGraphic(position)) {
    editor->TakeImageFillColorIndex(*g);
    g->ObjType = 0;
  }
  RebuildGroups(*editor);
  // Every group is ungrouped; clipping groups only when the editor says so
  // (it asks when the layout has some).
  parts.UpdateClipGroupFlag();
  // The editor is asked only when clipping groups exist. If it declines, the direct clip groups
  // stay and all others are still destroyed.
  const bool clipping = !parts.HasClipGroups() || editor->UngroupClippingGroups();
  for (CGroup* group : Groups(parts))
    if (clipping || !group->IsDirectClipGroup()) group->DestroyGroup(false, false);
  (void)path;
  return result;
}

void CLayoutFile::RebuildGroupMembers(CLayoutFileEditor& editor) { RebuildGroups(editor); }

// Escape alone does not cancel; the user must also answer Yes.
bool CLayoutFile::UserCancelsLoad() {
  if (!CheckUserInterrupt(VK_ESCAPE, 0, 0, true)) return false;
  return AppMessageBox(TranslateText("Do you want to cancel the loading of this file?"), nullptr,
                       MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Compares only the last extension, in any letter case: "a.LYT" matches, "a.lyt.bak" does not.
bool IsLytOrKvqFile(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  // Taking unsigned char matters, because tolower is undefined for negative values, which a plain
  // char may hold for bytes above 127.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".lyt" || extension == ".kvq";
}

// Answers the offset of the first byte of the first such pair, or 0 when there is none, and puts
// the file position back.
std::int64_t FindJPEGEndMarker(CBinFile& file, BYTE first, BYTE second) {
  TraceMsg("Finding JPEG EOF marker");
  const std::int64_t kept = file.Tell();
  file.Seek(0, CBinFile::begin);
  std::int64_t found = 0;
  std::int64_t offset = 0;
  // Kept across buffers so that a pair split between two reads is found: first byte at 65535,
  // second at 65536, answer 65535. The -1 matches no byte, so the file's first byte cannot
  // complete a pair.
  int previous = -1;
  std::uint8_t buffer[65536];
  for (std::size_t got; !found && (got = file.Read(buffer, sizeof buffer)) > 0;) {
    for (std::size_t i = 0; i < got; ++i, ++offset) {
      if (previous == first && buffer[i] == second) {
        found = offset - 1;
        break;
      }
      previous = buffer[i];
    }
  }
  file.Seek(kept, CBinFile::begin);
  if (found)
    TraceMsg("JPEG EOF Marker found at offset %d", static_cast<int>(found));
  else
    TraceMsg("JPEG EOF Marker NOT FOUND");
  return found;
}
