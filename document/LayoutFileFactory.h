// The one place that makes layout file objects: the loading and saving
// front end asks it for a class of the family by kind, never constructs one
// itself. A kind whose class this build does not have yet gives null, and
// LayoutFormatName names it for the "format not available" message. Tests
// put a factory of their own in place (SetCurrent) to record what the front
// end asks for.
#pragma once

#include <memory>

class CLayoutFile;

// The classes of the family, by the format they read and write.
enum class LayoutFileKind {
  V4,   // CLayoutFile, ".lyt" version 4
  V5,   // CLayoutFile5
  V6,   // CLayoutFile6 (versions 6.0 and 6.5)
  V7,   // CLayoutFile7
  XML,  // CLayoutFile7XML, ".lm"
  SQL,  // CLayoutFileSQL, ".kvq"
};

class CLayoutFileFactory {
 public:
  virtual ~CLayoutFileFactory() = default;

  // A new file object of the kind, not open yet; null when the class is not
  // available in this build.
  virtual std::unique_ptr<CLayoutFile> Make(LayoutFileKind kind);

  // The factory in use: the program's own unless a test set another. A
  // null argument puts the program's own back.
  static CLayoutFileFactory& Current();
  static void SetCurrent(CLayoutFileFactory* factory);
};

// "version 5", "XML" ...: how the messages name a format.
const char* LayoutFormatName(LayoutFileKind kind);
