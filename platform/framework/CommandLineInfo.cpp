/*
 * Splits a command-line text into arguments, joins arguments back into a text, and interprets them
 * one by one. ParseCommandLine sorts each argument into flag or plain and hands it to the virtual
 * ParseParam, which builds up its findings in the info object, so the order of the arguments
 * matters. The program's own command line is one shared string, handed out by reference.
 */
#include "platform/framework/CommandLineInfo.h"

#include <filesystem>

namespace {

std::string g_commandLine;

// "-x" is a flag; so is "/x", unless it is a path: it holds a further "/"
// or names an existing file, as the absolute paths the desktop passes do.
bool IsFlag(const std::string& argument) {
  // A lone "-" or "/" is a plain argument.
  if (argument.size() < 2) return false;
  if (argument[0] == '-') return true;
  if (argument[0] != '/') return false;
  // With an error code, exists does not throw on a file-system error; it answers false and the
  // argument counts as a flag.
  std::error_code ec;
  return argument.find('/', 1) == std::string::npos && !std::filesystem::exists(argument, ec);
}

}  // namespace

void CCommandLineInfo::ParseParam(const char* param, bool isFlag, bool isLast) {
  std::string text = param ? param : "";
  if (isFlag) {
    if (text == "nologo") {
      m_bShowSplash = false;
    } else if (text == "p") {
      m_nShellCommand = FilePrint;
    } else if (text == "pt") {
      // For "-pt a.txt lp" the first plain argument becomes the file and the second the printer.
      // Flags match in exact case, and unknown ones are ignored.
      m_nShellCommand = FilePrintTo;
      printToPending_ = true;
    }
    return;
  }
  if (m_strFileName.empty()) {
    m_strFileName = text;
    // Only the default command turns into FileOpen, so a print flag given before the file name
    // stays in force.
    if (m_nShellCommand == FileNew) m_nShellCommand = FileOpen;
  } else if (printToPending_ && m_strPrinterName.empty()) {
    m_strPrinterName = text;
    printToPending_ = false;
  }
}

std::vector<std::string> SplitCommandLine(const std::string& text) {
  std::vector<std::string> arguments;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i >= text.size()) break;
    std::string argument;
    // Quotes may open in mid-word: a"b c"d gives the one argument ab cd. A pair with nothing
    // inside gives an empty argument, and an unclosed quote runs to the end of the text.
    bool quoted = false;
    for (; i < text.size(); ++i) {
      char c = text[i];
      if (!quoted && (c == ' ' || c == '\t')) break;
      if (c == '"') {
        quoted = !quoted;
      } else if (c == '\\' && quoted && i + 1 < text.size() &&
                 (text[i + 1] == '"' || text[i + 1] == '\\')) {
        argument += text[++i];
      } else {
        argument += c;
      }
    }
    arguments.push_back(std::move(argument));
  }
  return arguments;
}

std::string JoinCommandLine(const std::vector<std::string>& arguments) {
  std::string text;
  for (const std::string& argument : arguments) {
    if (!text.empty()) text += ' ';
    // An empty argument is quoted too, or it would vanish on splitting. An unquoted backslash
    // needs no escape, because SplitCommandLine treats it as plain text outside quotes.
    if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) {
      text += argument;
      continue;
    }
    text += '"';
    for (char c : argument) {
      if (c == '"' || c == '\\') text += '\\';
      text += c;
    }
    text += '"';
  }
  return text;
}

void ParseCommandLine(CCommandLineInfo& info, const std::string& text) {
  std::vector<std::string> arguments = SplitCommandLine(text);
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    bool isFlag = IsFlag(argument);
    // Skips just one character, so "--x" arrives as "-x".
    info.ParseParam(isFlag ? argument.c_str() + 1 : argument.c_str(), isFlag,
                    i + 1 == arguments.size());
  }
}

void SetAppCommandLine(const std::string& text) { g_commandLine = text; }

const std::string& GetAppCommandLine() { return g_commandLine; }
