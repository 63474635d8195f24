/*
 * Reads and writes version 5 layouts on top of the record-file base class. DBF_WriteHeader and
 * ReadLayoutHeader handle the same fields in the same order, so a change to one needs the matching
 * change in the other. Load relies on the file being open and its header read: it follows the
 * chain of parts, gives them to ReadPart4 and then runs the repairs over whatever was read.
 * Without a LayoutEditor, which Open sets, the writer stops after the record-file header.
 */
#include "document/binary/LayoutFile5.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "bitmaps/palettes/ColorPalette.h"
#include "bitmaps/palettes/ColorTables.h"
#include "core/BottomProgress.h"
#include "core/ProgressSink.h"
#include "core/files/BinFile.h"
#include "core/files/FileFormatError.h"
#include "core/logs/Trace.h"
#include "graphics/Graphic.h"
#include "graphics/host/EditorLink.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "services/resources/ResourceStrings.h"

namespace {

constexpr unsigned kIdOpening = 6505;
constexpr WORD kSavedDisplayBit = 0x40;
constexpr WORD kLoadedSetBits = 0x0002 | 0x0100 | 0x0800;
constexpr WORD kLoadedClearBits = 0x0200 | 0x0400;
constexpr std::int64_t kLayerBytes = static_cast<std::int64_t>(CLayer::kRecord5Size);
// A background without colour.
constexpr DWORD kNoColor = 0xFFFFFFFF;

}  // namespace

CLayoutFile5::CLayoutFile5() { Version = 5.0f; }

CLayoutFile* CLayoutFile5::Open(const std::string& path, int mode, CLayoutFileEditor* editor) {
  OpenRecordFile(path, mode, editor);
  LayoutEditor = editor;
  HeaderSize = 896;
  VersionWord = kVersionWord5;
  return this;
}

int CLayoutFile5::GetHeaderSize(CLayoutFileEditor* editor) {
  (void)editor;
  return 0;
}

void CLayoutFile5::InitNew() {
  PartCount = FirstPart = LastPart = CurPart = 0;
  NextPartOffset = 0;
  FreeBlock = 0;
  HeaderSize = 0;
  std::memset(Title, 0, sizeof Title);
  DBF_WriteHeader();
  // CurPart was zeroed above, so four zero bytes follow the header.
  if (File) File->WriteI32(CurPart);
}

int CLayoutFile5::DBF_WriteHeader() {
  VersionWord = kVersionWord5;
  if (!DBFILE::DBF_WriteHeader()) return 0;
  if (!LayoutEditor) return 1;
  CLayoutFileEditor& editor = *LayoutEditor;
  LAYOUTPAGE& page = editor.GetLayoutPage();
  CBinFile& out = *File;
  // The guide count is stored as a signed 16-bit number, which ends at 32767.
  if (page.Guides.size() > 0x7FFF) out.Fail("a layout of this format holds at most 32767 guides");
  const DWORD sub = WriteSubVersion();
  page.DisplayOptions |= kSavedDisplayBit;
  bool ok = out.WriteU32(sub);
  // The &= does not short-circuit: later fields are still written after a failed write, and only
  // the final result tells.
  ok &= out.WriteU16(page.DisplayOptions);
  if (sub > 501) ok &= out.WriteU32(page.DisplayOptions2);
  ok &= WriteGridAndGuides(editor);
  // Masking leaves the top byte 0, so no real colour can equal kNoColor.
  ok &= out.WriteU32(page.Background.IsSet() ? page.Background.ToCOLORREF() & 0xFFFFFF : kNoColor);
  CColorPalette table;
  table.GetColors() = page.ColorTable;
  ok &= WriteColorTable(table, out);
  CLayerList& layers = editor.GetLayerList();
  ok &= out.WriteI32(layers.GetCount());
  for (int i = 0; i < layers.GetCount(); ++i) ok &= layers.GetAt(i)->WriteRecord5(out) == 0;
  return ok ? 1 : 0;
}

int CLayoutFile5::DBF_ReadHeader() {
  FindDataStart(1);
  return ReadHeaderChecked(true);
}

void CLayoutFile5::ReadLayoutHeader(CLayoutFileEditor& editor) {
  LAYOUTPAGE& page = editor.GetLayoutPage();
  CBinFile& in = *File;
  const bool merging = IsMerging();
  HeaderSize = 0;
  const DWORD sub = in.Remaining() >= 4 ? in.ReadU32() : kSubVersion5;
  SubVersion = sub;
  const WORD options = in.ReadU16();
  // When merging, the word is still read to keep the file position right, but the open layout
  // keeps its own options; the background below is treated alike.
  if (!merging) page.DisplayOptions = options;
  if (sub > 501) {
    const DWORD options2 = in.ReadU32();
    if (!merging) page.DisplayOptions2 = options2;
  }
  ReadGridAndGuides(editor);

  const DWORD background = in.ReadU32();
  if (!merging) {
    if (background == kNoColor)
      page.Background.Clear();
    else
      page.Background.InitFromCOLORREF(background & 0xFFFFFF);
  }

  CColorPalette table;
  ReadColorTable(table, in);
  page.ColorTable = std::move(table.GetColors());

  CLayerList& list = editor.GetLayerList();
  const LONG count = in.ReadI32();
  LayerIdOffset = 0;
  // Compares the count with the records the remaining bytes could hold, ahead of the loop that
  // creates layers. A negative count passes here and ends at the next test.
  if (count > in.Remaining() / kLayerBytes) in.Fail("the count of layers does not fit the file");
  if (count < 1) {
    list.Reset();
    return;
  }
  // The offset lifts the file's layers above the existing IDs: with 7 as the highest, it is 17 and
  // the file's layer 1 becomes 18.
  if (editor.GetLayoutFormat().Merging || merging)
    LayerIdOffset = list.GetMaxLayerID() + 10;
  else
    list.RemoveAll();
  for (LONG i = 0; i < count; ++i) {
    CLayer* layer = list.Add(new CLayer("Default", false));
    layer->ReadRecord5(in);
    layer->Id += LayerIdOffset;
    // Repeated for each layer, so the last one read ends up active.
    list.SetActiveLayer(layer);
  }
}

int CLayoutFile5::Load(CLayoutFileEditor* editor, const std::string& path) {
  if (!editor || !File) return 0;
  CBusyScope busy;
  DebugOut("\r\nLoadLayoutFile[");
  TraceMsg("CLayoutFile5::Load(%s)", path.c_str());
  // At least 1, so a layout without parts does not give the meter an empty range.
  CBottomProgress meter(GetResString(kIdOpening), std::max<LONG>(PartCount, 1));
  LastError.clear();
  CEditorLink& parts = editor->GetEditorLink();
  int result = 1;
  try {
    for (LONG i = 0; i < PartCount; ++i) {
      meter.Advance(1);
      const LONG before = CurPart;
      // A CurPart that did not move marks the end of the chain, even when PartCount promised more.
      if (NextPart() == before) break;
      if (UserCancelsLoad()) {
        DebugOut("]");
        // Cancelling skips the repairs below; the parts read so far stay in the editor.
        return 0;
      }
      TraceMsg("CLayoutFile5() : Loading object %d of %d", static_cast<int>(i + 1),
               static_cast<int>(PartCount));
      if (!ReadPart4(*editor, false, 5)) {
        result = 0;
        break;
      }
    }
  } catch (const CFileFormatError& error) {
    LastError = error.what();
    result = 0;
  }
  // Reached after a failed part too, so the parts read before it still get the repairs.
  RebuildGroupMembers(*editor);

  LAYOUTPAGE& page = editor->GetLayoutPage();
  // For example, 0x0640 loses 0x0600 and gains 0x0902, which gives 0x0942.
  page.DisplayOptions =
      static_cast<WORD>((page.DisplayOptions & ~kLoadedClearBits) | kLoadedSetBits);
  editor->RebuildImageFillCategories();
  editor->ResolveGraphicLinks();
  editor->FixDuplicateLayerIDs();
  editor->ApplyNeonCenterlineScales();
  editor->AttachGroups();
  editor->VerifyLayers();
  editor->UpdateAllGroups();
  editor->DeleteCorruptGraphics(0);
  DebugOut("]");
  return result;
}
