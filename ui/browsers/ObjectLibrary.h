// CObjectLibrary: the program's one object library, the items of the data
// folder "ObjectLibrary" in display order. The order is kept in the text
// file "olsort.dat" of the data folder, one object file name (with its
// extension, without folder) a line; files it does not list come first,
// and every reload writes it again for the items there are, so that lines
// of files that are gone drop out. A list box given to Reload shows one
// line per item, the item as its data. User-interface thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/browsers/ObjectLibraryItem.h"

class CListBox;

constexpr const char* kObjectOrderFile = "olsort.dat";

class CObjectLibrary {
 public:
  static CObjectLibrary& Get();

  // Rebuilds the items from the folder, sorts them by the order file,
  // writes it again and refills the list box (null: none) keeping its
  // selected line.
  void Reload(CListBox* list);
  // The list box Reload was given is no longer refilled.
  void DetachList(const CListBox* list) {
    if (list_ == list) list_ = nullptr;
  }
  // The item at the index; null out of range.
  CObjectLibraryItem* GetItem(int index) const;
  int GetCount() const { return static_cast<int>(items_.size()); }
  // Moves the item at from to the place of the item at to (counted before
  // the move; from a place above, the index after the removal), writes the
  // order and reloads the list; the item's new index.
  int Move(int from, int to);

  // "Object1" ... "Object4999": the first whose object file does not
  // exist; "untitled" when all do.
  static std::string GetNextFreeName();
  // Deletes the item's object file; false when it could not be deleted.
  static bool DeleteItemFile(CObjectLibraryItem* item);

  // Reads the order file, each line trimmed; false, the order as it was,
  // when the file cannot be opened.
  bool ReadOrder();
  // Writes the items' file names in their order through a temporary file
  // renamed over the order file; false when it could not be written.
  bool WriteOrder() const;
  // Sorts the items by the place of their file name in the order, those
  // not listed first.
  void SortByOrder();
  const std::vector<std::string>& GetOrder() const { return order_; }

 private:
  void FillList(CListBox* list, int selected) const;

  std::vector<std::unique_ptr<CObjectLibraryItem>> items_;
  std::vector<std::string> order_;
  CListBox* list_ = nullptr;
};
