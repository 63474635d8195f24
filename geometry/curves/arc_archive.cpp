// The archive form of an arc.
#include "geometry/curves/arc.h"
#include "platform/files/Archive.h"

void ARC::Serialize(CArchive& ar) {
  if (ar.IsStoring())
    ar << centre.x << centre.y << radius << start << end << sweep;
  else
    ar >> centre.x >> centre.y >> radius >> start >> end >> sweep;
}
