/*
 * Runs the scanner connection as a small state machine over one process-wide Connection. The open
 * steps check the state flags, act on the session and record the outcome in condition and
 * deviceText, from which TwainErrorText makes the message that TwainReportError shows. Closing
 * clears flags and leaves the session in place for reuse. TwainSetIdentity has to come before the
 * first TwainOpenDSM, because the session is created from the stored identity.
 */
#include "devices/TwainConnection.h"

#include <memory>

#include "devices/ScanSettingsDlg.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/MessageBox.h"

namespace {

// Why the last step failed.
enum class Condition { kSuccess, kNoManager, kNoSource, kDevice };

struct Connection {
  ScannerIdentity identity;
  HWND window = nullptr;
  // Set up on the first open and kept until the program ends.
  std::unique_ptr<ScannerSession> session;
  int managerState = 0;
  int sourceState = 0;
  Condition condition = Condition::kSuccess;
  std::string deviceText;
};

Connection& State() {
  static Connection connection;
  return connection;
}

}  // namespace

void TwainSetIdentity(const ScannerIdentity& identity, HWND window) {
  State().identity = identity;
  State().window = window;
}

int TwainOpenDSM() {
  Connection& c = State();
  if (c.managerState) return 1;
  if (!c.session) c.session = std::make_unique<ScannerSession>(c.identity);
  if (!c.session->IsOpen()) {
    c.condition = Condition::kNoManager;
    // A session that did not open is dropped, so the next call tries again with a new one.
    c.session.reset();
    TwainReportError(c.window);
    return 0;
  }
  c.managerState = 1;
  c.condition = Condition::kSuccess;
  return 1;
}

int TwainCloseDSM() {
  Connection& c = State();
  // The session stays alive, but TwainSession hides it while this flag is 0.
  c.managerState = 0;
  return c.managerState;
}

int TwainIsDSMOpen() { return State().managerState; }
int TwainIsDSOpen() { return State().sourceState; }

int TwainOpenDS(const std::string& source) {
  Connection& c = State();
  // The name is not compared: to change to another source, call TwainCloseDS first.
  if (c.sourceState) return 1;
  if (!c.managerState) {
    c.condition = Condition::kNoManager;
    TwainReportError(c.window);
    return 0;
  }
  // The session exists here, because managerState becomes 1 only after it has opened.
  if (!c.session->SelectSource(source)) {
    // No source at all, or the chosen one is not there now.
    const bool none = c.session->ListSources().empty();
    c.condition = none ? Condition::kNoSource : Condition::kDevice;
    // Stored before the report, which reads it; it is shown for kDevice alone.
    c.deviceText = c.session->GetErrorText();
    TwainReportError(c.window);
    return 0;
  }
  c.sourceState = 1;
  c.condition = Condition::kSuccess;
  return 1;
}

void TwainCloseDS() { State().sourceState = 0; }

int TwainEnableDS() {
  Connection& c = State();
  if (!TwainIsDSOpen()) return 0;
  ScanChoices choices;
  if (!c.session->ReadChoices(choices)) {
    c.condition = Condition::kDevice;
    c.deviceText = c.session->GetErrorText();
    TwainReportError(c.window);
    return 0;
  }
  CScanSettingsDlg dialog(c.window, c.session->GetSelectedSource(), choices);
  // Cancel leaves condition and the session's settings as they were and shows no message.
  if (dialog.DoModal() != IDOK) return 0;
  c.session->SetSettings(dialog.settings);
  return 1;
}

void TwainDisableDS() {}

int TwainCloseAll() {
  TwainDisableDS();
  TwainCloseDS();
  return TwainCloseDSM();
}

std::string TwainErrorText() {
  const Connection& c = State();
  switch (c.condition) {
    case Condition::kSuccess:
      return "Sorry, detailed error status returns success.";
    case Condition::kNoManager:
      return "Sorry, no scanner library could be set up.";
    case Condition::kNoSource:
      return "Sorry, no scanner source found.  Refer to your scanner source installation "
             "instructions.";
    case Condition::kDevice:
      return c.deviceText.empty() ? "There is a scanner error!" : c.deviceText;
  }
  return {};
}

int TwainReportError(HWND window) {
  // At most 255 characters of the text are shown.
  const std::string text = TwainErrorText().substr(0, 255);
  return MessageBox(window, text.c_str(), "Scanner Error", MB_OK);
}

ScannerSession* TwainSession() { return TwainIsDSMOpen() ? State().session.get() : nullptr; }
