/*
 * Reads HPGL plot files into a graphic's vector list and writes vector lists back out as HPGL.
 * HPGLReader gathers characters until their tail spells a command, then lets PenUp, PenDown or Arc
 * parse the operands straight from the file; Finish must run after Read to close the last path.
 * The two exporters walk the list alike and carry the previous element's end along, since arcs and
 * curves hold no start of their own. They differ in arcs: HPGLExportFilter breaks them into
 * chords, HPGL2ExportFilter writes them as arc commands.
 */
#include "exchange/hpgl/HPGLFilter.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/SystemError.h"
#include "core/files/BinFile.h"
#include "core/files/FileFormatError.h"
#include "core/logs/Trace.h"
#include "exchange/BufferedTextWriter.h"
#include "exchange/HPGLNumbers.h"
#include "exchange/ImportProgress.h"
#include "exchange/filters/FilterTable.h"
#include "exchange/hpgl/HPGLOptions.h"
#include "geometry/curves/Angles.h"
#include "geometry/curves/arc.h"
#include "geometry/curves/arcpoly.h"
#include "geometry/curves/bez.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/MessageBox.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/GlobalSettings.h"

namespace {

constexpr unsigned kIdCannotOpen = 7309;
constexpr unsigned kIdImporting = 14204;
constexpr unsigned kIdCannotCreate = 14503;
constexpr double kDegreesPerRadian = 57.29577950560105;
// Elements added between two progress reports.
constexpr int kProgressEvery = 10;

void Warn(const char* text) { AppMessageBox(text, nullptr, MB_OK | MB_ICONWARNING); }

bool EndsWith(const std::string& text, const char* tail) {
  const std::size_t n = std::strlen(tail);
  if (text.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    if (std::toupper(static_cast<unsigned char>(text[text.size() - n + i])) !=
        std::toupper(static_cast<unsigned char>(tail[i])))
      return false;
  }
  return true;
}

bool StartsNumber(int c) { return (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// Inches per plotter unit, 1/1016 or 1/1000; import and export have a setting each, so a file
// written at one scale and read at the other changes size.
float ImportScale() { return Globals.HPGL1016 ? 0.000984251968503937f : 0.001f; }
double ExportScale() { return Globals.HPGLExp1016 ? 1016.0 : 1000.0; }

// Plotter units of a coordinate in inches, truncated towards zero (kept
// within what a plotter's 32-bit coordinate holds).
long ToUnits(float inches, double scale) {
  // Clamped before the cast, since converting an out-of-range double to long is undefined. At 1000
  // units per inch, 1.2345 gives 1234 and -1.2345 gives -1234.
  return static_cast<long>(std::clamp(inches * scale, -2147483647.0, 2147483647.0));
}

// The reading of one file into the target's elements.
class HPGLReader {
 public:
  HPGLReader(std::FILE* file, VECLIST& vecs, bool progress)
      : file_(file), vecs_(vecs), progress_(progress) {}

  // False when the command text ran over the limit (what was read stays).
  bool Read();
  void Finish();

 private:
  void Append(const VEC& v) {
    vecs_.AddVec(v);
    ++added_;
  }
  // A pen-up move is held back until something is drawn from it, so of several moves in a row the
  // last one alone becomes a start element.
  void AppendPendingStart() {
    if (!pendingStart_) return;
    Append(pending_);
    pendingStart_ = false;
  }
  void PenUp();
  void PenDown();
  void Arc(bool absolute);

  std::FILE* file_;
  VECLIST& vecs_;
  bool progress_;
  HPGLReadState state_;
  bool pendingStart_ = false;
  VEC pending_;
  bool arcRead_ = false;
  int added_ = 0;
  int reported_ = 0;
  std::string buffer_;
};

// The buffer keeps what was read since the last completed move, and new characters are tested as
// the end of a command. In PD100,200,300,400 the PD draws to the first pair and clears the buffer;
// the comma then stands alone, and the 3 after it counts as a bare coordinate and draws to the
// second pair.
bool HPGLReader::Read() {
  int c;
  while ((c = std::fgetc(file_)) != EOF) {
    if (progress_ && added_ - reported_ > kProgressEvery) {
      reported_ = added_;
      ImportProgressStep(nullptr, static_cast<int>(std::ftell(file_)), nullptr);
    }
    if (static_cast<int>(buffer_.size()) > kHPGLCommandLimit) {
      TraceMsg("HPGL Filter: nLen > 500 -- aborting read!");
      return false;
    }
    buffer_.push_back(static_cast<char>(c));
    if (buffer_.size() < 2) continue;
    const bool digit = (c >= '0' && c <= '9') || c == '-';
    if (EndsWith(buffer_, "SP") || EndsWith(buffer_, "VS")) {
      // Taking the number here keeps its digits from being read as a coordinate: the 1 of SP1
      // would otherwise draw a line.
      ReadHPGLInt(file_);  // the pen number or the speed, not used
    } else if (EndsWith(buffer_, "PA")) {
      state_.absolute = true;
    } else if (EndsWith(buffer_, "PR")) {
      state_.absolute = false;
    } else if (EndsWith(buffer_, "!PG0") || EndsWith(buffer_, "FR")) {
      // Tested before digits, as the 0 that ends !PG0 would otherwise start a coordinate.
      TraceMsg("Found frame advance at %d %d", static_cast<int>(state_.current.x * 1000),
               static_cast<int>(state_.current.y * 1000));
      // Absolute points are added to the origin from now on: with the pen at (0, 12), an absolute
      // 1000,0 at 1000 units per inch lands on (1, 12).
      state_.origin = state_.current;
    } else if (EndsWith(buffer_, "PU")) {
      PenUp();
    } else if (EndsWith(buffer_, "PD") || digit) {
      if (digit) std::ungetc(c, file_);
      PenDown();
    } else if (EndsWith(buffer_, "AA") || EndsWith(buffer_, "AR")) {
      Arc(EndsWith(buffer_, "AA"));
    }
  }
  return true;
}

void HPGLReader::PenUp() {
  FPOINT p;
  if (!ReadHPGLPoint(p, file_, state_)) return;
  pending_ = VEC(VT_START, p.x, p.y);
  state_.current = p;
  // The path drawn so far ends here. The new start is not in the list yet, so the last element is
  // still the old path's.
  if (VEC* last = vecs_.GetLast()) last->flags |= VT_END;
  buffer_.clear();
  pendingStart_ = true;
}

void HPGLReader::PenDown() {
  FPOINT p;
  if (!ReadHPGLPoint(p, file_, state_)) return;
  state_.current = p;
  buffer_.clear();
  AppendPendingStart();
  Append(VEC(VT_LINE, p.x, p.y));
}

void HPGLReader::Arc(bool absolute) {
  // AA and AR fix how their centre is read, whatever PA or PR set before, so the mode is swapped
  // for this one point and put back even when the read fails.
  const bool mode = state_.absolute;
  state_.absolute = absolute;
  FPOINT centre;
  const bool read = ReadHPGLPoint(centre, file_, state_);
  state_.absolute = mode;
  if (!read) return;
  const VEC arc = ReadHPGLArcRest(file_, state_.current, centre);
  state_.current = arc.end;
  buffer_.clear();
  AppendPendingStart();
  Append(arc);
  arcRead_ = true;
}

void HPGLReader::Finish() {
  // A move left pending at the end is dropped, unless an arc was read: then it joins the list,
  // where the test below removes it again if it is a bare start at (0, 0), such as the PU0,0 of
  // the export trailer.
  if (arcRead_) AppendPendingStart();
  VEC* last = vecs_.GetLast();
  if (last && last->flags == VT_START && last->end.x == 0 && last->end.y == 0) {
    vecs_.Remove(last);
    last = vecs_.GetLast();
  }
  if (last) last->flags |= VT_END;
}

// The file created for writing, or null after message 14503.
std::unique_ptr<CBinFile> CreateOutput(const char* path) {
  std::unique_ptr<CBinFile> file = CBinFile::Open(path ? path : "", CBinFile::kOpenCreate);
  if (!file) {
    const int error = errno;
    Warn(FormatResString2Args(kIdCannotCreate, path ? path : "", GetSystemErrorText(error)));
  }
  return file;
}

bool CloseOutput(std::unique_ptr<CBinFile>& file, const char* path, bool ok) {
  // A failed close counts as a failed export, because buffered data may reach the disk only then.
  if (CBinFile::Close(file) != 1) ok = false;
  if (ok) return true;
  // A half-written plot file would cut wrong: it goes.
  const int error = errno;
  // remove can overwrite errno, so the error is kept first.
  std::remove(path);
  Warn(FormatResString2Args(kIdCannotCreate, path, GetSystemErrorText(error)));
  return false;
}

bool WriteText(CBinFile& file, const char* text) {
  const std::size_t n = std::strlen(text);
  return file.Write(text, n) == n;
}

}  // namespace

// Expects the file just after the centre. The pen lies on the circle, so it gives radius and start
// angle: pen (1, 0), centre (0, 0) and sweep 90 give radius 1 and an end at (0, 1). The sweep is
// stored as well, since a full circle ends where it starts.
VEC ReadHPGLArcRest(std::FILE* file, const FPOINT& current, const FPOINT& centre) {
  const double radius = std::hypot(current.x - centre.x, current.y - centre.y);
  const double start = centre.AngleTo(current);
  std::fgetc(file);  // the separator
  const double sweep = ReadHPGLFloat(file) / kDegreesPerRadian;
  const double end = AddAngles(start, sweep);
  // The chord tolerance is optional; another character belongs to what follows and is put back.
  const int next = std::fgetc(file);
  if (next == ',')
    ReadHPGLFloat(file);  // the chord tolerance
  else if (next != EOF)
    std::ungetc(next, file);
  const FPOINT endPoint(static_cast<float>(centre.x + std::cos(end) * radius),
                        static_cast<float>(centre.y + std::sin(end) * radius));
  VEC arc;
  arc.SetArc(endPoint, centre, sweep, VT_ARC);
  return arc;
}

// On false the point is unchanged and the character that starts no number is back in the file for
// Read to see; blanks before it are gone.
bool ReadHPGLPoint(FPOINT& point, std::FILE* file, const HPGLReadState& state) {
  int c = std::fgetc(file);
  while (c != EOF && std::isspace(static_cast<unsigned char>(c))) c = std::fgetc(file);
  if (!StartsNumber(c)) {
    if (c != EOF) std::ungetc(c, file);
    return false;
  }
  const float scale = ImportScale();
  float x = ContinueHPGLNumber(file, c);
  std::fgetc(file);  // the separator
  float y = ReadHPGLFloat(file);
  x *= scale;
  y *= scale;
  // In relative mode, with the pen at (2, 3), the pair 1000,500 at 1000 units per inch gives (3,
  // 3.5).
  const FPOINT& base = state.absolute ? state.origin : state.current;
  point = FPOINT(x + base.x, y + base.y);
  return true;
}

int HPGLImportFilter(CPartEditor* editor, CGraphic* target, const char* path, std::uint64_t flags) {
  if (flags & HPGL_SHOWOPTIONS) {
    CHPGLOptions options(false);
    if (options.DoModal(nullptr) != IDOK) return kImportNothing;
  }
  std::FILE* file = path ? std::fopen(path, "r") : nullptr;
  if (!file) {
    Warn(TranslateText(FormatResString(kIdCannotOpen, path ? path : "")));
    return kImportNothing;
  }
  if (!target) {
    std::fclose(file);
    return kImportNothing;
  }
  ImportProgressScope progressScope;
  if (editor) {
    BeginImportProgress(nullptr, FormatResString(kIdImporting, "HPGL"), path,
                        static_cast<int>(FileLength(file)));
  }
  if (!target->Vecs) target->Vecs = new VECLIST("VEC");
  VECLIST& vecs = *target->Vecs;
  // The target may already hold elements; this count marks where the import's own begin, so that a
  // damaged file can be undone from the end.
  const int before = vecs.GetCount();
  HPGLReader reader(file, vecs, editor != nullptr);
  bool complete = true;
  try {
    complete = reader.Read();
  } catch (const CFileFormatError& error) {
    std::fclose(file);
    EndImportProgress();
    // A damaged file adds nothing.
    while (vecs.GetCount() > before) vecs.Remove(vecs.GetLast());
    TraceMsg("HPGL Filter: %s: %s", path, error.what());
    Warn(FormatTemp511("The HPGL file %s is damaged and was not imported:\n\n%s", path,
                       error.what()));
    return kImportNothing;
  }
  reader.Finish();
  std::fclose(file);
  EndImportProgress();
  // Size is taken from the bounds, so they must be recomputed with the new elements first.
  CGraphic::RecalcBoundsKeepPlace(target);
  const FRECT bounds = target->Actual;
  target->Size.cx = bounds.Width();
  target->Size.cy = bounds.Height();
  if (!complete) {
    Warn(
        FormatTemp511("The HPGL file %s holds a command longer than %d characters: only the "
                      "part before it was imported.",
                      path, kHPGLCommandLimit));
  }
  return kImportIntoTarget;
}

int HPGLExportFilter(CPartEditor*, VECLIST* vectors, float, float, float, float, const char* path,
                     const char*, DWORD flags, DWORD) {
  if (flags & HPGL_EXPORT_OPTIONS_ONLY) {
    CHPGLOptions(true).DoModal(nullptr);
    return 1;
  }
  std::unique_ptr<CBinFile> file = CreateOutput(path);
  if (!file) return 0;
  const double scale = ExportScale();
  bool ok = WriteText(*file, "IN;\r\nPA;\r\nSP1;\r\n");
  // Room enough, as ToUnits keeps a number to 11 characters: the longest line is 28 characters.
  char line[80];
  FPOINT previous;
  for (VEC* v = vectors ? vectors->GetFirst() : nullptr; ok && v; v = vectors->GetNext(v)) {
    if (v->flags & (VT_START | VT_LINE)) {
      std::snprintf(line, sizeof line, "%s %ld,%ld\r\n", (v->flags & VT_START) ? "PU" : "PD",
                    ToUnits(v->end.x, scale), ToUnits(v->end.y, scale));
      ok = WriteText(*file, line);
    } else if (v->flags & VT_ARC) {
      ARC arc;
      arc.InitFromPoints(previous, v->end, v->GetCentre(), v->GetSweep());
      const auto chords = std::make_unique<ARCPOLY>(arc, kHPGLChordStep, false);
      for (int i = 0; ok && i < chords->count; ++i) {
        std::snprintf(line, sizeof line, "PD %ld,%ld\r\n", ToUnits(chords->points[i].x, scale),
                      ToUnits(chords->points[i].y, scale));
        ok = WriteText(*file, line);
      }
    } else if (v->flags & VT_BEZIER) {
      FPOINT points[kHPGLBezierSteps + 1];
      BEZ::FromVec(previous, *v).Flatten(kHPGLBezierSteps, points);
      // Point 0 is the curve's start, where the pen already is.
      for (int i = 1; ok && i <= kHPGLBezierSteps; ++i) {
        std::snprintf(line, sizeof line, "PD %ld,%ld\r\n", ToUnits(points[i].x, scale),
                      ToUnits(points[i].y, scale));
        ok = WriteText(*file, line);
      }
    }
    // Start of the next arc or curve; an element for which IsDrawable is false leaves it where it
    // was.
    if (v->IsDrawable()) previous = v->end;
  }
  if (ok && (flags & HPGL_EXPORT_TRAILER)) ok = WriteText(*file, "PU0,0;SP0;\r\n");
  return CloseOutput(file, path, ok) ? 1 : 0;
}

int HPGL2ExportFilter(CPartEditor*, VECLIST* vectors, float, float, float, float, const char* path,
                      const char*, DWORD flags, DWORD) {
  if (flags & HPGL_EXPORT_OPTIONS_ONLY) {
    CHPGLOptions(true).DoModal(nullptr);
    return 1;
  }
  std::unique_ptr<CBinFile> file = CreateOutput(path);
  if (!file) return 0;
  const double scale = ExportScale();
  CBinFile* out = file.get();
  FPOINT previous;
  BufferedWrite(nullptr, nullptr);  // a buffer left by another file is not ours
  BufferedWrite(out, "IN;\r\n");
  BufferedWrite(out, "PA;\r\n");
  BufferedWrite(out, "SP1;\r\n");
  for (VEC* v = vectors ? vectors->GetFirst() : nullptr; v; v = vectors->GetNext(v)) {
    if (v->flags & (VT_START | VT_LINE)) {
      BufferedWrite(out, (v->flags & VT_START) ? "PU" : "PD");
      BufferedWriteLong(out, ToUnits(v->end.x, scale), ',');
      BufferedWriteLong(out, ToUnits(v->end.y, scale), ';');
      BufferedWrite(out, "\r\n");
    } else if (v->flags & VT_ARC) {
      const FPOINT centre = v->GetCentre();
      // A plotter draws the arc from where the pen stands, so centre and sweep are enough and
      // previous is not needed.
      BufferedWrite(out, "PDAA");
      BufferedWriteLong(out, ToUnits(centre.x, scale), ',');
      BufferedWriteLong(out, ToUnits(centre.y, scale), ',');
      // The sweep rounded to the four decimals written (a float sweep of
      // 90 degrees reads 89.99999...).
      BufferedWriteFloat(out, std::round(v->GetSweep() * kDegreesPerRadian * 1e4) / 1e4, ';', 4);
      BufferedWrite(out, "\r\n");
    } else if (v->flags & VT_BEZIER) {
      FPOINT points[kHPGLBezierSteps + 1];
      BEZ::FromVec(previous, *v).Flatten(kHPGLBezierSteps, points);
      for (int i = 1; i <= kHPGLBezierSteps; ++i) {
        BufferedWrite(out, "PD");
        BufferedWriteLong(out, ToUnits(points[i].x, scale), ',');
        BufferedWriteLong(out, ToUnits(points[i].y, scale), ';');
        BufferedWrite(out, "\r\n");
      }
    }
    if (v->IsDrawable()) previous = v->end;
  }
  if (flags & HPGL_EXPORT_TRAILER) BufferedWrite(out, "PU0,0;SP0;\r\n");
  BufferedWrite(out, nullptr);
  return CloseOutput(file, path, true) ? 1 : 0;
}
