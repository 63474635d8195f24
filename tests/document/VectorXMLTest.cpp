// A vector element of the XML layout written and read back: every
// coordinate, centre, sweep and control point is the value that was
// written, so that saving a layout never moves its points.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "document/xml/XmlDocumentWrapper.h"
#include "document/xml/XmlNodeWrapper.h"
#include "document/xml/XmlStream.h"
#include "document/xmllayout/LayoutFile7XML.h"
#include "geometry/vec.h"

namespace {

VEC RoundTrip(const VEC& v) {
  std::ostringstream text;
  {
    CXmlStream xml(text);
    WriteVectorXML(xml, v);
  }
  CXmlDocumentWrapper doc;
  EXPECT_TRUE(doc.Load(text.str())) << text.str();
  return ReadVectorXML(CXmlNodeWrapper(doc.GetRootNode()));
}

TEST(VectorXML, LinesArcsAndCurvesReadBackAsWritten) {
  // Points of a letter a few feet from the origin, with more digits than
  // six significant ones hold.
  VEC line(VT_LINE, 87.654321f, 23.4567891f);
  VEC arc(VT_ARC, 101.234567f, -12.3456789f);
  arc.SetCentre(FPOINT(95.1234567f, -7.65432109f));
  arc.SetSweep(1.23456789012345);
  VEC curve(VT_BEZIER, 55.5555555f, 66.6666666f);
  curve.SetCP1(FPOINT(51.2345678f, 61.9876543f));
  curve.SetCP2(FPOINT(53.3333333f, 64.4444444f));
  for (const VEC& v : {line, arc, curve}) {
    SCOPED_TRACE(v.flags);
    const VEC back = RoundTrip(v);
    EXPECT_EQ(back.flags, v.flags);
    EXPECT_EQ(back.end.x, v.end.x);
    EXPECT_EQ(back.end.y, v.end.y);
    if (v.flags & VT_ARC) {
      EXPECT_EQ(back.GetCentre().x, v.GetCentre().x);
      EXPECT_EQ(back.GetCentre().y, v.GetCentre().y);
      EXPECT_DOUBLE_EQ(back.GetSweep(), v.GetSweep());
    }
    if (v.flags & VT_BEZIER) {
      EXPECT_EQ(back.GetCP1().x, v.GetCP1().x);
      EXPECT_EQ(back.GetCP1().y, v.GetCP1().y);
      EXPECT_EQ(back.GetCP2().x, v.GetCP2().x);
      EXPECT_EQ(back.GetCP2().y, v.GetCP2().y);
    }
  }
}

}  // namespace
