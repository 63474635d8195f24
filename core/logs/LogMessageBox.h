// The warning box of the history logs (archive failures). One function, so
// that the whole area switches to the program's own message box at once.
#pragma once

void ShowLogWarning(const char* text);
