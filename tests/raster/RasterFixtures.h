// Reference images of the raster tests: a surface as a QImage, and the
// comparison with an expected PNG in tests/fixtures/raster/ within a
// tolerance per channel. On a mismatch the actual and expected images and
// a magnified difference are written to the temporary folder's
// "lumaform-raster"; with LUMAFORM_WRITE_RASTER_FIXTURES=1 the expected
// image is written anew instead (to be looked at before it is committed).
#pragma once

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "render/DIBRenderSurface.h"
#include "tests/support/TestPaths.h"

inline QImage ToImage(CDIBRenderSurface& surface) {
  QImage image(surface.GetWidth(), surface.GetHeight(), QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y)
    std::memcpy(image.scanLine(y), surface.GetPixelPtr(0, y), 4 * image.width());
  return image;
}

inline std::filesystem::path FixturePath(const std::string& name) {
  return std::filesystem::path(FixturesFolder()) / "raster" / (name + ".png");
}

// The largest channel difference of two pixels.
inline int Difference(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                   std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
}

inline void CompareWithFixture(const QImage& actual, const std::string& name, int tolerance) {
  const std::filesystem::path expectedPath = FixturePath(name);
  if (const char* write = std::getenv("LUMAFORM_WRITE_RASTER_FIXTURES"); write && *write == '1') {
    std::filesystem::create_directories(expectedPath.parent_path());
    ASSERT_TRUE(actual.save(QString::fromStdString(expectedPath.string()), "PNG"));
    return;
  }
  QImage expected(QString::fromStdString(expectedPath.string()));
  ASSERT_FALSE(expected.isNull()) << "no expected image " << expectedPath;
  expected = expected.convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(expected.size(), actual.size());
  int worst = 0, differing = 0;
  QImage diff(actual.size(), QImage::Format_RGB32);
  for (int y = 0; y < actual.height(); ++y) {
    for (int x = 0; x < actual.width(); ++x) {
      const int d = Difference(actual.pixel(x, y), expected.pixel(x, y));
      worst = std::max(worst, d);
      differing += d > tolerance;
      const int shown = std::min(255, d * 16);
      diff.setPixel(x, y, qRgb(shown, shown, shown));
    }
  }
  if (worst > tolerance) {
    const std::filesystem::path out = std::filesystem::temp_directory_path() / "lumaform-raster";
    std::filesystem::create_directories(out);
    auto path = [&](const char* what) {
      return QString::fromStdString((out / (name + "-" + what + ".png")).string());
    };
    actual.save(path("actual"), "PNG");
    expected.save(path("expected"), "PNG");
    diff.scaled(diff.size() * 2).save(path("diff"), "PNG");
    ADD_FAILURE() << name << ": " << differing << " pixels differ, by up to " << worst
                  << "; images written to " << out;
  }
}
