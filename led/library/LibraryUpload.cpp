/*
 * Collects a supplier's library or drawing files, joins them into one text body and posts it to
 * the LED database server. In the body each file follows a "---- FILE BEGIN: " line that carries
 * its name. Library uploads report progress by file, which needs the section boundaries kept
 * beside the body; drawing uploads report it by bytes. Both log the server's answer line by line
 * and count it through the same function.
 */
#include "led/library/LibraryUpload.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "core/FormatText.h"
#include "core/files/DataFiles.h"
#include "core/files/FileHelpers.h"
#include "core/files/PlainFileName.h"
#include "document/web/WebRequests.h"
#include "led/database/LEDDatabaseService.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kMapUserPage = "/mapuser.php";
constexpr const char* kUploadPage = "/sl/library/uploadfiles.php";
constexpr const char* kDrawingsUploadPage = "/drawings/uploadfiles.php";
constexpr const char* kLibraryRoot = "Library";
constexpr const char* kDrawingsRoot = "LED/Drawings";

std::string Trimmed(const std::string& text) {
  const char* blanks = " \t\r\n\f\v";
  const std::size_t begin = text.find_first_not_of(blanks);
  if (begin == std::string::npos) return std::string();
  return text.substr(begin, text.find_last_not_of(blanks) - begin + 1);
}

// State that OnPiece keeps between the pieces of one transfer. It owns nothing: the pointers refer
// to objects of UploadLibraryFiles that must outlive the transfer. The member next is the first
// section not yet announced.
struct ProgressContext {
  const std::vector<std::size_t>* ends = nullptr;
  const std::vector<LibraryUploadSection>* sections = nullptr;
  const std::function<void(const std::string&)>* log = nullptr;
  const std::function<void(int, int)>* progress = nullptr;
  std::size_t next = 0;
};

// Before each piece of the body: every section that begins before the
// offset reached is announced, with the progress at its index.
bool OnPiece(void* context, std::size_t offset, std::size_t) {
  auto* c = static_cast<ProgressContext*>(context);
  const std::size_t count = c->sections->size();
  // A section begins where the one before it ends, the first at 0. With ends {100, 250}, offset 0
  // announces section 0 and offset 100 section 1. The loop lets one large piece announce several
  // small files, and next makes sure that none is announced twice.
  while (c->next < count && (c->next == 0 ? 0 : (*c->ends)[c->next - 1]) <= offset) {
    if (*c->log)
      (*c->log)(FormatTemp("Uploading file: %s\n", (*c->sections)[c->next].name.c_str()));
    // The value is the index of the file being started, so it goes up to count - 1 and never
    // reaches count.
    if (*c->progress) (*c->progress)(static_cast<int>(c->next), static_cast<int>(count));
    ++c->next;
  }
  return true;
}

std::vector<std::string> ListSupplierFolders(const char* root) {
  std::vector<std::string> names;
  std::error_code ec;
  // The error code forms keep a missing or unreadable folder from throwing: the loop ends and the
  // names found so far are returned, none if the folder does not exist.
  for (fs::directory_iterator it(GetDataFilePath(root), ec), end; !ec && it != end;
       it.increment(ec))
    if (it->is_directory(ec)) names.push_back(it->path().filename().string());
  // Directory order is unspecified, so the names are sorted to give a steady list.
  std::sort(names.begin(), names.end());
  return names;
}

// The supplier's folder under the root; the name comes from the user's
// list or downloaded data, so only a plain folder name is taken.
std::string SupplierFolder(const char* root, const std::string& supplier) {
  // The empty answer is what the file searches take to mean that there is nothing to look for.
  if (!IsPlainFileNamePart(supplier)) return std::string();
  return (fs::path(GetDataFilePath(root)) / supplier).string();
}

// The files of the folder (with the iterator: its sub-folders too) that the
// test wants, ordered; none for an empty folder path.
template <class Iterator>
std::vector<std::string> FilesIn(const std::string& folder,
                                 const std::function<bool(const fs::path&)>& wanted) {
  std::vector<std::string> files;
  if (folder.empty()) return files;
  std::error_code ec;
  // An entry that cannot be examined is skipped, as the increment sets the error code anew before
  // the loop tests it.
  for (Iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && wanted(it->path())) files.push_back(it->path().string());
  std::sort(files.begin(), files.end());
  return files;
}

// What the transfer's pieces report: the bytes sent and the total.
bool OnDrawingPiece(void* context, std::size_t offset, std::size_t total) {
  // The context must point to exactly this function type, since the cast from void cannot check
  // it.
  const auto* progress = static_cast<const std::function<void(int, int)>*>(context);
  if (*progress) (*progress)(static_cast<int>(offset), static_cast<int>(total));
  return true;
}

// The answer of an upload logged line by line, after the transfer's error
// when it failed, and counted.
LibraryUploadCounts LogUploadAnswer(const WebPostResult& result,
                                    const std::function<void(const std::string&)>& log) {
  // At most the first 199 characters of the error are logged; any answer lines received are still
  // logged and counted afterwards.
  if (!result.error.empty() && log) log(result.error.substr(0, 199) + "\r\n");
  if (log)
    for (const std::string& line : result.lines) log(line + "\r\n");
  return CountUploadAnswer(result.lines);
}

}  // namespace

std::vector<std::string> ListLibrarySuppliers() { return ListSupplierFolders(kLibraryRoot); }

std::string LibrarySupplierFolder(const std::string& supplier) {
  return SupplierFolder(kLibraryRoot, supplier);
}

std::vector<std::string> FindLibraryUploadFiles(const std::string& supplier) {
  std::vector<std::string> files;
  const std::string folder = LibrarySupplierFolder(supplier);
  if (folder.empty()) return files;
  // Every file of the folder and its sub-folders whose path holds ".xml".
  FindFilesInFolder(files, folder.c_str(), "*.*", false, ".xml", true, true, false);
  return files;
}

std::string GetMappedSupplier(const std::string& login, const std::string& password) {
  std::vector<std::string> lines;
  int status = 0;
  // The login and password go with the request, and the status decides whether the lines are an
  // answer at all.
  GetWebResponseLinesQuiet(lines, GetLEDDatabaseServerURL() + kMapUserPage, status, login.c_str(),
                           password.c_str(), true);
  // A failure answers its message as the only line: never a supplier.
  if (status != 200) return std::string();
  return MappedSupplierOf(lines);
}

std::string MappedSupplierOf(const std::vector<std::string>& answer) {
  if (answer.empty()) return std::string();
  std::string first = answer.front();
  // Lines split at the line feed can keep the carriage return of a CRLF ending, which would make
  // the name match no folder.
  if (!first.empty() && first.back() == '\r') first.pop_back();
  return first;
}

LibraryUploadCounts CountUploadAnswer(const std::vector<std::string>& answer) {
  LibraryUploadCounts counts;
  for (const std::string& line : answer) {
    // Each line counts once, as uploaded when it holds "OK: " anywhere and as failed otherwise.
    // One "OK: a" and one "Error: b" give 1 and 1; an empty answer gives 0 and 0.
    if (line.find("OK: ") != std::string::npos)
      ++counts.uploaded;
    else
      ++counts.failed;
  }
  return counts;
}

std::vector<LibraryUploadSection> BuildLibraryUploadSections(
    const std::string& supplier, const std::vector<std::string>& files,
    const std::function<void(const std::string&)>& log) {
  std::vector<LibraryUploadSection> sections;
  for (const std::string& path : files) {
    // Searching for an empty supplier would match at position 0 and send the whole local path, so
    // it is treated as not found.
    const std::size_t at = supplier.empty() ? std::string::npos : path.find(supplier);
    if (at == std::string::npos) {
      if (log) log(FormatTemp("Could not find supplier in filename: %s", path.c_str()));
      continue;
    }
    LibraryUploadSection section;
    // The name starts at the supplier, which leaves out the local folders before it: for supplier
    // S1, "C:\data\Library\S1\Arial\a.xml" becomes "S1/Arial/a.xml" after the slashes are turned.
    section.name = path.substr(at);
    std::replace(section.name.begin(), section.name.end(), '\\', '/');
    // Trimming the contents and adding one line end puts the next marker at the start of its own
    // line.
    section.text = "---- FILE BEGIN: " + section.name + "\r\n" +
                   Trimmed(ReadFileToString(path.c_str())) + "\r\n";
    sections.push_back(std::move(section));
  }
  return sections;
}

LibraryUploadCounts UploadLibraryFiles(const std::string& supplier,
                                       const std::vector<std::string>& files,
                                       const std::string& login, const std::string& password,
                                       const std::function<void(const std::string&)>& log,
                                       const std::function<void(int, int)>& progress) {
  const std::vector<LibraryUploadSection> sections =
      BuildLibraryUploadSections(supplier, files, log);
  std::string body;
  std::vector<std::size_t> ends;
  for (const LibraryUploadSection& section : sections) {
    body += section.text;
    // Running totals of the body's size: sections of 30 and 50 bytes give the ends 30 and 80.
    ends.push_back(body.size());
  }
  // The initialisers follow the member order of ProgressContext.
  ProgressContext context{&ends, &sections, &log, &progress, 0};
  const WebPostResult result =
      PostWebText(GetLEDDatabaseServerURL() + kUploadPage, "text/plain", body, login.c_str(),
                  password.c_str(), &OnPiece, &context);
  // Sections not yet announced (an empty body has no pieces).
  OnPiece(&context, body.size() + 1, body.size());
  if (log) log("Files uploaded. Waiting for processing and response...\n");
  return LogUploadAnswer(result, log);
}

std::string UploadDoneLine(const LibraryUploadCounts& counts) {
  // Gives "Done: 3 uploaded" without failures and "Done: 3 uploaded, 1 failed" with one.
  return counts.failed == 0
             ? FormatTemp("Done: %d uploaded\r\n", counts.uploaded)
             : FormatTemp("Done: %d uploaded, %d failed\r\n", counts.uploaded, counts.failed);
}

std::vector<std::string> ListDrawingSuppliers() { return ListSupplierFolders(kDrawingsRoot); }

std::string DrawingSupplierFolder(const std::string& supplier) {
  return SupplierFolder(kDrawingsRoot, supplier);
}

std::vector<std::string> FindModuleDrawingFiles(const std::string& supplier) {
  // Unlike the library search, this one does not enter sub-folders.
  return FilesIn<fs::directory_iterator>(DrawingSupplierFolder(supplier), [](const fs::path& path) {
    std::string ending = path.extension().string();
    // Lowered so that ".LMMD" matches too; the parameter is an unsigned char because tolower is
    // undefined for negative values.
    std::transform(ending.begin(), ending.end(), ending.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ending == ".lmmd";
  });
}

std::string BuildModuleDrawingsBody(const std::string& supplier,
                                    const std::vector<std::string>& files) {
  std::string body;
  for (const std::string& path : files)
    body += "---- FILE BEGIN: " + supplier + "/" + fs::path(path).filename().string() + "\r\n" +
            Trimmed(ReadFileToString(path.c_str())) + "\r\n";
  return body;
}

LibraryUploadCounts UploadModuleDrawings(const std::string& supplier,
                                         const std::vector<std::string>& files,
                                         const std::string& login, const std::string& password,
                                         const std::function<void(const std::string&)>& log,
                                         const std::function<void(int, int)>& progress) {
  const std::string body = BuildModuleDrawingsBody(supplier, files);
  // A non-const copy, because the address of the const parameter would not convert to the plain
  // void pointer used as context.
  std::function<void(int, int)> reach = progress;
  const WebPostResult result =
      PostWebText(GetLEDDatabaseServerURL() + kDrawingsUploadPage, "text/plain", body,
                  login.c_str(), password.c_str(), &OnDrawingPiece, &reach);
  return LogUploadAnswer(result, log);
}
