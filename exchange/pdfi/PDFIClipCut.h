// A fill cut to the clip it is drawn under, for an import that builds no
// clip paths: what lies outside the clip does not come in.
#pragma once

struct PDFIPathRecord;

enum class PDFIClipCut {
  kInside,   // the fill lies within the clip's box: kept as it is
  kCut,      // the fill's part inside the clip is in the out record
  kOutside,  // nothing of the fill lies inside the clip
};

// The fill's outline and the clip's, curves as chords of a few device
// units, intersected by their own fill rules; the out record holds the
// fill's colour and settings with the intersection's loops.
PDFIClipCut CutFillToClip(const PDFIPathRecord& fill, const PDFIPathRecord& clip,
                          PDFIPathRecord& out);
