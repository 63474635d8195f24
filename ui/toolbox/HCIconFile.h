// The high-colour icon file of a toolbox configuration
// ("<data folder>/Icons/<name>.hci"), little-endian, version 2:
//
//   "HCICONS" and a zero byte, the version (16 bits), the icon count, and
//   from version 2 on the width and height every icon has (32 bits each);
//   then per icon: a record version (16 bits, written 1), the command, the
//   width, the height and the number of pixel bytes (width x height x 4,
//   or 0 for no picture), followed by the pixels, top row first, blue,
//   green, red and alpha, not premultiplied.
//
// Reading replaces the table's entries. A file that does not start with the
// magic is no icon file; a version 2 record whose size differs from the
// header's, a record that is larger than an icon can be (kMaxIconSide), one
// whose byte count is not its pixels' or one cut short makes the file
// corrupt, and the table is left empty. A command met a second time is
// kept with command 0 and no name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class CHCIcons;

enum class HCIconFileResult { kRead, kNotIconFile, kCorrupt };

// The largest width or height of a stored icon.
constexpr int kMaxIconSide = 256;

// The file's bytes into the table (emptied first).
HCIconFileResult ParseHighColorIcons(const std::uint8_t* data, std::size_t size, CHCIcons& table);
// The bytes of a file holding the table; empty for an empty table. Icons
// of another size than the first one's are written as they are, which
// makes a file that reads back as corrupt: callers keep one size.
std::string FormatHighColorIcons(const CHCIcons& table);

// The current configuration's icon file into the program's icon table
// (TheHCIcons). False, with the table untouched, when the file cannot be
// opened; false with a warning ("%s is not an HCIcon file!" or "%s is
// corrupt, high color mode disabled.") and an empty table when it is bad.
bool LoadHighColorIcons();
// The same for a file named by its path.
bool LoadHighColorIcons(const std::string& path);
// An icon table into the icon file of the path; false when it cannot be
// written.
bool SaveHighColorIcons(const std::string& path, const CHCIcons& table);
// The icon width in the header of a version 2 icon file; 0 for no file,
// another magic or a version 1 file.
int PeekHighColorIconSize(const std::string& path);
