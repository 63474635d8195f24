// A scanning session over SANE: the program's identity, the list of image
// sources, choosing one and acquiring one page from it into an imaging
// bitmap, and the text of the last failure. One session at a time; the
// scanner library is set up when the session opens and shut down when it
// closes.
#pragma once

#include <string>
#include <vector>

class ImageBitmap;

// Who asks for the images (kept with the session and traced when it opens).
struct ScannerIdentity {
  std::string manufacturer;
  std::string productName;
  std::string version;
};

class ScannerSession {
 public:
  explicit ScannerSession(const ScannerIdentity& identity);
  ~ScannerSession();
  ScannerSession(const ScannerSession&) = delete;
  ScannerSession& operator=(const ScannerSession&) = delete;

  // The scanner library could be set up.
  bool IsOpen() const { return open_; }
  const ScannerIdentity& GetIdentity() const { return identity_; }
  // The names of the sources the library finds now (local devices).
  std::vector<std::string> ListSources();
  // Chooses the source of that name, or the first one for an empty name;
  // false (with the error text) when there is none of it.
  bool SelectSource(const std::string& name);
  const std::string& GetSelectedSource() const { return selected_; }
  // Scans one page from the chosen source into the bitmap (24 bits for
  // colour, 8 for grey and line art); false, with the error text, when
  // nothing was scanned.
  bool AcquirePage(ImageBitmap& out);
  // The text of the last failure; empty after a success.
  const std::string& GetErrorText() const { return error_; }

 private:
  ScannerIdentity identity_;
  bool open_ = false;
  std::string selected_;
  std::string error_;
};
