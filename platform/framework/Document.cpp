/*
 * Keeps a document's path, title and modified flag in step: a new document resets all three, and a
 * non-empty path also sets the title.
 */
#include "platform/framework/Document.h"

bool CDocument::OnNewDocument() {
  path_.clear();
  title_ = "Untitled";
  modified_ = false;
  return true;
}

void CDocument::SetTitle(const char* title) { title_ = title ? title : ""; }

void CDocument::SetPathName(const char* path, bool addToRecent) {
  path_ = path ? path : "";
  if (path_.empty()) return;
  std::size_t slash = path_.find_last_of("/\\");
  SetTitle(slash == std::string::npos ? path_.c_str() : path_.c_str() + slash + 1);
}
