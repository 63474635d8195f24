#include "document/xml/XmlStream.h"

#include <charconv>
#include <cmath>
#include <cstdio>

CXmlToken XmlProlog() { return {CXmlToken::Prolog, std::string()}; }
CXmlToken XmlStartTag(const std::string& name) { return {CXmlToken::StartTag, name}; }
CXmlToken XmlEndTag(const std::string& name) { return {CXmlToken::EndTag, name}; }
CXmlToken XmlAttribute(const std::string& name) { return {CXmlToken::Attribute, name}; }
CXmlToken XmlCharData() { return {CXmlToken::CharData, std::string()}; }

CXmlStream::CXmlStream(std::ostream& out) : out_(out) {}

CXmlStream::~CXmlStream() {
  if (state_ == NamePending) {
    Write("/>");
    state_ = None;
  }
  while (!open_.empty()) EndTag(std::string());
}

namespace {

// Straight into the stream's buffer: the writer's texts are many and
// short, and a short write still marks the stream as failed.
void WriteTo(std::ostream& out, const char* text, std::size_t size) {
  std::streambuf* buffer = out.rdbuf();
  const auto length = static_cast<std::streamsize>(size);
  if (!buffer || buffer->sputn(text, length) != length) out.setstate(std::ios::badbit);
}

}  // namespace

void CXmlStream::Write(const std::string& text) { WriteTo(out_, text.data(), text.size()); }

void CXmlStream::CloseStartTag(bool selfClosing) {
  if (state_ == NamePending) open_.push_back(name_.str());
  if (state_ == ValueOpen) Write("\"");
  if (state_ != None) Write(selfClosing ? "/>" : ">");
}

void CXmlStream::EndTag(const std::string& name) {
  while (!open_.empty()) {
    if (state_ != None) {
      CloseStartTag(true);
      state_ = None;
    } else {
      Write("\n</" + open_.back() + ">");
    }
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
        // Written piece by piece: an attribute is the writer's most common
        // token, and a joined text would cost an allocation each.
        WriteTo(out_, separateLines_ ? "\n  " : " ", separateLines_ ? 3 : 1);
        Write(token.text);
        WriteTo(out_, "=\"", 2);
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
  if (state_ == NamePending) name_ << text;
  return *this;
}

namespace {

// Numbers through std::to_chars: no locale and no format string to parse.
// With a precision, a floating-point number has exactly the digits of
// printf's "%.<precision>g" ("." as decimal point); infinities and NaNs
// keep printf's own texts.
template <typename T>
std::string NumberText(T value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

std::string GeneralText(double value, int precision) {
  char text[64];
  if (!std::isfinite(value)) {
    std::snprintf(text, sizeof text, "%.*g", precision, value);
    return text;
  }
  const auto end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::general, precision).ptr;
  return std::string(text, end);
}

}  // namespace

CXmlStream& CXmlStream::PutValue(long long value) { return PutRaw(NumberText(value)); }

CXmlStream& CXmlStream::PutValue(unsigned long long value) { return PutRaw(NumberText(value)); }

// "%g" of the C library, always with "." whatever the locale.
CXmlStream& CXmlStream::PutValue(double value) { return PutRaw(GeneralText(value, 6)); }

CXmlStream& CXmlStream::PutExact(float value) {
  return PutRaw(GeneralText(static_cast<double>(value), 9));
}

CXmlStream& CXmlStream::PutExact(double value) { return PutRaw(GeneralText(value, 17)); }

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
      default:
        // Control characters other than tab, line feed and carriage return
        // cannot stand in an XML document at all; they are left out so the
        // file stays readable.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r') out += c;
    }
  }
  return out;
}
