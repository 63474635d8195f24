// Text and archive forms of geometric values: the texts of points,
// rectangles, arcs, integer rectangles and 3-D points with their rings and
// cuts, the parsers, and the field order and widths of the archive forms.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "geometry/Point3D.h"
#include "geometry/curves/arc.h"
#include "geometry/curves/bez.h"
#include "geometry/curves/circle.h"
#include "geometry/curves/lineseg.h"
#include "geometry/dpoint.h"
#include "geometry/forms/ArchiveForms.h"
#include "geometry/forms/ValueText.h"
#include "geometry/fpoint.h"
#include "geometry/frect.h"
#include "platform/files/Archive.h"
#include "platform/files/ByteOrder.h"

namespace {

FRECT LTRB(float l, float t, float r, float b) {
  FRECT rect;
  rect.left = l;
  rect.top = t;
  rect.right = r;
  rect.bottom = b;
  return rect;
}

TEST(ValueText, PointRectangleAndIntegerForms) {
  EXPECT_STREQ(FPOINT(1.5f, -2).Format(), "{1.5,-2}");
  EXPECT_STREQ(FPOINT(0.1234f, 7).FormatShort(), "(0.123,7)");
  EXPECT_STREQ(LTRB(1, 4, 3, 2).Format(), "[lbrt 1 2 3 4]");

  const RECT r{10, 20, 110, 70};
  EXPECT_EQ(FormatCRect(r), " [L   10  T   20  R  110  B   70] ");

  POINT3D p;
  p.x = 1;
  p.y = -0.5;
  p.z = 2.25;
  p.flags = 0x8001;
  EXPECT_STREQ(Format3DPoint(p), "{1,-0.5,2.25,f32769}");
}

TEST(ValueText, RingsComeRoundAndTheShortFormIsCut) {
  // Eleven point texts: the first buffer is used again by the eleventh.
  const char* first = FPOINT(1, 1).Format();
  const std::string firstText = first;
  const char* latest = nullptr;
  for (int i = 2; i <= 11; ++i) latest = FPOINT(static_cast<float>(i), 0).Format();
  EXPECT_EQ(latest, first);
  EXPECT_EQ(firstText, "{1,1}");
  EXPECT_STREQ(first, "{11,0}");

  // The short form holds 19 characters.
  const char* cut = FPOINT(12345.678f, -98765.4375f).FormatShort();
  EXPECT_EQ(std::strlen(cut), 19u);
  EXPECT_STREQ(cut, "(12345.678,-98765.4");
  // Its ring holds five texts.
  const char* shortFirst = FPOINT(1, 2).FormatShort();
  for (int i = 0; i < 4; ++i) EXPECT_NE(FPOINT(0, 0).FormatShort(), shortFirst);
  EXPECT_EQ(FPOINT(3, 4).FormatShort(), shortFirst);
  EXPECT_STREQ(shortFirst, "(3,4)");
}

std::vector<BYTE> Stored(const std::function<void(CArchive&)>& write) {
  CArchive ar(CArchive::store);
  write(ar);
  return ar.Bytes();
}

TEST(ArchiveForms, RectangleIsStoredLeftBottomRightTop) {
  const FRECT r = LTRB(1, 4, 3, 2);
  std::vector<BYTE> bytes = Stored([&](CArchive& ar) { ArchiveWriteRect(ar, r); });
  ASSERT_EQ(bytes.size(), 16u);
  EXPECT_EQ(GetFloatLE(&bytes[0]), 1);   // left
  EXPECT_EQ(GetFloatLE(&bytes[4]), 2);   // bottom
  EXPECT_EQ(GetFloatLE(&bytes[8]), 3);   // right
  EXPECT_EQ(GetFloatLE(&bytes[12]), 4);  // top
  CArchive in(bytes.data(), bytes.size());
  FRECT back;
  ArchiveReadRect(in, back);
  EXPECT_EQ(back.left, r.left);
  EXPECT_EQ(back.top, r.top);
  EXPECT_EQ(back.right, r.right);
  EXPECT_EQ(back.bottom, r.bottom);
}

TEST(ArchiveForms, PointReadsBackAndMisuseThrows) {
  const FPOINT point(1.5f, -2.5f);
  std::vector<BYTE> bytes = Stored([&](CArchive& ar) { ArchiveWritePoint(ar, point); });
  ASSERT_EQ(bytes.size(), 8u);
  CArchive in(bytes.data(), bytes.size());
  FPOINT p;
  ArchiveReadPoint(in, p);
  EXPECT_EQ(in.BytesLeft(), 0u);
  EXPECT_EQ(p, point);

  // Past the end, and into a loading archive: the archive's exception.
  CArchive shortIn(bytes.data(), 4);
  FRECT r;
  EXPECT_THROW(ArchiveReadRect(shortIn, r), CArchiveException);
  EXPECT_THROW(ArchiveWritePoint(in, point), CArchiveException);
}

}  // namespace
