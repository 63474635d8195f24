// The class library's command-line shape: the command line as one text (the
// arguments after the program name, joined by blanks, each argument with a
// blank or a quote in it quoted), and its parsing into a CCommandLineInfo.
//
// Parsing splits the text into arguments (double quotes group, a backslash
// escapes a quote or a backslash inside quotes) and hands each to
// ParseParam: an argument that begins with "-" or "/" is a flag and arrives
// without that character, except that a "/" argument with a further "/" in
// it or naming an existing file is a path; the last argument is marked. The base ParseParam
// takes the first plain argument as the file to open and knows the flags
// "nologo" (no splash), "p" (print the file) and "pt" (print the file to
// the printer named next). User-interface thread only.
#pragma once

#include <string>
#include <vector>

class CCommandLineInfo {
 public:
  enum ShellCommand { FileNew, FileOpen, FilePrint, FilePrintTo, FileNothing };

  virtual ~CCommandLineInfo() = default;

  // One argument of the command line (see above).
  virtual void ParseParam(const char* param, bool isFlag, bool isLast);

  bool m_bShowSplash = true;
  ShellCommand m_nShellCommand = FileNew;
  std::string m_strFileName;
  std::string m_strPrinterName;

 private:
  bool printToPending_ = false;  // "pt" given: the next plain argument names the printer
};

// The arguments of a command-line text, as ParseCommandLine splits them.
std::vector<std::string> SplitCommandLine(const std::string& text);
// The text of a list of arguments, each quoted when it holds a blank, a tab
// or a quote; SplitCommandLine gives the list back.
std::string JoinCommandLine(const std::vector<std::string>& arguments);

// Calls info.ParseParam for every argument of the text, in order.
void ParseCommandLine(CCommandLineInfo& info, const std::string& text);

// The program's command line: set once at start from the process's
// arguments (without the program name); start-up may shorten it.
void SetAppCommandLine(const std::string& text);
const std::string& GetAppCommandLine();
