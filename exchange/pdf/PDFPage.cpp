/*
 * Formats the page dictionary from object numbers and four object lists held by pointer. The lists
 * are read when GetBody runs, not in the constructor, so they must outlive the page and their
 * objects must have their final numbers by then. GetBody writes the fixed entries and the optional
 * UserUnit, then lets GetResourceText fill the resource dictionary.
 */
#include "exchange/pdf/PDFPage.h"

#include <charconv>
#include <cstdio>

#include "exchange/pdf/PDFObjectList.h"

CPDFPage::CPDFPage(int number, int parent, const int mediaBox[4], int contents,
                   const Resources& lists, float pointsPerUnit)
    : CPDFObject(kPDFKindPage, number),
      parent_(parent),
      contents_(contents),
      lists_(lists),
      pointsPerUnit_(pointsPerUnit) {
  for (int i = 0; i < 4; ++i) box_[i] = mediaBox[i];
}

// Closes the /ProcSet array first and then goes on with sibling keys of the same dictionary; a
// list that is empty adds no key.
std::string CPDFPage::GetResourceText() const {
  const CPDFObjectList& fonts = *lists_.fonts;
  const CPDFObjectList& images = *lists_.images;
  const CPDFObjectList& icc = *lists_.iccSpaces;
  const CPDFObjectList& forms = *lists_.forms;
  std::string text = "  [/PDF ";
  if (!images.IsEmpty()) text += " /ImageC ";
  if (!fonts.IsEmpty()) text += " /Text ";
  text += "]";
  auto entry = [](const char* indent, const std::string& name, int number) {
    return indent + ("/" + name) + " " + std::to_string(number) + " 0 R\r\n";
  };
  // Images and forms share one dictionary, so a name must not occur in both lists.
  if (!images.IsEmpty() || !forms.IsEmpty()) {
    text += "\r\n/XObject << ";
    for (int i = 0; i < images.GetCount(); ++i)
      text += entry("", images.GetAt(i)->GetName(), images.GetAt(i)->GetNumber());
    for (int i = 0; i < forms.GetCount(); ++i)
      text += entry("", forms.GetAt(i)->GetName(), forms.GetAt(i)->GetNumber());
    text += ">>\r\n";
  }
  if (!fonts.IsEmpty()) {
    text += "\r\n/Font << ";
    for (int i = 0; i < fonts.GetCount(); ++i)
      text += entry("  ", fonts.GetAt(i)->GetName(), fonts.GetAt(i)->GetNumber());
    text += " >>\r\n ";
  }
  if (!icc.IsEmpty()) {
    text += "  /ColorSpace <<\r\n";
    // The list is laid out in pairs and only the even index gets a resource name: of four entries,
    // 0 and 2 are written. Adding a single entry would shift every later pair.
    for (int i = 0; i < icc.GetCount(); i += 2) {
      text += entry("    ", PDFNameText(icc.GetAt(i)->GetName()), icc.GetAt(i)->GetNumber());
    }
    text += "  >>\r\n";
  }
  text += "\r\n";
  return text;
}

std::string CPDFPage::GetBody() const {
  char head[256];
  std::snprintf(head, sizeof head,
                "<<\r\n/Type /Page\r\n/Parent %d 0 R\r\n/MediaBox [%d %d %d %d]\r\n"
                "/Contents %d 0 R\r\n",
                parent_, box_[0], box_[1], box_[2], box_[3], contents_);
  std::string body = head;
  // One point per unit is the format's default and needs no entry; a value of 144 gives "/UserUnit
  // 2.00000".
  if (pointsPerUnit_ != 72.0f) {
    // Written with a point whatever the locale.
    char unit[64];
    const auto end =
        std::to_chars(unit, unit + sizeof unit, pointsPerUnit_ / 72.0, std::chars_format::fixed, 5);
    body += "/UserUnit " + std::string(unit, end.ptr) + "\r\n";
  }
  return body + "/Resources << /ProcSet " + GetResourceText() + " >>\r\n>>\r\n";
}
