// The program's command line: the early check of the raw text, the parsed
// form the main frame's creation reads (ProcessCommandLine), and the
// registration of the program's document types with the desktop.
//
// The command line holds a file to open, the prefix "-qd" or the flag "qd"
// (QD mode), a flag beginning with "d" (debug output level 1), and
// "--lastfile" or the flag "lastfile" (open the most recent file). Flags
// begin with "-" or "/" (platform/framework/CommandLineInfo.h).
// User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/framework/CommandLineInfo.h"

// The check of the raw command line (GetAppCommandLine) early in the
// start: a text beginning with "-qd" turns QD mode on and loses the prefix
// (and the blank after it), so that later parsing never sees it; the text
// "--lastfile" and nothing else sets OpenLastFile.
void CheckRawCommandLine();

class CKVCommandLineInfo : public CCommandLineInfo {
 public:
  // Writes "ParseParam(<param>,<flag>,<last>)" to the start-up log. A flag
  // beginning with "d" sets the debug output level to 1; else "qd" turns QD
  // mode on; else "lastfile" makes the first recent file the file to open
  // (empty without one). Then the base handling runs in every case.
  void ParseParam(const char* param, bool isFlag, bool isLast) override;
};

// The command-line object ProcessCommandLine made; null before.
CKVCommandLineInfo* GetCommandLineInfo();

// Registers the layout type ".lyt" and the document string 8 with the
// desktop, takes the splash down, parses the command line (not in QD mode),
// gives the document its new state and brings the main window forward.
// True.
bool ProcessCommandLine();

// Registers the document type whose document string has the id: its sixth
// part (newline-separated) is the file type id, the fifth the extension,
// the seventh the display name. Nothing when the string or its type id is
// empty. An extension the desktop gives another type already keeps it.
// False when nothing was registered.
bool RegisterExtraDocType(unsigned id);

// The same for a document string given as text.
bool RegisterDocString(const char* docString);

// The id of the layout template's document string.
constexpr unsigned kLayoutDocStringId = 51;

// Writes (on) or removes (off) the desktop's thumbnailer entry of the
// layout type, which runs this program in its thumbnail mode; an entry in
// place already is not written again. False when it could not be done.
bool SetLayoutThumbnailer(bool on);

// The thumbnail mode: the arguments "--thumbnail <layout> <PNG file>
// <size>" write the layout's preview picture, scaled to fit the size, as
// a PNG file. 0 when it was written, 1 when the layout has no picture or
// the file cannot be written, -1 when the arguments are not this mode.
int RunThumbnailMode(const std::vector<std::string>& arguments);
