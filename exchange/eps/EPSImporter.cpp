/*
 * Sorts the lines of an EPS or Illustrator file into line kinds, keeps the matrices that map its
 * points, and picks an importer for a creator text. The classifier is an ordered chain of tests in
 * which the first match decides, so their order is part of its meaning. A matrix line runs through
 * AddMatrixFromLine, Concat and AddTransform to RecalcCTM; TransformPoint then uses the stored
 * product and never walks the list.
 */
#include "exchange/eps/EPSImporter.h"

#include <cctype>
#include <cstring>

#include "core/logs/Trace.h"
#include "exchange/TextScanners.h"
#include "exchange/eps/AdobeIllustrator.h"
#include "exchange/eps/ArtsAndLettersEPS.h"
#include "exchange/eps/CasmateAI.h"
#include "exchange/eps/CorelEPS.h"
#include "exchange/eps/EPSLineText.h"
#include "exchange/eps/KestrovaEPS.h"
#include "exchange/eps/SignLabEPS.h"

namespace {

using namespace eps_line;

struct WordKind {
  const char* word;
  int kind;
};

// Step 6: "<operands> <op>" with a one-letter operator after a blank.
int OperatorKind(char op) {
  // K and k, J and j, X and x differ, while C, L, V and Y give one kind in either case. The -1
  // sends GetCommand on to its later tests; kEPSNothing would not, as it is 0 and passes the check
  // for a kind.
  switch (op) {
    case 'C':
    case 'c':
      return kEPSCurveTo;
    case 'J':
      return kEPSLineCap;
    case 'K':
      return kEPSCMYKStroke;
    case 'L':
    case 'l':
      return kEPSLineTo;
    case 'V':
    case 'v':
      return kEPSCurveToV;
    case 'X':
      return kEPSCustomStroke;
    case 'Y':
    case 'y':
      return kEPSCurveToY;
    case 'j':
      return kEPSLineJoin;
    case 'k':
      return kEPSCMYKFill;
    case 'm':
      return kEPSMoveTo;
    case 'w':
      return kEPSLineWidth;
    case 'x':
      return kEPSCustomFill;
    default:
      return -1;
  }
}

// Step 7: the lines of one or two characters.
int ShortKind(const char* line) {
  static const WordKind kShort[] = {
      {"F", kEPSFill},    {"f", kEPSCloseFill},   {"B", kEPSFillStroke}, {"b", kEPSCloseFillStroke},
      {"S", kEPSStroke},  {"s", kEPSCloseStroke}, {"h", kEPSClosePath},  {"q", kEPSSave},
      {"Q", kEPSRestore}, {"n", kEPSEndPath},     {"N", kEPSClosePath},
  };
  for (const WordKind& w : kShort)
    if (std::strcmp(line, w.word) == 0) return w.kind;
  return -1;
}

}  // namespace

int CEPSImporter::GetCommand(const char* line) {
  if (!line) return kEPSNothing;
  const std::size_t n = std::strlen(line);
  if (n == 0) return kEPSNothing;
  if (Is(line, "T")) return kEPSTransformOff;
  // The bracket alone is not enough: "[1 0 0 1 10 20] @tm" is a matrix, an array without one of
  // the two marks is not.
  if (n > 2 && line[0] == '[' && (std::strstr(line, "] @tm") || std::strstr(line, "@w")))
    return kEPSMatrix;

  static const WordKind kWhole[] = {
      {"*u", kEPSCompoundBegin}, {"*U", kEPSCompoundEnd}, {"u", kEPSGroupBegin},
      {"U", kEPSGroupEnd},       {"b*", kEPSFill},
  };
  for (const WordKind& w : kWhole)
    if (Is(line, w.word)) return w.kind;

  if (LastTwo(line, "Ln")) return kEPSLayer;
  if (LastTwo(line, "Xa")) return kEPSRGBFill;
  if (LastTwo(line, "XA")) return kEPSRGBStroke;
  if (Is(line, "LB")) return kEPSLayerEnd;
  if (LastTwo(line, "XI")) return kEPSImage;
  if (Is(line, "%AI5_BeginRaster")) return kEPSRasterBegin;
  if (Is(line, "%AI5_EndRaster")) return kEPSRasterEnd;

  // "10 20 l" gives kEPSLineTo, while "fill" fails here because no blank stands before its last
  // letter, and is settled further down.
  if (n >= 2 && line[n - 2] == ' ') {
    const int kind = OperatorKind(line[n - 1]);
    if (kind >= 0) return kind;
  }
  if (n <= 2) {
    const int kind = ShortKind(line);
    if (kind >= 0) return kind;
  }

  static const WordKind kOperators[] = {
      {"showpage", kEPSShowPage}, {"/DeviceRGB setcolorspace", kEPSRGBSpace},
      {"gsave", kEPSSave},        {"grestore", kEPSRestore},
      {"image", kEPSImage},
  };
  for (const WordKind& w : kOperators)
    if (Is(line, w.word)) return w.kind;

  if (EndsWithNoCase(line, "translate")) return kEPSTranslate;
  if (EndsWithNoCase(line, "scale")) return kEPSScale;
  static const WordKind kKeys[] = {
      {"/Width", kEPSWidth},
      {"/Height", kEPSHeight},
      {"/ImageMatrix", kEPSImageMatrix},
      {"/DataSource", kEPSDataSource},
  };
  const char* key = SkipBlanks(line);
  for (const WordKind& w : kKeys)
    if (BeginsWithNoCase(key, w.word)) return w.kind;

  static const WordKind kSetters[] = {
      {"setrgbcolor", kEPSRGBColor},     {"setcmykcolor", kEPSSetCMYK},
      {"setcustomcolor", kEPSSetCustom}, {"setlinejoin", kEPSLineJoin},
      {"setlinecap", kEPSLineCap},       {"setlinewidth", kEPSLineWidth},
  };
  for (const WordKind& w : kSetters)
    if (EndsWithNoCase(line, w.word)) return w.kind;

  if (Is(line, "clip")) return kEPSClip;
  if (Is(line, "fill")) return kEPSFill;
  if (Is(line, "stroke")) return kEPSStroke;
  return kEPSNothing;
}

void CEPSImporter::Concat(float a, float b, float c, float d, float e, float f) {
  AddTransform(CMatrix3::FromPS(a, b, c, d, e, f));
}

// Turns transforming on again after SetTransforming(false). That call leaves the list alone, so a
// new matrix joins the earlier ones.
void CEPSImporter::AddTransform(const CMatrix3& matrix) {
  transforms_.push_back(matrix);
  TraceMsg("Add transform: %s (%d total)", matrix.Text(), static_cast<int>(transforms_.size()));
  transformFlag_ = true;
  RecalcCTM();
}

void CEPSImporter::RecalcCTM() {
  CMatrix3 result;
  // Walking from newest to oldest makes the product of A and then B equal to B * A; walking
  // forwards would give A * B, in general a different mapping.
  for (auto it = transforms_.rbegin(); it != transforms_.rend(); ++it) result = result * *it;
  ctm_ = result;
}

void CEPSImporter::TransformPoint(FPOINT& point) const {
  if (transformFlag_) point = ctm_.Transform(point);
}

void CEPSImporter::AddMatrixFromLine(const char* line, bool skipFirst) {
  if (!line) return;
  const char* text = line;
  if (skipFirst && *text) ++text;
  float v[6];
  // With skipFirst, "[1 0 0 1 10 20] @tm" gives the pieces 1, 0, 0, 1, 10 and "20]", the last one
  // cut at the blank before "@tm". Once no blank is left, text stays where it is and the remaining
  // values are 0 as well.
  for (float& value : v) {
    // Each number ends at the next blank; without one it reads as 0.
    const char* blank = std::strchr(text, ' ');
    if (!blank) {
      value = 0;
      continue;
    }
    ScanFloatText(std::string(text, blank).c_str(), value);
    text = blank + 1;
  }
  Concat(v[0], v[1], v[2], v[3], v[4], v[5]);
}

std::unique_ptr<CEPSImporter> ChooseEPSImporter(const std::string& creator) {
  std::unique_ptr<CEPSImporter> candidates[] = {
      std::make_unique<CCorelEPS>(),         std::make_unique<CArtsAndLettersEPS>(),
      std::make_unique<CAdobeIllustrator>(), std::make_unique<CKestrovaEPS>(),
      std::make_unique<CCasmateAI>(),        std::make_unique<CSignLabEPS>(),
  };
  // The first match moves out to the caller, who owns it; the other candidates are destroyed with
  // the array on return.
  for (auto& candidate : candidates)
    if (candidate->IsCreator(creator)) return std::move(candidate);
  return std::make_unique<CEPSImporter>();
}
