// The comparisons by which the EPS importers classify a line: whole lines
// and their last two characters in the same case, starts and ends of lines
// in any case.
#pragma once

namespace eps_line {

// The whole line, case-sensitive.
bool Is(const char* line, const char* text);
// The line's last two characters, case-sensitive.
bool LastTwo(const char* line, const char* two);
bool EndsWithNoCase(const char* line, const char* tail);
bool BeginsWithNoCase(const char* line, const char* head);
// Past the leading blanks and tabs.
const char* SkipBlanks(const char* line);

}  // namespace eps_line
