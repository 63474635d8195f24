// The two statistics text templates, the letter template and the totals
// template, kept in the settings store per user-interface language and per
// unit system. The LED information code fills their "$" variables; this
// file owns their keys and their default texts.
#pragma once

#include <string>

// "LetterStatsTemplate-" / "TotalsStatsTemplate-" + the language code +
// "-M" when "Globals.Metric" is on, else "-I".
std::string LetterStatsTemplateKey();
std::string TotalsStatsTemplateKey();

// The default texts as the store holds them: Windows-1252 bytes ("²" is
// the byte 0xB2), lines joined by a carriage return and a line feed.
const char* DefaultLetterStatsTemplate(bool metric);
const char* DefaultTotalsStatsTemplate(bool metric);

// The template of the current language and unit system, as UTF-8. A missing
// key gives the default text, which the store writes back.
std::string GetLetterStatsTemplate();
std::string GetTotalsStatsTemplate();

// Store the text (UTF-8) under the current key, in Windows-1252, and return
// it. A character Windows-1252 cannot hold is stored as '?'.
std::string SetLetterStatsTemplate(const std::string& text);
std::string SetTotalsStatsTemplate(const std::string& text);

// What the statistics template dialog does when it opens: the per-language
// templates become the working settings "Globals.LetterStatsTemplate" and
// "Globals.TotalsStatsTemplate" that the LED information code reads.
// Only the tests call it; defined in tests/support/probes.
void LoadStatsTemplatesIntoGlobals();
// What the dialog does when it is confirmed: the texts go into the working
// settings and under the per-language keys.
void StoreStatsTemplates(const std::string& letterText, const std::string& totalsText);
