/*
 * Writes an XML document token by token to an output stream. Put moves state_ between no open
 * start tag, a name still being collected, an open tag and an open attribute value, and the text
 * and number methods write wherever that state stands. open_ holds the names of unclosed elements,
 * innermost last, from which the end tags are written. The destructor closes whatever is left
 * open.
 */
#include "document/XmlStream.h"

#include <cstdio>

CXmlToken XmlProlog() { return {CXmlToken::Prolog, std::string()}; }
CXmlToken XmlStartTag(const std::string& name) { return {CXmlToken::StartTag, name}; }
CXmlToken XmlEndTag(const std::string& name) { return {CXmlToken::EndTag, name}; }
CXmlToken XmlAttribute(const std::string& name) { return {CXmlToken::Attribute, name}; }
CXmlToken XmlCharData() { return {CXmlToken::CharData, std::string()}; }

CXmlStream::CXmlStream(std::ostream& out) : out_(out) {}

CXmlStream::~CXmlStream() {
  // A pending name is not on open_ yet, so its element is closed here by hand; the loop then ends
  // the elements around it.
  if (state_ == NamePending) {
    Write("/>");
    state_ = None;
  }
  while (!open_.empty()) EndTag(std::string());
}

void CXmlStream::Write(const std::string& text) { out_ << text; }

// Finishes a start tag, closing an open quote first, and writes nothing in state None. state_ is
// left as it was, so the caller has to set it afterwards.
void CXmlStream::CloseStartTag(bool selfClosing) {
  if (state_ == NamePending) open_.push_back(name_.str());
  if (state_ == ValueOpen) Write("\"");
  if (state_ != None) Write(selfClosing ? "/>" : ">");
}

// An empty name ends the innermost element. Otherwise elements are ended until name is met: with
// a, b and c open, ending a closes c, b and a. A name that is not open ends them all.
void CXmlStream::EndTag(const std::string& name) {
  while (!open_.empty()) {
    if (state_ != None) {
      CloseStartTag(true);
      state_ = None;
    } else {
      Write("\n</" + open_.back() + ">");
    }
    // Compared after CloseStartTag, which may push a pending name, and before the pop that removes
    // it.
    const bool last = name.empty() || name == open_.back();
    open_.pop_back();
    if (last) break;
  }
}

CXmlStream& CXmlStream::Put(const CXmlToken& token) {
  switch (token.kind) {
    case CXmlToken::Prolog:
      if (!prolog_ && state_ == None && open_.empty()) {
        Write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
        prolog_ = true;
      }
      break;
    case CXmlToken::StartTag:
      CloseStartTag(false);
      // A prolog can no longer follow.
      prolog_ = true;
      Write("\n<");
      if (!token.text.empty()) {
        Write(token.text);
        open_.push_back(token.text);
        state_ = TagOpen;
      } else {
        name_.str(std::string());
        state_ = NamePending;
      }
      break;
    case CXmlToken::EndTag:
      EndTag(token.text);
      break;
    case CXmlToken::Attribute:
      if (state_ == ValueOpen) Write("\"");
      if (state_ == NamePending) open_.push_back(name_.str());
      if (state_ != None) {
        Write((separateLines_ ? "\n  " : " ") + token.text + "=\"");
        state_ = ValueOpen;
      }
      break;
    case CXmlToken::CharData:
      CloseStartTag(false);
      state_ = None;
      break;
  }
  return *this;
}

CXmlStream& CXmlStream::PutString(const std::string& text) {
  Write(EscapeText(text));
  if (state_ == NamePending) name_ << text;
  return *this;
}

CXmlStream& CXmlStream::PutRaw(const std::string& text) {
  Write(text);
  // While a name is pending the text is also collected, so that the end tag can repeat it.
  if (state_ == NamePending) name_ << text;
  return *this;
}

CXmlStream& CXmlStream::PutValue(long long value) { return PutRaw(std::to_string(value)); }

CXmlStream& CXmlStream::PutValue(unsigned long long value) { return PutRaw(std::to_string(value)); }

CXmlStream& CXmlStream::PutValue(double value) {
  // "%g" of the C library, always with "." whatever the locale.
  char text[64];
  std::snprintf(text, sizeof text, "%g", value);
  for (char* c = text; *c; ++c)
    if (*c == ',') *c = '.';
  return PutRaw(text);
}

namespace {

CXmlStream& PutFormatted(CXmlStream& xml, const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  for (char* c = text; *c; ++c)
    if (*c == ',') *c = '.';
  return xml.PutRaw(text);
}

}  // namespace

// Nine significant digits tell every finite float apart, and seventeen every double, so values
// read back unchanged; 0.1f gives 0.100000001.
CXmlStream& CXmlStream::PutExact(float value) {
  return PutFormatted(*this, "%.9g", static_cast<double>(value));
}

CXmlStream& CXmlStream::PutExact(double value) { return PutFormatted(*this, "%.17g", value); }

std::string CXmlStream::EscapeText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '\'':
        out += "&apos;";
        break;
      case '"':
        out += "&quot;";
        break;
      // Compared as unsigned, bytes from 0x80 up pass, which keeps UTF-8 sequences whole.
      default:
        // Control characters other than tab, line feed and carriage return
        // cannot stand in an XML document at all; they are left out so the
        // file stays readable.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r') out += c;
    }
  }
  return out;
}
