#include "document/xml/XmlDocumentWrapper.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <sstream>
#include <string_view>
#include <utility>

#include "core/files/FileHelpers.h"
#include "core/files/PathHelpers.h"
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
std::string DeclaredEncoding(std::string_view text) {
  if (text.compare(0, 5, "<?xml") != 0) return std::string();
  std::size_t end = text.find("?>");
  std::string declaration(text.substr(0, end == std::string::npos ? 200 : end));
  std::size_t at = declaration.find("encoding");
  if (at == std::string::npos) return std::string();
  std::size_t quote = declaration.find_first_of("\"'", at);
  if (quote == std::string::npos) return std::string();
  std::size_t close = declaration.find(declaration[quote], quote + 1);
  if (close == std::string::npos) return std::string();
  return declaration.substr(quote + 1, close - quote - 1);
}

void CountLineAndColumn(std::string_view text, std::ptrdiff_t offset, int& line, int& column) {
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

// Whether the bytes are read as the Windows code page: declared so, or
// declaring UTF-8 or nothing without being UTF-8. Stored texts that are not
// UTF-8 although they declare none or UTF-8 are the program's single-byte
// texts: older writers declared UTF-8 and wrote the Windows code page.
// ISO-8859-1 is read by the parser itself.
bool ReadAsCp1252(std::string_view bytes) {
  const std::string declared = DeclaredEncoding(bytes);
  if (SingleByteEncodingOf(declared) == SingleByte::Windows1252) return true;
  return (declared.empty() || EqualsNoCaseAscii(declared, "utf-8")) && bytes.size() > 1 &&
         bytes[0] != '\0' && bytes[1] != '\0' && static_cast<unsigned char>(bytes[0]) < 0xFE &&
         !IsValidUtf8(bytes);
}

// Keeps the outcome of a parse of the text into the document; on failure
// the document is emptied.
bool KeepOutcome(XmlDocumentData& document, const pugi::xml_parse_result& result,
                 std::string_view text, pugi::xml_encoding encoding) {
  document.loaded = true;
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
       text[0] == '\0' || text.size() < 2 || text[1] == '\0')) {
    // Offsets of UTF-16 or UTF-32 input do not count bytes of the text.
    document.parseErrorLine = 1;
    document.parseErrorColumn = 1;
  } else {
    CountLineAndColumn(text, result.offset, document.parseErrorLine, document.parseErrorColumn);
  }
  return false;
}

// Parses the bytes into the document (the parser makes its own copy).
bool Parse(XmlDocumentData& document, std::string_view bytes) {
  if (ReadAsCp1252(bytes)) {
    const std::string converted = Cp1252ToUtf8(bytes);
    return KeepOutcome(document,
                       document.tree.load_buffer(converted.data(), converted.size(), kParseOptions,
                                                 pugi::encoding_utf8),
                       converted, pugi::encoding_utf8);
  }
  return KeepOutcome(document,
                     document.tree.load_buffer(bytes.data(), bytes.size(), kParseOptions,
                                               pugi::encoding_auto),
                     bytes, pugi::encoding_auto);
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Parses the file's bytes where they are read: into a buffer of the
// parser's own allocator, not zero-filled first, which the document keeps
// for its life. Bytes that need converting are parsed from a converted
// copy, and a file whose size cannot be measured or that changes while it
// is read is read whole and parsed as a text; a file that cannot be opened
// is parsed as an empty text. The parse writes into the buffer, so a parse
// that fails is made again from the file's text, for the line and column
// of the reason.
bool ParseFileInPlace(XmlDocumentData& document, const std::string& path) {
  std::unique_ptr<std::FILE, FileCloser> in(std::fopen(NativePath(path).c_str(), "rb"));
  if (!in) return Parse(document, std::string_view());
  long end = -1;
  if (std::fseek(in.get(), 0, SEEK_END) == 0) {
    end = std::ftell(in.get());
    if (std::fseek(in.get(), 0, SEEK_SET) != 0) end = -1;
  }
  if (end <= 0) {
    in.reset();
    return Parse(document, ReadFileToString(path.c_str()));
  }
  const auto size = static_cast<std::size_t>(end);
  pugi::deallocation_function release = pugi::get_memory_deallocation_function();
  char* buffer = static_cast<char*>(pugi::get_memory_allocation_function()(size + 1));
  if (!buffer) throw std::bad_alloc();
  const std::size_t have = std::fread(buffer, 1, size + 1, in.get());
  in.reset();
  const std::string_view bytes(buffer, have);
  if (have != size || ReadAsCp1252(bytes)) {
    const bool parsed = have != size ? Parse(document, ReadFileToString(path.c_str()))
                                     : Parse(document, bytes);
    release(buffer);
    return parsed;
  }
  // The document owns the buffer from here on, also when the parse fails.
  const pugi::xml_parse_result result =
      document.tree.load_buffer_inplace_own(buffer, size, kParseOptions, pugi::encoding_auto);
  if (result) return KeepOutcome(document, result, std::string_view(), pugi::encoding_auto);
  return Parse(document, ReadFileToString(path.c_str()));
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

const XmlDocumentData& CXmlDocumentWrapper::Require() const {
  if (!document_) throw CComError(CComError::kPointer, "IXMLDOMDocument");
  return *document_;
}

bool CXmlDocumentWrapper::Load(const std::string& text) {
  if (!document_) return false;
  document_->url.clear();
  return Parse(*document_, text);
}

bool CXmlDocumentWrapper::LoadFileInPlace(const std::string& path) {
  if (!document_) return false;
  document_->url.clear();
  return ParseFileInPlace(*document_, path);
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

std::string CXmlDocumentWrapper::GetParseError(int& line, int& column) const {
  const XmlDocumentData& document = Require();
  if (!document.loaded) return "Unable to obtain parser error code";
  line = document.parseErrorLine;
  column = document.parseErrorColumn;
  return document.parseError;
}
