// The messages of imports that read nothing or only part of a file.
#include "exchange/ImportProblem.h"

#include <algorithm>
#include <fstream>

#include "core/AppMessageBox.h"
#include "platform/dialogs/MessageBox.h"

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
  return file + " imported nothing: it holds no object that could be imported.";
}

void ShowImportProblem(const std::string& path, ImportProblem problem, bool partial,
                       std::int64_t byte) {
  AppMessageBox(ImportProblemText(path, problem, partial, byte).c_str(), nullptr,
                MB_OK | (partial ? MB_ICONINFORMATION : MB_ICONWARNING));
}

std::string PrintableName(const std::string& text) {
  std::string out = text.substr(0, 60);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) c = '?';
  return out;
}

bool EndsWithMarker(const std::string& path, const std::string& marker) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  const std::streamoff from = std::max<std::streamoff>(0, size - 1024);
  in.seekg(from);
  std::string tail(static_cast<std::size_t>(size - from), '\0');
  in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
  return tail.find(marker) != std::string::npos;
}
