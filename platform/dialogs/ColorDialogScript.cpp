#include "platform/dialogs/ColorDialogScript.h"

#include <deque>
#include <mutex>

namespace {

struct Script {
  std::mutex lock;
  bool enabled = false;
  std::deque<std::optional<COLORREF>> answers;
  std::vector<ColorDialogRecord> shown;
};

Script& S() {
  static Script script;
  return script;
}

}  // namespace

void ColorDialogScript::Enable() {
  std::lock_guard<std::mutex> guard(S().lock);
  S().enabled = true;
}

void ColorDialogScript::Disable() {
  std::lock_guard<std::mutex> guard(S().lock);
  S().enabled = false;
}

bool ColorDialogScript::Enabled() {
  std::lock_guard<std::mutex> guard(S().lock);
  return S().enabled;
}

void ColorDialogScript::Push(std::optional<COLORREF> answer) {
  std::lock_guard<std::mutex> guard(S().lock);
  S().answers.push_back(answer);
}

std::vector<ColorDialogRecord> ColorDialogScript::Shown() {
  std::lock_guard<std::mutex> guard(S().lock);
  return S().shown;
}

void ColorDialogScript::Clear() {
  std::lock_guard<std::mutex> guard(S().lock);
  S().answers.clear();
  S().shown.clear();
}

std::optional<COLORREF> ColorDialogScript::Answer(ColorDialogRecord record) {
  std::lock_guard<std::mutex> guard(S().lock);
  std::optional<COLORREF> answer;
  if (!S().answers.empty()) {
    answer = S().answers.front();
    S().answers.pop_front();
  }
  record.chosen = answer.has_value();
  record.result = answer.value_or(0);
  S().shown.push_back(record);
  return answer;
}
