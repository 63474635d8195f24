/*
 * Holds the scripted print answers and the log of requests in one static record behind one mutex.
 * Push appends an answer; Answer removes the oldest and logs the request with its outcome under
 * the same lock. The mutex is not recursive, so a method here must not call another while holding
 * it.
 */
#include "platform/dialogs/PrintDialogScript.h"

#include <deque>
#include <mutex>

namespace {

struct Script {
  std::mutex lock;
  bool enabled = false;
  std::deque<std::optional<PrintDialogChoice>> answers;
  std::vector<PrintDialogRecord> shown;
};

Script& S() {
  static Script script;
  return script;
}

}  // namespace

void PrintDialogScript::Enable() {
  std::lock_guard<std::mutex> guard(S().lock);
  S().enabled = true;
}

void PrintDialogScript::Disable() {
  std::lock_guard<std::mutex> guard(S().lock);
  S().enabled = false;
}

bool PrintDialogScript::Enabled() {
  std::lock_guard<std::mutex> guard(S().lock);
  return S().enabled;
}

void PrintDialogScript::Push(std::optional<PrintDialogChoice> answer) {
  std::lock_guard<std::mutex> guard(S().lock);
  S().answers.push_back(std::move(answer));
}

std::vector<PrintDialogRecord> PrintDialogScript::Shown() {
  std::lock_guard<std::mutex> guard(S().lock);
  return S().shown;
}

void PrintDialogScript::Clear() {
  std::lock_guard<std::mutex> guard(S().lock);
  S().answers.clear();
  S().shown.clear();
}

std::optional<PrintDialogChoice> PrintDialogScript::Answer(PrintDialogRecord record) {
  std::lock_guard<std::mutex> guard(S().lock);
  // A queued nullopt and an empty queue give the caller the same cancel, logged with chosen false;
  // only the former uses up an entry.
  std::optional<PrintDialogChoice> answer;
  if (!S().answers.empty()) {
    answer = S().answers.front();
    S().answers.pop_front();
  }
  record.chosen = answer.has_value();
  if (answer) record.choice = *answer;
  S().shown.push_back(record);
  return answer;
}
