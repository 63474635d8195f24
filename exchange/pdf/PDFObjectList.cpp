/*
 * Numbers objects by position and writes them in that order. The number is stored in the object
 * itself, so adding it to a second list also changes what the first list reports. Pairs rely on
 * their two objects being added one right after the other.
 */
#include "exchange/pdf/PDFObjectList.h"

#include "exchange/PaintProgress.h"

CPDFObjectList::~CPDFObjectList() {
  if (owns_)
    for (CPDFObject* object : objects_) delete object;
}

void CPDFObjectList::Add(CPDFObject* object) {
  object->SetNumber(GetCount() + kBase);
  objects_.push_back(object);
}

void CPDFObjectList::AddAll(const CPDFObjectList& other) {
  for (CPDFObject* object : other.objects_) Add(object);
}

void CPDFObjectList::WriteAll(CBinFile& file, PaintProgress* progress,
                              const std::function<void(const char*)>& showText) {
  for (CPDFObject* object : objects_) {
    const char* text = showText ? object->GetProgressText() : nullptr;
    if (text) showText(text);
    object->Write(file, progress);
    if (text) showText("");
    if (progress && object->CountsProgress()) progress->Step(1);
  }
}

int CPDFObjectList::FindNumberByName(const std::string& name) const {
  // Stepping by two skips the second of each pair, so a name found there does not count.
  for (std::size_t i = 0; i < objects_.size(); i += 2)
    if (objects_[i]->GetName() == name) return objects_[i]->GetNumber();
  return 0;
}

bool CPDFObjectList::AddPairUnique(CPDFObject* first, CPDFObject* second) {
  for (CPDFObject* object : objects_)
    if (object->GetName() == first->GetName()) return false;
  Add(first);
  Add(second);
  return true;
}
