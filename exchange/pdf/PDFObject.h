// One object of a PDF file being written: its number, the byte offset of
// its header line, its kind and name, and its body text. The driver makes
// the objects while an export draws and writes them all when it is closed;
// every line end of a body is CR LF.
#pragma once

#include <string>

class CBinFile;
class PaintProgress;

// Kind codes of the writer's objects.
constexpr int kPDFKindImage = 1;
constexpr int kPDFKindSoftMask = 2;
constexpr int kPDFKindCatalog = 3;
constexpr int kPDFKindPages = 4;
constexpr int kPDFKindPage = 5;
constexpr int kPDFKindICCSpace = 6;
constexpr int kPDFKindICCStream = 7;
constexpr int kPDFKindStream = 10;
constexpr int kPDFKindCMYKImage = 11;
constexpr int kPDFKindFont = 14;
constexpr int kPDFKindForm = 17;

// The text of a PDF name object without its slash: bytes outside "!" to
// "~", the delimiters ( ) < > [ ] { } / % and the "#" itself are written
// as "#" and two hexadecimal digits ("Arial Black" is "Arial#20Black").
std::string PDFNameText(const std::string& name);

class CPDFObject {
 public:
  CPDFObject(int kind, int number) : number_(number), kind_(kind) {}
  virtual ~CPDFObject() = default;
  CPDFObject(const CPDFObject&) = delete;
  CPDFObject& operator=(const CPDFObject&) = delete;

  virtual bool IsImage() const { return false; }
  // Written objects of this class advance the export's progress.
  virtual bool CountsProgress() const { return false; }
  // An image that refers to an ICC colour space by number.
  virtual bool HasColorSpaceRef() const { return false; }
  // The body, without the "n 0 obj" line and "endobj".
  virtual std::string GetBody() const = 0;
  // Writes the body at the file's position.
  virtual void WriteBody(CBinFile& file);
  virtual std::string GetText() const { return {}; }
  // The progress text shown while the object is written; none by default.
  virtual const char* GetProgressText() const { return nullptr; }
  virtual void AppendData(const char*, int) {}

  // Records the offset, then writes "n 0 obj", the body and "endobj" with
  // an empty line. Throws CPSOutError when the file takes fewer bytes.
  void Write(CBinFile& file, PaintProgress* progress);

  int GetNumber() const { return number_; }
  void SetNumber(int number) { number_ = number; }
  long long GetOffset() const { return offset_; }
  int GetKind() const { return kind_; }
  int GetEncoding() const { return encoding_; }
  void SetEncoding(int encoding) { encoding_ = encoding; }
  const std::string& GetName() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }

  // Writes the text whole at the file's position, or throws CPSOutError.
  static void WriteText(CBinFile& file, const std::string& text);

 protected:
  int number_ = 0;
  long long offset_ = 0;
  int kind_ = 0;
  int encoding_ = 1;
  std::string name_;
  PaintProgress* progress_ = nullptr;
};
