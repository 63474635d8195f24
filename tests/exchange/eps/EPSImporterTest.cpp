// The EPS importers: the flavour a creator comment chooses, the kinds their
// rules give the lines (one table over the flavours) and the transform
// stack.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "exchange/eps/AdobeIllustrator.h"
#include "exchange/eps/ArtsAndLettersEPS.h"
#include "exchange/eps/CasmateAI.h"
#include "exchange/eps/CorelEPS.h"
#include "exchange/eps/EPSImporter.h"
#include "exchange/eps/ImportEPS.h"
#include "exchange/eps/KestrovaEPS.h"
#include "exchange/eps/SignLabEPS.h"

namespace {

// The choice is checked through GetName, so a wrong flavour shows up as a wrong name. The last
// three rows expect a usable generic importer even for unknown or empty text, because the loop
// calls GetName on the result at once.
TEST(EPSImporterTest, CreatorChoosesTheFlavour) {
  struct Case {
    const char* creator;
    const char* name;
  };
  const Case cases[] = {
      {"Adobe Illustrator(R) 8.0", "Adobe Illustrator"},
      {"CorelDRAW 12", "Corel"},
      {"ScanVec CASmate Pro", "ScanVec CASmate AI"},
      {"Kestrova 7.0", "Kestrova"},
      {"SignLab 6.1", "SignLab"},
      {"Arts & Letters EXPRESS", "Arts & Letters"},
      // The text must begin with the creator, in the same case.
      {"(Adobe Illustrator)", "Generic EPS"},
      {"corel", "Generic EPS"},
      {"", "Generic EPS"},
  };
  for (const Case& c : cases) {
    // Compares the characters, not the two pointers. The creator is added to the message because
    // three rows expect the same name.
    EXPECT_STREQ(ChooseEPSImporter(c.creator)->GetName(), c.name) << c.creator;
  }
  // Each call makes a fresh importer: no transform is shared.
  auto first = ChooseEPSImporter("Adobe Illustrator");
  // A shift by 72 is enough to switch transforming on in this importer. If the next call handed
  // back the same object, its IsTransforming would be true.
  first->Concat(1, 0, 0, 1, 72, 0);
  EXPECT_FALSE(ChooseEPSImporter("Adobe Illustrator")->IsTransforming());
}

TEST(EPSImporterTest, LineKindsByFlavour) {
  const CEPSImporter generic;
  const CCorelEPS corel;
  const CAdobeIllustrator ai;
  const CCasmateAI casmate;
  const CSignLabEPS signlab;
  const CArtsAndLettersEPS arts;
  const CKestrovaEPS kestrova;
  // The importer pointer does not own anything: it points at one of the locals above, which
  // outlive the table. Several rows share one importer, so classifying a line must not depend on
  // the rows before it.
  struct Case {
    const CEPSImporter* importer;
    const char* line;
    int kind;
  };
  // Kind 0 means that no rule took the line. Near misses sit beside the hits: "10 20 m" is 3, but
  // "10 20m" lacks the space and "m" lacks its numbers, so both give 0. Case counts for "Fill" but
  // not for "SCALE". A leading "%" does not settle the kind either: "%%Comment" is 0 while
  // "%AI5_BeginRaster" is 31.
  const Case cases[] = {
      // The generic rules.
      {&generic, "", 0},
      {&generic, "T", 13},
      {&generic, "[1 0 0 1 72 0] @tm", 10},
      {&generic, "*u", 11},
      {&generic, "*U", 12},
      {&generic, "u", 26},
      {&generic, "U", 27},
      {&generic, "b*", 8},
      {&generic, "(Cut Lines) Ln", 28},
      {&generic, "1 0 0 Xa", 40},
      {&generic, "1 0 0 XA", 41},
      {&generic, "LB", 29},
      {&generic, "%AI5_BeginRaster", 31},
      {&generic, "%AI5_EndRaster", 32},
      {&generic, "10 20 m", 3},
      {&generic, "10 20m", 0},
      {&generic, "m", 0},
      {&generic, "10 20 l", 4},
      {&generic, "1 2 3 4 5 6 c", 5},
      {&generic, "1 2 3 4 y", 6},
      {&generic, "1 2 3 4 v", 7},
      {&generic, "0 0 0 1 k", 14},
      {&generic, "0 0 0 1 K", 18},
      {&generic, "0 0 0 0 (Gold) 1 x", 23},
      {&generic, "0 0 0 0 (Gold) 1 X", 24},
      {&generic, "1 w", 25},
      {&generic, "1 j", 38},
      {&generic, "1 J", 39},
      {&generic, "F", 8},
      {&generic, "f", 22},
      {&generic, "B", 19},
      {&generic, "b", 20},
      {&generic, "S", 9},
      {&generic, "s", 21},
      {&generic, "h", 2},
      {&generic, "N", 2},
      {&generic, "q", 34},
      {&generic, "Q", 35},
      {&generic, "n", 37},
      {&generic, "showpage", 33},
      {&generic, "/DeviceRGB setcolorspace", 46},
      {&generic, "gsave", 34},
      {&generic, "grestore", 35},
      {&generic, "image", 30},
      {&generic, "100 100 scale", 50},
      {&generic, "100 100 SCALE", 50},
      {&generic, "10 10 translate", 48},
      {&generic, " /Width 100", 51},
      {&generic, "/Width 100", 51},
      {&generic, " /Height 100", 52},
      {&generic, " /ImageMatrix [2 0 0 1 0 1]", 53},
      {&generic, " /DataSource currentfile /ASCIIHexDecode filter", 54},
      {&generic, "1 0 0 setrgbcolor", 17},
      {&generic, "0 0 0 1 setcmykcolor", 42},
      {&generic, "0 0 0 1 (Gold) 1 setcustomcolor", 43},
      {&generic, "0 setlinejoin", 38},
      {&generic, "1 setlinecap", 39},
      {&generic, "2 setlinewidth", 25},
      {&generic, "clip", 15},
      {&generic, "fill", 8},
      {&generic, "Fill", 0},
      {&generic, "stroke", 9},
      {&generic, "%%Comment", 0},
      {&generic, "0.25 g", 0},
      {&generic, "h W n", 0},
      // Corel: "B" fills only, "s" strokes without closing, "@c" closes.
      {&corel, "B", 8},
      {&corel, "s", 9},
      {&corel, "S", 9},
      {&corel, "@c", 2},
      {&corel, "10 20 m", 3},
      // Illustrator: the grey fill and the clip path.
      {&ai, "0.25 g", 16},
      {&ai, "h W n", 36},
      {&ai, "W", 36},
      {&ai, "B", 19},
      // CASmate: "q" after numbers is RGB, the rest as Illustrator.
      {&casmate, "1 0 0 q", 17},
      {&casmate, "0.5 g", 16},
      {&casmate, "0 0 0 1 k", 14},
      {&casmate, "h W n", 36},
      // SignLab and Arts & Letters.
      {&signlab, "B", 8},
      {&signlab, "S", 9},
      {&signlab, "s", 21},
      {&arts, "b*", 8},
      {&arts, "B", 19},
      {&kestrova, "B", 19},
  };
  for (const Case& c : cases) {
    // A failed row does not stop the loop, so one run lists all the wrong kinds. The flavour is
    // printed with the line because the same line can have different kinds: "B" is 19 for the
    // generic rules and 8 for Corel.
    EXPECT_EQ(c.importer->ClassifyLine(c.line), c.kind)
        << c.importer->GetName() << ": \"" << c.line << "\"";
  }
}

TEST(EPSImporterTest, TransformStack) {
  // A tolerance is needed because 1/72 has no exact float value.
  const auto near = [](FPOINT p, float x, float y) {
    return std::abs(p.x - x) < 1e-5f && std::abs(p.y - y) < 1e-5f;
  };
  CEPSImporter importer;
  FPOINT p(5, 5);
  importer.TransformPoint(p);  // no transform yet: unchanged
  EXPECT_TRUE(near(p, 5, 5));

  // The matrix added last acts on the point first. Here x = 0 is shifted to 72 and then scaled to
  // 1, and x = 72 goes to 144 and then 2. In the opposite order the results would be 72 and 73.
  importer.Concat(1 / 72.0f, 0, 0, 1 / 72.0f, 0, 0);
  importer.Concat(1, 0, 0, 1, 72, 0);
  // TransformPoint overwrites its argument, so each check needs a point of its own.
  FPOINT origin(0, 0), x72(72, 0);
  importer.TransformPoint(origin);
  importer.TransformPoint(x72);
  EXPECT_TRUE(near(origin, 1, 0)) << origin.x << " " << origin.y;
  EXPECT_TRUE(near(x72, 2, 0)) << x72.x << " " << x72.y;

  // The matrix of an Illustrator line, then "T" turns the flag off.
  CEPSImporter ai;
  // This importer has no 1/72 scale, so the shift read from between the brackets arrives as 72 and
  // not as 1.
  ai.AddMatrixFromLine("[1 0 0 1 72 0] @tm", true);
  FPOINT q(0, 0);
  ai.TransformPoint(q);
  EXPECT_TRUE(near(q, 72, 0));
  ai.SetTransforming(false);
  // A new point, since q already holds the moved position. With the flag off it must stay at 0,
  // although a matrix was added before.
  FPOINT r(0, 0);
  ai.TransformPoint(r);
  EXPECT_TRUE(near(r, 0, 0));
}

TEST(EPSImporterTest, LinesAndOperatorWords) {
  const std::string text = std::string(200, 'a') + "\r\n" + std::string(450, 'b') + "\n\n\rend";
  // ReadPSLine moves this position forward on each call, which is how the loop gets through the
  // text.
  std::size_t position = 0;
  // The extra character leaves room for the terminating zero after a piece of full length.
  char line[kPSLineLimit + 1];
  std::vector<int> lengths;
  while (int n = ReadPSLine(text.c_str(), position, line, kPSLineLimit)) lengths.push_back(n);
  // The 200 characters that just fill the limit leave no empty piece behind, and 450 is cut into
  // 200, 200 and 50. Blank lines are skipped rather than returned with length 0, which would end
  // the loop before "end" is read.
  EXPECT_EQ(lengths, (std::vector<int>{200, 200, 200, 50, 3}));

  // The array has the full line size and is writable because the operator is replaced in place.
  // The numbers stay, and the short form is one the generic rules know: "10 20 m" is kind 3.
  char moveto[kPSLineLimit + 1] = "100 200 moveto";
  SubstitutePSOperator(moveto, kPSLineLimit);
  EXPECT_STREQ(moveto, "100 200 m");
  char curve[kPSLineLimit + 1] = "1 2 3 4 5 6 curveto";
  SubstitutePSOperator(curve, kPSLineLimit);
  EXPECT_STREQ(curve, "1 2 3 4 5 6 c");
  // A word without a short form must come through unchanged, as ClassifyLine recognises
  // "setrgbcolor" by its full name.
  char other[kPSLineLimit + 1] = "1 0 0 setrgbcolor";
  SubstitutePSOperator(other, kPSLineLimit);
  EXPECT_STREQ(other, "1 0 0 setrgbcolor");
}

}  // namespace
