// The one place that makes layout file objects: the loading and saving
// front end asks it for a class of the family by kind, never constructs one
// itself. A kind whose class this build does not have yet gives null, and
// LayoutFormatName names it for the "format not available" message. Tests
// put a factory of their own in place (SetCurrent) to record what the front
// end asks for.
#pragma once

#include <memory>
#include <string>
#include <vector>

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
  // Only the tests call it; defined in tests/support/probes.
  static void SetCurrent(CLayoutFileFactory* factory);
};

// "version 5", "XML" ...: how the messages name a format.
const char* LayoutFormatName(LayoutFileKind kind);

// The types of the Save As dialog, by type index from 1, in the order of
// the dialog's type list (string 19020): the XML layout, the binary
// versions 6.5, 6, 5.1 and 4.1, the layout database.
struct LayoutSaveType {
  const char* extension;  // ".lm", ".lyt", ".kvq"
  float version;
  bool xml;
  bool database;
  bool legacy;  // a binary version, offered only with "Allow LYT Save"
};
// The table's rows; count receives their number.
// Only the tests call it; defined in tests/support/probes.
const LayoutSaveType* LayoutSaveTypes(int& count);
// The row of a type index from 1; null outside the table.
const LayoutSaveType* LayoutSaveTypeAt(int index);
// The type index (from 1) that saving under the name with the chosen type
// writes, with the name made to match it: a name without an extension, or
// with one that names no layout format, gets the type's extension; a name
// whose extension is that of another format the program writes switches
// to that format's first row (a legacy one only when legacy saves are
// allowed, else the name keeps the type and SaveLayout refuses it). 0 for
// an index outside the table.
int ResolveLayoutSaveType(std::string& name, int index, bool legacyAllowed);
// The save dialog's type list made from the full list ("name|pattern|"
// per row of the table, in order, ended by "|"): without the legacy rows
// when legacy saves are off. rows receives the table's type index (from 1)
// of each listed type, in order; a list with fewer pairs than the table
// lists what it has.
std::string LayoutSaveTypeList(const std::string& allTypes, bool legacyAllowed,
                               std::vector<int>& rows);
// The extension a file of the kind is written under: ".lm", ".kvq" or
// ".lyt" (every binary version).
const char* LayoutKindExtension(LayoutFileKind kind);
// Whether writing the kind under the path's name would put one layout
// format under another's extension (XML under ".lyt", a database under
// ".lm" ...). Names of no layout format (".asl", a backup) are not.
bool IsForeignLayoutExtension(const std::string& path, LayoutFileKind kind);
