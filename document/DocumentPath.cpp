#include "document/DocumentPath.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "core/files/PathHelpers.h"
#include "document/DocLayoutLink.h"
#include "platform/files/TextEncoding.h"
#include "platform/framework/Document.h"
#include "platform/windows/Window.h"
#include "services/RecentFileList.h"
#include "services/resources/ResourceStrings.h"

namespace {

// The title of a document without a path.
constexpr unsigned kUntitledString = 7661;

CDocument* g_pathDocument = nullptr;

}  // namespace

void SetPathDocument(CDocument* document) { g_pathDocument = document; }

bool SetDocumentPath(const char* path) {
  CDocLayoutLink* link = GetDocLayoutLink();
  if (link) link->DeleteAutoSaveFile();

  std::string text = Utf8Prefix(path ? path : "", kDocumentPathLimit);
  if (HasFileExtension(text.c_str(), ".ASL")) {
    // An autosave file is never the document: it goes, and the layout is
    // untitled. Only a regular file is deleted.
    std::error_code ec;
    if (std::filesystem::is_regular_file(text, ec)) std::filesystem::remove(text, ec);
    text.clear();
  }
  if (link && link->GetViewWindow()) SetWindowText(link->GetViewWindow(), text.c_str());
  g_RecentFiles.Add(text.c_str());
  if (CDocument* doc = g_pathDocument) {
    if (text.empty()) {
      doc->SetPathName("", true);
      doc->SetTitle(GetResString(kUntitledString));
    } else {
      doc->SetPathName(text.c_str(), true);
    }
  }
  return true;
}
