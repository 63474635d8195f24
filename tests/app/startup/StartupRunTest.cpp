// The program itself, started under the offscreen platform with a fresh
// data folder: the start-up log in its order (the main frame's creation
// steps among it), the seeded data, the settings written when the window
// closes, and QD mode.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TestPaths.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// Starts the program with the arguments and its own data, configuration,
// desktop and home folders below root; closes it as the desktop would once its start-up
// log shows the main window active. Answers the exit status (-1 when it
// did not come up).
int RunProgram(const fs::path& root, const std::vector<std::string>& arguments) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    if (entry.rfind("LUMAFORM_DATA=", 0) == 0 || entry.rfind("XDG_CONFIG_HOME=", 0) == 0 ||
        entry.rfind("XDG_DATA_HOME=", 0) == 0 || entry.rfind("HOME=", 0) == 0 ||
        entry.rfind("QT_QPA_PLATFORM=", 0) == 0)
      continue;
    env.push_back(entry);
  }
  env.push_back("LUMAFORM_DATA=" + (root / "data").string());
  env.push_back("XDG_CONFIG_HOME=" + (root / "config").string());
  env.push_back("XDG_DATA_HOME=" + (root / "share").string());
  env.push_back("HOME=" + (root / "home").string());
  env.push_back("QT_QPA_PLATFORM=offscreen");
  fs::create_directories(root / "home");
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> args = {BuiltProgram()};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t pid = 0;
  if (posix_spawn(&pid, BuiltProgram().c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
    return -1;
  const fs::path log = root / "data" / "startup.log";
  bool up = false;
  for (int i = 0; i < 600 && !up; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    up = Read(log).find("Post WM_KV_ACTIVATE") != std::string::npos;
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return -1;
  }
  // Let the loop run its first idle passes before the close request.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!up) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The positions of the lines in the log, in the order asked; npos for a
// missing one.
std::vector<std::size_t> Positions(const std::string& log, const std::vector<std::string>& lines) {
  std::vector<std::size_t> at;
  for (const std::string& line : lines) at.push_back(log.find("] " + line + "\n"));
  return at;
}

TEST(StartupRunTest, StartsInOrderSeedsTheDataAndSavesOnClose) {
  fs::path root = fs::path(std::getenv("LUMAFORM_DATA")) / "startup-run";
  fs::remove_all(root);
  ASSERT_EQ(RunProgram(root, {}), 0);
  const fs::path data = root / "data";
  EXPECT_TRUE(fs::exists(data / "language.dat"));  // seeded
  EXPECT_TRUE(fs::exists(data / "Options.dat"));   // written at exit
  EXPECT_FALSE(fs::exists(data / "llb2.dat"));     // "Globals.EnableLL" is off
  // Built-in English keeps the registry branch with nothing after "ZUMAL ".
  EXPECT_NE(Read(data / "logs" / "reg-Lumaform 7ZUMAL .log").find("Registry used: Lumaform 7ZUMAL"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(data / "logs" / "reg-Lumaform 7ZUMAL en.log"));
  // The default module set loaded: every module of its seeded brand files.
  {
    int shipped = 0;
    for (const auto& file : fs::directory_iterator(data / "LED" / "Modules")) {
      const std::string text = Read(file.path());
      for (std::size_t at = text.find("<module "); at != std::string::npos;
           at = text.find("<module ", at + 1))
        ++shipped;
    }
    std::istringstream log(Read(data / "logs" / "led-db-load.log"));
    int loaded = 0, files = 0;
    for (std::string line; std::getline(log, line);) {
      if (line.find(" modules loaded from: ") == std::string::npos) continue;
      loaded += std::stoi(line);
      ++files;
    }
    EXPECT_EQ(files, 3);
    EXPECT_GT(shipped, 0);
    EXPECT_EQ(loaded, shipped);
  }

  // The second start finds the log the first one made, so every line is in
  // it.
  fs::remove(data / "startup.log");
  std::ofstream(data / "startup.log").flush();
  ASSERT_EQ(RunProgram(root, {}), 0);
  std::string log = Read(data / "startup.log");
  const std::vector<std::string> lines = {"InitApp.2",
                                          "InitApp.3",
                                          "InitApp.4",
                                          "InitApp.5",
                                          "InitApp.6",
                                          "InitApp.7",
                                          "Entering CWinApp::InitApplication()",
                                          "Enter InitInstance()",
                                          "Init Lead",
                                          "GDI Plus startup",
                                          "OleInitialize()",
                                          "Setup Docs",
                                          "Init doc/view",
                                          "Connecting to log...",
                                          "Initializing...",
                                          "Enter Init2",
                                          "CreateAccelArray",
                                          "General init",
                                          "Exiting Init2",
                                          "Create2.1",
                                          "Create2.2",
                                          "Create2.3",
                                          "Create2.4",
                                          "Create2.5",
                                          "Create2.6",
                                          "Create2.7",
                                          "Loading toolbars...",
                                          "Create2.9",
                                          "Processing command line",
                                          "Setup menus...",
                                          "Initializing spell checker...",
                                          "Creating main window",
                                          "Set active window",
                                          "Post WM_KV_ACTIVATE"};
  std::vector<std::size_t> at = Positions(log, lines);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    ASSERT_NE(at[i], std::string::npos) << log;
    if (i > 0) {
      EXPECT_GT(at[i], at[i - 1]);
    }
  }
  EXPECT_NE(log.find("Starting at "), std::string::npos);
  EXPECT_NE(Read(data / "logs" / "led-specs.log").find("Start"), std::string::npos);
}

TEST(StartupRunTest, QDModeMakesNoEditableTables) {
  fs::path root = fs::path(std::getenv("LUMAFORM_DATA")) / "startup-qd";
  fs::remove_all(root);
  fs::create_directories(root / "data");
  std::ofstream(root / "data" / "startup.log").flush();
  ASSERT_EQ(RunProgram(root, {"-qd"}), 0);
  std::string log = Read(root / "data" / "startup.log");
  EXPECT_NE(log.find("] Enter Init2\n"), std::string::npos);
  EXPECT_EQ(log.find("CreateAccelArray"), std::string::npos);
}

}  // namespace
