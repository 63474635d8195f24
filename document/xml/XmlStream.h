// The program's small streaming XML writer. A caller opens an output stream
// itself, wraps it in a CXmlStream and writes a document as a sequence of
// tokens (prolog, start tag, attribute, character data, end tag) between
// values (attribute values and element content):
//
//   CXmlStream xml(out);
//   xml.Put(XmlProlog()).Put(XmlStartTag("layer")).Put(XmlAttribute("id"))
//       .PutValue(3).Put(XmlEndTag());
//
// The writer keeps the stack of open elements, closes a start tag when the
// next token needs it, turns an element without content into a
// self-closing one and closes whatever is still open when it is destroyed.
// Every start and end tag begins a new line; there is no indentation.
// Texts are UTF-8, as the prolog declares, and are escaped by PutString.
// The writer reports nothing: stream errors stay in the caller's stream.
//
// A writer made on a text appends to it without any stream between: for
// many short documents, such as the LED data of each graphic of a layout
// database, written one after the other into a text whose buffer is reused.
#pragma once

#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

struct CXmlToken {
  enum Kind { Prolog = 0, StartTag = 1, EndTag = 2, Attribute = 3, CharData = 4 };
  int kind = Prolog;
  // The element or attribute name; empty for the prolog, character data
  // and an end tag that closes the innermost element.
  std::string text;
};

CXmlToken XmlProlog();
// With an empty name the element's name is taken from the values that
// follow, up to the next token.
CXmlToken XmlStartTag(const std::string& name);
// Without a name: closes the innermost open element. With a name: closes
// every element down to and including the innermost one of that name.
CXmlToken XmlEndTag(const std::string& name = std::string());
CXmlToken XmlAttribute(const std::string& name);
CXmlToken XmlCharData();

class CXmlStream {
 public:
  // The writer never opens or closes the stream.
  explicit CXmlStream(std::ostream& out);
  // Appends to the text; the writer never clears it.
  explicit CXmlStream(std::string& text);
  // Closes every element still open.
  ~CXmlStream();
  CXmlStream(const CXmlStream&) = delete;
  CXmlStream& operator=(const CXmlStream&) = delete;

  // With the flag set, each attribute goes on a line of its own, indented
  // by two blanks.
  void SetAttributesOnSeparateLines(bool separate) { separateLines_ = separate; }

  // Writes one token. A prolog after the first start tag, a second prolog
  // and an attribute outside a start tag are ignored; an end tag with no
  // element open writes nothing.
  CXmlStream& Put(const CXmlToken& token);

  // Values: the text escaped (PutString), unchanged (PutRaw, for markup the
  // caller builds itself, such as CDATA sections), integers in decimal and
  // floating-point numbers in the form of printf's "%g" (six significant
  // digits, "." as decimal point).
  CXmlStream& PutString(std::string_view text);
  CXmlStream& PutRaw(std::string_view text);
  CXmlStream& PutValue(long long value);
  CXmlStream& PutValue(unsigned long long value);
  CXmlStream& PutValue(long value) { return PutValue(static_cast<long long>(value)); }
  CXmlStream& PutValue(unsigned long value) {
    return PutValue(static_cast<unsigned long long>(value));
  }
  CXmlStream& PutValue(int value) { return PutValue(static_cast<long long>(value)); }
  CXmlStream& PutValue(unsigned value) { return PutValue(static_cast<unsigned long long>(value)); }
  CXmlStream& PutValue(short value) { return PutValue(static_cast<long long>(value)); }
  CXmlStream& PutValue(unsigned short value) {
    return PutValue(static_cast<unsigned long long>(value));
  }
  CXmlStream& PutValue(unsigned char value) {
    return PutValue(static_cast<unsigned long long>(value));
  }
  CXmlStream& PutValue(double value);
  CXmlStream& PutValue(float value) { return PutValue(static_cast<double>(value)); }

  // Numbers with the digits that read back the same value: "%.9g" for a
  // float, "%.17g" for a double ("." as decimal point).
  CXmlStream& PutExact(float value);
  CXmlStream& PutExact(double value);
  template <typename T>
  CXmlStream& ExactAttribute(std::string_view name, T value) {
    AttributeName(name);
    return PutExact(value);
  }
  // A float in the "%g" form of PutValue when that text reads back as the
  // same float, else with the digits of PutExact: a figure that six digits
  // hold keeps its text, and one they would change is kept whole.
  CXmlStream& PutKept(float value);
  CXmlStream& KeptAttribute(std::string_view name, float value) {
    AttributeName(name);
    return PutKept(value);
  }

  // One attribute with its value: Put(XmlAttribute(name)) and the value.
  template <typename T>
  CXmlStream& Attribute(std::string_view name, const T& value) {
    AttributeName(name);
    return PutValue(value);
  }
  CXmlStream& Attribute(std::string_view name, const std::string& text) {
    AttributeName(name);
    return PutString(text);
  }
  CXmlStream& Attribute(std::string_view name, const char* text) {
    AttributeName(name);
    return PutString(text ? std::string_view(text) : std::string_view());
  }

  // The text with "&", "<", ">", "'" and '"' written as entities, and
  // without the control characters XML cannot hold (all below 0x20 but
  // tab, line feed and carriage return).
  static std::string EscapeText(const std::string& text);

 private:
  enum State { None = 0, TagOpen = 1, ValueOpen = 2, NamePending = 3 };

  // What Put(XmlAttribute(name)) does, without making the token.
  void AttributeName(std::string_view name);
  void CloseStartTag(bool selfClosing);
  void EndTag(const std::string& name);
  void Write(std::string_view text);

  // Exactly one of the two is set.
  std::ostream* out_ = nullptr;
  std::string* text_ = nullptr;
  std::vector<std::string> open_;
  int state_ = None;
  bool prolog_ = false;
  bool separateLines_ = false;
  // The name of a start tag whose name is taken from the values.
  std::string name_;
};
