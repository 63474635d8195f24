// CBrowserFileType: turns a folder of artwork files into thumbnails. A scan
// walks the folder (with its subfolders first when asked), recognises files
// by extension and sends each to a window as the registered message
// "KESTROVA_BROWSER_ADDFILE_MSG" (wParam the type code, lParam the path,
// valid during the send; type 0 when the scan ends); the receiver makes the
// item of that type (CreateBrowserThumbnailData) and hands it to AddItem.
// The manager owns its items and draws them on demand, loading each on its
// first drawing. Escape waiting in the queue, or StopScan on any manager,
// ends a running scan. Opens the thumbnail cache file at construction and
// before each scan. User-interface thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/windows/WinTypes.h"
#include "ui/browsers/BrowserFileThumbnailData.h"

// The registered message's name.
constexpr const char* kBrowserAddFileMessageName = "KESTROVA_BROWSER_ADDFILE_MSG";

class CBrowserFileType {
 public:
  CBrowserFileType();
  virtual ~CBrowserFileType();
  CBrowserFileType(const CBrowserFileType&) = delete;
  CBrowserFileType& operator=(const CBrowserFileType&) = delete;

  // The item's picture as a new bitmap for the device context (the plain
  // picture kind only), loading it first.
  virtual HBITMAP GetThumbnailBitmap(HDC dc, int index);
  // Stores the size and unloads every item; the item count.
  virtual int SetThumbnailSize(int size);
  virtual int GetCount() const { return static_cast<int>(items_.size()); }
  virtual void DrawThumbnail(int index, HDC dc, int x, int y);
  virtual void DrawThumbnailScaled(int index, HDC dc, int x, int y, int w, int h);
  virtual void RemoveAll();
  // Scans the folder, sending every recognised file to the window; -1.
  virtual int ScanFolder(const std::string& folder, bool recurse, HWND window);
  // Every file's full path, whatever its extension; their number.
  virtual int CollectFiles(const std::string& folder, bool recurse,
                           std::vector<std::string>& paths);
  virtual std::string GetItemPath(int index) const;
  virtual int AddItem(std::unique_ptr<CBrowserFileThumbnailData> item);

  int GetThumbnailSize() const { return thumbnailSize_; }
  // Null for an index outside the list.
  CBrowserFileThumbnailData* GetItem(int index) const;
  // Ends a running scan of any manager.
  static void StopScan();

  // The type code of a file name by its extension, and the extension of the
  // path handed on (".LSS" for a layout); 0 and null when not recognised.
  static int TypeOfFile(const std::string& name, const char** handedOn = nullptr);
  // The registered message's number.
  static UINT AddFileMessage();

 private:
  int Scan(const std::string& folder, bool recurse, HWND window, int depth);
  int Collect(const std::string& folder, bool recurse, std::vector<std::string>& paths);
  // Loads the item when it is not loaded; null outside the list.
  CBrowserFileThumbnailData* Loaded(int index);

  int thumbnailSize_ = 200;
  std::vector<std::unique_ptr<CBrowserFileThumbnailData>> items_;
};
