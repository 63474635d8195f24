/*
 * Turns a list of vectors into a border corner file. CornerExportFilter passes the gathered
 * vectors to WriteCornerFile, which marks, counts and moves a private copy before it creates the
 * file. A failure while writing removes the file.
 */
#include "exchange/filters/Filters.h"

#include <cstdio>
#include <memory>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/files/BinFile.h"
#include "core/logs/Trace.h"
#include "geometry/frect.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "platform/dialogs/MessageBox.h"
#include "services/resources/ResourceStrings.h"

namespace {

constexpr unsigned kIdCannotCreateFile = 7660;
constexpr unsigned kIdNothingToExport = 7911;

// The resource text must hold a single "%s" for the path; snprintf cuts a message too long for the
// buffer.
void CannotCreate(const char* path) {
  char text[1200];
  std::snprintf(text, sizeof text, GetResString(kIdCannotCreateFile), path);
  AppMessageBox(text, nullptr, MB_OK | MB_ICONWARNING);
}

// One element takes 2 + 4 * 4 + 8 = 26 bytes, which must stay equal to kCornerElementSize.
bool WriteElement(CBinFile& file, const VEC& v) {
  return file.WriteU16(static_cast<WORD>(v.flags & 0xFFFF)) && file.WriteF32(v.end.x) &&
         file.WriteF32(v.end.y) && file.WriteF32(v.aux.x) && file.WriteF32(v.aux.y) &&
         file.Write(v.last, sizeof v.last) == sizeof v.last;
}

}  // namespace

// Null elements become an empty list and so end in the "nothing to export" message.
int WriteCornerFile(const char* path, VECLIST* elements, WORD kind) {
  std::unique_ptr<VECLIST> copy(elements ? elements->Clone() : VECLIST::NewResultList());
  int count = 0;
  if (!copy->FindSharpTurn(&count)) {
    if (VEC* last = copy->GetLast()) last->flags |= VT_SHARP_TURN;
    count = copy->GetCount();
  }
  // This test comes before the file is opened, so a refused export leaves an existing file
  // untouched.
  if (count < 2) {
    TraceMsg("Corner file %s: %d elements", path ? path : "", count);
    AppMessageBox(TranslateText(GetResString(kIdNothingToExport)), nullptr, MB_OK | MB_ICONWARNING);
    return 0;
  }
  const FRECT bounds = copy->GetBounds();
  // A list of colour elements only has no bounds to move by.
  if (bounds.left <= bounds.right) copy->Offset(-bounds.left, -bounds.bottom);

  std::unique_ptr<CBinFile> file = CBinFile::Open(path ? path : "", CBinFile::kOpenCreate);
  if (!file) {
    CannotCreate(path ? path : "");
    return 0;
  }
  bool ok = file->WriteU32(kCornerFileVersion) && file->WriteU16(kind) && file->WriteI32(count);
  int written = 0;
  for (VEC* v = copy->GetFirst(); ok && v && written < count; v = copy->GetNext(v), ++written)
    ok = WriteElement(*file, *v);
  // Closing comes before the removal because Windows normally refuses to delete an open file; a
  // failed close counts as a failed write.
  if (CBinFile::Close(file) != 1) ok = false;
  if (!ok) {
    // A cut-off corner file is no corner: it goes.
    std::remove(path);
    CannotCreate(path);
    return 0;
  }
  return 1;
}

int CornerExportFilter(CPartEditor*, VECLIST* vectors, float, float, float, float, const char* path,
                       const char*, DWORD flags, DWORD) {
  // The skip gives the same 0 as a failure, but without a message.
  if (flags & kCornerExportSkipFlag) return 0;
  return WriteCornerFile(path, vectors, kBorderCornerKind);
}
