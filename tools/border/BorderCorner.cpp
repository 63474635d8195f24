// The border tool's corner list: the corner files of the graphics folder.
#include "tools/border/BorderCorner.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "core/files/FileHelpers.h"
#include "core/logs/Trace.h"
#include "geometry/veclist.h"
#include "services/settings/GlobalSettings.h"
#include "tools/CornerFile.h"

namespace fs = std::filesystem;

// Turns the corner files of a folder into entries that own their pieces, and brings a piece to a
// wanted height. LoadCornerList reads each regular file the search finds and hands a piece of two
// or more elements to a new entry, whose destructor destroys it. ScaleCornerToHeight changes the
// piece it is given, so a caller that must keep an entry's piece passes a clone.
CBorderCorner::CBorderCorner(std::string path, VECLIST* piece, WORD kind)
    : path_(std::move(path)), piece_(piece), kind_(kind) {}

CBorderCorner::~CBorderCorner() { VECLIST::Destroy(piece_); }

CBorderCornerList LoadCornerList(const std::string& folder) {
  CBorderCornerList list;
  const std::string dir = folder.empty() ? std::string(Globals.GraphicsPath) : folder;
  const std::string pattern = (fs::path(dir) / "*.CNR").string();
  // The search's order: by name, ignoring case.
  FileFindData found;
  std::intptr_t handle = -1;
  for (bool more = !FindFirstFileEntry(pattern.c_str(), 0, &found, &handle); more;
       more = FindNextFileEntry(&found, &handle) == 0) {
    const std::string file = (fs::path(dir) / found.name).string();
    std::error_code error;
    if (!fs::is_regular_file(file, error)) continue;
    WORD kind = 0;
    VECLIST* piece = ReadCornerFile(file.c_str(), &kind);
    if (!piece) {
      TraceMsg("Can't load corner file! %s", file.c_str());
      continue;
    }
    if (piece->GetCount() < 2) {
      // No entry has taken the piece yet, so it has to be destroyed here.
      VECLIST::Destroy(piece);
      continue;
    }
    list.push_back(std::make_unique<CBorderCorner>(file, piece, kind));
  }
  return list;
}

void ScaleCornerToHeight(VECLIST& piece, double height) {
  if (VEC* marker = piece.FindSharpTurn()) {
    for (VEC* v = piece.GetNext(marker); v;) {
      VEC* next = piece.GetNext(v);
      piece.Remove(v);
      v = next;
    }
  }
  // Measured after the trim, so the removed elements do not count: a remaining height of 2 and a
  // wanted 3 scale by 1.5.
  const FRECT bounds = piece.GetBounds();
  if (!(bounds.Height() > 0) || !(height > 0)) return;
  piece.Scale(height / bounds.Height());
}
