#include "document/xml/XmlDocumentWrapper.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <utility>

#include "document/xml/ComError.h"
#include "platform/files/PlatformFiles.h"
#include "platform/files/TextEncoding.h"

namespace {
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_declaration |
                                   pugi::parse_comments | pugi::parse_pi | pugi::parse_doctype;

bool EqualsNoCaseAscii(const std::string& a, const char* b) {
  if (a.size() != std::strlen(b)) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

enum class SingleByte { None, Windows1252, Latin1 };

// The single-byte encoding an encoding name stands for, if it is one.
SingleByte SingleByteEncodingOf(const std::string& name) {
  if (EqualsNoCaseAscii(name, "windows-1252") || EqualsNoCaseAscii(name, "cp1252")) {
    return SingleByte::Windows1252;
  }
  if (EqualsNoCaseAscii(name, "iso-8859-1") || EqualsNoCaseAscii(name, "latin1") ||
      EqualsNoCaseAscii(name, "iso_8859-1")) {
    return SingleByte::Latin1;
  }
  return SingleByte::None;
}

// The UTF-8 text in a single-byte encoding; characters the encoding cannot
// hold are written as character references, which XML reads back as the
// same characters.
std::string ToSingleByte(const std::string& text, SingleByte encoding) {
  std::u16string units = Utf8ToUtf16(text);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    char32_t c = units[i];
    std::size_t count = 1;
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      count = 2;
    }
    std::string byte;
    bool held = c < 0x80 || (encoding == SingleByte::Latin1 && c <= 0xFF);
    if (held) {
      byte = std::string(1, static_cast<char>(c));
    } else if (encoding == SingleByte::Windows1252) {
      held = Utf8ToCp1252(Utf16ToUtf8(std::u16string_view(units).substr(i, count)), byte);
    }
    out += held ? byte : "&#" + std::to_string(static_cast<unsigned long>(c)) + ";";
    i += count - 1;
  }
  return out;
}

// The encoding named by the declaration at the start of a text without a
// byte-order mark, or an empty text.
std::string DeclaredEncoding(const std::string& text) {
  if (text.compare(0, 5, "<?xml") != 0) return std::string();
  std::size_t end = text.find("?>");
  std::string declaration = text.substr(0, end == std::string::npos ? 200 : end);
  std::size_t at = declaration.find("encoding");
  if (at == std::string::npos) return std::string();
  std::size_t quote = declaration.find_first_of("\"'", at);
  if (quote == std::string::npos) return std::string();
  std::size_t close = declaration.find(declaration[quote], quote + 1);
  if (close == std::string::npos) return std::string();
  return declaration.substr(quote + 1, close - quote - 1);
}

void CountLineAndColumn(const std::string& text, std::ptrdiff_t offset, int& line, int& column) {
  line = 1;
  column = 1;
  std::size_t end = offset < 0 ? 0 : static_cast<std::size_t>(offset);
  if (end > text.size()) end = text.size();
  for (std::size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
}

// Parses the bytes into the document; on failure the document is emptied.
bool Parse(XmlDocumentData& document, const std::string& bytes) {
  document.loaded = true;
  // The bytes are parsed as they are unless they need converting; the
  // parser makes its own copy either way.
  std::string converted;
  const std::string* source = &bytes;
  pugi::xml_encoding encoding = pugi::encoding_auto;
  std::string declared = DeclaredEncoding(bytes);
  // ISO-8859-1 is read by the parser itself.
  if (SingleByteEncodingOf(declared) == SingleByte::Windows1252) {
    converted = Cp1252ToUtf8(bytes);
    source = &converted;
    encoding = pugi::encoding_utf8;
  } else if ((declared.empty() || EqualsNoCaseAscii(declared, "utf-8")) && bytes.size() > 1 &&
             bytes[0] != '\0' && bytes[1] != '\0' && static_cast<unsigned char>(bytes[0]) < 0xFE &&
             !IsValidUtf8(bytes)) {
    // Stored texts that are not UTF-8 although they declare none or UTF-8
    // are the program's single-byte texts: older writers declared UTF-8 and
    // wrote the Windows code page.
    converted = Cp1252ToUtf8(bytes);
    source = &converted;
    encoding = pugi::encoding_utf8;
  }
  const std::string& text = *source;
  pugi::xml_parse_result result =
      document.tree.load_buffer(text.data(), text.size(), kParseOptions, encoding);
  if (result) {
    document.parseError.clear();
    document.parseErrorLine = 0;
    document.parseErrorColumn = 0;
    return true;
  }
  document.tree.reset();
  document.parseError = result.description();
  if (encoding == pugi::encoding_auto && !text.empty() &&
      (static_cast<unsigned char>(text[0]) == 0xFE || static_cast<unsigned char>(text[0]) == 0xFF ||
       text[0] == '\0' || text[1] == '\0')) {
    // Offsets of UTF-16 or UTF-32 input do not count bytes of the text.
    document.parseErrorLine = 1;
    document.parseErrorColumn = 1;
  } else {
    CountLineAndColumn(text, result.offset, document.parseErrorLine, document.parseErrorColumn);
  }
  return false;
}

// The document as its file holds it: in the encoding its declaration names.
std::string Serialize(const XmlDocumentData& document) {
  std::ostringstream out;
  document.tree.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
  std::string text = out.str();
  pugi::xml_node declaration = document.tree.first_child();
  if (declaration.type() == pugi::node_declaration) {
    SingleByte encoding = SingleByteEncodingOf(declaration.attribute("encoding").value());
    if (encoding != SingleByte::None) text = ToSingleByte(text, encoding);
  }
  return text;
}
}  // namespace

CXmlDocumentWrapper::CXmlDocumentWrapper() : document_(std::make_shared<XmlDocumentData>()) {}

XmlDocumentRef CXmlDocumentWrapper::Detach() { return std::exchange(document_, nullptr); }

const XmlDocumentData& CXmlDocumentWrapper::Require() const {
  if (!document_) throw CComError(CComError::kPointer, "IXMLDOMDocument");
  return *document_;
}

bool CXmlDocumentWrapper::Load(const std::string& text) {
  if (!document_) return false;
  document_->url.clear();
  return Parse(*document_, text);
}

bool CXmlDocumentWrapper::LoadFile(const std::string& path, bool /*asynchronous*/) {
  if (!document_) return false;
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    document_->tree.reset();
    document_->loaded = true;
    document_->parseError = "The system cannot locate the object specified.";
    document_->parseErrorLine = 0;
    document_->parseErrorColumn = 0;
    return false;
  }
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) {
    document_->tree.reset();
    document_->loaded = true;
    document_->parseError = "The file could not be read.";
    return false;
  }
  document_->url = path;
  return Parse(*document_, bytes);
}

bool CXmlDocumentWrapper::Save(const std::string& path) const {
  try {
    if (!document_) return false;
    const std::string& target = path.empty() ? document_->url : path;
    if (target.empty()) return false;
    std::string text = Serialize(*document_);
    return PlatformWriteFileAtomically(target, text.data(), text.size());
  } catch (...) {
    return false;
  }
}

XmlNodeRef CXmlDocumentWrapper::GetRootNode() const {
  if (!document_) return XmlNodeRef();
  return XmlNodeRef(document_, document_->tree.document_element());
}

std::string CXmlDocumentWrapper::GetXml() const {
  if (!document_) return std::string();
  std::ostringstream out;
  document_->tree.save(out, "", pugi::format_raw | pugi::format_no_declaration,
                       pugi::encoding_utf8);
  return out.str();
}

std::string CXmlDocumentWrapper::GetUrl() const { return Require().url; }

XmlDocumentRef CXmlDocumentWrapper::Clone() const {
  if (!document_) return nullptr;
  auto copy = std::make_shared<XmlDocumentData>();
  copy->tree.reset(document_->tree);
  return copy;
}

std::string CXmlDocumentWrapper::GetParseErrorText() const { return Require().parseError; }

int CXmlDocumentWrapper::GetParseErrorLine() const { return Require().parseErrorLine; }

int CXmlDocumentWrapper::GetParseErrorColumn() const { return Require().parseErrorColumn; }

std::string CXmlDocumentWrapper::GetParseError(int& line, int& column) const {
  const XmlDocumentData& document = Require();
  if (!document.loaded) return "Unable to obtain parser error code";
  line = document.parseErrorLine;
  column = document.parseErrorColumn;
  return document.parseError;
}
