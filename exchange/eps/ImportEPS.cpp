/*
 * Imports a PostScript-shaped vector file as a group of parts. ImportEPS passes PDF files on,
 * loads the PostScript text and runs an EPSReader through Start, ReadText and Finish, in that
 * order. ReadText cuts the text into lines, has the importer name a line's kind and lets Do act on
 * it: path operators fill a work graphic, colour and width operators change state that later paths
 * inherit, and paint operators turn the work graphic into a part of the current group. ImportEPS
 * then keeps the group as one undo step or takes it out again.
 */
#include "exchange/eps/ImportEPS.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "bitmaps/Color6.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/ProgressSink.h"
#include "core/files/BinFile.h"
#include "core/logs/Trace.h"
#include "core/undo/UndoGroups.h"
#include "exchange/ImportProgress.h"
#include "exchange/TextScanners.h"
#include "exchange/eps/AdobeIllustrator.h"
#include "exchange/eps/EPSBinaryHeader.h"
#include "exchange/eps/EPSImporter.h"
#include "exchange/eps/EPSLineText.h"
#include "exchange/eps/EPSRasterImage.h"
#include "exchange/filters/FileFilter.h"
#include "exchange/filters/FilterTable.h"
#include "exchange/pdfi/BatchAddGraphics.h"
#include "exchange/pdfi/ImportPDFI.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "graphics/host/EditorLink.h"
#include "graphics/host/UserInterrupt.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "services/resources/ResourceStrings.h"

namespace {

constexpr unsigned kIdCannotOpen = 7309;
constexpr unsigned kIdOutOfMemory = 7063;
constexpr unsigned kIdImporting = 14204;
constexpr unsigned kIdUndoName = 40185;
// Points to inches.
constexpr float kPointToInch = 0.013888889f;
// Lines read before a file without "%!PS-Adobe" is given up.
constexpr int kHeaderLines = 11;
// The longest colour name read between the parentheses.
constexpr std::size_t kColorNameLimit = 49;

void Warn(const char* text) { AppMessageBox(text, nullptr, MB_OK | MB_ICONWARNING); }

COLORREF ColorRefOf(float r, float g, float b) {
  // A COLORREF holds red in its lowest byte: 1, 0.5, 0 become 255, 127, 0 and so 0x007FFF. The
  // mask keeps a value outside 0 to 1 from reaching into the neighbouring byte.
  const auto byte = [](float v) { return static_cast<COLORREF>(static_cast<int>(255 * v) & 0xFF); };
  return byte(r) | (byte(g) << 8) | (byte(b) << 16);
}

// The numbers at the start of a line, in order; a missing one reads as 0.
class NumberCursor {
 public:
  explicit NumberCursor(const char* line) : p_(line) {}
  float Next() {
    float v = 0;
    p_ = ScanFloatText(p_, v);
    return v;
  }
  // Whether a number stands next (blanks skipped).
  bool HasNumber() const {
    // Looks ahead without moving, so the raster header can tell a missing number from a real 0;
    // Next gives 0 for both.
    const char* q = p_;
    while (*q == ' ' || *q == '\t') ++q;
    return (*q >= '0' && *q <= '9') || *q == '-' || *q == '.';
  }
  void Skip(char c) {
    while (*p_ == ' ' || *p_ == '\t') ++p_;
    if (*p_ == c) ++p_;
  }
  const char* Rest() const { return p_; }

 private:
  const char* p_;
};

// The state of one file being read (the line reader's module state).
class EPSReader {
 public:
  explicit EPSReader(CEditorLink* link) : link_(link) {}
  ~EPSReader() {
    if (work_) work_->Delete();
  }

  bool Start();
  // Reads the PostScript text; false when Escape ended it.
  bool ReadText(const char* text, std::size_t length, bool progress);
  // What was built, after the text: the last path added, bounds set.
  void Finish();

  CGroup* Root() const { return root_; }
  int MemberCount() const { return root_ ? static_cast<int>(root_->GetMembers().size()) : 0; }
  CBatchAddGraphics* TakeBatch() { return batch_.release(); }

 private:
  void NewWorkGraphic();
  void Do(int kind, const char* line, const char* text, std::size_t& position);
  FPOINT ReadPoint(NumberCursor& numbers) const;
  VEC* LastVec() const { return work_->Vecs ? work_->Vecs->GetLast() : nullptr; }
  void AddElement(const VEC& v);
  void CloseLoop();
  void EndOpenLoop();
  void FinishPath();
  // Inside a compound path or a gsave the path stays open for more. In "gsave", "fill",
  // "grestore", "stroke" the fill only sets the colour at level 1, and the stroke at level 0
  // finishes one part that has both. Finishing at the fill would leave the stroke an empty path.
  void FinishIfAllowed() {
    if (!compound_ && gsaveLevel_ == 0) FinishPath();
  }
  void AddPart();
  void ApplyStroke();
  void FinishImage();
  void BeginGroup();
  void EndGroup();
  static CColor6 ProcessColor(NumberCursor& numbers);
  static void NameSpot(CColor6& color, const char* line);

  CEditorLink* link_;
  // Serves the lines before a "%%Creator:" comment, and a whole file that has none.
  std::unique_ptr<CEPSImporter> importer_ = std::make_unique<CAdobeIllustrator>();
  std::unique_ptr<CBatchAddGraphics> batch_;
  std::unique_ptr<CGraphic> work_;
  CGroup* root_ = nullptr;
  CGroup* current_ = nullptr;
  CLayer* layer_ = nullptr;
  // fill_ and stroke_ come from operators for one side, colour_ from setrgbcolor, setcmykcolor and
  // setcustomcolor, which serve both. Those three clear fill_ and stroke_, so a side's own colour
  // counts only if it was set later.
  CColor6 fill_, stroke_, colour_;
  float lineWidth_ = 0;
  int lineJoin_ = 0;
  bool compound_ = false;
  // gsave_ tells whether the latest of the two operators was a save, gsaveLevel_ counts the
  // nesting: after two saves and one restore they are false and 1.
  bool gsave_ = false;
  int gsaveLevel_ = 0;
  bool prologSeen_ = false;
  // Starts as true so that a file without a setup section is read from the end of its prolog.
  bool outsideSetup_ = true;
  bool postScriptSeen_ = false;
  bool stop_ = false;
  EPSRasterImage image_;
  bool imageReading_ = false;
  FPOINT currentPoint_;
};

bool EPSReader::Start() {
  // Without a link there is no root and no batch; the text is still read, but nothing is added.
  if (link_) {
    root_ = link_->AddNewGroup(false);
    if (!root_) return false;
    batch_ = std::make_unique<CBatchAddGraphics>(link_);
    batch_->AddGroup(root_);
  }
  current_ = root_;
  NewWorkGraphic();
  image_.Reset();
  return true;
}

// A fresh graphic without fill and stroke keeps the paint of one part from leaking into the next;
// the colours live in the reader and the paint operators apply them again. Vecs is set afterwards,
// which AddElement relies on.
void EPSReader::NewWorkGraphic() {
  if (work_) work_->Delete();
  work_ = std::make_unique<CGraphic>();
  work_->Create(nullptr, nullptr, false);
  work_->SetName("Vector Graphic");
  work_->SetFillColor(CColor6(), 0);
  work_->ClearStrokeColor();
  if (!work_->Vecs) work_->Vecs = new VECLIST("VEC");
}

FPOINT EPSReader::ReadPoint(NumberCursor& numbers) const {
  FPOINT p;
  p.x = numbers.Next();
  p.y = numbers.Next();
  // The matrices work in points, so the transform comes before the scaling: with a shift of 72
  // points, x = 72 becomes 144 and then 2 inches. Scaled first, it would end as 73.
  importer_->TransformPoint(p);
  return FPOINT(p.x * kPointToInch, p.y * kPointToInch);
}

void EPSReader::AddElement(const VEC& v) {
  work_->Vecs->AddVec(v);
  currentPoint_ = v.end;
}

// A loop that has ended is left alone, so closing twice adds nothing. After the points 0,0 1,0 1,1
// a line back to 0,0 is added and carries VT_END. A loop already back at its start, or a lone
// start point, just gets the flag, which avoids a line of no length.
void EPSReader::CloseLoop() {
  VEC* last = LastVec();
  if (!last || (last->flags & VT_END)) return;
  VEC* start = work_->Vecs->FindLoopStart(last);
  if (start && start != last && !(last->end == start->end)) {
    AddElement(VEC(VT_LINE | VT_END, start->end.x, start->end.y));
  } else {
    last->flags |= VT_END;
  }
}

void EPSReader::EndOpenLoop() {
  if (VEC* last = LastVec()) last->flags |= VT_END;
}

// Leaves work_ filled, so callers that read on must start a new work graphic or the same path
// would be added again.
void EPSReader::AddPart() {
  if (!work_->Vecs || work_->Vecs->GetCount() == 0) return;
  EndOpenLoop();
  CGraphic::RecalcBoundsKeepPlace(work_.get());
  int result = 0;
  work_->Vecs->ReorderLoops(nullptr, 0, nullptr, &result);
  if (!link_) return;
  CGraphic* part = link_->AddPartOnLayer(*work_, false, false, 0);
  if (!part) return;
  if (layer_) part->SetLayer(layer_, 0, 1);
  part->FlagRegen(0, 0, 0, 0);
  if (current_) current_->AddGraphic(part, false, true, true);
  if (batch_) batch_->Add(part);
}

void EPSReader::FinishPath() {
  if (work_->Vecs && work_->Vecs->GetCount() > 0) AddPart();
  // Replaced even when the path is empty, so that a paint operator without a path leaves no colour
  // behind.
  NewWorkGraphic();
}

void EPSReader::ApplyStroke() {
  const CColor6& colour = stroke_.IsSet() ? stroke_ : colour_;
  if (!colour.IsSet()) {
    work_->ClearStrokeColor();
    return;
  }
  work_->SetStroke(colour, false, -1);
  work_->SetStrokeWidth(lineWidth_, false, true);
  work_->SetPSLineJoin(lineJoin_);
}

CColor6 EPSReader::ProcessColor(NumberCursor& numbers) {
  // Declarators run from left to right; as arguments of a single call the reads could happen in
  // any order and mix up the inks. The operands are fractions, so 0.5 becomes 50.
  const float c = numbers.Next(), m = numbers.Next(), y = numbers.Next(), k = numbers.Next();
  CColor6 color;
  color.SetProcess(c * 100, m * 100, y * 100, k * 100);
  return color;
}

void EPSReader::NameSpot(CColor6& color, const char* line) {
  char name[kColorNameLimit + 1];
  const char* open = std::strchr(line, '(');
  // The closing bracket is looked for behind the opening one; without the pair the spot colour
  // gets an empty name. "0 0.5 1 0 (Orange) 0 x" gives Orange.
  if (open && std::strchr(open, ')'))
    CopyTextBetween(line, '(', ')', name, kColorNameLimit);
  else
    name[0] = '\0';
  color.SetName(name);
  color.value.model = CM_SPOT;
}

void EPSReader::FinishImage() {
  imageReading_ = false;
  if (!image_.HasBitmap()) return;
  // The image is a part of its own: a path being built stays as it is.
  CGraphic picture;
  picture.Create(nullptr, nullptr, false);
  if (!image_.TakeBitmap(picture)) {
    image_.FreeBuffer();
    picture.Delete();
    return;
  }
  // a is the size of one pixel in points.
  const float widthInches = image_.a != 0 ? image_.width * image_.a / 72.0f : image_.width / 72.0f;
  const float w = std::fabs(widthInches);
  const float h = image_.width > 0 ? w * image_.height / image_.width : w;
  picture.SetBitmapDimensions(w, h, false, false);
  picture.SetName("Bitmap");
  picture.SetLeft(image_.tx / 72.0f);
  picture.SetTop(image_.ty / 72.0f);
  if (link_) {
    CGraphic* part = link_->AddPartOnLayer(picture, false, false, 0);
    if (part) {
      if (layer_) part->SetLayer(layer_, 0, 1);
      if (current_) current_->AddGraphic(part, false, true, true);
      if (batch_) batch_->Add(part);
    }
  }
  picture.Delete();
}

void EPSReader::BeginGroup() {
  if (compound_ || gsave_ || !link_) return;
  // The first group of an empty import uses the root itself, so a file wrapped in one group gains
  // no extra level.
  if (current_ != root_ || MemberCount() > 0) {
    CGroup* group = link_->AddNewGroup(false);
    if (!group) return;
    if (batch_) batch_->AddGroup(group);
    if (current_) current_->AddGraphic(group, false, true, true);
    current_ = group;
  }
}

void EPSReader::EndGroup() {
  if (compound_ || gsave_ || !current_) return;
  CGroup* owner = CBaseGraphic::GetOwnerGroup(current_);
  if (!owner || owner == root_) {
    TraceMsg("not up");
    return;
  }
  current_->RecalcBounds(true, false, true, false, false);
  current_ = owner;
}

void EPSReader::Do(int kind, const char* line, const char* text, std::size_t& position) {
  NumberCursor numbers(line);
  switch (kind) {
    case kEPSClosePath:
      CloseLoop();
      break;
    case kEPSMoveTo: {
      if (line[0] == 'N') numbers.Skip('N');
      EndOpenLoop();
      const FPOINT p = ReadPoint(numbers);
      AddElement(VEC(VT_START, p.x, p.y));
      break;
    }
    case kEPSLineTo: {
      const FPOINT p = ReadPoint(numbers);
      // Without a start point there is no path to extend, so the line is dropped; the curves do
      // the same.
      if (LastVec()) AddElement(VEC(VT_LINE, p.x, p.y));
      break;
    }
    case kEPSCurveTo:
    case kEPSCurveToY:
    case kEPSCurveToV: {
      if (!LastVec()) break;
      FPOINT cp1, cp2, end;
      if (kind == kEPSCurveTo) {
        cp1 = ReadPoint(numbers);
        cp2 = ReadPoint(numbers);
        end = ReadPoint(numbers);
      } else if (kind == kEPSCurveToY) {
        cp1 = ReadPoint(numbers);
        cp2 = end = ReadPoint(numbers);
      } else {
        // This form names no first control point and uses the place where the path stands.
        // currentPoint_ is already transformed and in inches, so it must not be mapped again.
        cp1 = currentPoint_;
        cp2 = ReadPoint(numbers);
        end = ReadPoint(numbers);
      }
      VEC bezier;
      bezier.SetBezier(cp1, cp2, end);
      AddElement(bezier);
      break;
    }
    case kEPSCloseFill:
      CloseLoop();
      [[fallthrough]];
    case kEPSFill:
      work_->SetFillColor(fill_.IsSet() ? fill_ : colour_, 0);
      FinishIfAllowed();
      break;
    case kEPSStroke:
      ApplyStroke();
      FinishIfAllowed();
      break;
    case kEPSMatrix:
      importer_->AddMatrixFromLine(line, true);
      break;
    case kEPSCompoundBegin:
    case kEPSCompoundEnd:
      // A path still being built becomes a part of its own before the mode changes. Between the
      // two marks paint operators do not finish the path, so its loops gather in one graphic,
      // which the end mark adds as one part.
      if (work_->Vecs && work_->Vecs->GetCount() > 0) AddPart();
      NewWorkGraphic();
      compound_ = kind == kEPSCompoundBegin;
      break;
    case kEPSTransformOff:
      importer_->SetTransforming(false);
      break;
    case kEPSCMYKFill:
      fill_ = ProcessColor(numbers);
      break;
    case kEPSCMYKStroke:
      stroke_ = ProcessColor(numbers);
      break;
    case kEPSClip:
      work_->SetFillColor(fill_, 0);
      break;
    case kEPSGreyFill: {
      const float g = numbers.Next();
      const COLORREF v = static_cast<COLORREF>(static_cast<int>(g * 255) & 0xFF);
      CColor6 grey;
      grey.InitFromCOLORREF(v | (v << 8) | (v << 16));
      work_->SetFillColor(grey, 0);
      break;
    }
    case kEPSRGBColor: {
      const float r = numbers.Next(), g = numbers.Next(), b = numbers.Next();
      fill_.Clear();
      stroke_.Clear();
      colour_.InitFromCOLORREF(ColorRefOf(r, g, b));
      break;
    }
    case kEPSCloseFillStroke:
      CloseLoop();
      [[fallthrough]];
    case kEPSFillStroke:
      work_->SetFillColor(fill_, 0);
      if (stroke_.IsSet()) {
        work_->SetStroke(stroke_, false, -1);
        work_->SetStrokeWidth(lineWidth_, false, true);
        work_->SetPSLineJoin(lineJoin_);
      } else {
        work_->ClearStrokeColor();
      }
      FinishIfAllowed();
      break;
    case kEPSCloseStroke:
      CloseLoop();
      ApplyStroke();
      FinishIfAllowed();
      break;
    case kEPSCustomFill:
      fill_ = ProcessColor(numbers);
      NameSpot(fill_, line);
      break;
    case kEPSCustomStroke:
      stroke_ = ProcessColor(numbers);
      NameSpot(stroke_, line);
      break;
    case kEPSLineWidth:
      lineWidth_ = numbers.Next() / 72.0f;
      break;
    case kEPSGroupBegin:
      BeginGroup();
      break;
    case kEPSGroupEnd:
      EndGroup();
      break;
    case kEPSLayer: {
      char name[200] = {};
      // "(Layer 1) Ln" gives the name Layer 1. For "()" the scan fails and layer_ stays as it was.
      // Parts added from here on take the layer.
      if (std::sscanf(line, "(%199[^)])", name) == 1 && name[0] && link_ && link_->GetLayerList())
        layer_ = link_->GetLayerList()->FindLayer(name, true);
      break;
    }
    case kEPSImage:
      // The data lines follow this operator, so the size and hexData must be known by now. After a
      // raster header the bitmap exists already and CreateBitmap just answers true.
      if (image_.hexData) {
        TraceMsg("AI Image read start");
        imageReading_ = image_.CreateBitmap();
      }
      break;
    case kEPSRasterBegin: {
      // The image line follows: [a b c d tx ty] bounds(4) width height
      // bits type further(4) and the operator.
      char next[kPSLineLimit + 1];
      // Reading through position takes the header line away from the loop in ReadText.
      if (ReadPSLine(text, position, next, kPSLineLimit) == 0) break;
      NumberCursor raster(next);
      raster.Skip('[');
      float* fields[] = {&image_.a, &image_.b, &image_.c, &image_.d, &image_.tx, &image_.ty};
      int scanned = 0;
      bool ok = true;
      for (float* f : fields) {
        if (!(ok = raster.HasNumber())) break;
        *f = raster.Next();
        ++scanned;
      }
      if (ok) raster.Skip(']');
      float values[12] = {};
      for (int i = 0; ok && i < 12; ++i) {
        if (!(ok = raster.HasNumber())) break;
        values[i] = raster.Next();
        ++scanned;
      }
      for (int i = 0; i < 4; ++i) image_.bounds[i] = values[i];
      image_.width = values[4];
      image_.height = values[5];
      image_.bits = static_cast<int>(values[6]);
      image_.imageType = static_cast<int>(values[7]);
      for (int i = 0; i < 4; ++i) image_.further[i] = values[8 + i];
      char word[10] = {};
      if (ok && std::sscanf(raster.Rest(), " %9s", word) == 1) ++scanned;
      if (scanned == 18 || scanned == 19) {
        if (image_.CreateBitmap()) {
          image_.hexData = true;
          if (std::strcmp(word, "XI") == 0) {
            TraceMsg("AI Image read start");
            imageReading_ = true;
          }
        }
      }
      break;
    }
    case kEPSRasterEnd:
      FinishImage();
      break;
    case kEPSShowPage:
      stop_ = true;
      break;
    case kEPSSave:
      gsave_ = true;
      ++gsaveLevel_;
      break;
    case kEPSRestore:
      gsave_ = false;
      --gsaveLevel_;
      // An image begun by the "image" operator has no end operator here, so the grestore after it
      // finishes it. gsave_ is cleared first because EndGroup does nothing while it is set.
      if (imageReading_)
        FinishImage();
      else
        EndGroup();
      break;
    case kEPSClipPath:
      work_->SetClipPath(true);
      work_->SetStroke(CColor6(nullptr, nullptr, 0), false, -1);
      work_->SetFillColor(CColor6(), 0);
      break;
    case kEPSLineJoin:
      lineJoin_ = static_cast<int>(numbers.Next());
      break;
    case kEPSRGBFill: {
      const float r = numbers.Next(), g = numbers.Next(), b = numbers.Next();
      fill_.InitFromCOLORREF(ColorRefOf(r, g, b));
      break;
    }
    case kEPSRGBStroke: {
      const float r = numbers.Next(), g = numbers.Next(), b = numbers.Next();
      stroke_.InitFromCOLORREF(ColorRefOf(r, g, b));
      break;
    }
    case kEPSSetCMYK:
    case kEPSSetCustom:
      colour_ = ProcessColor(numbers);
      fill_.Clear();
      stroke_.Clear();
      if (kind == kEPSSetCustom) NameSpot(colour_, line);
      break;
    case kEPSTranslate: {
      // translate and scale place images only; path points are mapped by the importer's matrices.
      image_.tx = numbers.Next();
      image_.ty = numbers.Next();
      break;
    }
    case kEPSScale: {
      image_.a = numbers.Next();
      image_.b = numbers.Next();
      break;
    }
    case kEPSWidth: {
      NumberCursor value(eps_line::SkipBlanks(line) + std::strlen("/Width"));
      const float w = value.Next();
      if (w > 0) {
        image_.width = w;
        // scale gave the width of the whole image, and this turns it into the size of one pixel:
        // "200 100 scale" and then "/Width 400" leave a at 0.5. The scale line must therefore come
        // first. A width of 0 is ignored, which avoids dividing by it.
        image_.a /= w;
      }
      break;
    }
    case kEPSHeight: {
      NumberCursor value(eps_line::SkipBlanks(line) + std::strlen("/Height"));
      const float h = value.Next();
      if (h > 0) {
        image_.height = h;
        image_.b /= h;
      }
      break;
    }
    case kEPSImageMatrix: {
      int m[6] = {};
      // A positive fourth number means rows that run upwards: [200 0 0 100 0 0] sets flip, [200 0
      // 0 -100 0 100] does not.
      if (std::sscanf(line, " /ImageMatrix [%d %d %d %d %d %d]", &m[0], &m[1], &m[2], &m[3], &m[4],
                      &m[5]) == 6 &&
          m[3] > 0)
        image_.flip = true;
      break;
    }
    case kEPSDataSource:
      // The whole line must match, its leading blank included; for another source hexData is false
      // and the image operator starts no reading.
      image_.hexData = std::strcmp(line, " /DataSource currentfile /ASCIIHexDecode filter") == 0;
      break;
    default:
      break;
  }
}

bool EPSReader::ReadText(const char* text, std::size_t length, bool progress) {
  char line[kPSLineLimit + 1];
  std::size_t position = 0;
  int lines = 0;
  while (position < length && !stop_) {
    if (CheckUserInterrupt(VK_ESCAPE, 0, WM_KEYDOWN, true)) return false;
    // Blank lines inside the text do not end the loop, because the call before has already passed
    // them.
    if (ReadPSLine(text, position, line, kPSLineLimit) == 0) break;
    ++lines;
    // Giving up here still returns true, as false is kept for Escape; the import then ends without
    // members.
    if (!postScriptSeen_) {
      if (std::strncmp(line, "%!PS-Adobe", 10) == 0)
        postScriptSeen_ = true;
      else if (lines >= kHeaderLines)
        break;  // not PostScript
    }
    if (progress && length > 0)
      ImportProgressStep(nullptr, static_cast<int>(position * 100 / length), nullptr);
    // Image data goes before the other tests, or its digits and letters could be read as
    // operators. A line that AddHexLine refuses goes on as ordinary text.
    if (imageReading_ && image_.AddHexLine(line)) continue;
    char creator[kPSLineLimit + 1];
    if (std::sscanf(line, "%%%%Creator: %200[^\r]", creator) == 1) {
      importer_ = ChooseEPSImporter(creator);
      TraceMsg("EPS Import: using %s filter", importer_->GetName());
    }
    if (std::strstr(line, "%%EndProlog")) prologSeen_ = true;
    if (std::strstr(line, "%%EndSetup")) outsideSetup_ = true;
    if (std::strstr(line, "%%BeginSetup")) outsideSetup_ = false;
    if (prologSeen_ && outsideSetup_) {
      // Must come before ClassifyLine, as the generic rules know moveto, lineto and curveto by
      // their letters alone.
      SubstitutePSOperator(line, kPSLineLimit);
      Do(importer_->ClassifyLine(line), line, text, position);
    }
  }
  return true;
}

void EPSReader::Finish() {
  // Catches a path that no paint operator finished, or a compound path without its end mark.
  if (work_->Vecs && work_->Vecs->GetCount() > 0) AddPart();
  // EndGroup computes bounds just for a group it leaves, and it does not leave one that lies
  // directly in the root. The current group therefore gets its bounds here, before the root that
  // contains it.
  if (current_ && current_ != root_) current_->RecalcBounds(true, false, true, false, false);
  if (root_) root_->RecalcBounds(true, false, true, false, false);
}

// Reads the file's PostScript text into memory; false after the message.
bool LoadPostScript(CBinFile& file, std::int64_t end, std::vector<char>& text) {
  const std::int64_t start = file.Tell();
  const std::int64_t length = end > start ? end - start : 0;
  try {
    text.assign(static_cast<std::size_t>(length) + 10, '\0');
  } catch (const std::bad_alloc&) {
    Warn(TranslateText(FormatResString(kIdOutOfMemory, "AI Import")));
    return false;
  }
  const std::size_t got = file.Read(text.data(), static_cast<std::size_t>(length));
  // The read can bring less than was asked for. The terminator goes right behind what came,
  // because ReadPSLine stops at it.
  text[got] = '\0';
  text.resize(got + 1);
  return true;
}

}  // namespace

// The destination needs limit + 1 bytes, and the text must end in a NUL. The rest of a longer line
// comes back as the next line. Line breaks in a row are skipped together: "a", CR LF CR LF, "b"
// gives a and then b.
int ReadPSLine(const char* text, std::size_t& position, char* destination, int limit) {
  int n = 0;
  const char* p = text + position;
  while (n < limit && *p && *p != '\r' && *p != '\n') destination[n++] = *p++;
  while (*p == '\r' || *p == '\n') ++p;
  destination[n] = '\0';
  position = static_cast<std::size_t>(p - text);
  return n;
}

// "10 20 moveto" becomes "10 20 m"; a word without a blank before it stays. The new text is built
// in a string of its own, because line is both source and target.
void SubstitutePSOperator(char* line, int capacity) {
  char* blank = std::strrchr(line, ' ');
  if (!blank) return;
  static const struct {
    const char* word;
    const char* abbreviation;
  } kWords[] = {{"moveto", "m"}, {"lineto", "l"}, {"curveto", "c"}};
  for (const auto& w : kWords) {
    if (std::strcmp(blank + 1, w.word) == 0) {
      std::string rewritten(line, blank);
      rewritten += ' ';
      rewritten += w.abbreviation;
      std::snprintf(line, static_cast<std::size_t>(capacity) + 1, "%s", rewritten.c_str());
      return;
    }
  }
}

bool IsPDFFile(CBinFile& file) {
  char head[20] = {};
  const std::int64_t at = file.Tell();
  file.Seek(0, CBinFile::begin);
  const std::size_t n = file.Read(head, sizeof head);
  file.Seek(at, CBinFile::begin);
  return n >= 7 && std::memcmp(head, "%PDF-1.", 7) == 0;
}

// Returns the position where the PostScript ends: the file length without a binary header,
// otherwise the end of the section it names, so offset 32 and length 1000 give 1032, with the file
// moved to the section's start. -1 means an unusable header, with the reason in error if that is
// given.
std::int64_t FindEPSPostScript(CBinFile& file, std::string* error) {
  file.Seek(0, CBinFile::begin);
  if (!EPSBinaryHeader::HasMagic(file)) return file.GetLength();
  EPSBinaryHeader header;
  if (!header.Read(file)) {
    if (error) *error = "The EPS header is cut short.";
    return -1;
  }
  const std::string wrong = header.CheckSections(static_cast<std::uint64_t>(file.GetLength()));
  if (!wrong.empty()) {
    if (error) *error = wrong;
    return -1;
  }
  TraceMsg("EPS header found: moving to file pos %d", static_cast<int>(header.psOffset));
  header.SeekPostScript(file);
  return static_cast<std::int64_t>(header.psOffset) + header.psLength;
}

int ImportEPS(CPartEditor* editor, CGraphic* target, const char* path, std::uint64_t flags) {
  std::unique_ptr<CBinFile> file = CBinFile::Open(path ? path : "", 0);
  if (!file) {
    Warn(TranslateText(FormatResString(kIdCannotOpen, path ? path : "")));
    return kImportNothing;
  }
  const bool rasterize = (flags & FLT_PREVIEW) != 0;
  const bool intoTarget = rasterize || (flags & EPS_INTO_TARGET);
  if (IsPDFFile(*file)) {
    CBinFile::Close(file);
    // The flag travels with the hand-over, and a PDF that arrives with it is given up, so a file
    // cannot go round between two importers.
    if (flags & EPS_KIT_TRIED) return kImportNothing;
    return ImportPDFI(editor, target, path, flags | EPS_KIT_TRIED);
  }
  CEditorLink* link = editor ? CEditorLink::GetCurrent() : nullptr;
  const bool progress = link && !(flags & EPS_NO_PROGRESS);
  ImportProgressScope progressScope;
  if (progress) BeginImportProgress(nullptr, FormatResString(kIdImporting, ""), path, 100);

  std::string wrong;
  const std::int64_t end = FindEPSPostScript(*file, &wrong);
  if (end < 0) {
    Warn(FormatTemp511("%s:\n\n%s", path, wrong.c_str()));
    return kImportNothing;
  }
  std::vector<char> text;
  if (!LoadPostScript(*file, end, text)) return kImportNothing;
  CBinFile::Close(file);

  // A group left in the layout is one undo step; a part read into the
  // caller's graphic takes nothing from the layout.
  const bool undoable = link && !intoTarget;
  if (undoable) StartActionGroup(GetResString(kIdUndoName), __LINE__, __FILE__);
  CBusyScope busy;
  EPSReader reader(link);
  if (!reader.Start()) {
    // The action group is already open and has to be closed on this way out too.
    if (undoable) StopActionGroup(__LINE__, __FILE__);
    return kImportNothing;
  }
  const bool completed = reader.ReadText(text.data(), text.size() - 1, progress);
  reader.Finish();
  EndImportProgress();

  std::unique_ptr<CBatchAddGraphics> batch(reader.TakeBatch());
  CGroup* root = reader.Root();
  if (!completed || reader.MemberCount() == 0 || intoTarget) {
    // The group leaves the layout again unless it stays as the import.
    const bool keep = completed && reader.MemberCount() > 0 && target;
    // Must run before Undo, which takes back the group it works from. keep can hold only when
    // intoTarget brought us here, as the other two conditions rule it out.
    if (keep) CGraphic::MakeNormalizedPart(root, 0x401, target, false);
    if (batch) batch->Undo();
    // Nothing of the import is recorded: no step is left to undo.
    if (undoable) DiscardActionGroup(__LINE__, __FILE__);
    if (link) link->OnGraphicsChanged(0);
    if (!completed) {
      TraceMsg("EPS Import: cancelled");
      return kImportNothing;
    }
    if (keep) return kImportIntoTarget;
    if (link) Warn(FormatTemp511("%s holds no artwork that could be imported.", path));
    return kImportNothing;
  }
  // link cannot be null here: members need a root, and Start makes a root only with a link.
  batch.release()->Commit();
  pImportedGroup = root;
  // A group placed with the mouse keeps the step open: the placing closes
  // it, so that adding and placing undo together.
  const bool placing = !(flags & FLT_NOPLACE) && link->StartGroupPlacement(root);
  if (!placing) StopActionGroup(__LINE__, __FILE__);
  if (!placing) link->OnGraphicsChanged(0);
  return kImportGroup;
}
