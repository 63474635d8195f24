/*
 * Writes a form XObject as a dictionary followed by its content stream, keeping its own copies of
 * the content and the box.
 */
#include "exchange/pdf/PDFFormObj.h"

#include <cstdio>

CPDFFormObj::CPDFFormObj(int creationNumber, std::string content, const std::string& name,
                         const int box[4])
    : CPDFObject(kPDFKindForm, creationNumber), content_(std::move(content)) {
  name_ = name;
  for (int i = 0; i < 4; ++i) box_[i] = box[i];
}

std::string CPDFFormObj::GetBody() const {
  // Large enough for four 11-character box numbers and a 20-digit length; the content is appended
  // separately, so its size does not matter here.
  char head[320];
  std::snprintf(head, sizeof head,
                "<<\r\n  /Type /XObject\r\n  /Subtype /Form\r\n  /BBox [%d %d %d %d]\r\n"
                "  /Matrix [1 0 0 1 0 0]\r\n  /Resources << /ProcSet [/PDF ] >>\r\n"
                "  /Length %zu\r\n>>\r\n",
                box_[0], box_[1], box_[2], box_[3], content_.size());
  // The content carries its own last line end, so "endstream" follows it
  // directly.
  return head + std::string("\r\nstream\r\n") + content_ + "endstream\r\n";
}
