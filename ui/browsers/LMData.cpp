/*
 * Takes the picture straight from the layout, without trying a snapshot file first.
 */
#include "ui/browsers/LMData.h"

bool CLMData::Load() {
  loaded_ = LoadLayoutPicture(picture_, path_);
  return loaded_;
}
