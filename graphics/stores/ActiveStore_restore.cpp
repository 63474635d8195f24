// Restoring a layout from the active store at start: the scan over the
// stores other instances left behind, the recovery question and the read.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "services/settings/GlobalSettings.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/ProductCaption.h"
#include "core/logs/LogFile.h"
#include "core/logs/Trace.h"
#include "graphics/stores/ActiveStore.h"
#include "graphics/stores/ActiveStoreEditor.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/Archive.h"
#include "platform/files/FileLock.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> Entries(const fs::path& folder, const char* extension, bool folders) {
  std::vector<fs::path> out;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    std::error_code kind;
    if (entry.path().extension() != extension) continue;
    if (folders ? entry.is_directory(kind) : entry.is_regular_file(kind))
      out.push_back(entry.path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The count of graphics the store could not keep, from "layout.refused".
int RefusedCount(const fs::path& store) {
  const fs::path path = store / "layout.refused";
  std::error_code error;
  if (!fs::exists(path, error)) return 0;
  try {
    CArchive ar(path.string(), CArchive::load);
    LONG count = 0;
    ar >> count;
    return count > 0 ? count : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

void RemoveStore(const fs::path& store) {
  std::error_code error;
  for (const char* extension : {".as", ".tif", ".lock", ".refused"}) {
    for (const fs::path& file : Entries(store, extension, false)) {
      TraceMsg("removing file from invalid store: %s", file.string().c_str());
      fs::remove(file, error);
    }
  }
  fs::remove(store, error);
}

// A store that holds nothing to offer is put aside beside the others, so
// that nothing is deleted that the user was not asked about.
void MoveAside(const fs::path& store) {
  fs::path target = store;
  target.replace_extension(".invalid");
  std::error_code error;
  for (int n = 2; fs::exists(target, error); ++n)
    target = store.parent_path() / (store.stem().string() + "-" + std::to_string(n) + ".invalid");
  TraceMsg("Removing invalid AS store: %s", store.string().c_str());
  fs::rename(store, target, error);
  if (error)
    TraceMsg("Cannot move '%s' aside: %s", store.string().c_str(), error.message().c_str());
}

}  // namespace

bool SerializeFromFile(CActiveStoreEditor& editor, const std::string& layoutPath) {
  const std::string folder = fs::path(layoutPath).parent_path().string();
  CLogFile log("active-store.log", "at", false, true);
  bool restored = false;
  try {
    CArchive ar(layoutPath, CArchive::load);
    CActiveStore reader(editor);
    restored = reader.SerializeActiveStore(ar, folder, &log);
  } catch (const CArchiveException& e) {
    const std::string text = FormatTemp("Error reading recovery:\n\n%s", e.what());
    AppMessageBox(text.c_str(), GetProductCaption(), MB_OK | MB_ICONWARNING);
    return false;
  } catch (const std::exception& e) {
    TraceMsg("Recovery failed: %s", e.what());
    AppMessageBox("Sorry, unable to use recovery data", GetProductCaption(),
                  MB_OK | MB_ICONWARNING);
    return false;
  }
  // Only a complete restore consumes the store.
  if (restored) RemoveStore(folder);
  return restored;
}

bool RestoreActiveStore(CActiveStoreEditor& editor) {
  if (!Globals.UseRobustAS) return false;
  const fs::path root = CActiveStore::RootFolder();
  for (const fs::path& store : Entries(root, ".layout", true)) {
    if (CActiveStore::GetCurrent() && fs::path(CActiveStore::GetCurrent()->GetFolder()) == store)
      continue;
    const std::vector<fs::path> files = Entries(store, ".as", false);
    for (std::size_t i = 0; i < files.size(); ++i)
      TraceMsg("asfiles[%d]: %s", static_cast<int>(i), files[i].string().c_str());
    const fs::path layout = store / "layout.as";
    // The store's lock is taken before anything of it is read and held to
    // the end of the restore, so that an instance starting at the same
    // time skips the store instead of restoring it too.
    const fs::path lockPath = store / "layout.lock";
    std::error_code lockError;
    FileLock claim;
    if (!claim.Acquire(lockPath.string(), !fs::exists(lockPath, lockError))) {
      TraceMsg("Can't open %s - exclusively locked", layout.string().c_str());
      continue;
    }
    std::error_code error;
    const bool present = fs::exists(layout, error);
    const auto size = present ? fs::file_size(layout, error) : 0;
    if (!present || error || size == 0 || files.size() < 2) {
      MoveAside(store);
      continue;
    }
    std::string question = "Recover unsaved layout data?";
    if (const int refused = RefusedCount(store))
      question += FormatTemp(
          "\n\n%d graphics of that layout have no recovery data and cannot be "
          "restored.",
          refused);
    if (AppMessageBox(question.c_str(), GetProductCaption(), MB_YESNO | MB_ICONQUESTION) != IDYES) {
      RemoveStore(store);
      return false;
    }
    return SerializeFromFile(editor, layout.string());
  }
  return false;
}
