// The border tool's corner list: the corner files of the graphics folder.
#include "tools/border/BorderCorner.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <utility>

#include "core/logs/Trace.h"
#include "geometry/veclist.h"
#include "services/settings/GlobalSettings.h"
#include "tools/CornerFile.h"

namespace fs = std::filesystem;

CBorderCorner::CBorderCorner(std::string path, VECLIST* piece, WORD kind)
    : path_(std::move(path)), piece_(piece), kind_(kind) {}

CBorderCorner::~CBorderCorner() { VECLIST::Destroy(piece_); }

namespace {

bool IsCornerFile(const fs::path& path) {
  std::string ext = path.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return ext == ".CNR";
}

}  // namespace

CBorderCornerList LoadCornerList(const std::string& folder) {
  CBorderCornerList list;
  const fs::path dir = folder.empty() ? fs::path(Globals.GraphicsPath) : fs::path(folder);
  std::error_code error;
  std::vector<fs::path> files;
  for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
    if (it->is_regular_file(error) && IsCornerFile(it->path())) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    WORD kind = 0;
    VECLIST* piece = ReadCornerFile(file.string().c_str(), &kind);
    if (!piece) {
      TraceMsg("Can't load corner file! %s", file.string().c_str());
      continue;
    }
    if (piece->GetCount() < 2) {
      VECLIST::Destroy(piece);
      continue;
    }
    list.push_back(std::make_unique<CBorderCorner>(file.string(), piece, kind));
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
  const FRECT bounds = piece.GetBounds();
  if (!(bounds.Height() > 0) || !(height > 0)) return;
  piece.Scale(height / bounds.Height());
}
