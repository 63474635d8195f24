/*
 * Runs a program to its end while polling for cancellation and a time limit, and keeps temporary
 * folders for such work. A run moves from start through a polling loop to an optional kill, a last
 * read of both streams and the exit code. The result starts out as a failure, so each early way
 * out leaves it unsuccessful.
 */
#include "platform/system/ChildProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

std::string FindProgramOnPath(const std::string& name) {
  return QStandardPaths::findExecutable(QString::fromStdString(name)).toStdString();
}

ChildProcessResult RunChildProcess(const std::string& program, const std::vector<std::string>& args,
                                   const std::string& folder, const std::function<bool()>& cancel,
                                   int timeLimitMs) {
  ChildProcessResult result;
  QProcess process;
  QStringList list;
  for (const std::string& arg : args) list << QString::fromStdString(arg);
  if (!folder.empty()) process.setWorkingDirectory(QString::fromStdString(folder));
  process.setProgram(QString::fromStdString(program));
  process.setArguments(list);
  process.start(QIODevice::ReadOnly);
  if (!process.waitForStarted(10000)) return result;
  result.started = true;
  QElapsedTimer timer;
  timer.start();
  // A false answer can also mean that the process has already ended, so the state is checked
  // before polling goes on. With a limit of 120 ms the checks fall near 50, 100 and 150, and the
  // kill comes at about 150.
  while (!process.waitForFinished(50)) {
    if (process.state() == QProcess::NotRunning) break;
    result.output += process.readAllStandardOutput().toStdString();
    result.errors += process.readAllStandardError().toStdString();
    if (cancel && cancel()) {
      result.cancelled = true;
      break;
    }
    if (timeLimitMs > 0 && timer.elapsed() > timeLimitMs) {
      result.timedOut = true;
      break;
    }
  }
  if (result.cancelled || result.timedOut) {
    process.kill();
    process.waitForFinished(5000);
  }
  // Output written since the last poll, or by a program that ended within the first wait, is
  // picked up here.
  result.output += process.readAllStandardOutput().toStdString();
  result.errors += process.readAllStandardError().toStdString();
  // A crashed or killed program keeps the exit code -1.
  if (!result.cancelled && !result.timedOut && process.exitStatus() == QProcess::NormalExit)
    result.exitCode = process.exitCode();
  return result;
}

struct CPrivateTempFolder::Impl {
  QTemporaryDir dir{QDir::tempPath() + "/lumaform-XXXXXX"};
};

CPrivateTempFolder::CPrivateTempFolder() : impl_(std::make_unique<Impl>()) {
  if (impl_->dir.isValid()) {
    QFile::setPermissions(impl_->dir.path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The path stays empty when the folder could not be made, which is what IsValid tests.
    path_ = impl_->dir.path().toStdString();
  }
}

CPrivateTempFolder::~CPrivateTempFolder() = default;

bool CPrivateTempFolder::IsValid() const { return !path_.empty(); }

std::string CPrivateTempFolder::File(const std::string& name) const {
  return path_ + "/" + name;
}
