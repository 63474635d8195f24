/*
 * Keeps the object files of a folder as items in a user-defined order that survives in a text
 * file. Reload is the centre: it rebuilds the items, sorts them by the order file, writes that
 * file again and refills the list box. Move changes the order, saves it and then goes through
 * Reload, so the file has to be written first. The list box gets bare pointers to items owned
 * here, which each reload replaces.
 */
#include "ui/browsers/ObjectLibrary.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/StringHelpers.h"
#include "core/FormatText.h"
#include "core/files/DataFiles.h"
#include "platform/framework/ListBox.h"

namespace fs = std::filesystem;

namespace {

// Order lines are read up to this many characters.
constexpr std::size_t kOrderLineLength = 498;
constexpr int kLastFreeNameNumber = 4999;

std::string OrderFilePath() { return GetDataFilePath(kObjectOrderFile); }

}  // namespace

CObjectLibrary& CObjectLibrary::Get() {
  static CObjectLibrary library;
  return library;
}

void CObjectLibrary::Reload(CListBox* list) {
  // Remembered so that Move can refill the same list; DetachList must clear it before the list box
  // goes.
  list_ = list;
  const bool listed = list && list->GetSafeHwnd();
  const int selected = listed ? list->GetCurSel() : -1;
  // The lines point to the items, so they go before the items are destroyed.
  if (listed) list->ResetContent();
  items_.clear();

  std::vector<std::string> names;
  std::error_code ec;
  const std::string folder = CObjectLibraryItem::GetFolder(false);
  // A missing folder sets the error at once and leaves the library empty; an error on the way ends
  // the listing with the names found so far.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // A separate error code, so that one entry that cannot be examined is skipped without ending
    // the loop.
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    const fs::path& path = it->path();
    if (path.extension() != kObjectFileExtension) continue;
    names.push_back(path.stem().string());
  }
  // The folder's own order differs between systems: by name, then by the
  // order file.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names)
    items_.push_back(std::make_unique<CObjectLibraryItem>(name));

  // If the order file cannot be opened, the order read earlier still applies.
  ReadOrder();
  SortByOrder();
  WriteOrder();
  if (listed) FillList(list, selected);
}

void CObjectLibrary::FillList(CListBox* list, int selected) const {
  for (const auto& item : items_) {
    const int line = list->AddString(item->GetName().c_str());
    // A negative line means that the list box could not add it.
    if (line >= 0) list->SetItemData(line, reinterpret_cast<LONG_PTR>(item.get()));
  }
  if (selected >= 0 && selected < list->GetCount()) list->SetCurSel(selected);
}

CObjectLibraryItem* CObjectLibrary::GetItem(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return items_[static_cast<std::size_t>(index)].get();
}

// The item lands in front of the target when it comes from above, and in the target's place when
// it comes from below. In A B C D, moving 0 to 3 gives B C A D and returns 2; moving 3 to 1 gives
// A D B C and returns 1. Bad or equal indexes change nothing and return from.
int CObjectLibrary::Move(int from, int to) {
  if (from < 0 || from >= GetCount() || to < 0 || to >= GetCount() || from == to) return from;
  std::unique_ptr<CObjectLibraryItem> item = std::move(items_[static_cast<std::size_t>(from)]);
  items_.erase(items_.begin() + from);
  // From above, the target's place moved up one with the removal.
  const int placed = from < to ? to - 1 : to;
  items_.insert(items_.begin() + placed, std::move(item));
  WriteOrder();
  Reload(list_);
  return placed;
}

std::string CObjectLibrary::GetNextFreeName() {
  const std::string folder = CObjectLibraryItem::GetFolder(false);
  for (int n = 1; n <= kLastFreeNameNumber; ++n) {
    // Gaps are filled first: with Object1 and Object3 present the result is Object2.
    const std::string name = FormatTemp("Object%d", n);
    std::error_code ec;
    if (!fs::exists(folder + name + kObjectFileExtension, ec)) return name;
  }
  return "untitled";
}

bool CObjectLibrary::DeleteItemFile(CObjectLibraryItem* item) {
  // For an empty name GetPath would make up a free one, so it is refused before.
  if (!item || item->GetName().empty()) return false;
  std::error_code ec;
  // A file that was not there counts as failure too. The item itself stays in the library until
  // the next reload.
  return fs::remove(item->GetPath(false), ec) && !ec;
}

bool CObjectLibrary::ReadOrder() {
  std::ifstream file(OrderFilePath(), std::ios::binary);
  if (!file) return false;
  order_.clear();
  std::string line;
  while (std::getline(file, line)) {
    if (line.size() > kOrderLineLength) line.resize(kOrderLineLength);
    // The lines end in CR LF and getline takes off only the LF; a CR left behind would keep the
    // name from matching in SortByOrder.
    order_.push_back(StrippedText(line));
  }
  return true;
}

bool CObjectLibrary::WriteOrder() const {
  const std::string path = OrderFilePath();
  const std::string temp = path + ".new";
  {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    for (const auto& item : items_) file << item->GetName() << kObjectFileExtension << "\r\n";
    // Flushing brings out errors of buffered writes before the check; the old order file is still
    // untouched then.
    file.flush();
    if (!file) {
      file.close();
      std::error_code ignored;
      fs::remove(temp, ignored);
      return false;
    }
  }
  std::error_code ec;
  // The block above has closed the stream by now; Windows does not rename a file that is still
  // open this way.
  fs::rename(temp, path, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    return false;
  }
  return true;
}

void CObjectLibrary::SortByOrder() {
  auto place = [this](const std::unique_ptr<CObjectLibraryItem>& item) {
    const std::string file = item->GetName() + kObjectFileExtension;
    const auto found = std::find(order_.begin(), order_.end(), file);
    // Unlisted files get -1 and so sort first, and the stable sort keeps them in name order. With
    // the order b, a and the items a, b, c the result is c, b, a.
    return found == order_.end() ? -1 : static_cast<int>(found - order_.begin());
  };
  std::stable_sort(items_.begin(), items_.end(),
                   [&place](const auto& a, const auto& b) { return place(a) < place(b); });
}
