// An image style: one named set of tracing parameters of the colour
// vectorizer, a plain record copied by value. Its one-line text form
// "{name} sampling smoothing lineTracking arcTracking arcLineThreshold
// speckSize corners" is how styles are stored; reading a text always turns
// corners on and sets the corner angle to 60 degrees.
#pragma once

#include <string>

struct CImageStyle {
  static constexpr int kNameSize = 55;  // the name field, bytes
  static constexpr int kMaxName = 50;   // characters kept of a name

  char m_szName[kNameSize] = {};
  double m_dArcTracking = 1.0;       // pixels an arc may stray from its pixels
  int m_nSmoothing = 8;              // smoothing passes over a traced loop
  int m_nSampling = 1;               // every n-th traced pixel is kept
  int m_nSpeckSize = 5;              // pixels
  double m_dCornerAngle = 60;        // degrees of turn that make a corner
  double m_dLineTracking = 1.0;      // degrees
  double m_dArcLineThreshold = 4.0;  // degrees
  int m_bCorners = 0;                // keep corner pixels as corners

  // The defaults, name empty.
  CImageStyle() = default;
  // The defaults, then the fields the text gives (see Parse).
  explicit CImageStyle(const char* text);

  // The name is the first token between braces; then sampling, smoothing
  // (integers), line tracking, arc tracking, arc/line threshold (numbers)
  // and speck size (integer), separated by blanks. A field that is missing
  // or unreadable keeps its value; the eighth field is never read: corners
  // become 1 and the corner angle 60.
  void Parse(const char* text);
  // "{%s} %d %d %s %s %s %d %d": name, sampling, smoothing, the three
  // numbers (FormatNumber), speck size and corners.
  std::string Format() const;
  // At most three decimals, trailing zeros and a trailing point dropped,
  // "0" before the point of a value below 1: 0.5 gives "0.5", 4 gives "4",
  // 0.0004 gives "0".
  static std::string FormatNumber(double value);
  // True when the text is a sound style text: a name between braces that
  // is not empty, then at most six fields, each a finite number, the
  // integer ones within their range, none below 0 and sampling at least 1
  // (a seventh field, the corner flag, is not read). Otherwise false, with
  // the reason in why when given. Fewer fields are sound: they keep the
  // defaults.
  static bool Check(const char* text, std::string* why = nullptr);
};

// The fixed style of the automatic clean-up tracing.
inline constexpr const char* kCleanupStyleText = "{Medium} 2 10 3 4 5 10";
