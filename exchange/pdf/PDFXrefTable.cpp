/*
 * Turns the file offsets of the written objects into the table that readers use to find them.
 * Build must run after every object has its offset, and before Write.
 */
#include "exchange/pdf/PDFXrefTable.h"

#include <cstdio>
#include <string>

#include "core/files/BinFile.h"
#include "exchange/pdf/PDFObject.h"
#include "exchange/pdf/PDFObjectList.h"

void CPDFXrefTable::Build(const CPDFObjectList& fileList) {
  entries_.clear();
  // This entry stands for object 0, so the list's first object is number 1, which the trailer
  // names as /Root.
  entries_.push_back({0, 65535, 'f'});
  for (int i = 0; i < fileList.GetCount(); ++i)
    entries_.push_back({fileList.GetAt(i)->GetOffset(), 0, 'n'});
}

void CPDFXrefTable::Write(CBinFile& file) {
  offset_ = file.Tell();
  const std::size_t size = entries_.size();
  std::string text = "xref\r\n0 " + std::to_string(size) + "\r\n";
  char line[64];
  for (const CPDFXrefEntry& entry : entries_) {
    // 10 + 1 + 5 + 1 + 1 + 2 = 20 bytes; offset 1234 becomes "0000001234 00000 n".
    std::snprintf(line, sizeof line, "%010lld %05d %c\r\n", entry.offset, entry.generation,
                  entry.type);
    text += line;
  }
  text += "trailer\r\n<<\r\n/Size " + std::to_string(size) + "\r\n/Root 1 0 R\r\n>>\r\n";
  text += "startxref\r\n" + std::to_string(offset_) + "\r\n%%EOF";
  CPDFObject::WriteText(file, text);
}
