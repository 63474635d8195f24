// The one message of an import that read nothing, or only part of a file:
// it names the file and says what is wrong with it, in words, never with
// the file's own bytes.
#pragma once

#include <cstdint>
#include <string>

enum class ImportProblem {
  CutShort,        // the file ends before its end marker
  DamagedAt,       // the file cannot be read on from a byte
  OnlyShadings,    // everything drawn was shading, which the filter skips
  NothingToImport  // the file holds no object
};

// The message text. partial: what came before the problem was imported
// (CutShort and DamagedAt only); byte is the damaged place (DamagedAt).
std::string ImportProblemText(const std::string& path, ImportProblem problem, bool partial,
                              std::int64_t byte = 0);
// Shows it as a warning (an information for a partial import).
void ShowImportProblem(const std::string& path, ImportProblem problem, bool partial,
                       std::int64_t byte = 0);
// The text with every byte outside printable ASCII replaced by "?", and cut
// to 60 characters: a name read from a file, fit for a message.
std::string PrintableName(const std::string& text);
// Whether the file's last kilobyte holds the end marker (a PDF's "%%EOF");
// false for a file that cannot be read.
bool EndsWithMarker(const std::string& path, const std::string& marker);
// Whether a PostScript file that follows the document structure (its first
// line starts "%!PS-Adobe-") ends before its end, where the interpreter
// may see nothing wrong: a "%%Begin..." section is left open, a header
// comment deferred to the trailer ("(atend)") has no "%%Trailer", or
// something follows the header comments and the last kilobyte holds none
// of "%%EOF", "%%Trailer" and "showpage". False for any other file, and
// for one that cannot be read.
bool PostScriptCutShort(const std::string& path);
