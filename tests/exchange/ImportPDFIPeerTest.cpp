// What the PDF import built, drawn independently (its paths filled and
// stroked by QPainter in their colours, at their layout places), against
// pdftoppm's picture of the same file.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <string>

#include "exchange/filters/FilterTable.h"
#include "exchange/pdfi/ImportPDFI.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "tests/exchange/MiniPdf.h"
#include "tests/exchange/PeerPicture.h"
#include "tests/support/MemoryLayoutEditor.h"
#include "tests/support/TestFolder.h"

namespace {

namespace fs = std::filesystem;

// The graphic's elements as a painter path in points (layout inches × 72);
// the fixture has straight edges only.
QPainterPath PathOf(CGraphic& g) {
  QPainterPath path;
  if (!g.Vecs) return path;
  const FPOINT origin = g.Org;
  const auto pt = [&](const FPOINT& p) { return QPointF((p.x + origin.x) * 72, (p.y + origin.y) * 72); };
  for (VEC* v = g.Vecs->GetFirst(); v; v = g.Vecs->GetNext(v)) {
    if (v->IsStart()) {
      path.moveTo(pt(v->end));
    } else {
      path.lineTo(pt(v->end));
    }
    if (v->IsEnd()) path.closeSubpath();
  }
  path.setFillRule((g.Type2 & EO2_WINDINGFILL) ? Qt::WindingFill : Qt::OddEvenFill);
  return path;
}

QColor ToQColor(const CColor6& c) {
  const COLORREF ref = c.ToCOLORREF();
  return QColor(ref & 0xFF, (ref >> 8) & 0xFF, (ref >> 16) & 0xFF);
}

TEST(ImportPDFIPeerTest, TheImportedGraphicsLookAsPdftoppmDrawsTheFile) {
  const fs::path folder = FreshTestFolder("pdfipeer");
  // A red square with a hole, a green triangle and a blue stroked frame.
  const std::string content =
      "1 0 0 rg 20 20 m 120 20 l 120 120 l 20 120 l h 50 50 m 90 50 l 90 90 l 50 90 l h f* "
      "0 0.6 0 rg 140 20 m 200 20 l 170 110 l h f "
      "0 0 1 RG 6 w 10 140 m 200 140 l 200 190 l 10 190 l h S";
  const std::string pdf = (folder / "art.pdf").string();
  mini_pdf::Write(pdf, mini_pdf::Build(content, 216, 216));

  CMemoryLayoutEditor editor;
  ASSERT_EQ(ImportPDFI(&editor.GetPartEditor(), nullptr, pdf.c_str(), FLT_NOPLACE), kImportGroup);
  peer::Expected drawn(216, 216);
  for (CGraphic* g : editor.Graphics()) {
    const QPainterPath path = PathOf(*g);
    if (g->HasFillColor()) drawn.painter.fillPath(path, ToQColor(g->GetFillColor()));
    if (g->HasStrokeColor()) {
      QPen pen(ToQColor(g->GetStrokeColor()), g->GetActiveStrokeRecord().Width * 72);
      pen.setJoinStyle(Qt::MiterJoin);
      drawn.painter.strokePath(path, pen);
    }
  }
  const QImage expected = drawn.Finish();
  const std::string base = (folder / "art").string();
  peer::ExpectClean(peer::Command("pdftoppm -r " + std::to_string(peer::kDpi) +
                                      " -aa no -aaVector no -png -singlefile " + pdf + " " +
                                      base + "-ppm",
                                  base + ".err"),
                    "pdftoppm " + pdf);
  const QImage rendered =
      QImage(QString::fromStdString(base + "-ppm.png")).convertToFormat(QImage::Format_RGB32);
  peer::ExpectSamePicture(rendered, expected, 40, 2, 0.01);
}

}  // namespace
