// The files of the session history logs in the "logs" folder of the data
// folder: "history-sn00000-0001.log", "history-sn00000-0002.log" ...
#pragma once

#include <string>
#include <vector>

// The "logs" folder of the data folder.
std::string SessionLogFolder();
// True for a file name of the session log form (no folder part).
bool IsSessionLogName(const std::string& fileName);
// The session logs in the folder, full paths, names in descending order.
std::vector<std::string> ListSessionLogs();
// Creates the folder when needed and answers the first numbered name that
// does not exist yet and can be opened for appending (the file then exists,
// empty); empty when none can be made.
std::string NewSessionLogPath();
// True when the file can be opened for appending (which creates it when it
// does not exist).
bool CanOpenForAppend(const std::string& path);
