#include "editor/view/AutoSave.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/StringHelpers.h"
#include "core/files/PathHelpers.h"
#include "core/logs/ActivityLog.h"
#include "core/logs/Trace.h"
#include "core/undo/HistoryLogging.h"
#include "document/LayoutIO.h"
#include "editor/LayoutEditor.h"
#include "editor/view/AutoSaveInternals.h"
#include "graphics/stores/ActiveStore.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/FileLock.h"
#include "platform/system/ProcessId.h"
#include "services/ApplicationFolders.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "ui/BusyCursor.h"

int auto_save_internals::g_instanceNumber = 0;

FileLock& auto_save_internals::InstanceLock() {
  static FileLock lock;
  return lock;
}

namespace {

namespace fs = std::filesystem;

constexpr int kHintTooLarge = 7776;
constexpr int kHintSaving = 7386;
constexpr int kHintDone = 7388;
constexpr int kOfferAutoSaveFile = 7349;
// Blend bitmaps go into side files rather than into the layout.
constexpr int kBitmapsAsSideFiles = 2;


// "<n>.lock" in the autosave folder: held by the running instance n once it
// autosaves, so that another instance's start does not take its file for a
// lost run's.
std::string InstanceLockPath(int instance) {
  return JoinPath(AutoSaveFolder().c_str(), (std::to_string(instance) + ".lock").c_str());
}

void HoldInstanceLock() {
  FileLock& lock = auto_save_internals::InstanceLock();
  const std::string path = InstanceLockPath(AutoSaveInstanceNumber());
  if (lock.IsHeld() && lock.GetPath() == path) return;
  if (!lock.Acquire(path)) TraceMsg("Cannot lock %s", path.c_str());
}

void WriteSetting(const char* key, int value) {
  if (CurrentSettingsStore) CurrentSettingsStore->SetString(key, std::to_string(value).c_str());
}

}  // namespace

int AutoSaveInstanceNumber() {
  return auto_save_internals::g_instanceNumber ? auto_save_internals::g_instanceNumber : static_cast<int>(GetCurrentProcessId());
}

std::string GetAutoSaveFileName(const std::string& layoutPath, const char* ending) {
  const std::string base = layoutPath.empty() ? std::string() : GetFileBaseName(layoutPath.c_str());
  const std::string name = (base.empty() ? std::string("Untitled") : base) + "(" +
                           std::to_string(AutoSaveInstanceNumber()) + ")" + (ending ? ending : "");
  return JoinPath(AutoSaveFolder().c_str(), name.substr(0, 259).c_str());
}

void DeleteAutoSaveFile(const std::string& layoutPath) {
  std::error_code error;
  fs::remove(GetAutoSaveFileName(layoutPath, ".ASL"), error);
}

std::string GetAutoSaveBackupName(const std::string& autoSavePath) {
  std::string folder = Globals.BackupPath;
  if (folder.empty()) folder = fs::path(autoSavePath).parent_path().string();
  const std::string name =
      std::string("Backup of ") + GetFileBaseName(autoSavePath.c_str()) + ".lyt";
  return JoinPath(folder.c_str(), name.c_str());
}

AutoSaveSettingsGuard::AutoSaveSettingsGuard()
    : bitmapFormat_(Globals.EmbeddedBitmapFormat), embedTiled_(Globals.EmbedTiledImages) {
  Globals.EmbeddedBitmapFormat = kBitmapsAsSideFiles;
  if (Globals.IdleTimeAutoSaving) {
    Globals.EmbedTiledImages = 1;
    SetAutoSaveBitmapsActive(true);
  }
}

AutoSaveSettingsGuard::~AutoSaveSettingsGuard() {
  Globals.EmbeddedBitmapFormat = bitmapFormat_;
  Globals.EmbedTiledImages = embedTiled_;
  WriteSetting("Globals.EmbeddedBitmapFormat", bitmapFormat_);
  WriteSetting("Globals.EmbedTiledImages", embedTiled_);
  SetAutoSaveBitmapsActive(false);
}

namespace {

// Writes the autosave file of the layout and, with backup and
// "Globals.CreateBackupFiles" on, its backup copy.
int WriteAutoSaveFile(CLayoutEditor* editor, bool backup) {
  struct Busy {
    Busy() { SetBusyCursor(1); }
    ~Busy() { SetBusyCursor(0); }
  } busy;
  editor->ShowHint(kHintSaving);
  HoldInstanceLock();
  const std::string path = GetAutoSaveFileName(editor->GetWindowPath(), ".ASL");
  int result = 0;
  {
    AutoSaveSettingsGuard guard;
    // The background save writes its own format whatever the flags say; a
    // layout read from a legacy file must not meet the refusal of legacy
    // saves, which is meant for the user's own saves.
    const LAYOUTFORMAT format = editor->GetLayoutFormat();
    const BYTE xml = format.Xml || !format.Database ? 1 : 0;
    result = ::SaveLayout(*editor, path.c_str(), format.Version, 0, 1, format.Database ? 1 : 0, xml,
                          0, "");
  }
  if (backup && Globals.CreateBackupFiles && result && FileExists(path.c_str())) {
    const std::string target = GetAutoSaveBackupName(path);
    std::error_code error;
    fs::create_directories(fs::path(target).parent_path(), error);
    fs::copy_file(path, target, fs::copy_options::overwrite_existing, error);
    if (error) {
      const std::string text = path + " -> " + target + "\n\n" + error.message();
      AppMessageBox(text.c_str(), nullptr, MB_OK | MB_ICONINFORMATION);
    }
  }
  editor->ShowHint(kHintDone);
  return result;
}

}  // namespace

int AutoSave(CLayoutEditor* editor, bool force, bool backup) {
  if (!editor || Globals.UseRobustAS) return kAutoSaveNothing;
  LogHistoryText("AutoSave: Enter");
  const std::int64_t size = editor->EstimateStoredSize();
  const double limit = static_cast<double>(Globals.LargestToAutoSave) * 1024.0 * 1024.0;
  if (!force && static_cast<double>(size) > limit) {
    editor->ShowHint(kHintTooLarge);
    TraceMsg("AutoSave: Skipping (%lld)", static_cast<long long>(size));
    return kAutoSaveTooLarge;
  }
  const int result = WriteAutoSaveFile(editor, backup);
  LogHistoryText("AutoSave: Exit");
  return result;
}

int WriteCrashBackup(CLayoutEditor* editor) {
  if (!editor) return kAutoSaveNothing;
  LogHistoryText("Crash backup");
  if (CActiveStore::IsInUse() && editor->GetActiveStore()) {
    // The store is the backup: it stays for the next start to offer,
    // whatever closes after this.
    editor->SaveActiveStore(true);
    editor->KeepActiveStore();
    return kAutoSaveWritten;
  }
  const int written = WriteAutoSaveFile(editor, false);
  if (written == kAutoSaveWritten) editor->KeepAutoSaveFile();
  return written;
}

namespace {

// The instance number n of "<name>(<n>)", -1 for a stem without one.
int InstanceOf(const std::string& stem) {
  const std::size_t open = stem.rfind('(');
  if (open == std::string::npos || stem.size() < open + 3 || stem.back() != ')') return -1;
  const std::string digits = stem.substr(open + 1, stem.size() - open - 2);
  if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
  return std::stoi(digits);
}

// "<stem>.lyt" beside the file, or "<stem> <n>.lyt" when that is taken, so
// that no layout file is overwritten.
fs::path RestoredName(const fs::path& autoSaveFile) {
  const fs::path folder = autoSaveFile.parent_path();
  const std::string stem = autoSaveFile.stem().string();
  fs::path target = folder / (stem + ".lyt");
  std::error_code error;
  for (int n = 2; fs::exists(target, error); ++n)
    target = folder / (stem + " " + std::to_string(n) + ".lyt");
  return target;
}

}  // namespace

bool OfferAutoSaveFiles(CLayoutEditor* editor) {
  if (!editor) return false;
  const int own = AutoSaveInstanceNumber();
  std::vector<fs::path> files, endedLocks;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(AutoSaveFolder(), error)) {
    std::error_code kind;
    const std::string extension = entry.path().extension().string();
    const bool isLock = EqualsNoCase(extension, ".lock");
    if (!entry.is_regular_file(kind) || (!isLock && !EqualsNoCase(extension, ".ASL"))) continue;
    const std::string stem = entry.path().stem().string();
    const int instance = isLock ? std::atoi(stem.c_str()) : InstanceOf(stem);
    // The file this instance writes is its own work, not a lost run's.
    if (instance == own) continue;
    // So is the file of an instance that runs: it holds its lock.
    const std::string lockPath = InstanceLockPath(instance);
    FileLock claim;
    if (instance >= 0 && FileExists(lockPath.c_str()) && !claim.Acquire(lockPath, false)) continue;
    if (isLock)
      endedLocks.push_back(entry.path());
    else
      files.push_back(entry.path());
  }
  // The lock of an instance that ended is of no more use.
  for (const fs::path& lock : endedLocks) {
    std::error_code removed;
    fs::remove(lock, removed);
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    const std::string question =
        FormatTemp(GetResString(kOfferAutoSaveFile), file.filename().string().c_str());
    TraceMsg("Offering autosave file %s", file.string().c_str());
    if (AppMessageBox(question.c_str(), nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES) {
      std::error_code removed;
      fs::remove(file, removed);
      continue;
    }
    // Opened under its own name the file would be taken for the running
    // autosave and deleted; as a layout file it stays until it is saved
    // elsewhere.
    const fs::path target = RestoredName(file);
    std::error_code renamed;
    fs::rename(file, target, renamed);
    if (renamed) {
      // The file stays for the next start rather than being opened as an
      // autosave file, which the open would delete.
      const std::string text = file.string() + " -> " + target.string() + "\n\n" + renamed.message();
      AppMessageBox(text.c_str(), nullptr, MB_OK | MB_ICONWARNING);
      return false;
    }
    return editor->OpenFile(target.string().c_str(), 0) == 1;
  }
  return false;
}

int RecoverCrashedLayout(CLayoutEditor* editor) {
  if (!editor) return 0;
  if (RestoreActiveStore(*editor)) return 1;
  return OfferAutoSaveFiles(editor) ? 1 : 0;
}
