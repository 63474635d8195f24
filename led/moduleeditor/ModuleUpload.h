// The uploads of the module editor to the development area of the LED
// database web service: the density text built from the density records,
// the upload body, the brand's source files and the POST itself with its
// log "module-editor-upload.log" (file names and sizes only, never a
// password).
//
// Upload body: one block per file, in order: "---- FILE BEGIN: ", the
// target name "<area>/<name>", "\r\n", the file's content with white space
// removed at both ends, and "\r\n".
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class CLEDDensityDB;

constexpr const char* kModuleUploadLog = "module-editor-upload.log";

// The density upload text of the records whose Brand equals the brand
// exactly, in table order: "<density>\n", one "<record .../>\n" each with
// MM, Brand, Module_Name, Part_Number, Can_Depth_Range ("%.4f - %.4f"),
// Stroke_Width_Range, Clearance ("%f"), Linear_Spacing and Runs ("%d"),
// then "</density>". Texts are written as stored. Answers the record count.
int BuildDensityUploadText(const CLEDDensityDB& db, const std::string& brand, std::string& text);

// The brand's supplier file (the data folder's "LED\Modules\<brand>.xml")
// and power-supply file ("LED\PS\<code>.xml", only for a brand of the
// brand table); empty when the brand is no plain file name or has none.
std::string ModuleUploadPath(const std::string& brand);
std::string PowerSupplyUploadPath(const std::string& brand);

// One source of an upload: its name as the log shows it (the path, or the
// name of a named content) and the target name.
struct UploadSource {
  std::string source;
  std::string target;
  std::size_t bytes = 0;
};

// The body of the named contents (sorted by name) and then the files (each
// read whole; a file that cannot be read gives an empty content) under the
// area folder. The sources are listed in body order when asked.
std::string BuildUploadBody(const std::string& area,
                            std::vector<std::pair<std::string, std::string>> namedContents,
                            const std::vector<std::string>& paths,
                            std::vector<UploadSource>* sources = nullptr);

// What an upload did.
struct UploadOutcome {
  bool connected = false;  // a request could be opened
  int httpStatus = 0;      // the server's status, 0 when no answer was read
  int accepted = 0;        // answer lines holding "OK: "
  int refused = 0;         // other answer lines
  std::size_t bytes = 0;   // the body's length
  std::string status;      // the answer's lines joined without separators
  std::vector<std::string> lines;
};

// Receives the progress of an upload.
class CUploadProgress {
 public:
  virtual ~CUploadProgress() = default;
  virtual void Begin(std::size_t total) = 0;
  virtual void Step(std::size_t offset) = 0;
  virtual void End() = 0;
};

// The log an upload writes, and its opening mode: "at" appends, "wt"
// starts it anew with the start banner.
struct UploadLog {
  const char* name = kModuleUploadLog;
  const char* mode = "at";
};

// POSTs the body built from the sources to the page at the service's root
// over TLS with the supplier's account, logging each source, the size and
// every answer line. No connection logs "Cannot connect to server".
UploadOutcome UploadToService(const std::string& user, const std::string& password,
                              const std::string& area, const std::string& page,
                              const std::vector<std::string>& paths,
                              const std::vector<std::pair<std::string, std::string>>& namedContents,
                              CUploadProgress* progress, const UploadLog& log = {});

// One upload with the messages every uploading dialog shows.
struct UploadFilesRequest {
  std::string user;
  std::string password;
  std::string area;  // the remote folder
  std::string page;  // the upload page at the service's root
  std::vector<std::string> paths;
  std::vector<std::pair<std::string, std::string>> namedContents;
  // Shown (translated, information icon) only when the server answered
  // 200 and every answer line holds "OK: "; any other answer but 401 then
  // gets a warning naming the status or the refused lines instead. Empty:
  // no closing message. A 401 is left to the caller.
  std::string doneMessage;
  UploadLog log;
};

// UploadToService; when no request could be opened,
// ShowCannotConnectMessage.
UploadOutcome UploadFiles(const UploadFilesRequest& request, CUploadProgress* progress);

// The module editor's saved login ("ModuleEditorUsername" and
// "ModuleEditorPassword", the password kept in its protected form and read
// back trimmed); false, with the login hint shown, when either is empty.
bool ReadSavedLEDLogin(std::string& user, std::string& password);
// The service's "/login.php" with the account: true, with the account's
// brand (the answer's second line) when asked, for an answer of two lines
// whose first is "OK"; else string 50037 is shown and false.
bool LoginToLEDService(const std::string& user, const std::string& password,
                       std::string* brand = nullptr);

// The host of the service's base address.
std::string LEDServiceHost();
// The message of string 16026 with the service's host (warning icon).
void ShowCannotConnectMessage();
