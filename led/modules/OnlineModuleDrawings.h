// The module drawings of the LED database web service: one gzip-compressed
// dump of text files, each begun by a line "[[[FILE: <brand>/<file>"
// whose path is relative to the data folder's "LED\Drawings". The dump is
// unpacked in memory; every file whose path stays a brand folder and a file
// name inside "LED\Drawings" is written there, every other path is refused
// and logged to "loaddrawings.log". User-interface thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CProgressLink;

constexpr const char* kModuleDrawingsLog = "loaddrawings.log";

// One file of the dump: the path its file line gives and its lines.
struct ModuleDrawingDumpFile {
  std::string path;
  std::vector<std::string> lines;
};

// Unpacks a whole gzip stream (several members one after the other are
// joined). False, out emptied, for bytes that are no gzip stream or end
// before the stream does.
bool GunzipBytes(const std::vector<std::uint8_t>& bytes, std::string& out);

// The files of the unpacked dump: the text is split at every carriage
// return and line feed, empty lines dropped; a line beginning with
// "[[[FILE: " starts a file whose path is the rest of the line; lines
// before the first such line belong to no file.
std::vector<ModuleDrawingDumpFile> ParseModuleDrawingsDump(const std::string& text);

// The path of a dump file below the drawings folder with every "?" made
// "_" and "\" taken as "/": a file name, or a brand folder and a file name,
// each a plain file name part. Empty for anything else (an absolute path,
// a drive, "..", more parts, an empty part).
std::string ModuleDrawingDumpPath(const std::string& path);

// Writes the files below the folder, each whole through a temporary file
// (a second file of the same path replaces the first). A refused path, or
// one that would not lie inside the folder, is logged and skipped; a file
// that cannot be written is logged and, until the user declines to see
// more in this run, asked about. The progress link (when given) counts the
// files. Answers the files written.
int WriteModuleDrawingFiles(const std::vector<ModuleDrawingDumpFile>& files,
                            const std::string& folder, CProgressLink* progress);

// Downloads the drawings of the brand (all brands for an empty text) from
// "/drawings/dumpgz.php?Brand=<brand>" of the service over TLS with the
// account (the public one without a user name) and writes them below
// "LED\Drawings" of the data folder. An empty answer says "Unable to
// retrieve module drawings file."; an answer that is no complete gzip
// stream writes nothing and says so. Answers the files written.
int GetOnlineModuleDrawings(CProgressLink* progress, const char* user, const char* password,
                            const std::string& brand);
