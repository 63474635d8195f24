// The filters that hand a file to another part of the program: record
// files (logos, cutting templates) read into or written from one graphic,
// older binary and database layouts merged into the layout, text files
// made into text lines, and the border corners saved from a graphic.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/ProgressSink.h"
#include "core/SystemError.h"
#include "core/files/FileFormatError.h"
#include "core/files/PathHelpers.h"
#include "core/logs/Trace.h"
#include "core/undo/UndoGroups.h"
#include "document/LayoutEditorHooks.h"
#include "document/LayoutIO.h"
#include "document/LayoutSnapshot.h"
#include "document/dbfile.h"
#include "editor/LayoutEditor.h"
#include "exchange/filters/FileFilter.h"
#include "exchange/filters/FileFilterInternals.h"
#include "exchange/filters/Filters.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "graphics/records/ObjectHeader.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/images/ImageBitmap.h"
#include "platform/gdi/images/ImageFiles.h"
#include "platform/system/GlobalMemory.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/GlobalSettings.h"

namespace {

namespace fs = std::filesystem;

constexpr unsigned kIdCannotCreateFile = 7660;
constexpr unsigned kIdUnreadable = 61954;
constexpr unsigned kIdDamaged = 61956;
constexpr unsigned kIdCornerSaved = 6038;
constexpr int kMaxCornerNumber = 9999;
constexpr int kSnapshotPixelsPerInch = 75;

// The resource text must take exactly two strings, in this order. The result is cut at 2047
// characters.
std::string Format2(unsigned id, const std::string& first, const std::string& second) {
  char text[2048];
  std::snprintf(text, sizeof text, GetResString(id), first.c_str(), second.c_str());
  return text;
}

void Warn(const std::string& text) { AppMessageBox(text.c_str(), nullptr, MB_OK | MB_ICONWARNING); }

// The layout's snapshot picture into the preview graphic, at 75 pixels an
// inch; false when the file has none.
bool LoadSnapshotIntoGraphic(CGraphic& target, const char* path) {
  // The memory block belongs to this function once it is returned: it is unlocked before it is
  // freed, and freed whether or not its header is accepted.
  HGLOBAL picture = ReadLayoutPreview(path, true);
  if (!picture) return false;
  // The packed DIB read as the BMP file it is the body of.
  std::string bmp;
  if (const auto* dib = static_cast<const BYTE*>(GlobalLock(picture))) {
    const std::size_t size = GlobalSize(picture);
    // The header's length is its first four bytes, lowest byte first. A block shorter than that
    // gives 0, which the next test refuses.
    const DWORD headerSize = size >= 4 ? dib[0] | dib[1] << 8 | dib[2] << 16 | dib[3] << 24 : 0;
    // A header of at least 40 bytes inside a larger block guarantees that the offsets 14, 15 and
    // 32 to 35 read below lie within the memory.
    if (size > headerSize && headerSize >= 40) {
      const WORD bits = dib[14] | dib[15] << 8;
      const DWORD used = dib[32] | dib[33] << 8 | dib[34] << 16 | dib[35] << 24;
      // A stored count of 0 means the full palette for up to 8 bits a pixel, and no palette above
      // that.
      const DWORD colours = used ? used : (bits <= 8 ? 1u << bits : 0);
      // Pixels start after the 14-byte file header, the DIB header and four bytes for each colour.
      // An 8-bit picture with a 40-byte header and a stored count of 0 gives 14 + 40 + 256 * 4 =
      // 1078; a 24-bit one gives 54.
      const DWORD offset = 14 + headerSize + colours * 4;
      const DWORD fileSize = static_cast<DWORD>(size + 14);
      // The BMP file header: the letters BM, the file size, four reserved zero bytes and the pixel
      // offset. The numbers are written byte by byte, lowest first, so structure padding plays no
      // part.
      const unsigned char fileHeader[14] = {'B',
                                            'M',
                                            static_cast<unsigned char>(fileSize),
                                            static_cast<unsigned char>(fileSize >> 8),
                                            static_cast<unsigned char>(fileSize >> 16),
                                            static_cast<unsigned char>(fileSize >> 24),
                                            0,
                                            0,
                                            0,
                                            0,
                                            static_cast<unsigned char>(offset),
                                            static_cast<unsigned char>(offset >> 8),
                                            static_cast<unsigned char>(offset >> 16),
                                            static_cast<unsigned char>(offset >> 24)};
      bmp.assign(reinterpret_cast<const char*>(fileHeader), sizeof fileHeader);
      bmp.append(reinterpret_cast<const char*>(dib), size);
    }
    GlobalUnlock(picture);
  }
  GlobalFree(picture);
  ImageBitmap pixels;
  // The string stays empty when the block could not be locked or its header was refused, so both
  // cases end here.
  if (bmp.empty() || !LoadImageBitmapBytes(bmp, pixels)) return false;
  return filefilter::PictureIntoGraphic(target, pixels, kSnapshotPixelsPerInch, false);
}

// A merged layout's group, which the merge has left where it lies with
// its graphics hidden: recorded as one "Import Layout" step and then shown
// in place, or handed to the group placer.
int FinishMerge(CLayoutEditor& editor, const filefilter::LayoutContents& before,
                std::uint64_t flags, bool layoutWasEmpty) {
  // A missing imported object, or one that is no group, gives null here. FinishLayoutImport then
  // drops everything the merge added and closes the undo group, so a merge without a group ends as
  // a failure.
  CGroup* group = dynamic_cast<CGroup*>(editor.GetImportedObject());
  editor.SetImportedObject(nullptr);
  return filefilter::FinishLayoutImport(editor, group, before, flags, layoutWasEmpty)
             ? kImportGroup
             : kImportNothing;
}

}  // namespace

// ---- Border corners.

bool MakeCornerFileName(char* buffer, std::size_t size) {
  const fs::path folder = Globals.GraphicsPath;
  std::error_code error;
  for (int n = 0; n <= kMaxCornerNumber; ++n) {
    const fs::path candidate = folder / ("CNR" + std::to_string(n) + ".CNR");
    if (fs::exists(candidate, error)) continue;
    const std::string text = candidate.string();
    // The size must also cover the closing zero. The search stops at once, since higher numbers
    // never make a shorter path.
    if (!buffer || text.size() >= size) break;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return true;
  }
  Warn(TranslateText("Unable to create border filename!"));
  return false;
}

// Works on a copied vector list, which the unique_ptr frees on every return. The corners are
// reloaded only after a successful write, so the new file is there to be found, and the reload
// hook may be unset.
bool SaveGraphicAsCorner(CGraphic* graphic) {
  if (!graphic) return false;
  char path[1024];
  if (!MakeCornerFileName(path, sizeof path)) return false;
  std::unique_ptr<VECLIST> vectors(VECLIST::NewResultList());
  graphic->CopyNormalizedVectors(*vectors, false, false);
  vectors->Cleanup(1.0, 0.001, 0.5, 0, 0.0, 0.5);
  if (!WriteCornerFile(path, vectors.get(), kBorderCornerKind)) return false;
  if (const auto& reload = GetLayoutEditorHooks().reloadBorderCorners) reload();
  const char* saved = GetResString(kIdCornerSaved);
  char text[1200];
  // An empty resource text would hide the file's name, so the path alone is shown in its place.
  std::snprintf(text, sizeof text, *saved ? saved : "%s", path);
  AppMessageBox(text, nullptr, MB_OK | MB_ICONINFORMATION);
  return true;
}

// ---- Record files.

int RecordFileImportFilter(CPartEditor*, CGraphic* target, const char* path, std::uint64_t) {
  if (!target || !path) return kImportNothing;
  CBusyScope busy;
  DBFILE file(path, DBFILE::readExisting, nullptr);
  if (!file.IsOpen()) {
    // errno can be 0 when the open failed without a system error; "no such file" then stands in,
    // so the message never reports success as the reason.
    Warn(Format2(kIdUnreadable, path, GetSystemErrorText(errno ? errno : ENOENT)));
    return kImportNothing;
  }
  // A refused header has given its own message (7014, 7015).
  if (!file.DBF_ReadHeader()) {
    file.CloseNoWrite();
    return kImportNothing;
  }
  bool read = false;
  try {
    for (LONG i = 0; i < file.PartCount && !read; ++i) {
      const LONG before = file.CurPart;
      // A part number that does not move means there is no further record. Without this test the
      // same record would be read again until PartCount ran out.
      if (file.NextPart() == before) break;
      CBaseGraphic header;
      header.FileVersion = 4;
      // The header and the part data are read from the same file one after the other, so
      // LoadPartData needs the count from this call and no other read may come between. A negative
      // count ends the search.
      const LONG count = LoadHeader(header, file, 0);
      if (count < 0) break;
      if (!(header.Type & EO_PART)) continue;
      // The name is taken before Create sets the target up anew, and given back only if the record
      // brought no name of its own.
      const std::string name = CBaseGraphic::GetNameString(target);
      target->Create(&header, nullptr, false);
      target->FileVersion = 4;
      target->LoadPartData(count, file);
      if (name.size() && !*target->Name) target->SetName(name.c_str());
      read = true;
    }
  } catch (const CFileFormatError& error) {
    file.CloseNoWrite();
    Warn(Format2(kIdDamaged, path, error.what()));
    return kImportNothing;
  }
  file.CloseNoWrite();
  if (!read) {
    Warn(Format2(kIdDamaged, path, TranslateText("it holds no graphic")));
    return kImportNothing;
  }
  // Without colour vectors the graphic would show whatever fill it was left with, so it gets
  // palette index 0 and black.
  if (!target->HasColorVecs()) {
    CColor6 black;
    black.InitFromCOLORREF(0);
    target->PaletteIndex = 0;
    target->SetFillColor(black, 0);
  }
  CGraphic::RecalcBoundsKeepPlace(target);
  return kImportIntoTarget;
}

// Wraps the vectors in a temporary graphic and writes it as the one record of a new file. Returns
// 1 only when both the append and the close succeed; otherwise the partial file is deleted.
int RecordFileExportFilter(CPartEditor*, VECLIST* vectors, float left, float top, float right,
                           float bottom, const char* path, const char* name, DWORD flags, DWORD) {
  if (flags & kCornerExportSkipFlag) return 0;
  if (!path) return 0;
  DBFILE file(path, DBFILE::create, nullptr);
  if (!file.IsOpen()) {
    char text[1200];
    std::snprintf(text, sizeof text, GetResString(kIdCannotCreateFile), path);
    Warn(text);
    return 0;
  }
  file.InitNew();
  CGraphic part;
  part.Create(nullptr, nullptr, false);
  // Create may have given the part a list, which is freed before it is replaced. The part gets a
  // clone because its own list goes with it, while the caller keeps the original.
  delete part.Vecs;
  part.Vecs = vectors ? vectors->Clone() : new VECLIST("VEC");
  part.SetName(name && *name ? name : fs::path(path).stem().string().c_str());
  part.SetOrigin(0, 0);
  part.Size.cx = right - left;
  // The height comes out positive whichever way the y axis runs: top 5 and bottom 2 give 3, and so
  // do top 2 and bottom 5.
  part.Size.cy = top > bottom ? top - bottom : bottom - top;
  int result = 0;
  try {
    result = file.Append(&part);
  } catch (const std::exception& error) {
    TraceMsg("RecordFileExportFilter %s: %s", path, error.what());
    result = 0;
  }
  // The close result counts as much as the append, since buffered data may fail only now. The file
  // also has to be closed before the removal below, as Windows normally refuses to delete an open
  // file.
  const int closed = file.Close();
  part.Delete();
  if (!result || closed != 1) {
    std::remove(path);
    char text[1200];
    std::snprintf(text, sizeof text, GetResString(kIdCannotCreateFile), path);
    Warn(text);
    return 0;
  }
  return 1;
}

// ---- Older layouts.

int LYTImportFilter(CPartEditor* editor, CGraphic* target, const char* path, std::uint64_t flags) {
  CBusyScope busy;
  if (flags & FLT_PREVIEW)
    return target && LoadSnapshotIntoGraphic(*target, path) ? kImportGroup : kImportNothing;
  CLayoutEditor* layout = filefilter::LayoutEditorOf(editor);
  if (!layout || !path) return kImportNothing;
  // The snapshot and the empty test both have to precede the merge; after it, old and new contents
  // could no longer be told apart.
  const filefilter::LayoutContents before = filefilter::LayoutContents::Of(*layout);
  const bool wasEmpty = layout->GetGraphicCount() == 0;
  // The merge leaves the group where it lies (0x8); the step and the
  // placement are this filter's.
  StartActionGroup(GetResString(filefilter::kIdImportLayout), __LINE__, __FILE__);
  if (MergeLayoutFile(*layout, path, 0x8, 0) != 1) {
    filefilter::DropImported(*layout, before);
    StopActionGroup(__LINE__, __FILE__);
    return kImportNothing;
  }
  return FinishMerge(*layout, before, flags, wasEmpty);
}

// Follows the same steps as LYTImportFilter, with the database merge in place of the file merge. A
// change to the order of snapshot, undo group and clean-up in one belongs in the other too.
int KVQImportFilter(CPartEditor* editor, CGraphic* target, const char* path, std::uint64_t flags) {
  CBusyScope busy;
  if (flags & FLT_PREVIEW)
    return target && LoadSnapshotIntoGraphic(*target, path) ? kImportGroup : kImportNothing;
  CLayoutEditor* layout = filefilter::LayoutEditorOf(editor);
  if (!layout || !path) return kImportNothing;
  const filefilter::LayoutContents before = filefilter::LayoutContents::Of(*layout);
  const bool wasEmpty = layout->GetGraphicCount() == 0;
  StartActionGroup(GetResString(filefilter::kIdImportLayout), __LINE__, __FILE__);
  if (MergeLayoutDatabase(*layout, path, 0x8) != 1) {
    filefilter::DropImported(*layout, before);
    StopActionGroup(__LINE__, __FILE__);
    return kImportNothing;
  }
  return FinishMerge(*layout, before, flags, wasEmpty);
}

// ---- Text files.

int TextImportFilter(CPartEditor* editor, CGraphic*, const char* path, std::uint64_t) {
  CPartEditor* into = editor ? editor : g_LayoutEditor;
  if (!into || !path) return kImportNothing;
  if (!into->ImportTextFile(path)) {
    Warn(Format2(kIdUnreadable, path, GetSystemErrorText(errno ? errno : ENOENT)));
    return kImportNothing;
  }
  return kImportGroup;
}
