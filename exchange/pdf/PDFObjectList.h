// An ordered list of PDF objects that numbers them as they are added: the
// n-th object added gets the number n (the base is 1), so an object added
// to a second list takes that list's number. An owning list frees its
// objects; the driver's file list only refers to the typed lists' objects.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "exchange/pdf/PDFObject.h"

class CBinFile;
class PaintProgress;

class CPDFObjectList {
 public:
  explicit CPDFObjectList(bool owns) : owns_(owns) {}
  ~CPDFObjectList();
  CPDFObjectList(const CPDFObjectList&) = delete;
  CPDFObjectList& operator=(const CPDFObjectList&) = delete;

  // Numbers the object (the count before it plus the base) and appends it.
  void Add(CPDFObject* object);
  // Adds every object of the other list in its order, renumbering each.
  void AddAll(const CPDFObjectList& other);
  // Writes every object in order; the progress advances one step after
  // each object that counts. An object's progress text is shown while it
  // is written and cleared after it.
  void WriteAll(CBinFile& file, PaintProgress* progress,
                const std::function<void(const char*)>& showText = {});
  // The number of the first object at an even position (the first of each
  // pair) with exactly this name; 0 when none.
  int FindNumberByName(const std::string& name) const;
  // Adds the pair unless an object named as the first is in the list: then
  // nothing is added and the answer is false (the caller frees the pair).
  bool AddPairUnique(CPDFObject* first, CPDFObject* second);
  // Forgets the objects without freeing them.
  void Clear() { objects_.clear(); }

  int GetCount() const { return static_cast<int>(objects_.size()); }
  bool IsEmpty() const { return objects_.empty(); }
  CPDFObject* GetAt(int i) const { return objects_[static_cast<std::size_t>(i)]; }

 private:
  static constexpr int kBase = 1;
  std::vector<CPDFObject*> objects_;
  bool owns_;
};
