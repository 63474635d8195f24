#include "editor/view/AutoSave.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "services/ApplicationFolders.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/files/PathHelpers.h"
#include "core/logs/ActivityLog.h"
#include "core/logs/Trace.h"
#include "core/undo/HistoryLogging.h"
#include "document/LayoutIO.h"
#include "services/Sha1Hash.h"
#include "editor/LayoutEditor.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/system/ProcessId.h"
#include "ui/BusyCursor.h"

namespace {

namespace fs = std::filesystem;

constexpr int kHintTooLarge = 7776;
constexpr int kHintSaving = 7386;
constexpr int kHintDone = 7388;
// Blend bitmaps go into side files rather than into the layout.
constexpr int kBitmapsAsSideFiles = 2;

int g_instanceNumber = 0;
bool g_bitmapsActive = false;

std::string Sha1Text(const std::string& bytes) {
  CSha1Hash hash;
  hash.AddBytes(bytes.data(), bytes.size());
  hash.Finish();
  std::string text;
  hash.DigestString(text, 2);
  return text;
}

std::string FileSha1Text(const fs::path& path) {
  CSha1Hash hash;
  if (!hash.AddFile(path.string().c_str())) return {};
  hash.Finish();
  std::string text;
  hash.DigestString(text, 2);
  return text;
}

void WriteSetting(const char* key, int value) {
  if (CurrentSettingsStore) CurrentSettingsStore->SetString(key, std::to_string(value).c_str());
}

}  // namespace

int AutoSaveInstanceNumber() {
  return g_instanceNumber ? g_instanceNumber : static_cast<int>(GetCurrentProcessId());
}

void SetAutoSaveInstanceNumber(int number) { g_instanceNumber = number; }

std::string AutoSaveFolder() {
  const fs::path folder = fs::path(ApplicationFolders::DataFolder()) / "Autosave";
  std::error_code error;
  fs::create_directories(folder, error);
  return folder.string();
}

std::string GetAutoSaveFileName(const std::string& layoutPath, const char* ending) {
  const std::string base = layoutPath.empty() ? std::string() : GetFileBaseName(layoutPath.c_str());
  const std::string name = (base.empty() ? std::string("Untitled") : base) + "(" +
                           std::to_string(AutoSaveInstanceNumber()) + ")" + (ending ? ending : "");
  return JoinPath(AutoSaveFolder().c_str(), name.substr(0, 259).c_str());
}

std::string GetAutoSaveBackupName(const std::string& autoSavePath) {
  std::string folder = Globals.BackupPath;
  if (folder.empty()) folder = fs::path(autoSavePath).parent_path().string();
  const std::string name =
      std::string("Backup of ") + GetFileBaseName(autoSavePath.c_str()) + ".lyt";
  return JoinPath(folder.c_str(), name.c_str());
}

bool AutoSaveBitmapsActive() { return g_bitmapsActive; }

std::string AutoSaveBitmapFile(const std::string& encoded, std::int64_t* sizeOut) {
  if (sizeOut) *sizeOut = 0;
  if (encoded.empty()) return {};
  const std::string digest = Sha1Text(encoded);
  const fs::path path = fs::path(AutoSaveFolder()) / (digest + "-kv7-bitmap.tmp");
  std::error_code error;
  const auto size = static_cast<std::int64_t>(encoded.size());
  if (fs::is_regular_file(path, error) &&
      static_cast<std::int64_t>(fs::file_size(path, error)) == size && !error &&
      FileSha1Text(path) == digest) {
    TraceMsg("NOT writing autosave bitmap - the digests match!");
    return path.string();
  } else {
    TraceMsg("WRITING autosave bitmap - no file of that digest");
    // A new file beside the target, renamed over it once complete.
    const fs::path temp = path.string() + ".part";
    {
      std::ofstream out(temp, std::ios::binary | std::ios::trunc);
      out.write(encoded.data(), static_cast<std::streamsize>(encoded.size()));
      if (!out.flush()) {
        fs::remove(temp, error);
        return {};
      }
    }
    fs::rename(temp, path, error);
    if (error) {
      fs::remove(temp, error);
      return {};
    }
  }
  if (sizeOut) *sizeOut = size;
  return path.string();
}

std::string ReadAutoSaveBitmapFile(const std::string& storedPath, std::uint32_t size,
                                   std::string* error) {
  const auto fail = [&](const std::string& reason) {
    if (error) *error = reason;
    return std::string();
  };
  // The name alone counts: "<40 upper-case hexadecimal digits>-kv7-bitmap.tmp".
  const std::size_t slash = storedPath.find_last_of("/\\");
  const std::string name = slash == std::string::npos ? storedPath : storedPath.substr(slash + 1);
  static const std::string kEnding = "-kv7-bitmap.tmp";
  const std::string digest =
      name.substr(0, name.size() < kEnding.size() ? 0 : name.size() - kEnding.size());
  const bool plain = digest.size() == 40 &&
                     digest.find_first_not_of("0123456789ABCDEF") == std::string::npos &&
                     name.compare(digest.size(), std::string::npos, kEnding) == 0;
  if (!plain) return fail("'" + name + "' is not the name of an autosave bitmap");
  const fs::path path = fs::path(AutoSaveFolder()) / name;
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("the autosave bitmap '" + path.string() + "' is missing");
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.empty() || (size != 0 && bytes.size() != size) || Sha1Text(bytes) != digest)
    return fail("the autosave bitmap '" + path.string() + "' is cut short or changed");
  return bytes;
}

AutoSaveSettingsGuard::AutoSaveSettingsGuard()
    : bitmapFormat_(Globals.EmbeddedBitmapFormat), embedTiled_(Globals.EmbedTiledImages) {
  Globals.EmbeddedBitmapFormat = kBitmapsAsSideFiles;
  if (Globals.IdleTimeAutoSaving) {
    Globals.EmbedTiledImages = 1;
    g_bitmapsActive = true;
  }
}

AutoSaveSettingsGuard::~AutoSaveSettingsGuard() {
  Globals.EmbeddedBitmapFormat = bitmapFormat_;
  Globals.EmbedTiledImages = embedTiled_;
  WriteSetting("Globals.EmbeddedBitmapFormat", bitmapFormat_);
  WriteSetting("Globals.EmbedTiledImages", embedTiled_);
  g_bitmapsActive = false;
}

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
  struct Busy {
    Busy() { SetBusyCursor(1); }
    ~Busy() { SetBusyCursor(0); }
  } busy;
  editor->ShowHint(kHintSaving);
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
  LogHistoryText("AutoSave: Exit");
  return result;
}
