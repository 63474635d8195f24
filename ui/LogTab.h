// Lines for the log tab of the side bar, for developers: the tab, once it
// exists, takes them through its sink; developer logging
// ("Globals.DevLoggingEnabled") switches them on.
#pragma once

#include <functional>
#include <string>

// The tab's receiver of appended text (null: no tab).
using LogTabSink = std::function<void(const std::string& text)>;
void SetLogTabSink(LogTabSink sink);

// Formats the text and appends it to the tab when the tab exists and
// developer logging is on.
void LogTabPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
