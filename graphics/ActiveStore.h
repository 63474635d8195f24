// The active store: the state of the layout being edited, kept on disk as
// one archive file per graphic and one layout file, so that a session can be
// restored after a crash. The store of a layout editor is the folder
// "ActiveStore/<window handle>.layout" in the data folder; the layout editor
// makes its store the current one while it edits.
#pragma once

#include <string>

#include "graphics/LINKID.h"

class CActiveStore {
 public:
  // "ActiveStore" in the data folder (not created here).
  static std::string RootFolder();
  // The store folder of the editor with the window handle value.
  static std::string EditorFolder(long windowHandle);
  // The store that graphic files go to and are removed from; empty for
  // none. User-interface thread only.
  static const std::string& CurrentFolder();
  static void SetCurrentFolder(const std::string& folder);
  // "Globals.UseRobustAS" is on and there is a current store.
  static bool IsInUse();
  // "<low>-<high>.<extension>" from the two halves of the id, in decimal.
  static std::string GraphicFileName(const LINKID& id, const char* extension);
};
