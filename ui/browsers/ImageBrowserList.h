// CImageBrowserList: the thumbnail list of the clip-art browser, a window of
// the program's class "ImageBrowserList" that shows one thumbnail and the
// file name for every file of a folder that its CBrowserFileType knows,
// narrowed by a filter text, in rows of cells as wide as the window allows.
// The file type scans the folder and hands each file to the list through
// its registered message; thumbnails are rendered only when an item comes
// into view, so a large folder is listed at once. A click selects an item
// (Ctrl adds or removes it), marking its file; the wheel scrolls. User-
// interface thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

class CBrowserFileType;

constexpr const char* kImageBrowserListClass = "ImageBrowserList";

class CImageBrowserList {
 public:
  CImageBrowserList();
  ~CImageBrowserList();
  CImageBrowserList(const CImageBrowserList&) = delete;
  CImageBrowserList& operator=(const CImageBrowserList&) = delete;

  // Registers the window class once.
  static void RegisterWindowClass();
  // Takes over a window of the class (a dialog's control).
  void Attach(HWND window);
  HWND GetHwnd() const { return window_; }

  void SetFileType(CBrowserFileType* fileType) { fileType_ = fileType; }
  void SetFolder(const std::string& folder) { folder_ = folder; }
  const std::string& GetFolder() const { return folder_; }
  void SetThumbnailSize(int size);
  // The file's path of the item.
  std::string GetItemPath(int item) const;

  // Stops a running scan, scans the folder (recurse: with its subfolders),
  // then shows the files the filter admits; 1.
  int Rebuild(const std::string& filter, bool recurse);
  // Shows the files whose name without folder and extension contains the
  // filter (letter case ignored; empty: every file); with noItems none.
  void ApplyFilter(const std::string& filter, bool noItems = false);
  // Adds the file (-1: the file type's last one) when the filter admits it.
  void AddItem(int fileIndex, HBITMAP image);
  // The item's file index, -1 beyond the list.
  int GetFileIndex(int item) const;

  int GetItemCount() const { return static_cast<int>(itemMap_.size()); }
  // The item's text: the file name with its extension (a layout's own,
  // not its snapshot's).
  std::string GetItemText(int item) const;
  // The items in the selected state, in list order.
  std::vector<int> GetSelectedItems() const;
  // Whether the item's thumbnail has been rendered.
  // Only the tests call it; defined in tests/support/probes.
  bool IsRendered(int item) const;
  // The item's rectangle in client coordinates (scrolled).
  RECT GetItemRect(int item) const;
  // While paused, items coming into view keep their blank image.
  void SetPaused(bool paused) { paused_ = paused; }
  const std::string& GetFilter() const { return filter_; }

 private:
  static LRESULT WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnPaint();
  void OnAddFile(WPARAM type, const char* path);
  void OnLeftButtonDown(POINT point, WPARAM keys);
  void ScrollBy(int pixels);
  void RenderThumbnail(int item);
  void FreeImages();
  int CellWidth() const;
  int CellHeight() const;
  int Columns() const;
  int ContentHeight() const;

  HWND window_ = nullptr;
  CBrowserFileType* fileType_ = nullptr;
  std::string folder_;
  std::string filter_;
  // For item i: its file index, its image (null: the blank one), whether it
  // was rendered and whether it is selected.
  std::vector<unsigned> itemMap_;
  std::vector<HBITMAP> images_;
  std::vector<bool> rendered_;
  std::vector<bool> selected_;
  int scrollTop_ = 0;
  bool paused_ = false;
  bool redraw_ = true;
};
