/*
 * Turns shape text into vector elements and back. AddShape takes one letter at a time from a
 * ShapeReader, reads the points and numbers that letter calls for, and appends the element to the
 * list. ShapeText walks a list and writes the fields in the order AddShape reads them.
 */
#include "tests/support/ShapeNotation.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "geometry/curves/bez.h"

namespace {

class ShapeReader {
 public:
  explicit ShapeReader(const std::string& text) : text_(text) {}

  bool AtEnd() {
    SkipSpace();
    return pos_ >= text_.size();
  }

  char Letter() {
    SkipSpace();
    if (pos_ >= text_.size()) Fail("an element letter");
    return text_[pos_++];
  }

  double Number() {
    SkipSpace();
    const char* begin = text_.c_str() + pos_;
    char* end = nullptr;
    double value = std::strtod(begin, &end);
    if (end == begin) Fail("a number");
    pos_ += static_cast<std::size_t>(end - begin);
    return value;
  }

  FPOINT Point() {
    double x = Number();
    SkipSpace();
    if (pos_ >= text_.size() || text_[pos_] != ',') Fail("',' between x and y");
    ++pos_;
    double y = Number();
    return FPOINT(static_cast<float>(x), static_cast<float>(y));
  }

  // "+0x..." extra flags, or 0.
  DWORD ExtraFlags() {
    SkipSpace();
    if (pos_ >= text_.size() || text_[pos_] != '+') return 0;
    ++pos_;
    const char* begin = text_.c_str() + pos_;
    char* end = nullptr;
    // Base 0 lets the prefix choose the radix: +0x80 and +128 both give 128, +010 gives 8.
    unsigned long value = std::strtoul(begin, &end, 0);
    if (end == begin) Fail("flags after '+'");
    pos_ += static_cast<std::size_t>(end - begin);
    return static_cast<DWORD>(value);
  }

  // pos_ is on the offending character for a bad number or comma, but already past a letter that
  // AddShape refuses: "Q" reports 1.
  [[noreturn]] void Fail(const char* expected) const {
    throw std::invalid_argument("shape text: expected " + std::string(expected) + " at " +
                                std::to_string(pos_) + " in \"" + text_ + "\"");
  }

 private:
  void SkipSpace() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\n')) ++pos_;
  }

  // A reference, so the caller's text must outlive the reader.
  const std::string& text_;
  std::size_t pos_ = 0;
};

std::string Num(double value) {
  char buffer[32];
  // Six significant digits: 1.5707963 is written as 1.5708, so a list read back from its text can
  // differ slightly.
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}

std::string Pt(const FPOINT& p) { return Num(p.x) + "," + Num(p.y); }

}  // namespace

void AddShape(VECLIST& list, const std::string& text) {
  ShapeReader in(text);
  // Points at the element in the list, not at the local v, so that E can mark it. It starts null:
  // E cannot end a loop that was in the list before this call.
  VEC* last = nullptr;
  while (!in.AtEnd()) {
    char letter = in.Letter();
    VEC v;
    switch (letter) {
      case 'S':
        v = VEC(VT_START, 0, 0);
        v.end = in.Point();
        break;
      case 'L':
        v = VEC(VT_LINE, 0, 0);
        v.end = in.Point();
        break;
      case 'A': {
        FPOINT end = in.Point();
        FPOINT centre = in.Point();
        double sweep = in.Number();
        v.SetArc(end, centre, sweep, 0);
        break;
      }
      case 'B': {
        FPOINT c1 = in.Point();
        FPOINT c2 = in.Point();
        FPOINT end = in.Point();
        v.SetBezier(c1, c2, end);
        break;
      }
      case 'E':
        if (!last || last->IsStart()) in.Fail("an element before 'E'");
        last->flags |= VT_END;
        // Skips the flags and AddVec below, as E adds no element; flags must therefore stand
        // before E.
        continue;
      default:
        in.Fail("one of S, L, A, B, E");
    }
    // Added after the setters, so the element keeps its kind. If a later element fails, those
    // already appended stay in the list.
    v.flags |= in.ExtraFlags();
    last = list.AddVec(v);
  }
}

std::string ShapeText(const VECLIST& list) {
  auto& l = const_cast<VECLIST&>(list);
  std::ostringstream out;
  FPOINT prev(0, 0);
  constexpr DWORD kKinds = VT_START | VT_LINE | VT_ARC | VT_BEZIER | VT_END;
  for (VEC* v = l.GetFirst(); v; v = l.GetNext(v)) {
    if (out.tellp() > 0) out << ' ';
    if (v->IsStart()) {
      out << "S " << Pt(v->end);
    } else if (v->flags & VT_BEZIER) {
      // The control points are worked out from the element and the point before it, which is why
      // prev is carried along.
      BEZ bez = BEZ::FromVec(prev, *v);
      out << "B " << Pt(bez.p1) << ' ' << Pt(bez.p2) << ' ' << Pt(v->end);
    } else if (v->flags & VT_ARC) {
      out << "A " << Pt(v->end) << ' ' << Pt(v->aux) << ' ' << Num(v->GetSweep());
    } else if (v->flags & VT_LINE) {
      out << "L " << Pt(v->end);
    } else {
      // An element of no known kind; AddShape rejects this letter.
      out << "? " << Pt(v->end);
    }
    // Written before E, where AddShape expects them.
    if (DWORD extra = v->flags & ~kKinds) {
      char buffer[16];
      std::snprintf(buffer, sizeof buffer, " +0x%X", static_cast<unsigned>(extra));
      out << buffer;
    }
    if (v->flags & VT_END) out << " E";
    if (v->IsDrawable()) prev = v->end;
  }
  return out.str();
}
