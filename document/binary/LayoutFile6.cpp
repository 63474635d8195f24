/*
 * Reads and writes the layout header and the parts of version 6 and, where FormatVersion gives 7,
 * of version 7. The sub-version decides which optional fields are present, so WriteLayoutHeader
 * and ReadLayoutHeader must test the same limits in the same order. LoadParts follows the part
 * links, while RecoverLoad searches the bytes for object headers; both use ReadGraphic and
 * ReadGroup and, unless cancelled, end in AfterLoad. ReadLayers prepares the layer IDs for
 * merging, so the header has to be read before the parts.
 */
#include "document/binary/LayoutFile6.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "bitmaps/blends/Blender.h"
#include "bitmaps/palettes/ColorPalette.h"
#include "bitmaps/palettes/ColorTables.h"
#include "core/AppMessageBox.h"
#include "core/BottomProgress.h"
#include "core/FormatText.h"
#include "document/binary/LayoutV6.h"
#include "core/ProgressSink.h"
#include "core/files/BinFile.h"
#include "core/files/FileFormatError.h"
#include "core/logs/Trace.h"
#include "document/dbfile.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "graphics/host/EditorLink.h"
#include "graphics/records/ObjectHeader.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "platform/dialogs/MessageBox.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/GlobalSettings.h"

namespace {

constexpr unsigned kIdOpening = 6505;
constexpr WORD kSavedDisplayBit = 0x40;
// The meter's range is this times the number of parts: 5 parts give 500 steps.
constexpr int kStepsPerPart = 100;
constexpr char kCorruptChain[] = "Corrupt data found. File loading will stop prematurely.";
constexpr char kReadError[] = "Error reading file: %s\n\nSome graphics will be incomplete.";

// The bytes a version-6 layer record takes.
constexpr std::int64_t kLayerBytes = static_cast<std::int64_t>(CLayer::kRecordSize);

}  // namespace

CLayoutFile6::CLayoutFile6() { Version = 6.5f; }

CLayoutFile* CLayoutFile6::Open(const std::string& path, int mode, CLayoutFileEditor* editor) {
  OpenRecordFile(path, mode, editor);
  LayoutEditor = editor;
  HeaderSize = kOpenHeaderSize;
  VersionWord = WriteVersionWord();
  return this;
}

int CLayoutFile6::GetHeaderSize(CLayoutFileEditor* editor) {
  (void)editor;
  return 0;
}

SHORT CLayoutFile6::WriteVersionWord() const {
  // The exact comparison works because 6.0 has an exact float value. Any other version gets the
  // word of 6.5.
  return Version == 6.0f ? kVersionWord60 : kVersionWord65;
}

DWORD CLayoutFile6::WriteSubVersion() const { return Version == 6.0f ? 604 : 609; }

void CLayoutFile6::InitNew() {
  PartCount = FirstPart = LastPart = CurPart = 0;
  NextPartOffset = 0;
  FreeBlock = 0;
  HeaderSize = 0;
  std::memset(Title, 0, sizeof Title);
  DBF_WriteHeader();
  // CurPart is 0 here, so four zero bytes follow the header.
  if (File) File->WriteI32(CurPart);
}

int CLayoutFile6::DBF_WriteHeader() {
  VersionWord = WriteVersionWord();
  if (!DBFILE::DBF_WriteHeader()) return 0;
  // Without an editor there is no page or layer list to save, and the record-file header alone
  // counts as success.
  if (!LayoutEditor) return 1;
  return WriteLayoutHeader(*LayoutEditor, WriteSubVersion()) ? 1 : 0;
}

bool CLayoutFile6::WriteLayoutHeader(CLayoutFileEditor& editor, DWORD sub) {
  LAYOUTPAGE& page = editor.GetLayoutPage();
  CBinFile& out = *File;
  // The two formats part above sub-version 606. Version 6 puts the view and the print scale before
  // the grid; version 7 has its own fields behind the layers, so the limits 607 and 608 select
  // different fields there.
  const bool v7 = FormatVersion() == 7;
  if (page.Guides.size() > 0x7FFF) out.Fail("a layout of this format holds at most 32767 guides");
  if (page.ColorTable.size() > 0x7FFFFFFF) out.Fail("the colour table is too large");
  // The saved view follows the setting; the rectangle is the current view.
  page.SaveZoom = Globals.SaveZoomToFile != 0;
  page.DisplayOptions |= kSavedDisplayBit;

  bool ok = out.WriteU32(sub);
  ok &= out.WriteU16(page.DisplayOptions);
  // With 604, as written for 6.0, the optional fields end at ExportBpp; 609 includes all those of
  // version 6.
  if (sub > 600) ok &= out.WriteU32(page.DisplayOptions2);
  if (sub > 601) {
    for (const std::string* text :
         {&page.JobNumber, &page.JobCustomer, &page.JobDesigner, &page.JobDescription})
      ok &= out.WriteShortString(*text) > 0;
  }
  if (sub > 603) {
    ok &= out.WriteShortString(page.ExportPath) > 0;
    ok &= out.WriteF32(static_cast<float>(page.ExportDpi));
    ok &= out.WriteI32(page.ExportFormat);
    ok &= out.WriteI32(page.ExportBpp);
  }
  if (sub > 604) {
    ok &= out.WriteShortString(page.ColorProfile) > 0;
    ok &= out.WriteI32(page.RenderingIntent);
  }
  if (sub > 605) ok &= out.WriteU32(page.ColorSetting2);
  if (!v7 && sub > 606) {
    ok &= out.WriteI32(page.SaveZoom ? 1 : 0);
    const FRECT view = ViewToSave(page);
    for (float value : {view.left, view.top, view.right, view.bottom}) ok &= out.WriteF32(value);
  }
  if (!v7 && sub > 607) ok &= out.WriteF32(page.PrintScale);

  ok &= WriteGridAndGuides(editor);
  ok &= page.Background.WriteFile(out);
  CColorPalette table;
  table.GetColors() = page.ColorTable;
  ok &= WriteColorTable57(table, out);

  CLayerList& layers = editor.GetLayerList();
  ok &= out.WriteI32(layers.GetCount());
  // WriteRecord reports success as 0, unlike the writes above.
  for (int i = 0; i < layers.GetCount(); ++i) ok &= layers.GetAt(i)->WriteRecord(out) == 0;

  if (v7) {
    // The reader takes this as a count of 16-byte records, so 0 means that none follow.
    if (sub > 607) ok &= out.WriteI32(0);
    if (sub > 608) ok &= out.WriteI32(page.RasterEffectDpi);
    if (sub > 610) {
      ok &= out.WriteI32(page.SaveZoom ? 1 : 0);
      const FRECT view = ViewToSave(page);
      for (float value : {view.left, view.top, view.right, view.bottom}) ok &= out.WriteF32(value);
    }
  }
  return ok;
}

int CLayoutFile6::DBF_ReadHeader() {
  FindDataStart(1);
  return ReadHeaderChecked(true);
}

void CLayoutFile6::ReadLayoutHeader(CLayoutFileEditor& editor) {
  LAYOUTPAGE& page = editor.GetLayoutPage();
  CBinFile& in = *File;
  const bool v7 = FormatVersion() == 7;
  const bool merging = IsMerging();
  HeaderSize = 0;
  // The assumed 601 brings in the second option word but none of the later optional fields.
  const DWORD sub = in.Remaining() >= 4 ? in.ReadU32() : kAssumedSubVersion;
  SubVersion = sub;
  if (!v7) {
    // The writer chooses its version word and sub-version by Version, so a layout read with 604 is
    // written again as 6.0 and one read with 609 as 6.5.
    Version = sub < 605 ? 6.0f : 6.5f;
    editor.GetLayoutFormat().Version = Version;
  }

  const WORD options = in.ReadU16();
  // A merge still has to read the word to reach the next field, but the open layout keeps its own
  // options.
  if (!merging) page.DisplayOptions = options;
  if (sub > 600) {
    const DWORD options2 = in.ReadU32();
    if (!merging) page.DisplayOptions2 = options2;
  }
  if (sub > 601) {
    page.JobNumber = in.ReadShortString();
    page.JobCustomer = in.ReadShortString();
    page.JobDesigner = in.ReadShortString();
    page.JobDescription = in.ReadShortString();
  }
  if (sub > 603) {
    page.ExportPath = in.ReadShortString();
    // The file holds a float and the cast drops its fraction: 299.9 becomes 299.
    page.ExportDpi = static_cast<int>(in.ReadF32());
    page.ExportFormat = in.ReadI32();
    page.ExportBpp = in.ReadI32();
  }
  if (sub > 604) {
    page.ColorProfile = in.ReadShortString();
    page.RenderingIntent = in.ReadI32();
  }
  if (sub > 605) page.ColorSetting2 = in.ReadU32();
  // Cleared first, so that a header without a stored view, or with its flag at 0, leaves no view
  // from an earlier file behind.
  page.LastZoomRect = FRECT();
  page.SaveZoom = false;
  // Reads the rectangle even when the flag is 0, because the writer stores the four floats either
  // way; skipping them would shift all later fields.
  auto readView = [&] {
    const LONG flag = in.ReadI32();
    FRECT rect;
    rect.left = in.ReadF32();
    rect.top = in.ReadF32();
    rect.right = in.ReadF32();
    rect.bottom = in.ReadF32();
    page.SaveZoom = flag != 0;
    if (flag) page.LastZoomRect = rect;
  };
  if (!v7 && sub > 606) readView();
  if (!v7 && sub > 607) page.PrintScale = in.ReadF32();

  ReadGridAndGuides(editor);

  // Read into a local, so a merge moves past the record without changing the page's background.
  CColor6 background;
  background.ReadFile(in);
  if (!merging) page.Background = background;

  CColorPalette table;
  ReadColorTable57(table, in);
  page.ColorTable = std::move(table.GetColors());

  ReadLayers(editor);

  if (v7) {
    if (sub > 607) {
      const LONG links = in.ReadI32();
      // Dividing the remaining bytes avoids multiplying an unchecked count. The product below is
      // widened to 64 bits first; 3 records skip 48 bytes.
      if (links < 0 || links > in.Remaining() / 16)
        in.Fail("the count of reserved link records does not fit the file");
      in.Seek(static_cast<std::int64_t>(links) * 16, CBinFile::current);
    }
    if (sub > 608) page.RasterEffectDpi = in.ReadI32();
    // Sub-versions 609 and 610 have the raster resolution but no view.
    if (sub > 610) readView();
  }
}

// Version 6 adds each layer as a new one, while version 7 first looks for a layer of the same
// name. Suppose a merge where the highest existing ID is 4, so the offset is 14. The file's layer
// 2 then becomes 16, but in version 7, if its name belongs to the existing layer 3, it is not
// added and the map records 2 to 3.
void CLayoutFile6::ReadLayers(CLayoutFileEditor& editor) {
  CBinFile& in = *File;
  CLayerList& list = editor.GetLayerList();
  const LONG count = in.ReadI32();
  LayerIdOffset = 0;
  // Emptied for each header, so that entries from an earlier merge do not affect this file's
  // graphics.
  MergedLayerIds.clear();
  if (count > in.Remaining() / kLayerBytes) in.Fail("the count of layers does not fit the file");
  // Negative counts pass the test above and end here, with the offset at 0 and the map empty.
  if (count < 1) {
    list.Reset();
    return;
  }
  if (editor.GetLayoutFormat().Merging || IsMerging())
    LayerIdOffset = list.GetMaxLayerID() + 10;
  else
    list.RemoveAll();
  const bool v7 = FormatVersion() == 7;
  for (LONG i = 0; i < count; ++i) {
    auto layer = std::make_unique<CLayer>("Default", false);
    if (!v7) {
      CLayer* added = list.Add(layer.release());
      added->ReadRecord(in);
      // The prefix and the offset are applied after ReadRecord, which fills in the name and Id
      // from the file.
      added->SetName((MergedLayerPrefix + added->GetName()).c_str());
      added->Id += LayerIdOffset;
      list.SetActiveLayer(added);
      continue;
    }
    // The unique_ptr keeps the layer until it proves to be new; one that matches by name is
    // deleted at the continue.
    layer->ReadRecord(in);
    // Searched by the name as the file holds it, before the prefix is added. The map's key is
    // likewise the file's own Id, without the offset.
    if (CLayer* existing = list.FindLayer(layer->GetName(), false)) {
      // Its graphics join the layout's layer of that name.
      MergedLayerIds[layer->Id] = existing->Id;
      continue;
    }
    layer->SetName((MergedLayerPrefix + layer->GetName()).c_str());
    layer->Id += LayerIdOffset;
    list.SetActiveLayer(list.Add(layer.release()));
  }
}

// Builds the graphic in a local object from the header already read and appends it only once its
// part data has loaded. Failures do not reach the caller: the graphic is left out, and only a
// format error leaves its message in LastError.
void CLayoutFile6::ReadGraphic(CLayoutFileEditor& editor, CBaseGraphic& header, LONG count,
                               bool checkBounds) {
  CEditorLink& parts = editor.GetEditorLink();
  CGraphic graphic;
  graphic.Create(&header, nullptr, false);
  graphic.FileVersion = FormatVersion();
  try {
    if (!graphic.LoadPartData(count, *this)) return;
  } catch (const CFileFormatError& error) {
    // The graphic is dropped and the load goes on with the next part, which
    // its link names; one message a load, however many graphics fail.
    LastError = error.what();
    if (!ErrorShown) {
      ErrorShown = true;
      AppMessageBox(FormatTemp511(TranslateText(kReadError), error.what()), nullptr,
                    MB_OK | MB_ICONWARNING);
    }
    return;
  }
  BYTE corrupt = 0;
  graphic.RecalcBoundsAndOrigin(0, 0, &corrupt);
  // RecoverLoad passes false for checkBounds, so there a graphic with corrupt bounds is still
  // appended.
  if (checkBounds && corrupt) return;
  // The part data carries the layer ID of the file, which has to be translated before the graphic
  // joins the open layout.
  if (IsMerging()) graphic.LayerID = MapMergedLayerId(graphic.LayerID);
  if (CGraphic* appended = parts.AppendGraphic(graphic)) {
    // The local graphic ends with this method, so the blender must have the appended object as its
    // owner.
    if (appended->Blender) appended->Blender->SetOwner(appended);
  }
}

void CLayoutFile6::ReadGroup(CLayoutFileEditor& editor, CBaseGraphic& header) {
  // The group read here is temporary and is deleted on return, after AppendGroup has taken what it
  // needs from the reference.
  std::unique_ptr<CGroup> read(CGroup::CopyConstructFrom(nullptr, &header));
  if (FormatVersion() == 7)
    read->ReadRecord7(*this);
  else
    read->ReadRecord6(*this);
  editor.GetEditorLink().AppendGroup(*read);
}

int CLayoutFile6::LoadParts(CLayoutFileEditor& editor) {
  CBusyScope busy;
  CBottomProgress meter(GetResString(kIdOpening), std::max<LONG>(PartCount, 1) * kStepsPerPart);
  // Points at a local object, so both ways out of this method have to reset it.
  Progress = &meter;
  ErrorShown = false;
  CLayoutV6::BeginLoad();
  LastError.clear();
  DebugOut("\r\nLoadLayoutFile[");
  int result = 1;
  try {
    for (LONG i = 0; i < PartCount; ++i) {
      const LONG before = CurPart;
      NextPart();
      // A CurPart that did not move marks the end of the chain, whatever PartCount says.
      if (CurPart == before) break;
      TraceMsg("CurPart %d  NextPart %d", static_cast<int>(CurPart),
               static_cast<int>(NextPartOffset));
      // A part whose link names itself would be read again and again until PartCount ran out. The
      // loop stops instead, with result still 1, and the repairs run on what was read.
      if (CurPart == NextPartOffset) {
        AppMessageBox(TranslateText(kCorruptChain), nullptr, MB_OK | MB_ICONWARNING);
        LastError = kCorruptChain;
        break;
      }
      if (UserCancelsLoad()) {
        // What was read stays; no repairs run.
        Progress = nullptr;
        DebugOut("]");
        return 0;
      }
      CBaseGraphic header;
      header.FileVersion = FormatVersion();
      const LONG count =
          FormatVersion() == 7 ? LoadHeader7(header, *this, 1) : LoadHeader6(header, *this, 1);
      // A negative count fails the load, but the parts read before it stay and are repaired.
      if (count < 0) {
        result = 0;
        break;
      }
      // A group with a count of 0, or a header with neither type bit, is passed over and the chain
      // goes on.
      if (header.Type & EO_PART)
        ReadGraphic(editor, header, count, true);
      else if ((header.Type & EO_GROUP) && count != 0)
        ReadGroup(editor, header);
    }
  } catch (const CFileFormatError& error) {
    // A message already left by ReadGraphic is kept rather than replaced.
    if (LastError.empty()) LastError = error.what();
    result = 0;
  }
  Progress = nullptr;
  AfterLoad(editor, false);
  DebugOut("]");
  return result;
}

// Runs after complete loads and after those cut short by an error, but not after a cancelled one.
// Version 7 overrides this with its own full sequence and does not call it, so a step added here
// has no effect there.
void CLayoutFile6::AfterLoad(CLayoutFileEditor& editor, bool recovering) {
  if (!recovering) editor.GetLayoutPage().TrueTypeStatsMode = false;
  editor.RebuildImageFillCategories();
  editor.ResolveGraphicLinks();
  editor.FixDuplicateLayerIDs();
  editor.ApplyNeonCenterlineScales();
  editor.AttachGroups();
  editor.UpdateAllGroups();
  editor.VerifyLayers();
  editor.DeleteCorruptGraphics(0);
  editor.RegenParaTexts();
}

int CLayoutFile6::Load(CLayoutFileEditor* editor, const std::string& path) {
  (void)path;
  if (!editor || !File) return 0;
  return LoadParts(*editor);
}

// Rebuilds what it can from a file whose chain cannot be followed. Each offset is tried as the
// start of an object header, and after a hit the search resumes behind the data that was read.
// PartCount only sizes the meter and does not limit the search.
int CLayoutFile6::RecoverLoad(CLayoutFileEditor* editor, const std::string& path) {
  (void)path;
  if (!editor || !File) return 0;
  CBusyScope busy;
  CBottomProgress meter(GetResString(kIdOpening), std::max<LONG>(PartCount, 1));
  DebugOut("\r\nLoadLayoutFile[");
  ErrorShown = false;
  CLayoutV6::BeginLoad();
  LastError.clear();
  const std::int64_t length = File->GetLength();
  // Starts behind the first part's 4-byte link, where its object header begins. DataStart is
  // widened first, so the sum is made in 64 bits.
  std::int64_t at = static_cast<std::int64_t>(DataStart) + FirstPart + 4;
  int result = 1;
  // Every round moves at least one byte forward, so the search ends on any
  // input.
  while (at >= 0 && at < length) {
    meter.Advance(1);
    CBaseGraphic probe;
    probe.FileVersion = FormatVersion();
    File->Seek(at, CBinFile::begin);
    if (!ProbeHeader6(probe, *this)) {
      ++at;
      continue;
    }
    TraceMsg("Valid header, name = %s", probe.Name);
    try {
      // A fresh header is filled for the actual load; the probe only answers whether one starts
      // here. Nothing seeks in between, so reading goes on from where ProbeHeader6 leaves the
      // file.
      CBaseGraphic header;
      header.FileVersion = FormatVersion();
      const LONG count =
          FormatVersion() == 7 ? LoadHeader7(header, *this, 0) : LoadHeader6(header, *this, 0);
      // Unlike a format error, which only moves the search on, a negative count ends it; AfterLoad
      // still runs.
      if (count < 0) {
        result = 0;
        break;
      }
      if (header.Type & EO_PART)
        ReadGraphic(*editor, header, count, false);
      else if ((header.Type & EO_GROUP) && count != 0)
        ReadGroup(*editor, header);
    } catch (const CFileFormatError& error) {
      LastError = error.what();
    }
    // With a header at 5000 and reading stopped at 5420, the search goes on at 5420; had the
    // position fallen back to 4990, it would go on at 5001.
    at = std::max(at + 1, File->Tell());
  }
  AfterLoad(*editor, true);
  DebugOut("]");
  return result;
}
