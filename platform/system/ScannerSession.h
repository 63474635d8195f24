// A scanning session over SANE: the program's identity, the list of image
// sources, choosing one, the device's scan settings (its paper source,
// mode, resolution and scan area), acquiring one page or every page of a
// document feeder into imaging bitmaps, and the text of the last failure.
// One session at a time; the scanner library is set up when the session
// opens and shut down when it closes.
#pragma once

#include <functional>
#include <string>
#include <vector>

class ImageBitmap;

// Who asks for the images (kept with the session and traced when it opens).
struct ScannerIdentity {
  std::string manufacturer;
  std::string productName;
  std::string version;
};

// The settings a scan is made with; an empty text or 0 keeps the device's
// own value. The scan area is in millimetres from the top left corner;
// right and bottom both 0 keep the device's area.
struct ScanSettings {
  std::string source;
  std::string mode;
  int resolution = 0;
  double left = 0, top = 0, right = 0, bottom = 0;
};

// What the chosen device offers, with its settings now.
struct ScanChoices {
  std::vector<std::string> sources;
  std::vector<std::string> modes;
  std::vector<int> resolutions;
  double maxWidth = 0, maxHeight = 0;
  ScanSettings current;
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
  // Reads the chosen source's settings and what it offers; false, with the
  // error text, when the device cannot be opened.
  bool ReadChoices(ScanChoices& out);
  // The settings the next scans are made with.
  void SetSettings(const ScanSettings& settings) { settings_ = settings; }
  const ScanSettings& GetSettings() const { return settings_; }
  // Whether a paper source of that name is a document feeder.
  static bool IsFeederSource(const std::string& source);
  // Scans from the chosen source with the settings: every page of a
  // document feeder until the device has no more documents (one page with
  // singlePage), one page from any other source. Each page goes to onPage
  // as it is finished; progress gets the percent of the page read and
  // false from it cancels (once the device has ended that page, which is
  // dropped). Answers the number of pages handed over; the
  // error text is set when a failure or nothing scanned ended it, and
  // WasCancelled tells a cancel. Pages are 24 bits for colour, 8 for grey
  // and line art.
  int AcquirePages(bool singlePage, const std::function<void(const ImageBitmap&)>& onPage,
                   const std::function<bool(int percent)>& progress);
  bool WasCancelled() const { return cancelled_; }
  // The text of the last failure; empty after a success.
  const std::string& GetErrorText() const { return error_; }

 private:
  ScannerIdentity identity_;
  bool open_ = false;
  std::string selected_;
  std::string error_;
  ScanSettings settings_;
  bool cancelled_ = false;
};
