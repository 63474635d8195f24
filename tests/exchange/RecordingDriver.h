// An EPS driver that also writes down the operations the drawing code calls
// on it, one text per call: the name, then the arguments in parentheses
// ("MoveToPt(72000,144000)", "SetStrokeColor(0x646464)", "Comment(Wire)").
// Every operation goes on to the EPS writer, so a real file is written as
// well when one is opened.
#pragma once

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "exchange/KestrovaEPSOut.h"

// The calls whose text begins with the prefix.
inline std::vector<std::string> CallsStarting(const std::vector<std::string>& calls,
                                              const std::string& prefix) {
  std::vector<std::string> out;
  // Only position 0 is tested, so a prefix can catch longer names too: "BeginPath" also returns
  // "BeginPathElement", and "ClosePath" also returns "ClosePathAndFill". Order and duplicates are
  // kept.
  for (const std::string& c : calls)
    if (c.rfind(prefix, 0) == 0) out.push_back(c);
  return out;
}

// The index of the first call equal to the text at or after from; -1.
inline int FindCall(const std::vector<std::string>& calls, const std::string& text, int from = 0) {
  // A negative start is raised to 0, and a start past the end skips the loop and gives -1. The
  // whole text must match, arguments included: "EndGraphic" does not find "EndGraphic(1)".
  for (int i = std::max(from, 0); i < static_cast<int>(calls.size()); ++i)
    if (calls[static_cast<std::size_t>(i)] == text) return i;
  return -1;
}

// The calls between the two texts (exclusive); empty when either is missing.
inline std::vector<std::string> CallsBetween(const std::vector<std::string>& calls,
                                             const std::string& first, const std::string& last) {
  const int a = FindCall(calls, first);
  // The search for the end starts one past the first text, so both texts may be the same: in
  // {GSave, Fill, GSave}, asking for GSave to GSave has a = 0, b = 2 and returns {Fill}.
  const int b = a < 0 ? -1 : FindCall(calls, last, a + 1);
  // Two neighbouring calls also give an empty result, so a caller that must tell that from a
  // missing text has to use FindCall itself.
  if (a < 0 || b < 0) return {};
  return std::vector<std::string>(calls.begin() + a + 1, calls.begin() + b);
}

// The export owns and destroys its driver, so the calls go into a list
// the test keeps.
class CRecordingDriver : public CKestrovaEPSOut {
 public:
  // The list is held by reference and must outlive the driver. It is not cleared here, so new
  // calls are appended to whatever it already holds.
  explicit CRecordingDriver(std::vector<std::string>& sink) : calls(sink) {}
  std::vector<std::string>& calls;
  // Called after each recorded call with its text; may throw.
  std::function<void(const std::string&)> onCall;
  // What CanExportLayout answers.
  bool canExport = true;
  // Curves are written down with their control points too
  // ("CurveToNV(x1,y1,x2,y2,x3,y3)"), not with their end alone.
  bool fullCurves = false;

  // A COLORREF keeps red in its low byte, so pure red reads "0x0000FF" and pure blue "0xFF0000".
  // The digits are upper case, and expected texts must match that exactly.
  static std::string Hex(COLORREF c) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", static_cast<unsigned>(c & 0xFFFFFF));
    return text;
  }
  // %g keeps six significant digits and drops trailing zeros: 1.0 becomes "1", 0.25 stays "0.25",
  // 1234567 becomes "1.23457e+06". Values that differ only beyond the sixth digit read the same.
  static std::string Num(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
  }
  // Only the calls the drawing code makes: the ones the EPS writer makes on
  // itself while doing one of them are not written down.
  int depth = 0;
  // Raises the depth for as long as it lives and lowers it again on return or when an exception
  // unwinds. A count rather than a flag keeps recording off when an inner override returns: depth
  // goes 1, 2, 1, and reaches 0 only when the outermost call ends.
  struct Nest {
    explicit Nest(int& d) : d_(d) { ++d_; }
    ~Nest() { --d_; }
    int& d_;
  };
  void Add(const std::string& call) {
    if (depth > 0) return;
    // The text is stored before the callback runs, so a callback that throws leaves its call in
    // the list but stops it from reaching the EPS writer. Depth is still 0 at that point, so a
    // driver operation started from the callback would itself be recorded and call back again.
    calls.push_back(call);
    if (onCall) onCall(call);
  }

  // Answers from the flag alone: the link is ignored, nothing is recorded and the base class is
  // not asked.
  bool CanExportLayout(CEditorLink*) override { return canExport; }
  int WriteHeader(LONG l, LONG t, LONG r, LONG b, LONG al, LONG at, LONG ar, LONG ab,
                  const char* c) override {
    Add("WriteHeader(" + std::to_string(l) + "," + std::to_string(t) + "," + std::to_string(r) +
        "," + std::to_string(b) + ")");
    // Must follow Add, which would otherwise see a depth of 1 and drop the call. It also needs its
    // name: an unnamed temporary would be destroyed before the base call starts.
    const Nest nest(depth);
    return CKestrovaEPSOut::WriteHeader(l, t, r, b, al, at, ar, ab, c);
  }
  int EndPage() override {
    Add("EndPage");
    const Nest nest(depth);
    return CKestrovaEPSOut::EndPage();
  }
  int Comment(const char* text) override {
    // A null text is recorded as "Comment()", the same as an empty one, because a std::string
    // cannot be built from null. The base class still receives the original pointer.
    Add(std::string("Comment(") + (text ? text : "") + ")");
    const Nest nest(depth);
    return CKestrovaEPSOut::Comment(text);
  }
  int ShowText(LONG x, LONG y, const char* font, LONG size, const char* text) override {
    // Position, font and size are passed on but not recorded.
    Add("ShowText(" + std::string(text ? text : "") + ")");
    const Nest nest(depth);
    return CKestrovaEPSOut::ShowText(x, y, font, size, text);
  }
  int SetColor(CColor6 c) override {
    Add("SetColor(" + Hex(c.ToCOLORREF()) + ")");
    const Nest nest(depth);
    return CKestrovaEPSOut::SetColor(c);
  }
  int SetFillColor(CColor6 c) override {
    Add("SetFillColor(" + Hex(c.ToCOLORREF()) + ")");
    const Nest nest(depth);
    return CKestrovaEPSOut::SetFillColor(c);
  }
  int SetStrokeColor(CColor6 c) override {
    Add("SetStrokeColor(" + Hex(c.ToCOLORREF()) + ")");
    const Nest nest(depth);
    return CKestrovaEPSOut::SetStrokeColor(c);
  }
  int SetLineWidth(double w) override {
    Add("SetLineWidth(" + Num(w) + ")");
    const Nest nest(depth);
    return CKestrovaEPSOut::SetLineWidth(w);
  }
  int SetLineJoin(int j) override {
    Add("SetLineJoin(" + std::to_string(j) + ")");
    const Nest nest(depth);
    return CKestrovaEPSOut::SetLineJoin(j);
  }
  int BeginPath() override {
    Add("BeginPath");
    const Nest nest(depth);
    return CKestrovaEPSOut::BeginPath();
  }
  int ClosePath() override {
    Add("ClosePath");
    const Nest nest(depth);
    return CKestrovaEPSOut::ClosePath();
  }
  int EndClip() override {
    Add("EndClip");
    const Nest nest(depth);
    return CKestrovaEPSOut::EndClip();
  }
  int EndLoop(int closed, int flags) override {
    Add("EndLoop(" + std::to_string(closed) + "," + std::to_string(flags) + ")");
    const Nest nest(depth);
    return CKestrovaEPSOut::EndLoop(closed, flags);
  }
  int EndGraphic(int close) override {
    Add("EndGraphic(" + std::to_string(close) + ")");
    const Nest nest(depth);
    return CKestrovaEPSOut::EndGraphic(close);
  }
  int Stroke(int v) override {
    Add("Stroke(" + std::to_string(v) + ")");
    const Nest nest(depth);
    return CKestrovaEPSOut::Stroke(v);
  }
  int Fill() override {
    Add("Fill");
    const Nest nest(depth);
    return CKestrovaEPSOut::Fill();
  }
  // Recorded as one entry of its own, so a search for "Fill" does not find it, and any ClosePath
  // or Fill made while it runs stays out of the list.
  int ClosePathAndFill() override {
    Add("ClosePathAndFill");
    const Nest nest(depth);
    return CKestrovaEPSOut::ClosePathAndFill();
  }
  int ClosePathFillAndStroke(int s) override {
    Add("ClosePathFillAndStroke(" + std::to_string(s) + ")");
    const Nest nest(depth);
    return CKestrovaEPSOut::ClosePathFillAndStroke(s);
  }
  int BeginLayer(CLayer* layer) override {
    Add("BeginLayer");
    const Nest nest(depth);
    return CKestrovaEPSOut::BeginLayer(layer);
  }
  int EndLayer() override {
    Add("EndLayer");
    const Nest nest(depth);
    return CKestrovaEPSOut::EndLayer();
  }
  int BeginMask() override {
    Add("BeginMask");
    const Nest nest(depth);
    return CKestrovaEPSOut::BeginMask();
  }
  int EndMask() override {
    Add("EndMask");
    const Nest nest(depth);
    return CKestrovaEPSOut::EndMask();
  }
  int BeginGroup() override {
    Add("BeginGroup");
    const Nest nest(depth);
    return CKestrovaEPSOut::BeginGroup();
  }
  int EndGroup() override {
    Add("EndGroup");
    const Nest nest(depth);
    return CKestrovaEPSOut::EndGroup();
  }
  int BeginPathElement() override {
    Add("BeginPathElement");
    const Nest nest(depth);
    return CKestrovaEPSOut::BeginPathElement();
  }
  int EndPathElement() override {
    Add("EndPathElement");
    const Nest nest(depth);
    return CKestrovaEPSOut::EndPathElement();
  }
  int MoveToPt(POINT p) override {
    Add("MoveToPt(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")");
    const Nest nest(depth);
    return CKestrovaEPSOut::MoveToPt(p);
  }
  int LineToPt(POINT p) override {
    Add("LineToPt(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")");
    const Nest nest(depth);
    return CKestrovaEPSOut::LineToPt(p);
  }
  int CurveToNV(LONG x1, LONG y1, LONG x2, LONG y2, LONG x3, LONG y3) override {
    const std::string controls = fullCurves
                                     ? std::to_string(x1) + "," + std::to_string(y1) + "," +
                                           std::to_string(x2) + "," + std::to_string(y2) + ","
                                     : "";
    Add("CurveToNV(" + controls + std::to_string(x3) + "," + std::to_string(y3) + ")");
    const Nest nest(depth);
    return CKestrovaEPSOut::CurveToNV(x1, y1, x2, y2, x3, y3);
  }
  int Rectangle(LONG l, LONG t, LONG r, LONG b) override {
    Add("Rectangle(" + std::to_string(l) + "," + std::to_string(t) + "," + std::to_string(r) + "," +
        std::to_string(b) + ")");
    const Nest nest(depth);
    return CKestrovaEPSOut::Rectangle(l, t, r, b);
  }
  // Pairs are not matched up in the list. With nested saves, CallsBetween stops at the first
  // restore: {GSave, GSave, Fill, GRestore, GRestore} gives {GSave, Fill}.
  int GSave() override {
    Add("GSave");
    const Nest nest(depth);
    return CKestrovaEPSOut::GSave();
  }
  int GRestore() override {
    Add("GRestore");
    const Nest nest(depth);
    return CKestrovaEPSOut::GRestore();
  }
  int DrawBitmap(LONG l, LONG t, LONG r, LONG b, CLeadBitmap* bitmap, int transparent,
                 const char* profile, const char* name, int intent, int o1, int o2,
                 double o3) override {
    // Only the name is kept, so the list shows when a bitmap was drawn but not where or which one.
    Add("DrawBitmap");
    const Nest nest(depth);
    return CKestrovaEPSOut::DrawBitmap(l, t, r, b, bitmap, transparent, profile, name, intent, o1,
                                       o2, o3);
  }
  int ProgressStep() override {
    Add("ProgressStep");
    const Nest nest(depth);
    return CKestrovaEPSOut::ProgressStep();
  }
};
