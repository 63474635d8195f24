// Names taken from data (a brand, a font, a module series) that a file or
// folder is named after.
#pragma once

#include <string>

// The name may serve as one file or folder name: not empty, not "." or
// "..", no separator, drive colon, control character or character a file
// name cannot hold ("*?\"<>|").
bool IsPlainFileNamePart(const std::string& name);
