// CEPSImporter: the base of the importers of PostScript-shaped vector
// files. It keeps the transformation state of one import (a list of
// matrices whose product is the current transformation, with save and
// restore) and classifies the lines of an EPS or Illustrator file into
// line kinds for the line reader (exchange/eps/ImportEPS.h).
//
// The flavours of the programs that write such files derive from it and
// answer first for the lines their program writes differently
// (ClassifyLine); the reader picks one per file from its "%%Creator"
// comment (ChooseEPSImporter). Every import makes its own importer, so no
// transform carries over from one file to the next.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "exchange/eps/Matrix3.h"
#include "geometry/fpoint.h"

// The line kinds (the reader's actions; see ImportEPS.h).
enum EPSLineKind {
  kEPSNothing = 0,
  kEPSClosePath = 2,
  kEPSMoveTo = 3,
  kEPSLineTo = 4,
  kEPSCurveTo = 5,
  kEPSCurveToY = 6,
  kEPSCurveToV = 7,
  kEPSFill = 8,
  kEPSStroke = 9,
  kEPSMatrix = 10,
  kEPSCompoundBegin = 11,
  kEPSCompoundEnd = 12,
  kEPSTransformOff = 13,
  kEPSCMYKFill = 14,
  kEPSClip = 15,
  kEPSGreyFill = 16,
  kEPSRGBColor = 17,
  kEPSCMYKStroke = 18,
  kEPSFillStroke = 19,
  kEPSCloseFillStroke = 20,
  kEPSCloseStroke = 21,
  kEPSCloseFill = 22,
  kEPSCustomFill = 23,
  kEPSCustomStroke = 24,
  kEPSLineWidth = 25,
  kEPSGroupBegin = 26,
  kEPSGroupEnd = 27,
  kEPSLayer = 28,
  kEPSLayerEnd = 29,
  kEPSImage = 30,
  kEPSRasterBegin = 31,
  kEPSRasterEnd = 32,
  kEPSShowPage = 33,
  kEPSSave = 34,
  kEPSRestore = 35,
  kEPSClipPath = 36,
  kEPSEndPath = 37,
  kEPSLineJoin = 38,
  kEPSLineCap = 39,
  kEPSRGBFill = 40,
  kEPSRGBStroke = 41,
  kEPSSetCMYK = 42,
  kEPSSetCustom = 43,
  kEPSRGBSpace = 46,
  kEPSTranslate = 48,
  kEPSScale = 50,
  kEPSWidth = 51,
  kEPSHeight = 52,
  kEPSImageMatrix = 53,
  kEPSDataSource = 54,
};

class CEPSImporter {
 public:
  CEPSImporter() = default;
  virtual ~CEPSImporter() = default;

  virtual const char* GetName() const { return "Generic EPS"; }
  // True when the creator text begins with this flavour's creator text (in
  // the same case, from the first character); the base answers false.
  virtual bool IsCreator(const std::string& creator) const { return false; }
  // The line's kind: the flavour's own rules first, then the generic ones.
  virtual int ClassifyLine(const char* line) const { return GetCommand(line); }
  // The generic rules.
  static int GetCommand(const char* line);

  // The transformation state.
  void Concat(float a, float b, float c, float d, float e, float f);
  // Appends the matrix, sets the transform flag and recomputes the current
  // transformation.
  void AddTransform(const CMatrix3& matrix);
  // The product of the list, the newest matrix applied first.
  void RecalcCTM();
  // Applies the current transformation while the transform flag is set.
  void TransformPoint(FPOINT& point) const;
  // Reads "[a b c d e f] ..." (the "[" skipped with skipFirst) and adds the
  // matrix.
  void AddMatrixFromLine(const char* line, bool skipFirst);

  const CMatrix3& GetCTM() const { return ctm_; }
  std::size_t GetTransformCount() const { return transforms_.size(); }
  bool IsTransforming() const { return transformFlag_; }
  void SetTransforming(bool on) { transformFlag_ = on; }

  int languageLevel = 2;

 private:
  std::vector<CMatrix3> transforms_;
  std::vector<std::size_t> saves_;
  CMatrix3 ctm_;
  bool transformFlag_ = false;
};

// A fresh importer for the creator text (what follows "%%Creator:"): the
// first flavour, in the order Corel, Arts & Letters, Adobe Illustrator,
// Kestrova, CASmate, SignLab, whose IsCreator is true; else the generic
// importer.
std::unique_ptr<CEPSImporter> ChooseEPSImporter(const std::string& creator);
