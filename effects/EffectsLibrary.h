// The effects library: sample graphics, each carrying a set of effects and
// a category, kept in the data file "EFFECTS.DAT" so that a set of effects
// that worked can be applied again.
//
// The file, through the class library's archive (little-endian): the
// version (32-bit unsigned, 12), the count of entries (32-bit unsigned),
// then each entry's graphic record (CGraphic::Serialize7 with its header)
// in list order. A file of version 11 or lower is outdated: it is kept as
// "EFFECTS.DAT.BAK" and the default library "NEFFECTS.DAT" shipped beside
// it takes its place, at most once per load.
//
// The library owns its entries: clearing it or replacing an entry frees
// the graphic and everything it owns.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/windows/WinTypes.h"

class CDIBRenderSurface;
class CEditorLink;
class CGraphic;

// The private editor a preview is drawn in, with the way it is freed: the
// effects that make graphics of their own (an outline beside its source, a
// dynamic outline or shadow) put them into its list. The editors install
// the maker at start; without one a preview draws the letter alone.
using PreviewEditorPtr = std::unique_ptr<CEditorLink, void (*)(CEditorLink*)>;
using EffectsPreviewEditorMaker = PreviewEditorPtr (*)();
// Installs the maker (null: none); answers the one installed before.
EffectsPreviewEditorMaker SetEffectsPreviewEditorMaker(EffectsPreviewEditorMaker maker);

// The version the library writes, and the newest that counts as outdated.
constexpr unsigned kEffectsLibraryVersion = 12;
constexpr unsigned kEffectsLibraryLastOutdatedVersion = 11;
// The longest category text, terminator included.
constexpr int kEffectsCategorySize = 100;

class CEffectsLibrary {
 public:
  // The library of the given "EFFECTS.DAT"; an empty path stands for the
  // data folder's (GetDataFilePath), looked up at each load and save.
  explicit CEffectsLibrary(std::string path = std::string());
  ~CEffectsLibrary();
  CEffectsLibrary(const CEffectsLibrary&) = delete;
  CEffectsLibrary& operator=(const CEffectsLibrary&) = delete;

  // Reads the file in place of the entries; answers the number of entries
  // loaded (0 when the file cannot be opened). A damaged file keeps the
  // entries read before the damage and is left as it is; the log says so
  // once.
  int Load();
  // Writes every entry through a temporary file renamed over the library
  // file; answers the number written. Nothing is written, and the old
  // file stays, when it cannot be created or an entry holds something the
  // record cannot carry (the user is told which entry); that answers 0.
  int Save();
  // Frees every entry.
  void Clear();

  // A copy of the graphic at the front.
  void Add(const CGraphic& graphic);
  // A copy after the entry at the index: a negative index puts it at the
  // front, an index at or past the end at the end.
  void Insert(const CGraphic& graphic, int index);
  // The entry at the index becomes a copy of the graphic that keeps the
  // old entry's name and category; nothing happens out of range.
  void Replace(int index, const CGraphic& graphic);
  // Every entry whose category is exactly the old text gets the new one
  // (cut to 99 characters); answers the number of entries.
  int RenameCategory(const char* oldCategory, const char* newCategory);
  // Orders the entries by the position of their category in the list; a
  // category the list lacks comes before all of them. Entries of one
  // position keep their order.
  void SortByCategory(const std::vector<std::string>& categories);

  int GetCount() const { return static_cast<int>(entries_.size()); }
  CGraphic* GetAt(int index) const;
  // The distinct categories of the entries, in first-seen order.
  std::vector<std::string> GetCategories() const;

  // Draws the entry's preview into the device context: the rectangle is
  // shrunk by 5 pixels on every side and its bottom raised by 10 more; the
  // preview is rendered at that size once and kept with the entry until
  // another size is asked for, which renders again into the same surface.
  void DrawEffect2(HDC dc, const RECT& rect, int index);
  // Renders the entry's preview, the letter "a" of "HELVM.FNT" at the
  // height of the entry's vectors with the entry's look and effects (its
  // effect list applied to the letter, its dynamic effects rebuilt, in the
  // private preview editor with everything they make), squared and fitted
  // into the rectangle's size with a 3 per cent margin, onto the surface
  // made white at that size. The entry itself is left as it was; the
  // editor and the engine are freed on every way out. False when nothing
  // could be drawn.
  bool DrawGraphicToBitmap(const CGraphic& entry, CDIBRenderSurface& surface, const RECT& rect);

  // The library file's path and its two siblings.
  std::string GetPath() const;
  std::string GetBackupPath() const;
  std::string GetDefaultPath() const;

 private:
  // A deep copy of the graphic with its soft shadow brought up to date;
  // null when the copy failed.
  static CGraphic* CopyEntry(const CGraphic& graphic);
  // Frees the entry and its preview.
  void FreeEntry(CGraphic* entry);
  // Reads the opened file's entries; false when the file is outdated.
  bool ReadEntries(const std::string& path, int& loaded);

  std::string path_;
  std::vector<CGraphic*> entries_;
  // The previews, by entry (each entry's EffectsPreview links to its own).
  std::map<const CGraphic*, std::unique_ptr<CDIBRenderSurface>> previews_;
};

// The program's library of the data folder, read at its first use.
CEffectsLibrary& GetEffectsLibrary();
