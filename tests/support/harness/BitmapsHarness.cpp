// Functions of the bitmap code that the program never calls and that the
// tests, the benchmarks and the fuzz targets call: the image-fill library
// emptied, so that a test or a fuzz input starts from none.

#include "bitmaps/imagefills/ImageFillLibrary.h"
#include "bitmaps/imagefills/TiledImage.h"

void CImageFillLibrary::Clear() {
  filtered_.clear();
  entries_.clear();
  categories_.clear();
  folderTimes_.clear();
  loaded_ = false;
}
