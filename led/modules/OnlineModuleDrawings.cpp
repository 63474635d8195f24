/*
 * Fetches a brand's drawings as one gzip answer, unpacks and splits it in memory, then writes the
 * pieces below the drawings folder. GetOnlineModuleDrawings runs the chain: GunzipBytes,
 * ParseModuleDrawingsDump, WriteModuleDrawingFiles. Nothing is written until the whole answer has
 * unpacked. Paths in the dump come from the server, so each is checked twice before its file is
 * written: as text by ModuleDrawingDumpPath, then as a resolved location by LiesInside. The "stop
 * asking" answer is shared by all calls of the run.
 */
#include "led/modules/OnlineModuleDrawings.h"

#include <zlib.h>

#include <filesystem>
#include <system_error>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/files/DataFiles.h"
#include "core/files/PlainFileName.h"
#include "core/logs/LogFile.h"
#include "document/web/ProgressLink.h"
#include "document/web/WebRequests.h"
#include "led/database/LEDDatabaseService.h"
#include "platform/dialogs/MessageBox.h"
#include "services/resources/ResourceStrings.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileMarker = "[[[FILE: ";
constexpr unsigned kTextNoDrawings = 16015;
constexpr unsigned kTextCreatingDrawings = 50051;
constexpr std::size_t kPiece = 50000;

// The user declined to see more write failures in this run.
bool g_declinedErrors = false;

// The path lies inside the folder once both are made absolute and their
// "." and ".." parts and links resolved.
bool LiesInside(const fs::path& path, const fs::path& folder) {
  std::error_code ec;
  // Weakly canonical, because the target usually does not exist yet: the existing leading part is
  // resolved and the rest only normalized. The error_code form turns a failure into a refusal
  // instead of an exception.
  const fs::path base = fs::weakly_canonical(folder, ec);
  if (ec) return false;
  const fs::path full = fs::weakly_canonical(path, ec);
  if (ec) return false;
  auto b = base.begin();
  auto f = full.begin();
  // Compared part by part, not as text: "LED/Drawings2/a" begins with the text "LED/Drawings" but
  // is not inside that folder.
  for (; b != base.end(); ++b, ++f)
    if (f == full.end() || *b != *f) return false;
  // The folder itself does not count as inside; at least one more part must follow.
  return f != full.end();
}

}  // namespace

bool GunzipBytes(const std::vector<std::uint8_t>& bytes, std::string& out) {
  out.clear();
  if (bytes.empty()) return false;
  z_stream stream{};
  // 16 + MAX_WBITS: a gzip header and trailer are required.
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return false;
  stream.next_in = const_cast<Bytef*>(bytes.data());
  stream.avail_in = static_cast<uInt>(bytes.size());
  std::vector<char> piece(kPiece);
  int result = Z_OK;
  for (;;) {
    stream.next_out = reinterpret_cast<Bytef*>(piece.data());
    stream.avail_out = static_cast<uInt>(piece.size());
    result = inflate(&stream, Z_NO_FLUSH);
    // Only the filled part of the piece is taken: with 12000 of the 50000 bytes still free, 38000
    // are appended.
    out.append(piece.data(), piece.size() - stream.avail_out);
    if (result == Z_STREAM_END) {
      // Another member may follow.
      if (stream.avail_in == 0) break;
      // The reset keeps the input position, so the next member is read right behind the last one.
      // Trailing bytes that are no gzip member make the next inflate fail, and the whole result is
      // dropped.
      if (inflateReset(&stream) != Z_OK) break;
      continue;
    }
    if (result != Z_OK) break;
    // Nothing more to read and the stream has not ended: it is cut short.
    if (stream.avail_in == 0 && stream.avail_out != 0) {
      result = Z_BUF_ERROR;
      break;
    }
  }
  inflateEnd(&stream);
  // What was unpacked before the error is thrown away, so the caller never parses half a dump.
  if (result != Z_STREAM_END) {
    out.clear();
    return false;
  }
  return true;
}

std::vector<ModuleDrawingDumpFile> ParseModuleDrawingsDump(const std::string& text) {
  std::vector<ModuleDrawingDumpFile> files;
  const std::size_t markerSize = std::char_traits<char>::length(kFileMarker);
  std::size_t start = 0;
  while (start < text.size()) {
    // Either character ends a line, so a "\r\n" pair leaves an empty stretch between the two,
    // which the length test below drops together with real blank lines.
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    if (end > start) {
      std::string line = text.substr(start, end - start);
      // The marker is 9 characters long: "[[[FILE: Acme/a.txt" starts a file with the path
      // "Acme/a.txt". A line shorter than the marker simply compares unequal.
      if (line.compare(0, markerSize, kFileMarker) == 0)
        files.push_back({line.substr(markerSize), {}});
      else if (!files.empty())
        files.back().lines.push_back(std::move(line));
    }
    start = end + 1;
  }
  return files;
}

std::string ModuleDrawingDumpPath(const std::string& path) {
  std::string clean = path;
  // Done before the split so that both kinds of separator divide the path: "Acme\a?.txt" becomes
  // "Acme/a_.txt", two parts.
  for (char& c : clean) {
    if (c == '?') c = '_';
    if (c == '\\') c = '/';
  }
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    // Empty parts are kept on purpose: "/a.txt" yields "" and "a.txt", and "Acme//a.txt" yields
    // three parts, so neither passes as a shorter path.
    const std::size_t at = clean.find('/', start);
    parts.push_back(clean.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  if (parts.size() > 2) return std::string();
  for (const std::string& part : parts)
    if (!IsPlainFileNamePart(part)) return std::string();
  return clean;
}

int WriteModuleDrawingFiles(const std::vector<ModuleDrawingDumpFile>& files,
                            const std::string& folder, CProgressLink* progress) {
  if (progress) {
    progress->SetStage(GetResString(kTextCreatingDrawings));
    progress->SetRange(static_cast<int>(files.size()));
  }
  int written = 0;
  int index = 0;
  for (const ModuleDrawingDumpFile& file : files) {
    // Moved before the file is tried, so refused and failed files advance the bar too.
    if (progress) progress->SetPos(index++);
    const std::string relative = ModuleDrawingDumpPath(file.path);
    const fs::path target = fs::path(folder) / relative;
    // The empty text must be tested first: joined to the folder it names no file. LiesInside then
    // catches what the text cannot show, such as a brand folder that is a link to another place.
    if (relative.empty() || !LiesInside(target, folder)) {
      AppendToLog(kModuleDrawingsLog,
                  FormatTemp("GetOnlineModuleDrawings: refused: %s", file.path.c_str()), "at");
      continue;
    }
    AppendToLog(kModuleDrawingsLog,
                FormatTemp("GetOnlineModuleDrawings: writing: %s", relative.c_str()), "at");
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    std::string error;
    // A failure does not end the loop; later files are still tried and earlier ones stay written.
    if (WriteLEDDownloadFile(target.string(), file.lines, error)) {
      ++written;
      continue;
    }
    AppendToLog(kModuleDrawingsLog,
                FormatTemp("   Unable to save file: %s", target.string().c_str()), "at");
    // The log above gets every failure; only the box is silenced, and it stays so for later calls
    // as well.
    if (!g_declinedErrors &&
        AppMessageBox(
            FormatTemp("Cannot open file:\r\n\r\n%s\r\n\r\nContinue to view errors?",
                       target.string().c_str()),
            nullptr, MB_YESNO | MB_ICONWARNING) == IDNO)
      g_declinedErrors = true;
  }
  return written;
}

int GetOnlineModuleDrawings(CProgressLink* progress, const char* user, const char* password,
                            const std::string& brand) {
  const std::string folder = GetDataFilePath("LED\\Drawings");
  std::error_code ec;
  fs::create_directories(folder, ec);
  // Name and password are switched together: a given user without a password is sent with an empty
  // one, never with the service's own.
  const bool withUser = user && *user;
  const std::string account = withUser ? user : GetLEDDatabaseUser();
  const std::string word = withUser ? (password ? password : "") : GetLEDDatabaseAccessWord();
  const std::string url =
      GetLEDDatabaseServerURL() + "/drawings/dumpgz.php?Brand=" + EncodeBrandForQuery(brand);
  std::string result;
  int status = 0;
  std::vector<std::uint8_t> bytes;
  GetWebResponse(result, url, status, true, account.c_str(), word.c_str(), progress, true, &bytes);
  AppendToLog(kLEDUpdateLog,
              FormatTemp("GetOnlineModuleDrawings(%s): return code %d", brand.c_str(), status),
              "at");
  // A refused or failed request leaves no bytes.
  if (status != 200 || bytes.empty()) {
    AppMessageBox(GetResString(kTextNoDrawings), nullptr, MB_ICONWARNING);
    return 0;
  }
  std::string dump;
  if (!GunzipBytes(bytes, dump)) {
    AppendToLog(kLEDUpdateLog,
                FormatTemp("GetOnlineModuleDrawings(%s): the answer is no complete gzip stream",
                           brand.c_str()),
                "at");
    AppMessageBox(FormatTemp("%s\r\n\r\nThe answer was damaged or incomplete; no drawing was "
                             "written.",
                             GetResString(kTextNoDrawings)),
                  nullptr, MB_ICONWARNING);
    return 0;
  }
  // 0 can also mean that every file was refused or failed, not only that the download did.
  return WriteModuleDrawingFiles(ParseModuleDrawingsDump(dump), folder, progress);
}
