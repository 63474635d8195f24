/*
 * Fills the array once, on construction, through the list's own conversion.
 */
#include "geometry/savec/SavecVector.h"

#include "geometry/veclist.h"

CSavecVector::CSavecVector(VECLIST& list) { list.ToSAVECVector(&segments_); }
