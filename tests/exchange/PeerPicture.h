// Running the peer tools on files we export, and comparing their pictures
// with one drawn independently by QPainter: Ghostscript renders EPS to PNG
// and distils it to PDF, qpdf checks the PDF, pdftoppm renders it. A tool
// that is missing fails the test.
#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "geometry/veclist.h"
#include "graphics/Graphic.h"

namespace peer {

// Pixels per point of every rendering.
constexpr int kScale = 2;
constexpr int kDpi = 72 * kScale;

struct Run {
  int status = -1;
  std::string err;
};

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the command with its standard error into a file of its own.
inline Run Command(const std::string& command, const std::string& errPath) {
  Run run;
  const int rc = std::system((command + " >/dev/null 2>" + errPath).c_str());
  run.status = rc == -1 ? -1 : WEXITSTATUS(rc);
  run.err = ReadText(errPath);
  return run;
}

inline void ExpectClean(const Run& run, const std::string& what) {
  EXPECT_EQ(run.status, 0) << what << ": " << run.err;
  EXPECT_EQ(run.err, "") << what;
}

// Ghostscript's picture of the EPS file, anti-aliasing off, process
// colours by the PostScript conversion (red = 1 - min(1, cyan + black) …)
// rather than a colour profile.
inline QImage RenderEps(const std::string& eps, const std::string& png) {
  ExpectClean(
      Command("gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -dUseFastColor -sDEVICE=png16m -r" +
                  std::to_string(kDpi) +
                  " -dTextAlphaBits=1 -dGraphicsAlphaBits=1 -sOutputFile=" + png + " " + eps,
              png + ".err"),
      "gs " + eps);
  return QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32);
}

// The EPS distilled to PDF by Ghostscript (its process colours turned to
// RGB by the same conversion, since pdftoppm has its own for CMYK), checked
// by qpdf and rendered by pdftoppm, anti-aliasing off.
inline QImage RenderPdf(const std::string& eps, const std::string& base) {
  const std::string pdf = base + ".pdf";
  ExpectClean(Command("gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -dUseFastColor "
                      "-sColorConversionStrategy=RGB -sDEVICE=pdfwrite -sOutputFile=" +
                          pdf + " " + eps,
                      pdf + ".err"),
              "pdfwrite " + eps);
  const Run check = Command("qpdf --check " + pdf, pdf + ".qpdf.err");
  EXPECT_EQ(check.status, 0) << "qpdf --check " << pdf << ": " << check.err;
  ExpectClean(Command("pdftoppm -r " + std::to_string(kDpi) +
                          " -aa no -aaVector no -png -singlefile " + pdf + " " + base + "-pdf",
                      pdf + ".ppm.err"),
              "pdftoppm " + pdf);
  return QImage(QString::fromStdString(base + "-pdf.png")).convertToFormat(QImage::Format_RGB32);
}

// The picture of an EMF file (through emf2svg-conv) or of a WMF file (a
// name ending in ".wmf", through wmf2svg) as rsvg-convert draws its SVG on
// white, width x height pixels from its top left corner (an SVG a pixel
// larger, which holds the inclusive bounds, is cut; another size scaled).
inline QImage RenderMetafile(const std::string& path, int width, int height) {
  const std::string svg = path + ".svg";
  const bool wmf = path.size() > 4 && path.compare(path.size() - 4, 4, ".wmf") == 0;
  const Run convert =
      Command(wmf ? "wmf2svg -o '" + svg + "' '" + path + "'"
                  : "emf2svg-conv -i '" + path + "' -o '" + svg + "'",
              svg + ".err");
  EXPECT_EQ(convert.status, 0) << path << ": " << convert.err;
  const std::string png = path + ".png";
  const auto draw = [&](const std::string& size) {
    ExpectClean(Command("rsvg-convert -b white" + size + " -o '" + png + "' '" + svg + "'",
                        png + ".err"),
                "rsvg-convert " + svg);
    return QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32);
  };
  const QImage native = draw("");
  const int wider = native.width() - width;
  const int higher = native.height() - height;
  if (wider >= 0 && wider <= 1 && higher >= 0 && higher <= 1) return native.copy(0, 0, width, height);
  return draw(" -w " + std::to_string(width) + " -h " + std::to_string(height));
}

// A white picture of the page in points, with a painter whose user space
// is PostScript's: points, y up from the bottom.
struct Expected {
  Expected(double widthPt, double heightPt)
      : image(static_cast<int>(widthPt * kScale), static_cast<int>(heightPt * kScale),
              QImage::Format_RGB32) {
    image.fill(Qt::white);
    painter.begin(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.translate(0, image.height());
    painter.scale(kScale, -kScale);
  }
  QImage Finish() {
    painter.end();
    return image;
  }
  QImage image;
  QPainter painter;
};

inline int ChannelDistance(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                   std::abs(qBlue(a) - qBlue(b))});
}

// Rectangles in points (left, bottom, right, top) left out of a comparison.
struct Exclusion {
  double left, bottom, right, top;
};

// The pictures agree: same size, and every pixel that differs by more than
// the tolerance has a pixel of its colour in the expected picture within
// `reach` pixels (an edge a pixel off), and such pixels are at most
// `share` of the picture.
inline void ExpectSamePicture(const QImage& actual, const QImage& expected, int tolerance,
                              int reach, double share, const std::vector<Exclusion>& skip = {}) {
  ASSERT_FALSE(actual.isNull());
  ASSERT_EQ(actual.size(), expected.size());
  const auto excluded = [&](int x, int y) {
    const double px = static_cast<double>(x) / kScale;
    const double py = static_cast<double>(expected.height() - y) / kScale;
    for (const Exclusion& e : skip)
      if (px >= e.left && px <= e.right && py >= e.bottom && py <= e.top) return true;
    return false;
  };
  long differing = 0;
  long far = 0;
  long counted = 0;
  int firstX = -1, firstY = -1;
  for (int y = 0; y < expected.height(); ++y) {
    for (int x = 0; x < expected.width(); ++x) {
      if (excluded(x, y)) continue;
      ++counted;
      const QRgb a = actual.pixel(x, y);
      if (ChannelDistance(a, expected.pixel(x, y)) <= tolerance) continue;
      ++differing;
      bool near = false;
      for (int dy = -reach; dy <= reach && !near; ++dy)
        for (int dx = -reach; dx <= reach && !near; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= expected.width() || ny >= expected.height()) continue;
          near = ChannelDistance(a, expected.pixel(nx, ny)) <= tolerance;
        }
      if (!near) {
        if (far == 0) firstX = x, firstY = y;
        ++far;
      }
    }
  }
  EXPECT_EQ(far, 0) << "pixels unlike anything near them; first at (" << firstX << ", " << firstY
                    << "): actual " << std::hex << actual.pixel(firstX, firstY) << " expected "
                    << expected.pixel(firstX, firstY);
  EXPECT_LE(static_cast<double>(differing), share * static_cast<double>(counted))
      << differing << " of " << counted << " pixels differ";
}

// Some pixel inside the rectangle (points) is near the colour.
inline bool HasColorIn(const QImage& image, const Exclusion& r, QRgb color, int tolerance) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const double px = static_cast<double>(x) / kScale;
      const double py = static_cast<double>(image.height() - y) / kScale;
      if (px < r.left || px > r.right || py < r.bottom || py > r.top) continue;
      if (ChannelDistance(image.pixel(x, y), color) <= tolerance) return true;
    }
  return false;
}

// The graphic's outline in points (y up), arcs as Beziers, wound as
// stored; filled by the non-zero rule as PostScript's fill does.
inline QPainterPath OutlineInPoints(CGraphic& g) {
  VECLIST list("VEC");
  g.CopyNormalizedVectors(list, false);
  list.ArcsToBeziers(VECLIST::kLinesKeep);
  QPainterPath path;
  path.setFillRule(Qt::WindingFill);
  const auto pt = [](const FPOINT& p) { return QPointF(p.x * 72.0, p.y * 72.0); };
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) {
    if (v->IsStart())
      path.moveTo(pt(v->end));
    else if (v->IsBezier())
      path.cubicTo(pt(v->GetCP1()), pt(v->GetCP2()), pt(v->end));
    else if (v->IsLine())
      path.lineTo(pt(v->end));
    if (v->IsEnd()) path.closeSubpath();
  }
  return path;
}

}  // namespace peer
