/*
 * Reads a corner piece element by element into a list held by a unique_ptr, so the early returns
 * free it and only full success releases it to the caller. Wrong versions and bad counts are
 * reported where they are found, while format errors thrown during reading end in one handler.
 * Each return after a successful open closes the file first.
 */
#include "tools/CornerFile.h"

#include <cstdio>
#include <memory>
#include <string>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/files/BinFile.h"
#include "core/files/FileFormatError.h"
#include "exchange/filters/Filters.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "platform/dialogs/MessageBox.h"
#include "services/resources/ResourceStrings.h"

namespace {

constexpr unsigned kIdCannotOpenFile = 7309;
constexpr unsigned kIdWrongCornerFile = 7310;

void Tell(const char* format, const char* path) {
  char text[1200];
  std::snprintf(text, sizeof text, format, path);
  AppMessageBox(text, nullptr, MB_OK | MB_ICONWARNING);
}

}  // namespace

// A null path is treated as an empty name, and kind may be null. The kind word is stored before
// the count is checked, so it can be changed even when the result is null.
VECLIST* ReadCornerFile(const char* path, WORD* kind) {
  const std::string name = path ? path : "";
  std::unique_ptr<CBinFile> file = CBinFile::Open(name, 0);
  if (!file) {
    Tell(GetResString(kIdCannotOpenFile), name.c_str());
    return nullptr;
  }
  std::unique_ptr<VECLIST> list(VECLIST::NewResultList());
  try {
    if (file->ReadU32() != kCornerFileVersion) {
      CBinFile::Close(file);
      Tell(GetResString(kIdWrongCornerFile), name.c_str());
      return nullptr;
    }
    const WORD flagWord = file->ReadU16();
    if (kind) *kind = flagWord;
    const LONG count = file->ReadI32();
    if (count <= 1) {
      char text[1200];
      std::snprintf(text, sizeof text, TranslateText("Invalid corner file (%d nodes): %s"),
                    static_cast<int>(count), name.c_str());
      AppMessageBox(text, nullptr, MB_OK | MB_ICONWARNING);
      // Windows normally refuses to delete an open file, so the close comes before the remove.
      CBinFile::Close(file);
      std::remove(name.c_str());
      return nullptr;
    }
    // A count beyond the file's bytes is a damaged file, found before any
    // element is made.
    if (file->Remaining() < static_cast<std::int64_t>(count) * kCornerElementSize)
      file->Fail("the corner file ends before its last element");
    // The box starts inside out, so the first end point sets all four edges.
    float left = 1e7f, bottom = 1e7f, right = -1e7f, top = -1e7f;
    for (LONG i = 0; i < count; ++i) {
      VEC v;
      v.flags = file->ReadU16();
      v.end.x = file->ReadF32();
      v.end.y = file->ReadF32();
      v.aux.x = file->ReadF32();
      v.aux.y = file->ReadF32();
      file->ReadExact(v.last, sizeof v.last);
      // An element with zero flags is left out of the list but still widens the box. With a kept
      // end at (10,20) and a skipped one at (4,25), the shift is (-4,-20) and the kept end lands
      // on (6,0).
      if (v.flags != 0) list->AddVec(v);
      if (v.end.x < left) left = v.end.x;
      if (v.end.x > right) right = v.end.x;
      if (v.end.y < bottom) bottom = v.end.y;
      if (v.end.y > top) top = v.end.y;
    }
    list->Offset(-left, -bottom);
  } catch (const CFileFormatError&) {
    CBinFile::Close(file);
    Tell(GetResString(kIdWrongCornerFile), name.c_str());
    return nullptr;
  }
  CBinFile::Close(file);
  return list.release();
}
