// The messages of imports that read nothing or only part of a file.
#include "exchange/ImportProblem.h"

#include <algorithm>
#include <fstream>
#include <map>

#include "core/AppMessageBox.h"
#include "platform/dialogs/MessageBox.h"

// The path goes into the sentence as given. For a partial DamagedAt at byte 512 the result reads
// "... is damaged at byte 512: only the part before it was imported."
std::string ImportProblemText(const std::string& path, ImportProblem problem, bool partial,
                              std::int64_t byte) {
  const std::string file = "The file " + path;
  switch (problem) {
    case ImportProblem::CutShort:
      return partial ? file + " is cut short: only the part before the cut was imported."
                     : file + " could not be imported: it is cut short.";
    case ImportProblem::DamagedAt:
      return partial ? file + " is damaged at byte " + std::to_string(byte) +
                           ": only the part before it was imported."
                     : file + " could not be imported: it is damaged at byte " +
                           std::to_string(byte) + ".";
    case ImportProblem::OnlyShadings:
      return file + " imported nothing: it holds only shadings, which are skipped.";
    case ImportProblem::NothingToImport:
      break;
  }
  // Reached through the break of NothingToImport, and also by a value outside the enumerators, so
  // the function has a sentence for any input.
  return file + " imported nothing: it holds no object that could be imported.";
}

void ShowImportProblem(const std::string& path, ImportProblem problem, bool partial,
                       std::int64_t byte) {
  // The temporary string lives until the end of this statement, so the pointer from c_str() stays
  // valid while the box is open.
  AppMessageBox(ImportProblemText(path, problem, partial, byte).c_str(), nullptr,
                MB_OK | (partial ? MB_ICONINFORMATION : MB_ICONWARNING));
}

std::string PrintableName(const std::string& text) {
  // The cut counts bytes, not characters, and a shorter text is kept whole.
  std::string out = text.substr(0, 60);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) c = '?';
  return out;
}

bool EndsWithMarker(const std::string& path, const std::string& marker) {
  // Opened at its end, so that tellg gives the size without a separate seek.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  // A file of 5000 bytes is read from 3976 on, one of 300 bytes from 0.
  const std::streamoff from = std::max<std::streamoff>(0, size - 1024);
  in.seekg(from);
  std::string tail(static_cast<std::size_t>(size - from), '\0');
  in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
  // The marker may stand anywhere in the tail, so line breaks or padding after it do no harm.
  return tail.find(marker) != std::string::npos;
}

bool PostScriptCutShort(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string line;
  // This reads the first line away, so the loop below starts at the second one.
  if (!in || !std::getline(in, line) || line.rfind("%!PS-Adobe-", 0) != 0) return false;
  // The sections opened and not yet closed, by name ("Prolog", "Setup").
  std::map<std::string, int> open;
  bool deferred = false, trailer = false, header = true, body = false;
  // The name ends at a colon, a blank or the "\r" that getline leaves in files with CRLF ends.
  // "%%BeginResource: font A" from 7 and "%%EndResource" from 5 both give "Resource", so the two
  // lines meet under one key.
  const auto name = [](const std::string& text, std::size_t from) {
    std::size_t end = from;
    while (end < text.size() && text[end] != ':' && text[end] != ' ' && text[end] != '\r') ++end;
    return text.substr(from, end - from);
  };
  while (std::getline(in, line)) {
    if (line.rfind("%%", 0) != 0) {
      // The header ends at its first line that is no comment.
      if (!line.empty() && line[0] != '%' && line[0] != '\r') header = false;
      if (!header) body = true;
      continue;
    }
    // Taken out before the "%%End" test, and without counting as body, so that a file of header
    // comments alone is not reported as cut.
    if (line.rfind("%%EndComments", 0) == 0) {
      header = false;
      continue;
    }
    if (!header) body = true;
    // Looked for in the header only; the same words further down defer nothing.
    if (header && line.find("(atend)") != std::string::npos) deferred = true;
    if (line.rfind("%%Trailer", 0) == 0) trailer = true;
    // A count rather than a flag, because sections of one name can nest: two begins and one end
    // leave 1, which is reported as open.
    if (line.rfind("%%Begin", 0) == 0) ++open[name(line, 7)];
    if (line.rfind("%%End", 0) == 0 && line.rfind("%%EndComments", 0) != 0) {
      auto it = open.find(name(line, 5));
      // An end without its begin is ignored; a count below zero would hide a section opened later.
      if (it != open.end() && it->second > 0) --it->second;
    }
  }
  // "%%EndComments" never reaches the counting above, so a "%%BeginComments" would stay open for
  // good without this.
  open.erase("Comments");
  for (const auto& [section, depth] : open)
    if (depth > 0) return true;
  if (deferred && !trailer) return true;
  // A header alone is no document begun: nothing shows it was cut.
  return body && !EndsWithMarker(path, "%%EOF") && !EndsWithMarker(path, "%%Trailer") &&
         !EndsWithMarker(path, "showpage");
}
