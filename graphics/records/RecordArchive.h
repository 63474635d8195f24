// The archive forms of the small records that graphics and paragraph
// letters share, by the archive's direction: the stroke (style, width, the
// colour's archive form, end cap, join) and the paragraph frame (the four
// margins, the first-line indent, the indent, the column count and the
// gutter). A short archive throws CArchiveException.
#pragma once

class CArchive;
struct PARAFRAME;
struct STROKE;

void SerializeStroke(CArchive& archive, STROKE& stroke);
void SerializeParaFrame(CArchive& archive, PARAFRAME& frame);
