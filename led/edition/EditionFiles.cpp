/*
 * Holds the current edition configuration, derives the edition's paths from its name, and encrypts
 * or decrypts its data files in a batch. The batch functions walk a table of shipped and plain
 * names, pass both names of a pair through InsideFolder and hand the resulting paths to the
 * Blowfish cipher. A refused or failed pair does not stop the rest. The name decides both the
 * folder and the table, so the configuration must be set before paths are asked for.
 */
#include "led/edition/EditionFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/crypt/FileCrypt.h"
#include "core/files/DataFiles.h"
#include "core/files/FileHelpers.h"
#include "core/files/PathHelpers.h"
#include "core/logs/LogFile.h"
#include "led/database/LEDDatabaseService.h"
#include "platform/dialogs/MessageBox.h"

namespace {

namespace fs = std::filesystem;

// The static inside the function is made at first use, so it is ready whichever caller comes
// first. It owns the configuration: a pointer got from GetEditionConfig is valid only until the
// next SetEditionConfig.
std::unique_ptr<CSolvaneConfig>& CurrentConfig() {
  static std::unique_ptr<CSolvaneConfig> config;
  return config;
}

// The configuration's text, "NA" without a configuration.
template <typename Getter>
std::string ConfigText(Getter getter) {
  // The call through the member pointer is virtual, so a derived edition's override answers: with
  // a CBrelleLEDConfig, GetName gives "Brelle LED".
  const CSolvaneConfig* config = GetEditionConfig();
  return config ? (config->*getter)() : std::string("NA");
}

// A path of stored form ("\" separators) as this system writes it.
std::string Joined(const std::string& folder, const std::string& name) {
  std::string path = JoinPath(folder.c_str(), name.c_str());
  // "LED\PlexFaces.xml" ends in "LED/PlexFaces.xml"; separators in the folder are changed as well.
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

// The path of a name of the table in its folder, or empty when the name
// is absolute, holds a ".." part or resolves (through links) outside the
// folder: the edition files are read and written only inside their folders.
std::string InsideFolder(const std::string& folder, const std::string& name) {
  // The colon test turns away drive letters such as "C:x", which do not begin with a separator.
  if (name.empty() || name[0] == '/' || name[0] == '\\' || name.find(':') != std::string::npos)
    return std::string();
  std::string part;
  // The loop runs one step past the last character so that the final part is tested too.
  // "LED\..\x" is refused at its second separator, while "a..b" passes because only a whole part
  // of ".." counts.
  for (std::size_t k = 0; k <= name.size(); ++k) {
    if (k == name.size() || name[k] == '/' || name[k] == '\\') {
      if (part == "..") return std::string();
      part.clear();
    } else {
      part += name[k];
    }
  }
  const std::string path = Joined(folder, name);
  std::error_code error;
  // weakly_canonical accepts a path whose last parts do not exist yet, as a file still to be
  // written needs, and the error argument makes it report failure without throwing.
  const fs::path base = fs::weakly_canonical(fs::path(folder), error);
  if (error) return std::string();
  const fs::path target = fs::weakly_canonical(fs::path(path), error);
  if (error) return std::string();
  // With the base "/d/e", a target that a link leads to "/d/f/x" becomes "../f/x" and is refused.
  // The comparison uses the resolved paths, but the caller gets the joined one.
  const fs::path relative = target.lexically_relative(base);
  if (relative.empty() || *relative.begin() == "..") return std::string();
  return path;
}

// The shipped list and both plain lists are matched by index: "qsled4.dat" is the title block in
// either edition. Moving an entry in one list alone would decrypt a file under another file's
// name.
constexpr const char* kShippedNames[11] = {"qsled1.dat", "qsled2.dat",  "qsled3.dat", "qsled4.dat",
                                           "qsled5.dat", "qsled6.dat",  "qsled7.dat", "qsled8.dat",
                                           "qsled9.dat", "qsled10.dat", "qsled11.dat"};
constexpr const char* kSolvaneNames[11] = {"PTRatios.csv",
                                           "Sidelight.csv",
                                           "CanDepthRanges.csv",
                                           "solvane-title-block.lm",
                                           "kvlogo_solvane.png",
                                           "LEDTemplateMetricQS.xls",
                                           "LEDTemplateEnglishQS.xls",
                                           "LEDXL-QS-I.xml",
                                           "LEDXL-QS-M.xml",
                                           "LED\\PlexFaces.xml",
                                           "LED\\VinylFaces.xml"};
constexpr const char* kBrelleNames[11] = {"PTRatios.csv",
                                          "Sidelight.csv",
                                          "CanDepthRanges.csv",
                                          "Brelle-LED-Title-Block.lm",
                                          "kvlogo_brelle.png",
                                          "LEDTemplateMetricBrelle.xls",
                                          "LEDTemplateEnglishBrelle.xls",
                                          "LEDXL-QS-I.xml",
                                          "LEDXL-QS-M.xml",
                                          "LED\\PlexFaces.xml",
                                          "LED\\VinylFaces.xml"};

}  // namespace

const CSolvaneConfig* GetEditionConfig() { return CurrentConfig().get(); }
void SetEditionConfig(std::unique_ptr<CSolvaneConfig> config) {
  CurrentConfig() = std::move(config);
}

std::string GetEditionName() { return ConfigText(&CSolvaneConfig::GetName); }
std::string GetEditionDataFolder() { return GetDataFilePath(GetEditionName().c_str()); }
std::string GetEditionFilePath(const std::string& file) {
  return Joined(GetEditionDataFolder(), file);
}
// The variant is put directly before the name, so it must bring its own closing separator:
// "qse\en\" gives "qse\en\Brelle LED".
std::string GetEditionServerFolder(const std::string& variant) {
  return GetDataFilePath((variant + GetEditionName()).c_str());
}

std::vector<std::pair<std::string, std::string>> GetEditionFileTable() {
  // Every other name, "NA" without a configuration included, gets the Solvane names.
  const bool brelle = GetEditionName() == "Brelle LED";
  std::vector<std::pair<std::string, std::string>> table;
  for (int k = 0; k < 11; ++k)
    table.emplace_back(kShippedNames[k], brelle ? kBrelleNames[k] : kSolvaneNames[k]);
  return table;
}

// The batch functions add this result to their count of files written, and decryption takes 0 as
// failure.
int EncryptFileWithPassword(const std::string& source, const std::string& destination,
                            const std::string& password) {
  return CFileCrypt::EncryptFileBlowfish(source.c_str(), destination.c_str(), password.c_str());
}

int DecryptFileWithPassword(const std::string& source, const std::string& destination,
                            const std::string& password) {
  return CFileCrypt::DecryptFileBlowfish(source.c_str(), destination.c_str(), password.c_str());
}

int EncryptEditionFiles(const std::string& plainFolder, const std::string& encryptedFolder) {
  return EncryptEditionFiles(GetEditionFileTable(), plainFolder, encryptedFolder);
}

int EncryptEditionFiles(const std::vector<std::pair<std::string, std::string>>& table,
                        const std::string& plainFolder, const std::string& encryptedFolder) {
  const std::string password = GetEditionFilePassword();
  // The folders of a path to a file: the folder itself is made.
  CreateFolderPath(Joined(encryptedFolder, "x").c_str());
  CLogFile log("qsenc.log", "at");
  int written = 0;
  for (const auto& [shipped, plain] : table) {
    // Encryption reads the plain name and writes the shipped one; decryption uses the same pair
    // the other way round.
    const std::string source = InsideFolder(plainFolder, plain);
    const std::string target = InsideFolder(encryptedFolder, shipped);
    if (source.empty() || target.empty()) {
      log.Write(FormatTemp("Refusing '%s' -> '%s': not a name inside the folder", plain.c_str(),
                           shipped.c_str()));
      continue;
    }
    written += EncryptFileWithPassword(source, target, password);
  }
  AppMessageBox("Done.", nullptr, MB_OK | MB_ICONINFORMATION);
  return written;
}

int DecryptEditionFiles(const std::string& encryptedFolder, const std::string& plainFolder,
                        const std::string& baseFolder) {
  return DecryptEditionFiles(GetEditionFileTable(), encryptedFolder, plainFolder, baseFolder);
}

int DecryptEditionFiles(const std::vector<std::pair<std::string, std::string>>& table,
                        const std::string& encryptedFolder, const std::string& plainFolder,
                        const std::string& baseFolder) {
  const std::string password = GetEditionFilePassword();
  CLogFile log("qsdec.log", "at");
  log.Write("Begin");
  // The "x" stands for a file name, so the "LED" folder itself is made. The base folder matters
  // only here; the files themselves go to the plain folder.
  CreateFolderPath(Joined(baseFolder.empty() ? plainFolder : baseFolder, "LED/x").c_str());
  int written = 0;
  for (const auto& [shipped, plain] : table) {
    const std::string source = InsideFolder(encryptedFolder, shipped);
    const std::string target = InsideFolder(plainFolder, plain);
    if (source.empty() || target.empty()) {
      log.Write(FormatTemp("Refusing '%s' -> '%s': not a name inside the folder", shipped.c_str(),
                           plain.c_str()));
      continue;
    }
    // A second run over a full plain folder writes nothing and answers 0; a plain file must be
    // deleted before its shipped version can replace it.
    if (FileExists(target.c_str())) {
      log.Write(FormatTemp("Skipping '%s': exists", target.c_str()));
      continue;
    }
    // A name in a subfolder ("LED\\PlexFaces.xml") gets its folder.
    CreateFolderPath(target.c_str());
    // Logged before the work starts, so that a run that breaks off shows which file it was at.
    log.Write(FormatTemp("Decrypting '%s'", target.c_str()));
    const int done = DecryptFileWithPassword(source, target, password);
    log.Write(FormatTemp(done ? "  Done '%s'" : "  Failed '%s'", target.c_str()));
    written += done;
  }
  log.Write("End");
  return written;
}
