#include "platform/dialogs/FolderDialogScript.h"

#include <deque>
#include <filesystem>
#include <system_error>

#include "platform/files/PlatformFolders.h"

namespace {

struct Script {
  bool enabled = false;
  std::deque<std::optional<std::string>> answers;
  std::vector<FolderDialogShown> shown;
};

Script& S() {
  static Script script;
  return script;
}

// The browser a script plays: the selection moves only to folders that
// exist, as in the real one.
class ScriptedFolderControl : public FolderDialogControl {
 public:
  explicit ScriptedFolderControl(std::string start) : selection_(std::move(start)) {}
  void SetSelection(const std::string& folder) override {
    std::error_code ec;
    if (!folder.empty() && std::filesystem::is_directory(folder, ec)) selection_ = folder;
  }
  void SetStatusText(const std::string& text) override { status_ = text; }
  void EnableOK(bool enable) override { ok_ = enable; }
  std::string Selection() const override { return selection_; }
  std::string StatusText() const override { return status_; }
  bool OKEnabled() const override { return ok_; }

 private:
  std::string selection_;
  std::string status_;
  bool ok_ = true;
};

}  // namespace

void FolderDialogScript::Enable() { S().enabled = true; }
void FolderDialogScript::Disable() { S().enabled = false; }
bool FolderDialogScript::Enabled() { return S().enabled; }

void FolderDialogScript::Push(std::optional<std::string> folder) {
  S().answers.push_back(std::move(folder));
}

std::vector<FolderDialogShown> FolderDialogScript::Shown() { return S().shown; }

void FolderDialogScript::Clear() {
  S().answers.clear();
  S().shown.clear();
}

std::optional<std::string> FolderDialogScript::Answer(const FolderDialogRequest& request,
                                                      const FolderDialogHooks& hooks) {
  ScriptedFolderControl control(request.root.empty() ? PlatformHomeFolder() : request.root);
  if (hooks.init) hooks.init(control);
  FolderDialogShown shown;
  shown.request = request;
  shown.initialSelection = control.Selection();
  shown.initialStatus = control.StatusText();
  std::optional<std::string> answer;
  if (!S().answers.empty()) {
    answer = S().answers.front();
    S().answers.pop_front();
  }
  if (answer) {
    control.SetSelection(*answer);
    if (hooks.selChanged) hooks.selChanged(control, *answer);
  }
  shown.status = control.StatusText();
  shown.okEnabled = control.OKEnabled();
  // Hooks may open another browser: the record goes in once this one ends.
  S().shown.push_back(std::move(shown));
  return answer;
}
