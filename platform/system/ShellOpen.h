// Opening documents and addresses with the programs the desktop associates
// with them, and starting outside programs, with results in the shape the
// program's code expects (above 32 is success; 2 file not found, 3 path not
// found, 31 no program associated).
//
// Documents and addresses go to QDesktopServices; programs are started
// with an argument list (QProcess), never through a shell line. Tests
// install a recorder that takes every call in their place.
// User-interface thread only.
#pragma once

#include <string>
#include <vector>

constexpr int kShellOpenDone = 33;
constexpr int kShellFileNotFound = 2;
constexpr int kShellPathNotFound = 3;
constexpr int kShellNoAssociation = 31;
// A program that could not be started: the system had no memory for it, or
// the file is no program this system can run.
constexpr int kStartOutOfMemory = 0;
constexpr int kStartNotAProgram = 11;

// What the desktop is asked to do, for tests: each call answers whether it
// worked.
class CShellRecorder {
 public:
  virtual ~CShellRecorder() = default;
  // A local file or folder, as its path, or an address.
  virtual bool OpenDocument(const std::string& target) = 0;
  virtual bool StartProgram(const std::string& program, const std::vector<std::string>& args) = 0;
};

// Sends every call to the recorder instead of the desktop (null: the
// desktop again).
// Only the tests call it; defined in tests/support/probes.
void SetShellRecorder(CShellRecorder* recorder);

// Opens a local path, or an address with a scheme ("https://..."), with
// its associated program. A missing file answers kShellFileNotFound, a
// missing folder on its way kShellPathNotFound, a target the desktop could
// not open kShellNoAssociation; kShellOpenDone when it was handed on.
int PlatformShellOpen(const std::string& target);

// Starts the program with the arguments, detached from this process; false
// when it could not be started.
bool PlatformStartProgram(const std::string& program, const std::vector<std::string>& args);
// The same, answering why a start failed: kShellOpenDone when it was
// started, kShellPathNotFound when the program's folder is missing,
// kShellFileNotFound when the program is not there (a bare name is looked
// up on the search path), kStartNotAProgram for a file that is not an
// executable program, kStartOutOfMemory when the system refused the start.
int PlatformStartProgramChecked(const std::string& program, const std::vector<std::string>& args);
