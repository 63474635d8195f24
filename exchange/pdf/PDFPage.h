// The one page of a written PDF file: its media box, its content stream
// and its resources (procedure sets, the XObjects of images and forms, the
// fonts, the ICC colour spaces), and a UserUnit for pages whose
// coordinates were divided to fit the reader's limits.
#pragma once

#include "exchange/pdf/PDFObject.h"

class CPDFObjectList;

class CPDFPage : public CPDFObject {
 public:
  struct Resources {
    const CPDFObjectList* fonts;
    const CPDFObjectList* images;
    const CPDFObjectList* iccSpaces;
    const CPDFObjectList* forms;
  };
  // The media box is left, top, right, bottom as given; pointsPerUnit 72
  // writes no UserUnit, another value UserUnit pointsPerUnit / 72.
  CPDFPage(int number, int parent, const int mediaBox[4], int contents, const Resources& lists,
           float pointsPerUnit);
  std::string GetBody() const override;
  // The text that follows "/ProcSet " in the resource dictionary.
  std::string GetResourceText() const;

 private:
  int parent_;
  int box_[4];
  int contents_;
  Resources lists_;
  float pointsPerUnit_;
};
