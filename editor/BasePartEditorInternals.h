// State the parts of CGraphicsEditor share between their files.
#pragma once

// Set by the default window procedure the first time it runs; the
// info-bar texts wait for it.
extern bool g_editorWindowProcRan;
