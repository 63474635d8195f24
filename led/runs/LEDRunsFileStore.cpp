/*
 * Saves runs to a temporary file through an in-memory archive and rebuilds them from it. A store
 * holds at most one file, named by path_. The path is set only after the write and close succeed,
 * so an empty path means there is nothing to load or delete.
 */
#include "led/runs/LEDRunsFileStore.h"

#include <cstdio>

#include "core/files/BinFile.h"
#include "core/files/PathHelpers.h"
#include "core/logs/Trace.h"
#include "led/runs/LEDRunDataError.h"
#include "led/runs/LEDRuns.h"
#include "platform/files/Archive.h"
#include "platform/files/PlatformFiles.h"

CLEDRunsFileStore::~CLEDRunsFileStore() { Remove(); }

void CLEDRunsFileStore::Remove() {
  if (!path_.empty()) std::remove(path_.c_str());
  path_.clear();
  written_ = false;
}

bool CLEDRunsFileStore::Save(CLEDRuns& runs) {
  // The old file goes first, so a failed save does not fall back to it.
  Remove();
  CArchive ar(CArchive::store);
  runs.Serialize(ar);
  // The file MakeTempFileName made (created empty, only for us) is the one
  // written: no name is opened for creation a second time.
  std::string path = MakeTempFileName(kPrefix);
  if (path.empty()) return false;
  std::unique_ptr<CBinFile> file = CBinFile::Open(path, CBinFile::kOpenWrite);
  bool ok = file != nullptr;
  if (ok) {
    const auto& bytes = ar.Bytes();
    ok = bytes.empty() || file->Write(bytes.data(), bytes.size()) == bytes.size();
    // Close stands before ok so that it runs even after a short write.
    ok = CBinFile::Close(file) == 1 && ok;
  }
  if (!ok) {
    TraceMsg("CLEDRunsFileStore::Save: cannot write %s", path.c_str());
    std::remove(path.c_str());
    return false;
  }
  path_ = std::move(path);
  written_ = true;
  return true;
}

std::unique_ptr<CLEDRuns> CLEDRunsFileStore::Load() const {
  if (path_.empty()) return nullptr;
  std::string bytes;
  if (!PlatformReadFile(path_, bytes)) return nullptr;
  auto runs = std::make_unique<CLEDRuns>();
  // Archive errors are turned into CLEDRunDataError, so callers catch one type for damaged data.
  try {
    CArchive ar(bytes.data(), bytes.size());
    runs->Serialize(ar);
  } catch (const CLEDRunDataError&) {
    throw;
  } catch (const CArchiveException& error) {
    throw CLEDRunDataError(std::string("runs store ") + path_ + ": " + error.what());
  }
  runs->SetModuleRuns();
  runs->UpdateModuleGeometry(1.0f);
  return runs;
}

// Asks the disk, unlike IsWritten, which stays true if the file is deleted elsewhere.
bool CLEDRunsFileStore::Exists() const {
  return !path_.empty() && FileExists(path_.c_str());
}
