/*
 * Keeps one process-wide queue of scripted answers and one log of boxes behind a single mutex.
 * Answers are pushed beforehand; Answer takes the oldest one and logs the box under the same lock,
 * so log and queue stay in step across threads.
 */
#include "platform/dialogs/MessageBoxScript.h"

#include <deque>
#include <mutex>

namespace {

struct Script {
  std::mutex lock;
  bool enabled = false;
  std::deque<int> answers;
  std::vector<MessageBoxRecord> shown;
};

Script& S() {
  static Script script;
  return script;
}

}  // namespace

void MessageBoxScript::Enable() {
  std::lock_guard<std::mutex> guard(S().lock);
  S().enabled = true;
}

void MessageBoxScript::Disable() {
  std::lock_guard<std::mutex> guard(S().lock);
  S().enabled = false;
}

bool MessageBoxScript::Enabled() {
  std::lock_guard<std::mutex> guard(S().lock);
  return S().enabled;
}

void MessageBoxScript::Push(int answer) {
  std::lock_guard<std::mutex> guard(S().lock);
  S().answers.push_back(answer);
}

std::vector<MessageBoxRecord> MessageBoxScript::Shown() {
  std::lock_guard<std::mutex> guard(S().lock);
  return S().shown;
}

void MessageBoxScript::Clear() {
  std::lock_guard<std::mutex> guard(S().lock);
  S().answers.clear();
  S().shown.clear();
}

// The enabled flag is not looked at here. With 6 and 7 queued, three calls with default 1 give 6,
// 7 and 1.
int MessageBoxScript::Answer(MessageBoxRecord record, int defaultAnswer) {
  std::lock_guard<std::mutex> guard(S().lock);
  record.answer = defaultAnswer;
  if (!S().answers.empty()) {
    record.answer = S().answers.front();
    S().answers.pop_front();
  }
  S().shown.push_back(record);
  return record.answer;
}
