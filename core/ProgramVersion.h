// The program's version texts as the logs write them: the version with its
// build number (activity log) and the full version text (print log). The
// start-up code sets them once from the program's version record; until
// then they are empty.
#pragma once

#include <string>

// Only the tests call it; defined in tests/support/probes.
void SetProgramVersionTexts(const std::string& versionWithBuild, const std::string& fullVersion);
const std::string& GetVersionText();
const std::string& GetFullVersionText();
