// The class library's document shape: a document that carries the path and
// the title of what it stands for and no data of its own. Deriving classes
// override what they need. User-interface thread only.
#pragma once

#include <string>

#include "platform/windows/WinTypes.h"

class CDocument {
 public:
  virtual ~CDocument() = default;

  // A new, empty document: no path, the title "Untitled", not modified.
  // True.
  virtual bool OnNewDocument();
  // Sets the title.
  virtual void SetTitle(const char* title);
  // Sets the path; the title becomes the path's file name (an empty path
  // leaves the title alone). The add-to-recent flag is kept for callers
  // that pass it: this shape keeps no recent list.
  virtual void SetPathName(const char* path, bool addToRecent = true);

  // Offered what the view did not take; the base takes nothing.
  virtual bool OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) {
    (void)id, (void)code, (void)extra, (void)handlerInfo;
    return false;
  }

  const std::string& GetPathName() const { return path_; }
  const std::string& GetTitle() const { return title_; }
  // Whether the document differs from its file; the base answers the
  // flag SetModifiedFlag keeps.
  virtual bool IsModified() const { return modified_; }
  void SetModifiedFlag(bool modified = true) { modified_ = modified; }

 private:
  std::string path_;
  std::string title_ = "Untitled";
  bool modified_ = false;
};
