// The cross-reference table of a written PDF file and the trailer after
// it: one free entry, then one in-use entry per object of the file list.
#pragma once

#include <vector>

class CBinFile;
class CPDFObjectList;

struct CPDFXrefEntry {
  long long offset = 0;
  int generation = 0;
  char type = 'n';
};

class CPDFXrefTable {
 public:
  // The entry (0, 65535, 'f'), then (offset, 0, 'n') per object in order.
  void Build(const CPDFObjectList& fileList);
  // At the file's position: "xref", the entries of 20 bytes each, the
  // trailer with /Size and /Root 1 0 R, and "startxref" with the offset of
  // "xref", ending with "%%EOF" and no line end.
  void Write(CBinFile& file);

  const std::vector<CPDFXrefEntry>& Entries() const { return entries_; }
  long long GetOffset() const { return offset_; }

 private:
  std::vector<CPDFXrefEntry> entries_;
  long long offset_ = 0;
};
