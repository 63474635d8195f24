/*
 * Writes one graphic's vectors as an enciphered package in two stages: a plain package file in a
 * private temporary folder, then its RC4 container at the requested path. The layout command feeds
 * the writer with a part's normalized vectors and derives the target path from the part's source
 * file. A write answers 1 only when both stages succeeded, so the command can add up the answers.
 */
#include "exchange/filters/ClipartPackage.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/ProgressSink.h"
#include "core/crypt/FileCrypt.h"
#include "core/logs/Trace.h"
#include "editor/LayoutEditor.h"
#include "exchange/CMLFile.h"
#include "geometry/frect.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/system/ChildProcess.h"
#include "services/settings/SettingsStore2.h"

namespace {

// The export name id of the ordinary Export that a part without a source
// file goes to.
constexpr DWORD kIdExportGraphic = 7893;

}  // namespace

std::string GetPackagePassword() {
  if (!CurrentSettingsStore) return kDefaultPackagePassword;
  return CurrentSettingsStore->GetString(kPackagePasswordKey, kDefaultPackagePassword);
}

int WritePackageGraphic(const char* path, VECLIST* vectors, const char* name) {
  if (!path || !*path) return 0;
  // The plain package lives in a folder only this user can enter and goes
  // with it, whatever happens below.
  CPrivateTempFolder temp;
  if (!temp.IsValid()) return 0;
  const std::string plain = temp.File("dg.cml");
  CCMLFile file;
  file.Open(plain, DBFILE::create, g_LayoutEditor);
  if (!file.IsOpen()) return 0;
  file.InitNew();
  std::memset(file.Title, 0, sizeof file.Title);

  // A null list still gives a package, with no vectors in it. The clone lets the graphic below own
  // its list while the caller keeps the one passed in.
  std::unique_ptr<VECLIST> copy(vectors ? vectors->Clone() : new VECLIST("VEC"));
  const FRECT bounds = copy->GetBounds();
  CGraphic graphic;
  graphic.Create(nullptr, nullptr, false);
  graphic.SetName(name ? name : "");
  // The list the graphic already holds is freed before release() hands the clone over, so the
  // clone has one owner.
  delete graphic.Vecs;
  graphic.Vecs = copy.release();
  graphic.Size.cx = bounds.right - bounds.left;
  graphic.Size.cy = bounds.top - bounds.bottom;
  graphic.SetOrigin(0, 0);
  graphic.Actual = bounds;
  int appended = 0;
  // An exception leaves appended at 0, so the close and the Delete below still run before the
  // failure is answered.
  try {
    appended = file.Append(&graphic);
  } catch (const std::exception& error) {
    TraceMsg("WritePackageGraphic: %s", error.what());
  }
  // The close comes before the encryption, which reads the finished file by its path.
  const int closed = file.Close();
  graphic.Delete();
  if (!appended || closed != 1) return 0;
  // The encryption says itself why it failed; nothing is left at the path.
  const std::string password = GetPackagePassword();
  return CFileCrypt::EncryptFileRC4(plain.c_str(), path, password.c_str()) == 1 ? 1 : 0;
}

int WritePackage(CPartEditor*, VECLIST* vectors, float, float, float, float, const char* path,
                 const char* name, DWORD flags, DWORD) {
  if (flags & kPackageExportSkipFlag) return 0;
  return WritePackageGraphic(path, vectors, name);
}

namespace {

bool WriteNextToSource(CGraphic& part) {
  if (!part.SourceFile[0]) return false;
  const std::string target =
      std::filesystem::path(part.SourceFile).replace_extension(".cms").string();
  VECLIST vectors("VEC");
  part.CopyNormalizedVectors(vectors, false, false);
  return WritePackage(nullptr, &vectors, 0, 0, 0, 0, target.c_str(), "", 0, 0) == 1;
}

}  // namespace

int ExportPartsAsCMS(CLayoutEditor& editor) {
  CBusyScope busy;
  int written = 0;
  if (CBaseGraphic* current = editor.GetCurrentObject()) {
    CGraphic* part = current->GetAsPart();
    if (part && part->SourceFile[0]) {
      written += WriteNextToSource(*part) ? 1 : 0;
    } else {
      editor.Export(kIdExportGraphic, true, false, nullptr);
    }
    return written;
  }
  // The graphics are gathered first, so the walk by position has ended before writing begins.
  std::vector<CGraphic*> parts;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position))
    if (g->SourceFile[0]) parts.push_back(g);
  for (CGraphic* g : parts) written += WriteNextToSource(*g) ? 1 : 0;
  return written;
}
