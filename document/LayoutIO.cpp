/*
 * Saves, loads and merges layouts: picks the file class, drives it over the editor's graphics and
 * groups, and turns failures into message boxes. A save goes from SaveLayout through
 * SaveLayoutData into a temporary file that takes the target's place at the end. OpenFile sets the
 * open layout aside and calls LoadLayout, which judges the file by its first bytes, finds a binary
 * file's version with the V4 class and then loads with the class of that version. The merge
 * functions read into the open layout under a new group. Globals mark the running operation, so
 * saves and loads run one after another.
 */
#include "document/LayoutIO.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/BottomProgress.h"
#include "core/FormatText.h"
#include "core/ProgressSink.h"
#include "core/files/BinFile.h"
#include "core/files/DataFiles.h"
#include "core/files/FileFormatError.h"
#include "core/logs/ActivityLog.h"
#include "core/logs/LogFile.h"
#include "core/logs/Trace.h"
#include "document/LayoutFile.h"
#include "document/LayoutFileEditor.h"
#include "document/LayoutSaveContext.h"
#include "document/database/LayoutFileSQL.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "graphics/host/EditorLink.h"
#include "graphics/records/ObjectHeader.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/system/ChildProcess.h"
#include "platform/files/PlatformFiles.h"
#include "platform/windows/MessageQueue.h"
#include "services/RecentFileList.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SimpleSettingsStore.h"

// This and g_LoadingLayout are 1 while a RunScope on them lives. The scope stores 1 and 0 and does
// not count, so two scopes on one flag must not nest.
int g_SavingLayout = 0;
int g_LoadingLayout = 0;
// Version of the latest save or binary load. It is set before the data is written or read, and
// loads of XML and database files leave it alone.
float g_CurrentFileVersion = 7.0f;
// The part of an import to keep, as fractions of the merged graphics' bounding box from its
// top-left corner. All zero keeps everything. MergeLayoutFile sets it back to zero after using it.
FRECT g_ImportRect;

namespace {

namespace fs = std::filesystem;

// String resource numbers of the messages. Most of these texts are filled in through Format or
// FormatTemp511, so their placeholders must agree with the arguments at the calls.
constexpr unsigned kIdNoDiskSpaceAutoSave = 6043;
constexpr unsigned kIdSpecialFnt = 6063;
constexpr unsigned kIdNoBackup = 6503;
constexpr unsigned kIdSaving = 6506;
constexpr unsigned kIdUseVersion6 = 7046;
constexpr unsigned kIdNoDiskSpace = 7150;
constexpr unsigned kIdNeonInVersion4 = 7183;
constexpr unsigned kIdCreatingBackup = 7255;
constexpr unsigned kIdCannotOpen = 7309;
constexpr unsigned kIdCannotOpenRecent = 7949;
constexpr unsigned kIdImporting = 14204;
constexpr unsigned kIdCannotCreate = 14503;
constexpr unsigned kIdUseVersion65 = 17050;
constexpr unsigned kIdImportLayout = 40119;
constexpr unsigned kIdFormatMissing = 61950;
constexpr unsigned kIdGroupIdsTooLarge = 61951;
constexpr unsigned kIdPartsUnreadable = 61952;
constexpr unsigned kIdForeignExtension = 61953;
constexpr unsigned kIdUnreadable = 61954;
constexpr unsigned kIdNotALayout = 61955;
constexpr unsigned kIdDamaged = 61956;

const char* const kLegacySaveOff =
    "If you want to save layouts to the legacy .lyt format, \nplease enable this option in Tools | "
    "Switches | Allow LYT Save";
const char* const kRecoverQuestion = "Header is corrupt. Attemp to recover as a Version 7 file?";
const char* const kNoDiskSpaceAdvice =
    "\n\nYou can continue if you first create more disk space on your hard disk. \nRun the Windows "
    "Explorer to delete some unneeded files, then switch back to this message box and press Ok.";

// The bytes CombineFiles copies at a time.
constexpr std::size_t kCombineBlock = 10000;
// Bit of the page's DisplayOptions that keeps whether rulers are shown: SaveLayout sets or clears
// it, LoadLayout and LoadLogoFile read it.
constexpr DWORD kDisplayRulers = 0x80;
constexpr std::uint32_t kUpdateAfterSave = 0x10000;
// Header object types of logo files: guides of 6 and of 20 bytes.
constexpr DWORD kLogoOldGuides = 2048;
constexpr DWORD kLogoGuides = 2050;

int Box(const std::string& text, UINT style) { return AppMessageBox(text.c_str(), nullptr, style); }

std::string Format(unsigned id, const char* a) { return FormatTemp511(GetResString(id), a); }
std::string Format(unsigned id, const char* a, const char* b) {
  return FormatTemp511(GetResString(id), a, b);
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Lower case with the dot, so comparisons ignore case: "Shop.LYT" gives ".lyt". A name without a
// dot, or with only a leading one, gives an empty string.
std::string Extension(const std::string& path) {
  return Lower(fs::path(path).extension().string());
}
std::string BaseName(const std::string& path) { return fs::path(path).stem().string(); }

// A bare file name has no parent, so the current folder stands in: "a.lm" gives "." and "x/a.lm"
// gives "x". Temporary files made with it therefore land beside their target.
std::string FolderOf(const std::string& path) {
  const fs::path folder = fs::path(path).parent_path();
  return folder.empty() ? std::string(".") : folder.string();
}

std::string ErrorText(int code) { return std::strerror(code); }

// Ignores an empty path and any error, so clean-up code can call it without checks and without
// hiding the failure that led there.
void RemoveFile(const std::string& path) {
  if (path.empty()) return;
  std::error_code ignored;
  fs::remove(path, ignored);
}

bool FileExists(const std::string& path) {
  std::error_code ignored;
  return fs::exists(path, ignored);
}

// "saving.log" in the data folder: every save appends what it did.
void SavingLog(const std::string& text) {
  if (std::FILE* log = std::fopen(GetDataFilePath("saving.log"), "a")) {
    std::fputs(text.c_str(), log);
    std::fclose(log);
  }
}

void LayersLog(const std::string& text) { AppendToLog("layers.log", text.c_str(), "at", true); }

// The flag a save or load keeps up while it runs, with mouse and key input
// held back so that no command re-enters the editor meanwhile.
class RunScope {
 public:
  explicit RunScope(int& flag) : flag_(flag) {
    flag_ = 1;
    HoldUserInput(true);
  }
  ~RunScope() {
    // Runs on each return and on exceptions, so input is not left blocked when a save or load ends
    // early.
    HoldUserInput(false);
    flag_ = 0;
  }
  // A copy would clear the flag and release the input a second time, while the first scope still
  // runs.
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;

 private:
  int& flag_;
};

void ShowFormatMissing(const char* name) {
  Box(Format(kIdFormatMissing, name), MB_OK | MB_ICONWARNING);
}

// Shows the message for an unavailable format itself, so callers just give up on null.
std::unique_ptr<CLayoutFile> MakeFile(LayoutFileKind kind) {
  std::unique_ptr<CLayoutFile> file = CLayoutFileFactory::Current().Make(kind);
  if (!file) ShowFormatMissing(LayoutFormatName(kind));
  return file;
}

// Works on the whole number, so 6.0 and 6.5 both arrive as 6. Any number outside 5 to 7 stays with
// the V4 class, which callers also use to find the version.
LayoutFileKind KindOfVersion(int version) {
  switch (version) {
    case 5:
      return LayoutFileKind::V5;
    case 6:
      return LayoutFileKind::V6;
    case 7:
      return LayoutFileKind::V7;
    default:
      return LayoutFileKind::V4;
  }
}

bool IsBinary(LayoutFileKind kind) {
  return kind != LayoutFileKind::XML && kind != LayoutFileKind::SQL;
}

// Appends the source file to the output in blocks; a file that cannot be
// read or a block that cannot be written is shown to the user.
bool WriteBlockCopy(std::FILE* out, const char* source, const char* target) {
  std::FILE* in = std::fopen(source, "rb");
  if (!in) {
    ShowFileOpenError(source, errno, MB_OK | MB_ICONWARNING);
    return false;
  }
  std::vector<char> block(kCombineBlock);
  bool ok = true;
  for (;;) {
    const std::size_t got = std::fread(block.data(), 1, block.size(), in);
    if (got > 0 && std::fwrite(block.data(), 1, got, out) != got) {
      ShowFileWriteError(target, errno, MB_OK | MB_ICONWARNING);
      ok = false;
      break;
    }
    // A short read is either the end of the file or an error, which ferror tells apart. 25000
    // bytes come as 10000, 10000 and 5000; 20000 bytes end with a read of 0.
    if (got < block.size()) {
      if (std::ferror(in)) {
        ShowFileOpenError(source, errno, MB_OK | MB_ICONWARNING);
        std::fclose(in);
        return false;
      }
      break;
    }
  }
  std::fclose(in);
  return ok;
}

// The body of a graphic part behind its header, by the reader's version.
void ReadGraphicBody(CGraphic& graphic, LONG count, CLayoutFile& file) {
  // Set before LoadPartData, which reads the body in the form of that version; versions below 5
  // share form 4. The bounds come last because they depend on the loaded data.
  graphic.FileVersion = file.IntVersion < 5 ? 4 : file.IntVersion;
  graphic.LoadPartData(count, file);
  graphic.RecalcBoundsDefault();
}

// True when the inner rectangle lies strictly inside the outer one.
bool StrictlyInside(const FRECT& inner, const FRECT& outer) {
  // Y grows upwards, so bottom is the smaller value. An edge that only touches counts as outside:
  // left 2 within left 2 fails.
  return inner.left > outer.left && inner.right < outer.right && inner.bottom > outer.bottom &&
         inner.top < outer.top;
}

// What the first bytes of a file say it holds.
enum class FileContent { Missing, Unreadable, Empty, Binary, Xml, Database, Unknown };

// Judges by content alone, from at most 16 bytes, and does not look at the extension. errorCode
// holds an errno value for Unreadable and 0 for the other results. The loose test on the version
// word comes last, because the start of some XML would pass it too: '<' followed by a zero byte
// reads as 60.
FileContent SniffLayoutFile(const std::string& path, int& errorCode) {
  errorCode = 0;
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (!fs::exists(status)) return FileContent::Missing;
  // On Linux fopen opens a directory too, and the read that yields nothing would make it look like
  // an empty file.
  if (fs::is_directory(status)) {
    errorCode = EISDIR;
    return FileContent::Unreadable;
  }
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) {
    errorCode = errno;
    return FileContent::Unreadable;
  }
  unsigned char head[16] = {};
  const std::size_t got = std::fread(head, 1, sizeof head, in);
  std::fclose(in);
  if (got == 0) return FileContent::Empty;
  // The signature is 16 bytes long including its closing zero, which the string literal supplies.
  if (got == sizeof head && std::memcmp(head, "SQLite format 3", 16) == 0)
    return FileContent::Database;
  // A UTF-8 byte order mark and white space may stand before the first '<'.
  std::size_t at = got >= 3 && head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF ? 3 : 0;
  while (at < got && std::isspace(head[at])) ++at;
  if (at < got && head[at] == '<') return FileContent::Xml;
  // A binary layout starts with its snapshot picture (JPEG or BMP) or with
  // the record file's version word, at most that of version 7.
  if (got >= 4 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) return FileContent::Binary;
  if (got >= 2 && head[0] == 'B' && head[1] == 'M') return FileContent::Binary;
  // The first two bytes as a little-endian number: 4A 00 gives 74 and passes, 4B 00 gives 75 and
  // does not. A file of one byte is kept out by the length test.
  const int word = head[0] | (got > 1 ? head[1] << 8 : 0);
  if (got >= 2 && word <= 74) return FileContent::Binary;
  return FileContent::Unknown;
}

// A file that failed to open leaves the recent files (and so the welcome
// page, which lists them).
void ForgetRecentFile(const std::string& path) {
  // Paths that are not on the list are left alone, so callers need no test of their own and the
  // list is saved only when it changed.
  if (!g_RecentFiles.Contains(path.c_str())) return;
  g_RecentFiles.Remove(path.c_str());
  g_RecentFiles.Save();
}

// The one message of a file that is not there: 7949 asks whether a recent
// file goes from the list.
void ShowMissingFile(const std::string& path) {
  // A recent file that is not there goes from the list only if the user agrees, whereas
  // ShowOpenFailure removes it without asking.
  if (g_RecentFiles.Contains(path.c_str())) {
    if (Box(Format(kIdCannotOpenRecent, path.c_str()), MB_YESNO | MB_ICONWARNING) == IDYES) {
      g_RecentFiles.Remove(path.c_str());
      g_RecentFiles.Save();
    }
    return;
  }
  Box(Format(kIdCannotOpen, path.c_str()), MB_OK | MB_ICONWARNING);
}

// The one message of a file that is there but was not opened.
void ShowOpenFailure(unsigned id, const std::string& path, const std::string& reason) {
  Box(Format(id, path.c_str(), reason.c_str()), MB_OK | MB_ICONWARNING);
  ForgetRecentFile(path);
}

// Why the header of the file could not be read: the reader's message and
// the place or detail it found.
std::string HeaderReason(const CLayoutFile& reader) {
  // With both texts set, the detail follows in brackets, as in "bad header (part 3)". One alone is
  // used as it is, and the resource text steps in when neither is set.
  std::string reason = reader.HeaderProblem;
  if (!reader.LastError.empty()) {
    if (reason.empty())
      reason = reader.LastError;
    else
      reason += " (" + reader.LastError + ")";
  }
  if (reason.empty()) reason = GetResString(7015);
  return reason;
}

}  // namespace

LayoutFileKind ChooseLayoutFileKind(float version, bool database, bool xml) {
  if (database) return LayoutFileKind::SQL;
  if (xml) return LayoutFileKind::XML;
  if (version >= 7.0f) return LayoutFileKind::V7;
  if (version >= 6.0f && version <= 6.5f) return LayoutFileKind::V6;
  if (version >= 5.0f) return LayoutFileKind::V5;
  return LayoutFileKind::V4;
}

// Writes the graphics, then the groups, then the optional trailer into a file the caller has
// opened, and closes it whichever way it ends. finalPath names the later target, not the temporary
// file being written. Returns 1 or 0; errorText can stay empty on 0, for instance when Append
// fails, and SaveLayout then relies on errno.
int SaveLayoutData(CLayoutFileEditor& editor, const std::string& finalPath, CLayoutFile& file,
                   std::string& errorText, DWORD trailerValue, const std::string& thumbnailPath) {
  TraceMsg(">> CLayoutEditor::SaveLayoutData(): %s\n", finalPath.c_str());
  try {
    // A class that stores the whole layout its own way returns non-zero here and the loops below
    // are skipped. Success is then judged by errorText being empty, not by the number.
    const int alt = file.AltSaveLayoutData(finalPath, thumbnailPath, errorText);
    if (alt) {
      CActivityLog::Global().AddEntry(0, "CLayoutEditor::SaveLayoutData", 1661,
                                      FormatTemp("Alt Save = %d", alt));
      file.Close();
      return errorText.empty() ? 1 : 0;
    }

    CEditorLink& parts = editor.GetEditorLink();
    // A graphic counts for 100 steps and a group for 1, so 3 graphics and 2 groups make 302.
    CBottomProgress meter(GetResString(kIdSaving),
                          parts.GetGraphicCount() * 100 + parts.GetGroupCount());
    // The meter is a local object, so each way out must set Progress back to null before the file
    // object could use a dead meter.
    file.Progress = &meter;
    void* position = nullptr;
    while (CGraphic* g = parts.GetNextGraphic(position)) {
      // Such a graphic is left out of the file and the save goes on; it does not count as an
      // error.
      if (g->TemplateText[0] && !file.SupportsTemplateText()) continue;
      if (!file.Append(g)) {
        file.Progress = nullptr;
        file.CloseNoWrite();
        return 0;
      }
    }
    position = nullptr;
    // Groups must follow the graphics: when MergeLayoutFile reads a file below version 6, it looks
    // up a group's members by position among the graphics already read.
    while (CGroup* g = parts.GetNextGroup(position)) {
      meter.Advance(1);
      g->DumpGroup(0);  // the member tree in the trace while group dumps are on
      if (!file.Append(g)) {
        file.Progress = nullptr;
        file.CloseNoWrite();
        return 0;
      }
    }
    // SaveLayout passes the size of the thumbnail here; 0 writes nothing. The value goes behind
    // the last group, and a file object without an open file counts as a failed write.
    if (trailerValue && !(file.File && file.File->WriteU32(trailerValue))) {
      file.Progress = nullptr;
      file.CloseNoWrite();
      return 0;
    }
    file.Progress = nullptr;
    // Zero or less means failure, so the file counts as complete only after Close has returned a
    // positive number.
    if (file.Close() <= 0) {
      errorText = "Close failed";
      return 0;
    }
    return 1;
  } catch (const std::exception& error) {
    // A graphic the format cannot store, or a write that failed: the file
    // is given up and the reason goes to the message.
    errorText = error.what();
    // The meter was destroyed on leaving the try block, so the pointer is cleared before
    // CloseNoWrite runs.
    file.Progress = nullptr;
    file.CloseNoWrite();
    return 0;
  }
}

// Settles format and version, refuses what the format cannot hold, writes a temporary file, then
// makes the backup, adds the snapshot and replaces the target. Only an interactive save asks about
// versions and makes backups and snapshots. keepName leaves the editor's path, format record and
// saved state alone, for copies made on the side. Returns 1 once the target is in place, else 0.
int SaveLayout(CLayoutFileEditor& editor, const char* pathArg, float version, int interactive,
               int keepName, BYTE database, BYTE xml, BYTE withThumbnail, const char* comment) {
  (void)comment;
  TraceMsg("CLayoutEditor::SaveLayout");
  // Looks at the arguments as passed, before a background save changes the kind. A background save
  // with neither xml nor database set therefore needs legacy saves allowed.
  if (!xml && !database && !Globals.AllowLYTSaveLM7) {
    Box(kLegacySaveOff, MB_OK | MB_ICONWARNING);
    return 0;
  }
  // Null or an empty string saves to the layout's own file.
  const std::string path = pathArg && *pathArg ? std::string(pathArg) : editor.GetWindowPath();
  LayersLog(FormatTemp511("Saving file to: %s", path.c_str()));
  TraceMsg(">> CLayoutEditor::SaveLayout(): %s\n",
           FormatTemp511("Path: %s, Version: %.3f", path.c_str(), static_cast<double>(version)));

  editor.VerifyLayers();
  RunScope saving(g_SavingLayout);
  g_CurrentFileVersion = version;
  LayoutFileKind kind = ChooseLayoutFileKind(version, database, xml);
  SaveGlobals();

  if (!interactive) {
    // Background saves always write version 7 holding the 6.5 data.
    kind = LayoutFileKind::V7;
    version = 6.5f;
  } else if (IsBinary(kind)) {
    // Asked first because a Yes raises 4.1 to 6.0. After that the question on 6.5 features can
    // still follow, but the one on version 6 cannot, as the version is no longer below 6.
    if (static_cast<int>(version) == 4 && editor.HasNeonGraphics()) {
      if (Box(GetResString(kIdNeonInVersion4), MB_YESNO | MB_ICONQUESTION) != IDYES) return 0;
      kind = LayoutFileKind::V6;
      version = 6.0f;
    }
    if (version < 6.5f && editor.UsesVersion65Features()) {
      // Yes raises the version, No keeps the chosen one, and Cancel ends the save before anything
      // is written.
      const int answer = Box(GetResString(kIdUseVersion65), MB_YESNOCANCEL | MB_ICONQUESTION);
      if (answer == IDCANCEL) return 0;
      if (answer == IDYES) kind = LayoutFileKind::V6, version = 6.5f;
    } else if (version < 6.0f && editor.UsesVersion6Features()) {
      const int answer = Box(GetResString(kIdUseVersion6), MB_YESNOCANCEL | MB_ICONQUESTION);
      if (answer == IDCANCEL) return 0;
      if (answer == IDYES) kind = LayoutFileKind::V6, version = 6.0f;
    }
  }
  // Only the binary formats keep group ids in 16 bits; XML and the database
  // hold any id.
  if (IsBinary(kind) && editor.GetEditorLink().HasLargeGroupIDs()) {
    Box(Format(kIdGroupIdsTooLarge, LayoutFormatName(kind)), MB_OK | MB_ICONWARNING);
    return 0;
  }

  // No save puts one layout format under another's extension: the file
  // would not open again as what its name says.
  if (IsForeignLayoutExtension(path, kind)) {
    Box(FormatTemp511(GetResString(kIdForeignExtension), path.c_str(),
                      fs::path(path).extension().string().c_str(), LayoutFormatName(kind)),
        MB_OK | MB_ICONWARNING);
    return 0;
  }

  SavingLog(FormatTemp511("\nSaving to version %.1f, XML %d, SQL %d\n",
                          static_cast<double>(version), kind == LayoutFileKind::XML,
                          kind == LayoutFileKind::SQL));
  std::unique_ptr<CLayoutFile> file = MakeFile(kind);
  if (!file) return 0;
  // A copy on the side must not change the format recorded for the layout itself.
  if (!keepName) {
    LAYOUTFORMAT& format = editor.GetLayoutFormat();
    format.Xml = kind == LayoutFileKind::XML;
    format.Database = kind == LayoutFileKind::SQL;
    format.Version = version;
  }
  g_CurrentFileVersion = version;
  // Cuts the fraction off: 5.1 gives 5, and 6.0 and 6.5 both give 6.
  const int intVersion = static_cast<int>(version);
  file->Version = version;
  file->IntVersion = intVersion;
  // ChooseLayoutFileKind gives V4 to everything below 5, so the context gets 4 there whatever the
  // number was. It lives until the function returns and so covers all the writing below.
  CLayoutSaveContext context(editor, kind == LayoutFileKind::V4 ? 4 : intVersion);

  // Also ends a save to a path that closes with a separator, since it names no file.
  if (path.empty() || BaseName(path).empty()) return 0;
  CBusyScope busy;
  // Guides and ruler state live in the editor while a layout is open. They go into the page here
  // so that they are saved with it; LoadLayout takes them back out.
  editor.PutGuidesInPage();
  LAYOUTPAGE& page = editor.GetLayoutPage();
  if (editor.HasRulers())
    page.DisplayOptions |= kDisplayRulers;
  else
    page.DisplayOptions &= static_cast<WORD>(~kDisplayRulers);

  // Every save writes a fresh file beside the target and renames it over
  // the target only once it is complete, so the old file survives any
  // failure on the way.
  const std::string temp = PlatformCreateUniqueFile(FolderOf(path), "KV");
  // The target's own folder is on the same volume, where a rename can replace a file in one step;
  // between volumes the data would have to be copied.
  if (temp.empty()) {
    Box(Format(kIdCannotCreate, path.c_str(), ErrorText(errno).c_str()), MB_OK | MB_ICONWARNING);
    return 0;
  }
  SavingLog(FormatTemp511("Save filename: %s\n", path.c_str()));
  SavingLog(FormatTemp511("Temp filename: %s\n", temp.c_str()));

  // Chooses the picture's place: true puts it in front of the layout data through CombineFiles,
  // false leaves it to AppendTrailingSnapshot. Version 6.0 and below never get it in front.
  const bool headerSnapshot = Globals.BmpHeader && version > 6.0f;
  std::string thumbnail;
  std::int64_t thumbnailSize = 0;
  if (withThumbnail && interactive && version >= 5.1f &&
      (headerSnapshot || kind == LayoutFileKind::XML)) {
    std::string scratch = Globals.ScratchPath;
    if (scratch.empty() || !fs::is_directory(scratch)) scratch = fs::temp_directory_path().string();
    thumbnail = PlatformCreateUniqueFile(scratch, "bm");
    // A thumbnail that cannot be made does not stop the save: thumbnailSize stays 0, so neither a
    // trailer nor a combined file is written.
    if (!thumbnail.empty()) {
      SavingLog(FormatTemp511("Temp thumbnail filename: %s\n", thumbnail.c_str()));
      thumbnailSize = editor.WriteSnapshot(thumbnail, Globals.ThumbnailSize, 24,
                                           Globals.JPEGSnapshots != 0, false);
    }
  }
  // Removes the scratch picture on each return below. An empty name is fine, as RemoveFile ignores
  // it.
  struct ThumbnailFile {
    std::string& path;
    ~ThumbnailFile() { RemoveFile(path); }
  } thumbnailCleanup{thumbnail};

  bool written = false;
  // Goes round again only when the disk was full and the user pressed OK; the file is then written
  // anew from Open on.
  for (;;) {
    file->Open(temp, DBFILE::create, &editor);
    if (!file->IsOpen()) {
      Box(Format(kIdCannotCreate, temp.c_str(), ErrorText(errno).c_str()), MB_OK | MB_ICONWARNING);
      break;
    }
    file->InitNew();
    file->IntVersion = intVersion;
    std::string errorText;
    // Only a JPEG thumbnail that goes in front has its size written behind the layout data; in
    // other cases the trailer is 0 and left out.
    const DWORD trailer = headerSnapshot && Globals.JPEGSnapshots && thumbnailSize > 0
                              ? static_cast<DWORD>(thumbnailSize)
                              : 0;
    // Cleared so that a value from an earlier call is not taken for the cause of this failure. It
    // is copied right after the failure, because the logging that follows may change it.
    errno = 0;
    if (SaveLayoutData(editor, path, *file, errorText, trailer, thumbnail) &&
        PlatformSyncFile(temp)) {
      written = true;
      break;
    }
    const int code = errno;
    CActivityLog::Global().AddEntry(0, "CLayoutEditor::SaveLayout", 385, "Save failed.");
    SavingLog(FormatTemp511("Save failed to %s\n", path.c_str()));
    if (errorText.rfind("SQL", 0) == 0) break;
    std::string detail = code ? ErrorText(code) : std::string();
    if (!errorText.empty()) detail += (detail.empty() ? "" : " ") + errorText;
    const std::string drive = FolderOf(temp);
    if (!interactive) {
      Box(Format(kIdNoDiskSpaceAutoSave, drive.c_str(), detail.c_str()), MB_OK | MB_ICONWARNING);
      break;
    }
    if (code == ENOSPC || code == EDQUOT) {
      // Only a full disk is worth writing again once room was made.
      const std::string text =
          Format(kIdNoDiskSpace, drive.c_str(), detail.c_str()) + kNoDiskSpaceAdvice;
      if (Box(text, MB_OKCANCEL | MB_ICONWARNING) == IDOK) continue;
      break;
    }
    if (code)
      ShowSystemError(FormatTemp511("Save failed to %s (%s)", path.c_str(), detail.c_str()), code,
                      MB_OK | MB_ICONWARNING);
    else
      Box(FormatTemp511("Save failed to %s:\n\n%s", path.c_str(), detail.c_str()),
          MB_OK | MB_ICONWARNING);
    break;
  }
  // The target has not been touched up to here, so removing the temporary file is all the clean-up
  // there is.
  if (!written) {
    RemoveFile(temp);
    return 0;
  }

  const bool showSnapshots = TheSimpleSettingsStore().GetIntDefault("fShowSS", 1) != 0;
  if (interactive) {
    // The backup is taken after the new file is complete and before it replaces the target. If the
    // copy fails and the user does not go on, the target stays as it was.
    if (Globals.CreateBackupFiles && FileExists(path)) {
      std::string folder = Globals.BackupPath.empty() ? FolderOf(path) : Globals.BackupPath;
      std::error_code ignored;
      fs::create_directories(folder, ignored);
      const std::string backup =
          (fs::path(folder) / ("Backup of " + fs::path(path).filename().string())).string();
      SavingLog(FormatTemp511("Saving backup to %s\n", backup.c_str()));
      TraceMsg("%s", GetResString(kIdCreatingBackup));
      SavingLog(FormatTemp511("Deleting existing backup file at %s\n", backup.c_str()));
      std::error_code copyError;
      fs::copy_file(path, backup, fs::copy_options::overwrite_existing, copyError);
      if (copyError) {
        SavingLog(FormatTemp511("Could not copy to backup file: %s => %s\n", path.c_str(),
                                backup.c_str()));
        // Names the path to look at: the backup if it exists, else the backup folder if that is
        // not there, else the layout itself.
        const char* named = FileExists(backup)          ? backup.c_str()
                            : !fs::is_directory(folder) ? folder.c_str()
                                                        : path.c_str();
        ShowFileWriteError(named, copyError.value(), MB_OK | MB_ICONINFORMATION);
        if (Box(GetResString(kIdNoBackup), MB_YESNO | MB_ICONWARNING) != IDYES) {
          RemoveFile(temp);
          return 0;
        }
      }
    }

    // CombineFiles puts the finished target in place itself; this keeps ReplaceTarget from running
    // afterwards on a temporary file that is gone.
    bool targetMade = false;
    if (showSnapshots && version >= 5.1f && version <= 7.0f && IsBinary(kind)) {
      if (headerSnapshot && thumbnailSize > 0) {
        if (!CombineFiles(path.c_str(), thumbnail.c_str(), temp.c_str())) {
          SavingLog(FormatTemp511("CombineFiles() failed: %s + %s + %s\n", path.c_str(),
                                  thumbnail.c_str(), temp.c_str()));
          RemoveFile(temp);
          return 0;
        }
        RemoveFile(temp);
        targetMade = true;
      } else if (!headerSnapshot) {
        // The snapshot is part of the file: one that cannot be written, or
        // flushed to the disk, fails the save like the layout data would.
        errno = 0;
        if (!editor.AppendTrailingSnapshot(temp, Globals.ThumbnailSize) ||
            !PlatformSyncFile(temp)) {
          // A call may fail without setting errno; EIO then stands in, so that the message has a
          // cause to show.
          const int code = errno ? errno : EIO;
          SavingLog(FormatTemp511("Could not append the snapshot to %s\n", temp.c_str()));
          ShowFileWriteError(path.c_str(), code, MB_OK | MB_ICONWARNING);
          RemoveFile(temp);
          return 0;
        }
      }
    }
    // ReplaceTarget sets this when it has informed the user itself, so that one failure does not
    // bring two messages.
    bool told = false;
    if (!targetMade && !file->ReplaceTarget(temp, path, told)) {
      const int code = errno;
      SavingLog(FormatTemp511("Could not move %s to %s\n", temp.c_str(), path.c_str()));
      if (!told)
        ShowFileWriteError(FileExists(path) ? path.c_str() : temp.c_str(), code,
                           MB_OK | MB_ICONWARNING);
      RemoveFile(temp);
      return 0;
    }
    if (!keepName) {
      editor.SetDocumentPath(path);
      editor.MarkSaved();
    }
    if (showSnapshots) {
      // Files below version 5.1 got no picture in the steps above, so it goes into a file of its
      // own beside them: "Shop.lyt" gets "Shop.LSS".
      if (version < 5.1f) {
        editor.WriteSnapshotSideFile(path, Globals.ThumbnailSize, 8, "LSS");
      }
      editor.DBUpdate(kUpdateAfterSave);
    }
  } else if (bool told = false; !file->ReplaceTarget(temp, path, told)) {
    const int code = errno;
    SavingLog(FormatTemp511("Could not move %s to %s\n", temp.c_str(), path.c_str()));
    if (!told)
      Box(Format(kIdNoDiskSpaceAutoSave, FolderOf(path).c_str(), ErrorText(code).c_str()),
          MB_OK | MB_ICONWARNING);
    RemoveFile(temp);
    return 0;
  }
  return 1;
}

// Fills the editor from a file, or with a blank layout for an empty path. Returns 1 when a layout
// was loaded or other code took the file over, else 0. A failure leaves the editor blank, so a
// caller that wants the open layout back must set it aside first, as OpenFile does. With recover
// set, a binary file whose header cannot be read may be scanned as version 7 after a question.
int LoadLayout(CLayoutFileEditor& editor, const char* pathArg, int redraw, int recover) {
  const std::string path = pathArg ? pathArg : "";
  CGraphic::CreationSettingsScope creation;
  TraceMsg(">> CLayoutEditor::LoadLayout(): %s\n", path.c_str());
  LayersLog(FormatTemp511("Loading layout from : %s", path.c_str()));
  const std::string extension = Extension(path);
  // Logos and fonts return before the loading flag is raised, and the answer is 1 whatever came of
  // the file.
  if (extension == ".lgo") {
    LoadLogoFile(editor, path.c_str());
    return 1;
  }
  if (extension == ".fnt") {
    // A native font is edited in the layout editor itself.
    if (!editor.OpenFontForEditing(path)) ShowFormatMissing("font (.fnt)");
    return 1;
  }

  RunScope loading(g_LoadingLayout);
  SaveGlobals();
  LAYOUTFORMAT& format = editor.GetLayoutFormat();
  format.Xml = false;
  if (path.empty()) {
    editor.BlankLayout(1);
    editor.RefreshAfterLoad();
    editor.PostDefaultToolCommand();
    return 1;
  }

  CBusyScope busy;
  float width = 0, height = 0, gridX = 0, gridY = 0;
  editor.GetLayoutSizeAndGrid(width, height, gridX, gridY);
  editor.SetLayoutSizeAndGrid(10, 10, gridX, gridY);
  format.Database = false;

  const bool layoutFile =
      extension == ".kvq" || extension == ".lm" || extension == ".lyt" || extension == ".asl";
  bool handedOver = false;
  // Whether a load that fails means a damaged file (the XML reader cannot
  // be cancelled; the binary readers say so in LastError).
  bool failureIsDamage = false;
  std::unique_ptr<CLayoutFile> reader;
  // The reader stays null for an imported file: the loading below is skipped, and handedOver alone
  // turns the result into 1.
  if (!layoutFile && editor.IsImportable(path)) {
    editor.HandOverToImport(path);
    handedOver = true;
  } else {
    // One message says what is wrong with a file that does not open: it is
    // missing, cannot be read, holds no layout of any known format, or is
    // damaged (the readers keep their own messages for this one).
    int errorCode = 0;
    FileContent content = SniffLayoutFile(path, errorCode);
    // A binary layout whose header is gone may still be recovered by
    // scanning for its parts.
    if (content == FileContent::Unknown && recover && (extension == ".lyt" || extension == ".asl"))
      content = FileContent::Binary;
    switch (content) {
      case FileContent::Missing:
        ShowMissingFile(path);
        editor.BlankLayout(1);
        return 0;
      case FileContent::Unreadable:
        ShowOpenFailure(kIdUnreadable, path, ErrorText(errorCode));
        editor.BlankLayout(1);
        return 0;
      case FileContent::Empty:
      case FileContent::Unknown:
        ShowOpenFailure(kIdNotALayout, path, "");
        editor.BlankLayout(1);
        return 0;
      default:
        break;
    }
    // The reader follows what the file holds, so a layout written under
    // another format's extension still opens.
    LayoutFileKind kind = LayoutFileKind::V4;
    if (content == FileContent::Database) kind = LayoutFileKind::SQL;
    if (content == FileContent::Xml) kind = LayoutFileKind::XML;
    reader = MakeFile(kind);
    if (!reader) {
      editor.BlankLayout(1);
      return 0;
    }
    // Holds back the header reader's own message, since ShowOpenFailure below shows the one the
    // user is to see. It is turned off again once the header has been read.
    reader->QuietHeader = true;
    reader->Open(path, DBFILE::readExisting, &editor);
    if (reader->IsOpen()) {
      if (!IsBinary(kind)) {
        reader->IntVersion = 7;
      } else {
        // The V4 class opens any binary layout far enough to tell its version. A 4.1 file then
        // keeps this reader, while a 6.5 file is closed and opened again by the V6 class.
        const float found = reader->GetVersion(1, 1);
        format.Version = found;
        g_CurrentFileVersion = found;
        const int intVersion = static_cast<int>(found);
        if (KindOfVersion(intVersion) != LayoutFileKind::V4) {
          reader->CloseNoWrite();
          reader = MakeFile(KindOfVersion(intVersion));
          if (!reader) {
            editor.BlankLayout(1);
            return 0;
          }
          // The setting belongs to the object, so the second reader needs it as well.
          reader->QuietHeader = true;
          reader->Open(path, DBFILE::readExisting, &editor);
        }
        reader->IntVersion = intVersion;
        reader->Version = found;
      }
    }

    bool recovering = false;
    if (!reader->IsOpen() || !reader->DBF_ReadHeader()) {
      if (recover && IsBinary(kind) && Box(kRecoverQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES) {
        reader->CloseNoWrite();
        reader = MakeFile(LayoutFileKind::V7);
        if (!reader) {
          editor.BlankLayout(1);
          return 0;
        }
        // The header is not read again for this reader; RecoverLoad below does the work without
        // it. As recover is set on this path, Load is not called.
        reader->Open(path, DBFILE::readExisting, &editor);
        reader->IntVersion = 7;
        recovering = true;
      }
      if (!recovering) {
        // Looks for the file once more because it may have gone since its first bytes were read. A
        // database whose header fails is called no layout rather than damaged, as other programs'
        // SQLite files start with the same signature.
        if (!FileExists(path))
          ShowMissingFile(path);
        else if (!reader->IsOpen() && reader->HeaderProblem.empty())
          ShowOpenFailure(kIdUnreadable, path, ErrorText(errno ? errno : EIO));
        else if (kind == LayoutFileKind::SQL)
          ShowOpenFailure(kIdNotALayout, path, "");
        else
          ShowOpenFailure(kIdDamaged, path, HeaderReason(*reader));
        editor.BlankLayout(1);
        return 0;
      }
    }
    reader->QuietHeader = false;
    failureIsDamage = kind == LayoutFileKind::XML;
  }

  int loaded = 0;
  if (reader && reader->IsOpen()) {
    try {
      loaded = recover ? reader->RecoverLoad(&editor, path) : reader->Load(&editor, path);
    } catch (const std::exception& error) {
      // Puts the exception's text where the readers leave theirs, so both kinds of failure are
      // shown by the same message below.
      reader->LastError = error.what();
      loaded = 0;
    }
  }
  if (!loaded) {
    // A text in LastError marks the file as damaged and takes it off the recent files. A binary
    // load that returns 0 without one was cancelled, and its entry stays.
    if (reader && !reader->LastError.empty()) {
      Box(Format(kIdPartsUnreadable, path.c_str(), reader->LastError.c_str()),
          MB_OK | MB_ICONWARNING);
      failureIsDamage = true;
    }
    if (failureIsDamage) ForgetRecentFile(path);
    if (reader) reader->CloseNoWrite();
    editor.BlankLayout(1);
  } else {
    // The reverse of the preparation in SaveLayout: the ruler bit and the guides go from the
    // loaded page back into the editor.
    editor.ShowRulers((editor.GetLayoutPage().DisplayOptions & kDisplayRulers) != 0);
    reader->CloseNoWrite();
    editor.RecreateFlaggedTexts();
    editor.TakeGuidesFromPage();
    editor.RecalcViewAfterLoad(redraw != 0);
    editor.SetDocumentPath(path);
  }
  editor.RefreshAfterLoad();
  editor.PostDefaultToolCommand();
  return loaded || handedOver ? 1 : 0;
}

// Tells before a load whether the class for a binary file's version is available. What it cannot
// judge, such as other extensions or a file that does not open, counts as true and is left for
// LoadLayout to report. On false the format's name goes to the second argument, which may be null.
bool HasLayoutReaderFor(const char* pathArg, std::string* missing) {
  const std::string path = pathArg ? pathArg : "";
  const std::string extension = Extension(path);
  if (extension != ".lyt" && extension != ".asl") return true;
  std::unique_ptr<CLayoutFile> probe = CLayoutFileFactory::Current().Make(LayoutFileKind::V4);
  if (!probe) return true;
  probe->Open(path, DBFILE::readExisting, nullptr);
  if (!probe->IsOpen()) return true;
  const LayoutFileKind kind = KindOfVersion(static_cast<int>(probe->GetVersion(1, 1)));
  probe->CloseNoWrite();
  // The object made here serves only as a test and is dropped at once.
  if (kind == LayoutFileKind::V4 || CLayoutFileFactory::Current().Make(kind)) return true;
  if (missing) *missing = LayoutFormatName(kind);
  return false;
}

void ShowLayoutFormatMissing(const char* name) { ShowFormatMissing(name); }

// Replaces the open layout by the file and brings the former one back if the load fails. Returns
// LoadLayout's result, 0 when QueryCloseLayout says no, and 1 for a special font, which is refused
// with a message while the open layout stays.
int OpenFile(CLayoutFileEditor& editor, const char* pathArg, int recover) {
  const std::string path = pathArg ? std::string(pathArg).substr(0, 259) : std::string();
  TraceMsg("Opening %s", path.c_str());
  // rfind with position 0 looks at the start of the name only, so "_a.fnt" is caught and "a_b.fnt"
  // is not.
  if (Extension(path) == ".fnt" && fs::path(path).filename().string().rfind('_', 0) == 0) {
    Box(GetResString(kIdSpecialFnt), MB_OK | MB_ICONWARNING);
    return 1;
  }
  if (!editor.QueryCloseLayout()) return 0;
  // The open layout is kept aside, so that a file that does not load
  // leaves it as it was. An empty layout without changes needs no copy: an
  // empty one is put back as it is.
  const bool unsaved = editor.HasUnsavedChanges();
  const std::string keptPath = editor.GetWindowPath();
  const LAYOUTFORMAT keptFormat = editor.GetLayoutFormat();
  const CEditorLink& parts = editor.GetEditorLink();
  const bool empty = !unsaved && parts.GetGraphicCount() == 0 && parts.GetGroupCount() == 0;
  // Lives until the function returns, so the copy is still there when it has to be loaded back.
  std::optional<CPrivateTempFolder> folder;
  if (!empty) folder.emplace();
  const std::string kept = folder && folder->IsValid() ? folder->File("kept.asl") : std::string();
  // A background save that keeps the layout's name, so no version questions or backup come up. The
  // xml argument gets it past the legacy check, but the background rule then makes the file a
  // version 7 binary.
  const bool keeping =
      !kept.empty() && SaveLayout(editor, kept.c_str(), 7.0f, 0, 1, 0, 1, 0, "") == 1;
  // The selection refers to graphics that ClearEditor is about to remove, so it goes first.
  editor.GetEditorLink().NoSelection();
  editor.ClearEditor();
  const int loaded = LoadLayout(editor, path.c_str(), 0, recover);
  if (!loaded && (keeping || empty)) {
    editor.GetEditorLink().NoSelection();
    editor.ClearEditor();
    if (keeping) {
      LoadLayout(editor, kept.c_str(), 1, 0);
      // The copy is a scratch file and must not stay among the recent files.
      ForgetRecentFile(kept);
    }
    // Comes after the reload, which has put the copy's format and path in place of the layout's
    // own.
    editor.GetLayoutFormat() = keptFormat;
    editor.SetDocumentPath(keptPath);
  }
  // True only when the layout had unsaved changes and they were put back; after the reload the
  // editor cannot tell this by itself.
  if (!loaded) editor.AfterFailedOpen(unsaved && keeping);
  return loaded;
}

// Reads a binary layout into the open one, below a new group. In flags, 0x20 leaves out the layer
// prefix and 0x8 ends the undo group at once instead of starting placement; 0x4 in flags2 asks for
// one combined graphic and counts only with placement. A format error midway keeps what was read
// so far. Returns 1 when an imported object is set.
int MergeLayoutFile(CLayoutFileEditor& editor, const char* pathArg, DWORD flags, DWORD flags2) {
  const std::string path = pathArg ? pathArg : "";
  CGraphic::CreationSettingsScope creation;
  float width = 0, height = 0, gridX = 0, gridY = 0;
  editor.GetLayoutSizeAndGrid(width, height, gridX, gridY);
  LAYOUTFORMAT& format = editor.GetLayoutFormat();
  // Lowers the flag on each return and on exceptions, so that a later plain load is not taken for
  // a merge.
  struct MergingFlag {
    bool& flag;
    ~MergingFlag() { flag = false; }
  } merging{format.Merging};
  format.Merging = true;
  CBusyScope busy;
  RunScope running(g_LoadingLayout);

  std::unique_ptr<CLayoutFile> reader = MakeFile(LayoutFileKind::V4);
  if (!reader) return 0;
  reader->Open(path, DBFILE::readExisting, &editor);
  if (!reader->IsOpen()) return 0;
  // "Shop.lyt" gives the prefix "Shop - ", which tells the merged layers from the layout's own.
  const std::string prefix = (flags & 0x20) ? std::string() : BaseName(path) + " - ";
  const int version = static_cast<int>(reader->GetVersion(1, 1));
  if (KindOfVersion(version) != LayoutFileKind::V4) {
    reader->CloseNoWrite();
    reader = MakeFile(KindOfVersion(version));
    if (!reader) return 0;
    reader->Open(path, DBFILE::readExisting, &editor);
  }
  // Set after a possible change of reader, which would lose them, and before DBF_ReadHeader, so
  // that the header is already read as that of a merge.
  reader->MergedLayerPrefix = prefix;
  reader->FileFlags |= CLayoutFile::kMerging;
  reader->IntVersion = version;
  if (!reader->IsOpen() || !reader->DBF_ReadHeader()) {
    TraceMsg("Can't read merge layout file %s", path.c_str());
    return 0;
  }

  CEditorLink& parts = editor.GetEditorLink();
  TraceMsg("PartCount %ld", static_cast<long>(parts.GetGraphicCount()));
  std::vector<CGraphic*> added;
  CGroup* mergeGroup = nullptr;
  {
    CBottomProgress meter(Format(kIdImporting, BaseName(path).c_str()).c_str(),
                          std::max<LONG>(reader->PartCount, 1) * 100);
    editor.BeginUndoGroup(kIdImportLayout);
    mergeGroup = parts.AddNewGroup(false);
    if (!mergeGroup) return 0;
    // Added to the file's group ids so that they do not meet those in use. With 8, the file's
    // group 3 becomes 11 and so does an owner id of 3; an owner id of 0 means no group and stays
    // 0.
    const DWORD shift = parts.GetNextGroupID();
    try {
      for (LONG i = 0; i < reader->PartCount; ++i) {
        meter.Advance(100);
        const LONG before = reader->CurPart;
        // A part number that does not move means there is no further part, whatever PartCount
        // says.
        if (reader->NextPart() == before) break;
        CBaseGraphic header;
        header.FileVersion = version < 5 ? 4 : version;
        const LONG count = LoadHeader(header, *reader, 0);
        if (count < 0) {
          TraceMsg("breaking out - Count %d", static_cast<int>(count));
          break;
        }
        // Only graphics and groups are taken over; records of other types are passed by.
        if (header.Type & EO_PART) {
          TraceMsg("IsPart: %s", header.Name);
          CGraphic graphic;
          graphic.Create(&header, nullptr, false);
          ReadGraphicBody(graphic, count, *reader);
          if (shift && graphic.dwOwnerID) graphic.dwOwnerID += shift;
          CGraphic* part = parts.AddPart(graphic, false, false, 0);
          if (!part) continue;
          added.push_back(part);
          if (!part->OwnerGroup) CBaseGraphic::SetOwnerLink(part, mergeGroup);
          part->LayerID = reader->MapMergedLayerId(part->LayerID);
          part->SetNoDraw(1);
        } else if ((header.Type & EO_GROUP) && count > 0) {
          TraceMsg("IsGroup: %s", header.Name);
          std::unique_ptr<CGroup> read(CGroup::CopyConstructFrom(nullptr, &header));
          // Below version 6 a group lists its members by position, so it gets a fresh id and is
          // linked here: position 2 is the third graphic read, and positions past the end are
          // ignored. From version 6 on members name their group by id, and AttachGroups makes the
          // links after the loop.
          if (version < 6) {
            std::vector<DWORD> positions;
            read->ReadRecord(count, *reader, positions);
            read->ID = parts.GetNextGroupID();
            CGroup* group = parts.AppendGroup(*read);
            if (!group) continue;
            CBaseGraphic::SetOwnerLink(group, mergeGroup);
            // Member positions count the graphics of the merged file, which
            // follow the graphics the layout had before.
            for (DWORD position : positions)
              if (position < added.size()) CBaseGraphic::SetOwnerLink(added[position], group);
          } else {
            read->ReadRecord6(*reader);
            read->ID += shift;
            if (read->dwOwnerID) read->dwOwnerID += shift;
            CGroup* group = parts.AppendGroup(*read);
            if (group && !group->dwOwnerID) CBaseGraphic::SetOwnerLink(group, mergeGroup);
          }
        }
      }
    } catch (const CFileFormatError& error) {
      TraceMsg("Can't read merge layout file %s: %s", path.c_str(), error.what());
    }
  }

  // A partial import keeps the graphics strictly inside the asked part of
  // the merged graphics' bounding box.
  const FRECT part = g_ImportRect;
  if ((part.left || part.top || part.right || part.bottom) && !added.empty()) {
    // Starts from the first graphic, because an empty rectangle at 0,0 would stretch the box to
    // the origin.
    FRECT box = added.front()->GetBaseBounds();
    for (CGraphic* g : added) {
      const FRECT b = g->GetBaseBounds();
      box.left = std::min(box.left, b.left);
      box.right = std::max(box.right, b.right);
      box.bottom = std::min(box.bottom, b.bottom);
      box.top = std::max(box.top, b.top);
    }
    // Fractions run from the box's top-left corner: right and down.
    FRECT keep;
    // With a box from left 10 and 20 wide, a left fraction of 0.25 gives 15. With the top at 8 and
    // a height of 4, a bottom fraction of 0.5 gives 6.
    keep.left = box.left + part.left * box.Width();
    keep.right = box.left + part.right * box.Width();
    keep.top = box.top - part.top * box.Height();
    keep.bottom = box.top - part.bottom * box.Height();
    std::vector<CGraphic*> kept;
    for (CGraphic* g : added) {
      if (StrictlyInside(g->GetBaseBounds(), keep))
        kept.push_back(g);
      else
        parts.DeleteGraphic(g, true, false);
    }
    added.swap(kept);
  }

  editor.ApplyNeonCenterlineScales();
  editor.AttachGroups();
  // Collected only after AttachGroups, which deletes groups with repeated ids. The member lists
  // are rebuilt from the links it made, so the two steps cannot be swapped.
  std::vector<CGroup*> groups;
  void* position = nullptr;
  while (CGroup* g = parts.GetNextGroup(position)) groups.push_back(g);
  CGroup::RebuildMemberLists(editor.GetEditorLink(), groups);
  g_ImportRect = FRECT();
  reader->CloseNoWrite();
  // Puts back the values read at the start, so the merged file's page does not resize the open
  // layout.
  editor.SetLayoutSizeAndGrid(width, height, gridX, gridY);
  editor.RegenSoftShadows();

  CBaseGraphic* imported = mergeGroup;
  // While the user places the import the undo group stays open; without placement it is ended
  // here.
  if (!(flags & 0x8)) {
    if (flags2 & 0x4)
      if (CGraphic* made = editor.CombineMergedGraphics(*mergeGroup, 0.001)) imported = made;
    editor.StartGroupPlacement(*imported);
    editor.SetImportedObject(imported);
  } else {
    editor.EndUndoGroup();
    editor.SetImportedObject(imported);
  }
  return editor.GetImportedObject() != nullptr ? 1 : 0;
}

// Does the work of MergeLayoutFile for a database. LoadIntoGroup reads the content, and the code
// around it puts back what the database's header changes: page, size, grid and the two format
// flags. Returns 0 when the file cannot be opened or read.
int MergeLayoutDatabase(CLayoutFileEditor& editor, const char* pathArg, DWORD flags) {
  const std::string path = pathArg ? pathArg : "";
  CGraphic::CreationSettingsScope creation;
  TraceMsg("Merging layout database %s", path.c_str());
  float width = 0, height = 0, gridX = 0, gridY = 0;
  editor.GetLayoutSizeAndGrid(width, height, gridX, gridY);
  LAYOUTFORMAT& format = editor.GetLayoutFormat();
  const LAYOUTFORMAT kept = format;
  struct MergingFlag {
    bool& flag;
    ~MergingFlag() { flag = false; }
  } merging{format.Merging};
  format.Merging = true;
  CBusyScope busy;
  RunScope running(g_LoadingLayout);

  std::unique_ptr<CLayoutFile> reader = MakeFile(LayoutFileKind::SQL);
  // A factory set for tests may return some other class, and a null reader also gives null here;
  // both end the merge.
  auto* database = dynamic_cast<CLayoutFileSQL*>(reader.get());
  if (!database) return 0;
  database->Open(path, DBFILE::readExisting, &editor);
  if (!database->IsOpen()) return 0;
  database->MergedLayerPrefix = BaseName(path) + " - ";
  CEditorLink& parts = editor.GetEditorLink();
  editor.BeginUndoGroup(kIdImportLayout);
  CGroup* mergeGroup = parts.AddNewGroup(false);
  if (!mergeGroup) return 0;
  // The page of the layout stays: the database's header only feeds the
  // read. Its guides are added after the layout's own, which the editor's
  // guide list holds.
  editor.PutGuidesInPage();
  const LAYOUTPAGE page = editor.GetLayoutPage();
  const int loaded = database->LoadIntoGroup(&editor, path, mergeGroup);
  // Saved before the page is put back and then set into it: two guides of the layout and three of
  // the database leave five.
  const std::vector<LAYOUTGUIDE> guides = editor.GetLayoutPage().Guides;
  editor.GetLayoutPage() = page;
  editor.GetLayoutPage().Guides = guides;
  editor.TakeGuidesFromPage();
  // Only these two fields are put back. Copying the whole record would also bring back Merging as
  // it was before, while the flag must stay up to the end.
  format.Xml = kept.Xml;
  format.Database = kept.Database;
  editor.ApplyNeonCenterlineScales();
  editor.AttachGroups();
  mergeGroup->RebuildMemberList(false);
  database->CloseNoWrite();
  editor.SetLayoutSizeAndGrid(width, height, gridX, gridY);
  editor.RegenSoftShadows();
  // Tested only now, so that a failed read goes through the same clean-up of page, size and links.
  if (!loaded) {
    editor.EndUndoGroup();
    return 0;
  }
  if (flags & 0x8) {
    editor.EndUndoGroup();
    editor.SetImportedObject(mergeGroup);
  } else {
    editor.StartGroupPlacement(*mergeGroup);
    editor.SetImportedObject(mergeGroup);
  }
  return editor.GetImportedObject() != nullptr ? 1 : 0;
}

// Reads a logo file into the editor as version 4 records: graphics are added as parts and guides
// go to the page. A format error is traced and the graphics read before it stay. The document path
// is set whatever the outcome.
void LoadLogoFile(CLayoutFileEditor& editor, const char* pathArg) {
  const std::string path = pathArg ? pathArg : "";
  CGraphic::CreationSettingsScope creation;
  float width = 0, height = 0, gridX = 0, gridY = 0;
  editor.GetLayoutSizeAndGrid(width, height, gridX, gridY);
  if (width == 0 && height == 0) editor.SetLayoutSizeAndGrid(10, 10, gridX, gridY);
  editor.SetRecordTitle("");
  CEditorLink& parts = editor.GetEditorLink();
  LAYOUTPAGE& page = editor.GetLayoutPage();
  CBusyScope busy;

  DBFILE file(path, DBFILE::readExisting, &editor);
  int graphics = 0;
  if (file.IsOpen() && file.DBF_ReadHeader()) {
    try {
      for (LONG i = 0; i < file.PartCount; ++i) {
        const LONG before = file.CurPart;
        if (file.NextPart() == before) break;
        CBaseGraphic header;
        header.FileVersion = 4;
        const LONG count = LoadHeader(header, file, 0);
        TraceMsg("Obj type %d  Count %ld", static_cast<int>(header.Type), static_cast<long>(count));
        if (count < 0) break;
        if (header.Type & EO_PART) {
          CGraphic graphic;
          graphic.Create(&header, nullptr, false);
          graphic.FileVersion = 4;
          graphic.LoadPartData(count, file);
          graphic.RecalcBoundsDefault();
          graphic.scale = 1;
          float w = 0, h = 0, gx = 0, gy = 0;
          // Fetched again just for the grid. A logo of 30 by 10 with offset 2, 3 makes a layout of
          // 34 by 16; with several graphics the last one decides.
          editor.GetLayoutSizeAndGrid(w, h, gx, gy);
          // The layout is the logo's size with its offset as margin all
          // round.
          editor.SetLayoutSizeAndGrid(graphic.Size.cx + 2 * graphic.Org.x,
                                      graphic.Size.cy + 2 * graphic.Org.y, gx, gy);
          if (parts.AddPart(graphic, false, false, 0)) ++graphics;
        } else if (header.Type == kLogoOldGuides || header.Type == kLogoGuides) {
          CBinFile& in = file.GetOpenFile();
          // The sizes match the reads below: 2 + 4 bytes for an old guide, 2 + 2 + 4 + 4 + 8 for a
          // later one. A changed read needs a changed size.
          const int bytes = header.Type == kLogoOldGuides ? 6 : 20;
          // Checked before the loop, so a wrong count adds no guides at all. Dividing avoids the
          // overflow that count times bytes could have: 100 bytes left allow five guides of 20.
          if (count > in.Remaining() / bytes)
            throw CFileFormatError("the guides do not fit the file");
          for (LONG k = 0; k < count; ++k) {
            LAYOUTGUIDE guide;
            guide.Flags = in.ReadU16();
            if (header.Type == kLogoOldGuides) {
              const float at = in.ReadF32();
              // An old guide has one coordinate, and bit 0 tells its direction. Horizontal at 5
              // becomes x 0, y 5 and angle 0; vertical at 5 becomes x 5, y 0 and the vertical
              // angle.
              const bool horizontal = (guide.Flags & 0x1) != 0;
              guide.Flags = horizontal ? 1 : 2;
              guide.x = horizontal ? 0 : at;
              guide.y = horizontal ? at : 0;
              guide.Angle = horizontal ? 0 : kVerticalGuideAngle;
            } else {
              // Two bytes that are not used; reading them keeps the numbers behind them in step.
              in.ReadU16();
              guide.x = in.ReadF32();
              guide.y = in.ReadF32();
              guide.Angle = in.ReadF64();
            }
            page.Guides.push_back(guide);
          }
        }
      }
    } catch (const CFileFormatError& error) {
      TraceMsg("LoadLogoFile %s: %s", path.c_str(), error.what());
    }
    editor.ShowRulers((page.DisplayOptions & kDisplayRulers) != 0);
    editor.TakeGuidesFromPage();
    editor.RecalcViewAfterLoad(false);
  }
  if (file.IsOpen()) {
    // A file that opened but gave no graphic leaves one default graphic on a 10 by 10 layout.
    if (graphics == 0) {
      parts.AddPart(CGraphic(), false, false, 0);
      editor.SetLayoutSizeAndGrid(10, 10, gridX, gridY);
    }
    file.CloseNoWrite();
  }
  editor.SetDocumentPath(path);
}

// Writes the first file and then the second into a temporary file, which replaces the target only
// when complete. SaveLayout passes the thumbnail first and the layout data second. Returns 1 on
// success, else 0; null arguments give 0 without a message.
int CombineFiles(const char* target, const char* first, const char* second) {
  if (!target || !first || !second) return 0;
  const std::string targetPath = target;
  const std::string temp = PlatformCreateUniqueFile(
      FolderOf(targetPath), "." + fs::path(targetPath).filename().string() + ".tmp-");
  std::FILE* out = temp.empty() ? nullptr : std::fopen(temp.c_str(), "wb");
  if (!out) {
    ShowFileWriteError(target, errno, MB_OK | MB_ICONWARNING);
    RemoveFile(temp);
    return 0;
  }
  bool ok = WriteBlockCopy(out, first, target) && WriteBlockCopy(out, second, target);
  // Remembers that both copies went well. WriteBlockCopy shows its own errors, so the message
  // below is only for failures after it.
  const bool copied = ok;
  if (ok && std::fflush(out) != 0) ok = false;
  // Closed even after a failed copy, and before the file is renamed or removed. The result counts,
  // since a write error may come up only here.
  if (std::fclose(out) != 0) ok = false;
  // The chain stops at the first failure, so the target is replaced only by a file that is fully
  // written and on the disk.
  ok = ok && PlatformSyncFile(temp) && PlatformReplaceFile(temp, targetPath);
  if (copied && !ok) ShowFileWriteError(target, errno, MB_OK | MB_ICONWARNING);
  if (!ok) RemoveFile(temp);
  return ok ? 1 : 0;
}
