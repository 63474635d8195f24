/*
 * Keeps one process-wide queue of answers and a log of requests, both guarded by a single mutex.
 * Answering doesn't look at the enabled flag, so queued answers also serve headless runs while the
 * script is off.
 */
#include "platform/dialogs/FileDialogScript.h"

#include <deque>
#include <mutex>

namespace {

struct Script {
  // Not recursive: a method holding it must not call another that locks.
  std::mutex lock;
  bool enabled = false;
  std::deque<std::optional<FileDialogAnswer>> answers;
  std::vector<FileDialogRequest> shown;
};

Script& S() {
  static Script script;
  return script;
}

}  // namespace

void FileDialogScript::Enable() {
  std::lock_guard<std::mutex> guard(S().lock);
  S().enabled = true;
}

void FileDialogScript::Disable() {
  std::lock_guard<std::mutex> guard(S().lock);
  S().enabled = false;
}

bool FileDialogScript::Enabled() {
  std::lock_guard<std::mutex> guard(S().lock);
  return S().enabled;
}

void FileDialogScript::Push(std::optional<FileDialogAnswer> answer) {
  std::lock_guard<std::mutex> guard(S().lock);
  S().answers.push_back(answer);
}

std::vector<FileDialogRequest> FileDialogScript::Shown() {
  std::lock_guard<std::mutex> guard(S().lock);
  // Copied under the lock, so later requests don't change the caller's list.
  return S().shown;
}

void FileDialogScript::Clear() {
  std::lock_guard<std::mutex> guard(S().lock);
  S().answers.clear();
  S().shown.clear();
}

std::optional<FileDialogAnswer> FileDialogScript::Answer(const FileDialogRequest& request) {
  std::lock_guard<std::mutex> guard(S().lock);
  S().shown.push_back(request);
  // An empty queue and a queued nullopt look alike to the caller: both cancel.
  if (S().answers.empty()) return std::nullopt;
  std::optional<FileDialogAnswer> answer = S().answers.front();
  S().answers.pop_front();
  return answer;
}
