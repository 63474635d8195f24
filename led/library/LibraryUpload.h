// The upload of a supplier's LED library files to the LED database web
// service: the supplier folders under the data folder's "Library" folder,
// a supplier's library files (every path holding ".xml", sub-folders
// included), the service's supplier for a login ("/mapuser.php") and the
// upload itself: all files in one text body, each as "---- FILE BEGIN: "
// with its name from the supplier folder on, POSTed over TLS to
// "/sl/library/uploadfiles.php"; every answer line holding "OK: " counts
// one uploaded file, any other one failed file. The login goes with both
// requests, over TLS only. Blocks the calling thread.
//
// Module drawings go the same way: the supplier folders under
// "LED/Drawings", a supplier's "*.lmmd" files (its own folder only), each
// as "---- FILE BEGIN: <supplier>/<file name>" in one body POSTed to
// "/drawings/uploadfiles.php".
#pragma once

#include <functional>
#include <string>
#include <vector>

// The names of the sub-folders of the library folder, ordered by name.
std::vector<std::string> ListLibrarySuppliers();
// The supplier's library folder; empty when the name is no plain folder
// name (nothing outside the library folder is ever listed or sent).
std::string LibrarySupplierFolder(const std::string& supplier);
// Full paths of the supplier's files whose path holds ".xml", ordered.
std::vector<std::string> FindLibraryUploadFiles(const std::string& supplier);

// The first line of the service's answer for the login; empty when the
// request fails or the answer has no line.
std::string GetMappedSupplier(const std::string& login, const std::string& password);

// The supplier an answer of the supplier check names: its first line
// without a closing carriage return; empty for no line.
std::string MappedSupplierOf(const std::vector<std::string>& answer);

struct LibraryUploadSection {
  std::string name;  // from the supplier's name on, "/" between folders
  std::string text;  // the whole section as sent
};
// The sections of the files, in order; a file whose path does not hold
// the supplier's name is left out with the line "Could not find supplier
// in filename: %s" to the log.
std::vector<LibraryUploadSection> BuildLibraryUploadSections(
    const std::string& supplier, const std::vector<std::string>& files,
    const std::function<void(const std::string&)>& log);

struct LibraryUploadCounts {
  int uploaded = 0;
  int failed = 0;
};
// Every answer line holding "OK: " counts one uploaded file, any other
// one failed file.
LibraryUploadCounts CountUploadAnswer(const std::vector<std::string>& answer);
// The summary line of an upload: "Done: %d uploaded\r\n" without
// failures, else "Done: %d uploaded, %d failed\r\n".
std::string UploadDoneLine(const LibraryUploadCounts& counts);
// Sends the sections as one body. Log lines ("Uploading file: %s\n", the
// answer's lines) go to the log, the section reached to progress (with the
// number of sections). A failed transfer puts its reason in the log.
LibraryUploadCounts UploadLibraryFiles(const std::string& supplier,
                                       const std::vector<std::string>& files,
                                       const std::string& login, const std::string& password,
                                       const std::function<void(const std::string&)>& log,
                                       const std::function<void(int, int)>& progress);

// ---- Module drawings.
// The names of the sub-folders of "LED/Drawings", ordered by name.
std::vector<std::string> ListDrawingSuppliers();
// The supplier's drawings folder; empty when the name is no plain folder
// name.
std::string DrawingSupplierFolder(const std::string& supplier);
// Full paths of the "*.lmmd" files (ending in any case) directly in the
// supplier's drawings folder, ordered.
std::vector<std::string> FindModuleDrawingFiles(const std::string& supplier);
// The body of a drawing upload: per file "---- FILE BEGIN: <supplier>/<file
// name>\r\n", its text trimmed, "\r\n" (an unreadable file gives an
// empty text).
std::string BuildModuleDrawingsBody(const std::string& supplier,
                                    const std::vector<std::string>& files);
// Sends the files as one body; progress hears the bytes sent before each
// piece of 5000 bytes and the total. A failed transfer puts its reason in
// the log; the answer's lines are logged and counted all the same.
LibraryUploadCounts UploadModuleDrawings(const std::string& supplier,
                                         const std::vector<std::string>& files,
                                         const std::string& login, const std::string& password,
                                         const std::function<void(const std::string&)>& log,
                                         const std::function<void(int, int)>& progress);
