// The active store: the state of the layout being edited, kept on disk as
// one archive file per graphic and one layout file, so that a session can be
// restored after a crash ("Globals.UseRobustAS", on by default).
//
// Files, under "ActiveStore" in the data folder:
//   <pid>-<n>.layout/         the store of one layout editor, named by the
//                             process id and a counter, so that two running
//                             instances never share one
//   .../layout.as             the layout file (below)
//   .../layout.lock           held locked (platform/files/FileLock) for as
//                             long as the store lives; the start-up scan
//                             skips a store whose lock is held and holds
//                             the lock of the store it offers and restores
//   .../layout.refused        the number of graphics of the layout whose
//                             record has no archive form yet and so no file
//                             (missing when there is none)
//   .../<low>-<high>.as       one graphic's archive record with its header
//   .../<low>-<high>.tif      its bitmap, when it has one
// A store found invalid at start moves to "<name>.invalid" beside it.
//
// "layout.as", little-endian, texts as archive strings, colours 57 bytes:
// signature 0x53494829, version 1, the display options (u32), the second
// option word, width, height, job number, customer, designer, description,
// export path, dpi (f32), format, bits per pixel, grid width and height
// (f32), grid flags (u16), TrueType statistics mode (u8), colour profile,
// rendering intent, colour-management value, G and G guides (type u32, x,
// y f32, angle f64), the background colour, C and C colours, L and L
// layers (CLayer::Serialize), N and N link ids (low, high), K and K group
// state records (CGroup::SerializeState).
//
// Every file is written through a temporary file and a rename, so a process
// killed during a write leaves the previous state. A restore keeps every
// file until it has succeeded and only then removes the store.
// User-interface thread only.
#pragma once

#include <string>

#include "graphics/base/LINKID.h"
#include "platform/files/FileLock.h"
#include "platform/windows/WinTypes.h"

class CActiveStoreEditor;
class CArchive;
class CLogFile;

constexpr DWORD ACTIVESTORE_SIGNATURE = 0x53494829;
constexpr LONG ACTIVESTORE_VERSION = 1;
// Per-graphic saves write the layout file only for layouts below this.
constexpr int kMaxGraphicsForQuickLayoutWrite = 200;

class CActiveStore {
 public:
  // The store of the editor, named by the process id and the next counter
  // value whose folder does not exist yet; nothing is created here.
  explicit CActiveStore(CActiveStoreEditor& editor);
  // Stops being the current store; the files stay (RemoveActiveStore
  // removes them).
  ~CActiveStore();
  CActiveStore(const CActiveStore&) = delete;
  CActiveStore& operator=(const CActiveStore&) = delete;

  // "ActiveStore" in the data folder (not created here).
  static std::string RootFolder();
  // The store that graphic files go to and are removed from; null or empty
  // for none.
  static CActiveStore* GetCurrent();
  static const std::string& CurrentFolder();
  // Makes the store current (its folder the current folder) and lets the
  // end of each outermost action group write it; a null store ends that.
  static void SetCurrent(CActiveStore* store);
  // Names the current folder alone, without a store object.
  static void SetCurrentFolder(const std::string& folder);
  // "Globals.UseRobustAS" is on and there is a current store.
  static bool IsInUse();
  // "<low>-<high>.<extension>" from the two halves of the id, in decimal.
  static std::string GraphicFileName(const LINKID& id, const char* extension);

  const std::string& GetFolder() const { return folder_; }
  std::string GetLayoutPath() const { return folder_ + "/layout.as"; }
  CActiveStoreEditor& GetEditor() const { return editor_; }

  // Writes "layout.as" and the missing graphic files. Without force it
  // does nothing (true) while action groups or batch updates are open;
  // false when the store is off or suspended, or the file cannot be
  // written (traced; the previous file stays).
  bool SerializeLayout(bool force);
  // SerializeLayout, then every graphic's own save; nothing while
  // suspended unless forced.
  void SaveActiveStore(bool force);
  // Deletes the store: its layout file, lock, graphic and bitmap files and
  // the folder.
  void RemoveActiveStore();
  // The layout file's body, by the archive's direction. Loading reads into
  // the editor; graphics come from their files in the folder given, which
  // stay. Loading answers false for another signature.
  bool SerializeActiveStore(CArchive& ar, const std::string& folder, CLogFile* log);

  // The graphics of the last layout write that have no file.
  int GetRefusedCount() const { return refused_; }
  // "AS G <graphic writes> L <layout writes>".
  static std::string GetStatusText();
  static void CountGraphicWrite();
  // The window whose text is the status text, written at once and after
  // every counted write (the diagnostic mode's status box); null for none.
  static void SetStatusWindow(HWND window);

 private:
  bool EnsureFolder();
  void WriteRefusedCount();

  CActiveStoreEditor& editor_;
  std::string folder_;
  FileLock lock_;
  int refused_ = 0;
};

// The current store's folder, created when missing (empty without a
// current store); the path of the file of a link id in the current store.
std::string GetActiveStoreLayoutFolder();
std::string MakeLinkIdFileName(const LINKID& id, const char* extension);

// The suspension count: while above 0 nothing is written. Resuming to 0
// writes the current store of a layout below 500 graphics.
void SuspendActiveStore();
void ResumeActiveStore();
bool IsActiveStoreSuspended();

// Restores the layout of the store whose layout file is given into the
// editor; true when the restore succeeded, and the store is then removed.
// A failure shows the recovery error box, keeps what was read in the layout
// and every file of the store.
bool SerializeFromFile(CActiveStoreEditor& editor, const std::string& layoutPath);
// The start-up scan: offers each store of no running instance; true when a
// layout was restored.
bool RestoreActiveStore(CActiveStoreEditor& editor);
