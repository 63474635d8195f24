/*
 * Builds the array from the object's own number: a space numbered 7 names the stream as "8 0 R".
 */
#include "exchange/pdf/PDFICCColorSpace.h"

#include "exchange/pdf/PDFImageObject.h"

std::string CPDFICCColorSpace::GetBody() const {
  return "% ICCBased Color Space: " + CPDFImageObject::CommentText(name_.c_str()) +
         "\r\n[/ICCBased " + std::to_string(number_ + 1) + " 0 R]\r\n";
}
