// The logs of the import through the interpreter kit: the trace of each run
// ("logs/pdfi.log" in the data folder, open from the start of an import to
// its end) and the kit's error log ("pdf-error.log" in the logs folder),
// with the kit's error raiser. User-interface thread only.
#pragma once

#include <stdexcept>
#include <string>

// Opens the trace log for appending and writes the start line; a log that
// cannot be opened leaves the trace lines dropped.
void OpenPDFILog();
void ClosePDFILog();
// One printf-style line (cut to 4999 characters) into the trace log, when
// it is open.
void PDFILog(const char* format, ...) __attribute__((format(printf, 1, 2)));
// One printf-style text (cut to 4999 characters) appended to
// "pdf-error.log".
void PDFErrorLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// What the kit's error raiser throws: the error number, its name and where
// in the kit it was raised.
class CPDFIKitError : public std::runtime_error {
 public:
  CPDFIKitError(int number, const std::string& name, const std::string& file, int line)
      : std::runtime_error(name), number_(number), file_(file), line_(line) {}
  int Number() const { return number_; }
  const std::string& File() const { return file_; }
  int Line() const { return line_; }

 private:
  int number_;
  std::string file_;
  int line_;
};

// Fills the kit's last-error text with the name, writes "Exception: %s, %s,
// line %d, %d" to "pdf-error.log" and throws CPDFIKitError. The kit's run
// catches it and ends with a failure code.
[[noreturn]] void RaiseKitException(int number, const char* name, const char* file, int line);

// The streams of the kit's output and errors. Ghostscript's output and
// errors are read from its process and go to the trace; making or
// destroying these changes no stream and creates no file.
class CStdRedir {
 public:
  CStdRedir() : name_(GetFileNameText()) {}
  virtual ~CStdRedir() = default;
  virtual std::FILE* GetStream() const { return stdout; }
  virtual const char* GetFileName() const { return GetFileNameText(); }
  const std::string& Name() const { return name_; }

 private:
  static const char* GetFileNameText() { return "pdfi_stdout.txt"; }
  std::string name_;
};

class CStdErrRedir : public CStdRedir {
 public:
  std::FILE* GetStream() const override { return stderr; }
  const char* GetFileName() const override { return "pdfi_stderr.txt"; }
};
