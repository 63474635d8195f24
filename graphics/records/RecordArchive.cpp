/*
 * Writes or reads a stroke or a paragraph frame as bare values in a fixed sequence. No tags mark
 * the fields, so both branches must keep the same order and types, or every later value is read
 * from the wrong place.
 */
#include "graphics/records/RecordArchive.h"

#include "graphics/records/ParaFrame.h"
#include "graphics/records/StrokeRecord.h"
#include "platform/files/Archive.h"

void SerializeStroke(CArchive& ar, STROKE& s) {
  if (ar.IsStoring()) {
    ar << s.Style << s.Width;
    s.Color.WriteArchive(ar);
    ar << s.EndCap << s.Join;
  } else {
    ar >> s.Style >> s.Width;
    s.Color.ReadArchive(ar);
    ar >> s.EndCap >> s.Join;
  }
}

void SerializeParaFrame(CArchive& ar, PARAFRAME& f) {
  if (ar.IsStoring()) {
    ar << f.Margins.left << f.Margins.top << f.Margins.right << f.Margins.bottom
       << f.FirstLineIndent << f.Indent << f.Columns << f.Gutter;
  } else {
    ar >> f.Margins.left >> f.Margins.top >> f.Margins.right >> f.Margins.bottom >>
        f.FirstLineIndent >> f.Indent >> f.Columns >> f.Gutter;
  }
}
