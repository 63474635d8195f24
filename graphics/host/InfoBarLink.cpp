/*
 * Forwards text to one of two installed callbacks; a null callback or null text drops the line
 * silently. Installing replaces both callbacks together.
 */
#include "graphics/host/InfoBarLink.h"

namespace {

void (*g_diagnostic)(const char* text) = nullptr;
void (*g_always)(const char* text) = nullptr;

}  // namespace

void SetInfoBarLines(void (*diagnostic)(const char* text), void (*always)(const char* text)) {
  g_diagnostic = diagnostic;
  g_always = always;
}

void ShowDiagnosticInfoLine(const char* text) {
  if (g_diagnostic && text) g_diagnostic(text);
}

void ShowInfoLine(const char* text) {
  if (g_always && text) g_always(text);
}
