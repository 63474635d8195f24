// Whether the open layout shows its statistics labels as template-text
// objects: the TrueType statistics switch of the current layout editor's
// page ("truetype-stats-mode" of XML layouts; off after loading a binary
// layout). False without a current layout editor.
#pragma once

bool IsTrueTypeStatsMode();
// Switches the current layout editor's TrueType statistics mode; nothing
// without one.
void SetTrueTypeStatsMode(bool on);
