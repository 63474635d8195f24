#include "document/xml/XmlStream.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "services/NumberText.h"

CXmlToken XmlProlog() { return {CXmlToken::Prolog, std::string()}; }
CXmlToken XmlStartTag(const std::string& name) { return {CXmlToken::StartTag, name}; }
CXmlToken XmlEndTag(const std::string& name) { return {CXmlToken::EndTag, name}; }
CXmlToken XmlAttribute(const std::string& name) { return {CXmlToken::Attribute, name}; }
CXmlToken XmlCharData() { return {CXmlToken::CharData, std::string()}; }

CXmlStream::CXmlStream(std::ostream& out) : out_(&out) {}

CXmlStream::CXmlStream(std::string& text) : text_(&text) {}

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

void CXmlStream::Write(std::string_view text) {
  if (text_)
    text_->append(text);
  else
    WriteTo(*out_, text.data(), text.size());
}

void CXmlStream::CloseStartTag(bool selfClosing) {
  if (state_ == NamePending) open_.push_back(name_);
  if (state_ == ValueOpen) Write("\"");
  if (state_ != None) Write(selfClosing ? "/>" : ">");
}

void CXmlStream::EndTag(const std::string& name) {
  while (!open_.empty()) {
    if (state_ != None) {
      CloseStartTag(true);
      state_ = None;
    } else {
      Write("\n</");
      Write(open_.back());
      Write(">");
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
        name_.clear();
        state_ = NamePending;
      }
      break;
    case CXmlToken::EndTag:
      EndTag(token.text);
      break;
    case CXmlToken::Attribute:
      AttributeName(token.text);
      break;
    case CXmlToken::CharData:
      CloseStartTag(false);
      state_ = None;
      break;
  }
  return *this;
}

void CXmlStream::AttributeName(std::string_view name) {
  if (state_ == NamePending) open_.push_back(name_);
  if (state_ == None) return;
  // An attribute is the writer's most common token: the last value's
  // closing quote, the separator, the name and the opening quote are put
  // together on the stack and written at once.
  char joined[80];
  const std::string_view separator = separateLines_ ? "\n  " : " ";
  if (name.size() + separator.size() + 3 <= sizeof joined) {
    char* at = joined;
    if (state_ == ValueOpen) *at++ = '"';
    at = std::copy(separator.begin(), separator.end(), at);
    at = std::copy(name.begin(), name.end(), at);
    *at++ = '=';
    *at++ = '"';
    Write(std::string_view(joined, static_cast<std::size_t>(at - joined)));
  } else {
    if (state_ == ValueOpen) Write("\"");
    Write(separator);
    Write(name);
    Write("=\"");
  }
  state_ = ValueOpen;
}

namespace {

// Hands the text to `write` in pieces: the runs of characters that stand
// as they are, the entities of "&", "<", ">", "'" and '"', and nothing for
// the control characters XML cannot hold (all below 0x20 but tab, line
// feed and carriage return), which are left out so that the file stays
// readable.
template <typename Write>
void Escape(std::string_view text, Write&& write) {
  std::size_t from = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::string_view entity;
    switch (text[i]) {
      case '&':
        entity = "&amp;";
        break;
      case '<':
        entity = "&lt;";
        break;
      case '>':
        entity = "&gt;";
        break;
      case '\'':
        entity = "&apos;";
        break;
      case '"':
        entity = "&quot;";
        break;
      default:
        if (static_cast<unsigned char>(text[i]) >= 0x20 || text[i] == '\t' || text[i] == '\n' ||
            text[i] == '\r')
          continue;
    }
    if (i > from) write(text.substr(from, i - from));
    if (!entity.empty()) write(entity);
    from = i + 1;
  }
  if (from < text.size()) write(text.substr(from));
}

}  // namespace

CXmlStream& CXmlStream::PutString(std::string_view text) {
  Escape(text, [this](std::string_view piece) { Write(piece); });
  if (state_ == NamePending) name_.append(text);
  return *this;
}

CXmlStream& CXmlStream::PutRaw(std::string_view text) {
  Write(text);
  if (state_ == NamePending) name_.append(text);
  return *this;
}

namespace {

// Numbers through std::to_chars: no locale and no format string to parse.
// With a precision, a floating-point number has exactly the digits of
// printf's "%.<precision>g" ("." as decimal point); infinities and NaNs
// keep printf's own texts.
// The texts are made in the caller's buffer of kNumberSize characters.
constexpr std::size_t kNumberSize = 64;

template <typename T>
std::string_view NumberText(T value, char* text) {
  return {text, static_cast<std::size_t>(std::to_chars(text, text + kNumberSize, value).ptr - text)};
}

std::string_view GeneralText(double value, int precision, char* text) {
  if (!std::isfinite(value)) {
    const int size = std::snprintf(text, kNumberSize, "%.*g", precision, value);
    return {text, static_cast<std::size_t>(size)};
  }
  const auto end =
      std::to_chars(text, text + kNumberSize, value, std::chars_format::general, precision).ptr;
  return {text, static_cast<std::size_t>(end - text)};
}

}  // namespace

CXmlStream& CXmlStream::PutValue(long long value) {
  char text[kNumberSize];
  return PutRaw(NumberText(value, text));
}

CXmlStream& CXmlStream::PutValue(unsigned long long value) {
  char text[kNumberSize];
  return PutRaw(NumberText(value, text));
}

// "%g" of the C library, always with "." whatever the locale.
CXmlStream& CXmlStream::PutValue(double value) {
  char text[kNumberSize];
  return PutRaw(GeneralText(value, 6, text));
}

CXmlStream& CXmlStream::PutExact(float value) {
  char text[kNumberSize];
  return PutRaw(GeneralText(static_cast<double>(value), 9, text));
}

CXmlStream& CXmlStream::PutKept(float value) {
  char text[kNumberSize];
  const std::string_view general = GeneralText(static_cast<double>(value), 6, text);
  // Read back as the layout readers read a number.
  const std::string terminated(general);
  if (static_cast<float>(NumberTextToDouble(terminated.c_str())) == value) return PutRaw(general);
  return PutExact(value);
}

CXmlStream& CXmlStream::PutExact(double value) {
  char text[kNumberSize];
  return PutRaw(GeneralText(value, 17, text));
}

std::string CXmlStream::EscapeText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  Escape(text, [&out](std::string_view piece) { out.append(piece); });
  return out;
}
