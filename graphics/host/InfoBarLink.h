// The editor's information bar as the model writes to it: the editor
// installs its two kinds of line once its window procedure has run;
// before that, and where no editor is, a line shows nothing.
// User-interface thread only.
#pragma once

void SetInfoBarLines(void (*diagnostic)(const char* text), void (*always)(const char* text));
// A diagnostic line, shown only in the diagnostic mode with the messages
// on.
void ShowDiagnosticInfoLine(const char* text);
// A line shown in every mode (in QD mode in the help bar's text).
void ShowInfoLine(const char* text);
