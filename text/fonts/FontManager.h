// The one font list manager: which fonts exist, under the names users know.
// The description list holds one entry per font that can be picked, the
// installed TrueType fonts (their proxies) first, then the native ".FNT"
// fonts of the font folder; each entry gives the name shown and the file
// name by which the font is opened. The manager builds the list at first
// use from its cache files or by scanning, answers lookups by display and
// file name, filters by font category, keeps the recent fonts and owns the
// TrueType proxy list and the cache of open fonts.
//
// Files: FNTDSC.DAT in the data folder holds the native fonts' entries
// (169 bytes each: a 41-byte display name and a 128-byte file name, back to
// back); PTT.DAT in the data folder the TrueType proxies; FONTS.KVZ in the
// font folder is an archive of fonts unpacked when the folder holds none.
// Names are held as the files store them (Windows-1252).
//
// A native font whose title a TrueType font has too is listed under the
// title, the TrueType font as the title and " (TT)". Two native fonts of
// one title: a rebuild keeps the first; an index that holds both lists the
// second as the title and " #2" (" #3" and so on).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "text/fonts/FNSCache.h"
#include "text/fonts/FontCache.h"
#include "text/fonts/MRUFont.h"
#include "text/fonts/PTTCache.h"
#include "text/fonts/TrueTypeFont.h"

struct FONTDESC {
  static constexpr std::size_t kDisplayNameBytes = 41;
  static constexpr std::size_t kFileNameBytes = 128;
  static constexpr std::size_t kSize = kDisplayNameBytes + kFileNameBytes;
  char DisplayName[kDisplayNameBytes] = {};
  char FileName[kFileNameBytes] = {};
};

class CFontManager {
 public:
  // Reload flags. Every reload adds kRebuildIndex, kRescanTrueType and
  // kRefreshLists to the flags given.
  static constexpr int kRebuildIndex = 0x1;
  static constexpr int kRescanTrueType = 0x2;
  static constexpr int kReadCaches = 0x4;
  static constexpr int kRefreshLists = 0x40;
  // The recent list holds this many fonts, newest last.
  static constexpr std::size_t kRecentFonts = 5;

  // The program's manager: the data folder of the data files and the font
  // folder "Globals.FontsPath".
  static CFontManager& Instance();
  // A manager of its own folders (empty: the program's).
  CFontManager(std::string dataFolder = {}, std::string fontFolder = {});
  CFontManager(const CFontManager&) = delete;
  CFontManager& operator=(const CFontManager&) = delete;

  // Rebuilds the list; answers the number of entries.
  int Reload(int flags);
  // Reload(kReadCaches) when the list was never loaded; answers whether it
  // loaded.
  bool EnsureListLoaded();

  // The first entry whose display name is the name (letter case counts)
  // or whose file name is the file name (letter case aside); either may be
  // null.
  const FONTDESC* FindEntry(const char* displayName, const char* fileName);
  // FindEntry(name, name): the entry a text's stored font name stands for,
  // by its display name or its file name.
  const FONTDESC* FindByDisplayName(const char* name) { return FindEntry(name, name); }
  // The file name of the first entry of the display name; null for none.
  const char* GetFileName(const char* displayName);
  // The first entry whose file name is the path's file-name part (letter
  // case aside).
  const FONTDESC* FindByFileName(const char* path);
  // A new TrueType font of the proxy whose file name is the path's
  // file-name part (letter case counts); null for none.
  std::unique_ptr<CTrueTypeFont> GetTrueTypeFont(const char* path);
  // The entry after the given one (the first for null); null at the end.
  // These two do not load the list.
  const FONTDESC* GetNextEntry(const FONTDESC* entry);
  const FONTDESC* GetFirstEntry() { return GetNextEntry(nullptr); }
  // The next entry of the category: every entry for none, "" and
  // "(All Fonts)"; else the entries the category file puts in it, and for
  // "(TrueType)" every TrueType proxy too.
  const FONTDESC* GetNextInCategory(const FONTDESC* entry, const char* category);
  // True when FONTCAT.INI gives the file name a non-zero value in the
  // section "FontCat-" + category.
  bool IsInCategory(const char* fileName, const char* category);

  // Moves the font's display name to the end of the recent list (fonts
  // the list does not know are left out); the oldest beyond five go. The
  // list is saved to MRUFONTS.DAT at once.
  void AddRecentFont(const char* fileName);
  const std::vector<std::string>& GetRecentFonts() const { return recent_; }

  // The open-font cache's answers.
  CFontBase* GetFont(const char* name, bool preload) {
    return cache_.GetFont(name, preload, false);
  }
  bool ReleaseFont(const char* path) { return cache_.Remove(path); }
  CFontBase* ReopenFont(const char* path) { return cache_.GetPreloadedFont(path); }

  // Makes the snapshot of the font (a path or a file name) in the size in
  // pixels (0: 50) with the sample text (the font's title when empty) and
  // puts it into the snapshot cache, its bits only when they take fewer
  // than 10000 bytes; false when the font cannot be opened or drawn.
  bool CacheSnapshot(const char* fontName, int size, const char* sampleText);
  // The font's preview picture: a new 1-bit bitmap (set bits light) of its
  // snapshot in the cache, which the caller deletes; null when the cache
  // holds no snapshot with bits for the file name (letter case counts).
  HBITMAP DrawFontPreview(const char* fileName) const;
  // The same picture shown in a font preview window ("kvfontsnapshot");
  // false when the cache has none for the file name or the window is not a
  // preview window.
  bool DrawFontPreview(const char* fileName, HWND window) const;
  // The picture of a font list's row, width pixels wide at most: a native
  // font's title drawn as high as a snapshot (50 pixels), from the left;
  // a TrueType font's snapshot (made and cached when missing). A new
  // bitmap the caller deletes; null when the font cannot be drawn.
  HBITMAP DrawFontListPreview(const char* fontPath, int width);
  // Removes the font's snapshot from the cache (after the font changed).
  bool ForgetSnapshot(const char* fileName);
  FNSCache& GetSnapshotCache() { return snapshots_; }
  // Writes the snapshot cache to its FNS.DAT when snapshots were made or
  // removed since it was read; true when there was nothing to write or it
  // was written. The program calls it at exit, as the manager itself lives
  // on to the end.
  bool SaveSnapshotCache();

  CFontCache& GetCache() { return cache_; }
  CPTTCache& GetTrueTypeCache() { return trueTypes_; }
  const std::vector<FONTDESC>& GetEntries() const { return entries_; }
  int GetCount() const { return static_cast<int>(entries_.size()); }
  // Empties the stored array of recent font names (not the list shown).
  void ClearFontNameArray() { recentFile_.Clear(); }
  std::string GetFontFolder() const;
  std::string GetDataPath(const char* name) const;

  // Unpacks FONTS.KVZ of the font folder (below); answers whether every
  // entry was written (the archive is then deleted).
  bool UnpackFontArchive();

 private:
  // Rewrites FNTDSC.DAT from the native fonts of the font folder; the
  // number of native entries, 0 when the file cannot be written.
  int ScanNativeFonts();
  // Appends FNTDSC.DAT's entries; false when it is missing, empty or not
  // whole entries.
  bool LoadIndex();
  void AppendTrueTypeEntries();
  // Reads MRUFONTS.DAT into the recent list; writes the list back.
  void LoadRecentFonts();
  void SaveRecentFonts();

  std::string dataFolder_;
  std::string fontFolder_;
  CPTTCache trueTypes_;
  FNSCache snapshots_;
  CRecentFontArray recentFile_;
  CFontCache cache_;
  std::vector<FONTDESC> entries_;
  std::vector<std::string> recent_;
  bool loaded_ = false;
};
