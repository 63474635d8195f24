// The current edition configuration and the paths through which the rest
// of the program finds the edition's files, and the maintenance operations
// that encrypt the edition's plain data files into their shipped names and
// decrypt them again (Blowfish under the protected setting
// "EditionFilePassword", led/database/LEDDatabaseService.h). Without a
// current configuration every accessor uses "NA" for the configuration's
// text. User-interface thread only.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "led/edition/SolvaneConfig.h"

// The program's current edition configuration (null: none); setting one
// replaces the one before.
const CSolvaneConfig* GetEditionConfig();
void SetEditionConfig(std::unique_ptr<CSolvaneConfig> config);

std::string GetEditionName();
// The edition's folder in the data folder, and a file in it.
std::string GetEditionDataFolder();
std::string GetEditionFilePath(const std::string& file);
// The data folder's variant folder ("qse\en\", "qse\de-test\",
// "qse\stage\") followed by the edition's name.
std::string GetEditionServerFolder(const std::string& variant);

// The eleven pairs of a shipped (encrypted) name and the current edition's
// plain name, in table order.
std::vector<std::pair<std::string, std::string>> GetEditionFileTable();
// Encrypts every plain file of the table from the plain folder into the
// encrypted folder (made when missing); a failing file is reported by the
// cipher and the others go on; then "Done." Answers the files written.
// A pair whose name is absolute, holds ".." or resolves outside its folder
// is refused with a log line ("qsenc.log", "qsdec.log") and not touched.
int EncryptEditionFiles(const std::string& plainFolder, const std::string& encryptedFolder);
int EncryptEditionFiles(const std::vector<std::pair<std::string, std::string>>& table,
                        const std::string& plainFolder, const std::string& encryptedFolder);
// Decrypts every shipped file of the table into the plain folder, never
// over an existing file, logging to "qsdec.log"; the base folder (the
// plain folder when empty) gets an "LED" folder. Answers the files written.
int DecryptEditionFiles(const std::string& encryptedFolder, const std::string& plainFolder,
                        const std::string& baseFolder = std::string());
int DecryptEditionFiles(const std::vector<std::pair<std::string, std::string>>& table,
                        const std::string& encryptedFolder, const std::string& plainFolder,
                        const std::string& baseFolder = std::string());
// The file ciphers of the edition files under the given password.
int EncryptFileWithPassword(const std::string& source, const std::string& destination,
                            const std::string& password);
int DecryptFileWithPassword(const std::string& source, const std::string& destination,
                            const std::string& password);
