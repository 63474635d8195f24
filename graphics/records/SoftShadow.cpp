#include "graphics/records/SoftShadow.h"

#include "platform/files/Archive.h"

void SerializeSoftShadow(CArchive& archive, SOFTSHADOW& s) {
  if (archive.IsStoring()) {
    archive << s.Options << s.Opacity << s.HorzShift << s.VertShift << s.SlantAngle << s.HeightPct
            << s.Softness << s.Inset;
    s.Color.WriteArchive(archive);
  } else {
    archive >> s.Options >> s.Opacity >> s.HorzShift >> s.VertShift >> s.SlantAngle >>
        s.HeightPct >> s.Softness >> s.Inset;
    s.Color.ReadArchive(archive);
  }
}
