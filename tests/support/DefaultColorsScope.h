// Gives the program's default fill and stroke colours back at the end of a
// test: a colour a test picks with nothing selected becomes the default of
// every graphic made after it.
#pragma once

#include "bitmaps/DefaultColors.h"
#include "bitmaps/Color6.h"

class DefaultColorsScope {
 public:
  DefaultColorsScope() : fill_(DefaultFillColor()), stroke_(DefaultStrokeColor()) {}
  ~DefaultColorsScope() {
    DefaultFillColor() = fill_;
    DefaultStrokeColor() = stroke_;
  }
  DefaultColorsScope(const DefaultColorsScope&) = delete;
  DefaultColorsScope& operator=(const DefaultColorsScope&) = delete;

 private:
  CColor6 fill_;
  CColor6 stroke_;
};
