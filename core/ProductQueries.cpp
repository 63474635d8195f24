/*
 * Answers fixed questions about the product and one that depends on the running program's file
 * name; that neon answer is kept once worked out, and the window title and the product texts are
 * chosen by it.
 */
#include "core/ProductQueries.h"

#include <cctype>
#include <optional>

#include "services/resources/ResourceStrings.h"
#include "platform/files/ProgramFile.h"

namespace {

std::optional<bool> g_isNeon;
std::optional<std::string> g_programFileForTest;

}  // namespace

bool IsLEDProgram() { return true; }
bool HasExtendedFeatures() { return true; }
bool HasFullLEDFeatures() { return IsLEDProgram() && HasExtendedFeatures(); }
bool HasGridModesBuiltIn() { return false; }

bool IsNeonProgram() {
  if (!g_isNeon) {
    std::string path = g_programFileForTest ? *g_programFileForTest : GetProgramFilePath();
    // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so a bare file name is
    // taken whole.
    std::string name = path.substr(path.find_last_of("/\\") + 1);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    g_isNeon = name.find("neon") != std::string::npos;
  }
  return *g_isNeon;
}

void ForgetNeonProgramAnswerForTest() { g_isNeon.reset(); }

// Leaves a kept answer in place: after an earlier IsNeonProgram call,
// ForgetNeonProgramAnswerForTest must run before the new name counts.
void SetProgramFileNameForTest(const char* programFileName) {
  if (programFileName) {
    g_programFileForTest = programFileName;
  } else {
    g_programFileForTest.reset();
  }
}

int GetMainResourceId() { return 51; }

std::string GetMainWindowTitle() {
  return std::string(GetResString(IsNeonProgram() ? 7438 : 7629)) + " 7.1";
}

const char* PickProductText(const char* neonText, const char* signText, const char* ledText,
                            const char*) {
  if (IsNeonProgram()) return neonText;
  return IsLEDProgram() ? ledText : signText;
}
