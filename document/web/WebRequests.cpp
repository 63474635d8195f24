#include "document/web/WebRequests.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/logs/LogFile.h"
#include "core/ProductCaption.h"
#include "core/logs/Trace.h"
#include "document/web/MyNetSession.h"
#include "platform/dialogs/CredentialsPrompt.h"
#include "platform/dialogs/MessageBox.h"

namespace {
constexpr const char* kLogName = "update-led-database.log";
constexpr const char* kInvalidUrl = "The URL is invalid.";

std::string Lowered(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// Where a request goes, split from its address: host, port and object. The
// scheme gives the default port; TLS is used for "https://" addresses and
// whenever the caller asks for a secure request.
struct WebTarget {
  CInternetSession::Request request;
  // Credentials may go to this address: only over TLS, so that a password
  // never crosses the network in the clear, whoever the caller is.
  bool credentialsAllowed = false;
};

// The address as logs, traces and the credentials prompt show it: without
// the "user:password@" an address may carry before its host.
std::string AddressForLog(const std::string& url) {
  std::size_t separator = url.find("://");
  std::size_t start = separator == std::string::npos ? 0 : separator + 3;
  std::size_t end = url.find_first_of("/?#", start);
  std::size_t at = url.rfind('@', end == std::string::npos ? std::string::npos : end);
  if (at == std::string::npos || at < start) return url;
  return url.substr(0, start) + url.substr(at + 1);
}

bool ParseWebUrl(const std::string& url, bool secure, WebTarget& target) {
  std::string scheme, rest = url;
  std::size_t separator = url.find("://");
  if (separator != std::string::npos) {
    scheme = Lowered(url.substr(0, separator));
    rest = url.substr(separator + 3);
  }
  if (!scheme.empty() && scheme != "http" && scheme != "https") return false;
  std::size_t end = rest.find_first_of("/?#");
  std::string authority = rest.substr(0, end);
  std::string object = end == std::string::npos ? "/" : rest.substr(end);
  std::size_t fragment = object.find('#');
  if (fragment != std::string::npos) object.erase(fragment);
  if (object.empty() || object[0] != '/') object.insert(0, "/");
  std::size_t at = authority.rfind('@');
  if (at != std::string::npos) authority.erase(0, at + 1);

  bool tls = secure || scheme == "https";
  std::string host = authority, port;
  if (!authority.empty() && authority[0] == '[') {
    std::size_t close = authority.find(']');
    if (close == std::string::npos) return false;
    host = authority.substr(0, close + 1);
    std::string after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after[0] != ':') return false;
      port = after.substr(1);
    }
  } else {
    std::size_t colon = authority.find(':');
    if (colon != std::string::npos) {
      host = authority.substr(0, colon);
      port = authority.substr(colon + 1);
    }
  }
  if (host.empty()) return false;
  int number = scheme == "https" || (scheme.empty() && tls) ? 443 : 80;
  if (!port.empty()) {
    if (port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return false;
    number = std::stoi(port);
    if (number < 1 || number > 65535) return false;
  }
  target.request.host = host;
  target.request.port = number;
  target.request.object = object;
  target.request.tls = tls;
  target.credentialsAllowed = tls;
  return true;
}

void SetCredentials(WebTarget& target, const char* user, const char* password) {
  const bool given = (user && *user) || (password && *password);
  if (given && !target.credentialsAllowed)
    TraceMsg("Credentials are not sent over a plain connection to %s:%d",
             target.request.host.c_str(), target.request.port);
  target.request.withCredentials = target.credentialsAllowed && (user || password);
  target.request.user = user ? user : "";
  target.request.password = password ? password : "";
}

// Whether a 401 answer leads to the credentials prompt and one more try:
// only where credentials may go at all.
bool MayAskForCredentials(const CInternetSession::Outcome& outcome, const WebTarget& target) {
  return outcome.answered && outcome.status == 401 && !outcome.failed && target.credentialsAllowed;
}

// Asks the user for new credentials for the request; true when confirmed.
bool AskForCredentials(const std::string& url, WebTarget& target) {
  std::string user = target.request.user, password = target.request.password;
  if (!PromptForCredentials(AddressForLog(url), user, password)) return false;
  SetCredentials(target, user.c_str(), password.c_str());
  return true;
}

// Takes an answer: its status and Content-Length, and on 200 the body,
// which goes to the operation's own handler.
class AnswerReader : public CInternetSession::Receiver {
 public:
  // Called with the Content-Length (0 when absent) once a 200 answer
  // arrives; false stops the request.
  std::function<bool(std::int64_t)> onOk;
  // Called with each piece of a 200 answer's body; false stops the request.
  std::function<bool(const char*, std::size_t)> onBody;
  // Called with every status read (also for answers whose body is skipped).
  std::function<void(int)> onStatus;

  int status = 0;
  std::int64_t length = 0;

  bool OnStatus(int answerStatus, std::int64_t contentLength) override {
    status = answerStatus;
    length = contentLength < 0 ? 0 : contentLength;
    if (onStatus) onStatus(status);
    if (status != 200) return false;
    return onOk ? onOk(length) : true;
  }

  bool OnData(const char* data, std::size_t size) override {
    return onBody ? onBody(data, size) : true;
  }
};

// Cuts a body into lines at line feeds (not kept; a carriage return before
// one stays part of the line). The last line needs no line feed.
class LineCutter {
 public:
  // Hands each complete line to take; stops (false) when take does.
  bool Feed(const char* data, std::size_t size, const std::function<bool(std::string&&)>& take) {
    for (std::size_t i = 0; i < size; ++i) {
      if (data[i] != '\n') {
        pending_ += data[i];
        continue;
      }
      if (!take(std::exchange(pending_, std::string()))) return false;
    }
    return true;
  }

  bool Finish(const std::function<bool(std::string&&)>& take) {
    if (pending_.empty()) return true;
    return take(std::exchange(pending_, std::string()));
  }

 private:
  std::string pending_;
};

// Tells the user of a failed or cancelled request. Until the program's
// message box is linked into this layer, the text goes to the trace output.
void ShowWebWarning(const std::string& text) {
  AppMessageBox(text.c_str(), GetProductCaption(), MB_OK | MB_ICONWARNING);
}

std::string StatusText(int status) {
  return "Web server returned HTTP code " + std::to_string(status);
}
}  // namespace

std::string GetWebResponse(std::string& result, const std::string& url, int& status, bool binary,
                           const char* user, const char* password, CWebProgressTarget* progress,
                           bool secure, std::vector<std::uint8_t>* bytes,
                           WebCredentialsPrompt* prompt) {
  status = 0;
  result.clear();
  if (prompt) *prompt = WebCredentialsPrompt::NotShown;
  WebTarget target;
  if (!ParseWebUrl(url, secure, target)) {
    result += kInvalidUrl;
    return result;
  }
  SetCredentials(target, user, password);
  CMyNetSession session;

  std::string received;  // the body of a binary answer without byte array
  std::int64_t total = 0;
  bool cancelled = false;
  bool retrying = false;
  LineCutter cutter;
  auto takeLine = [&](std::string&& line) {
    result += line;
    result += "\r\n";
    return true;
  };

  AnswerReader reader;
  reader.onStatus = [&](int answer) {
    status = answer;
    // The answer that ends the exchange is logged before its body is read.
    if (answer != 401 || retrying || !target.credentialsAllowed) {
      AppendToLog(kLogName,
                  FormatTemp("GetWebResponse(): %s, return code %d", AddressForLog(url).c_str(),
                             answer),
                  "at");
    }
  };
  reader.onOk = [&](std::int64_t length) {
    if (binary && progress) progress->SetRange(static_cast<int>(length));
    return true;
  };
  reader.onBody = [&](const char* data, std::size_t size) {
    if (!binary) return cutter.Feed(data, size, takeLine);
    // Bytes are taken in pieces of at most 1000, each reported before the
    // next, so a cancel stops the transfer within one piece.
    for (std::size_t done = 0; done < size;) {
      std::size_t piece = std::min<std::size_t>(1000, size - done);
      if (bytes) {
        bytes->insert(bytes->end(), data + done, data + done + piece);
      } else {
        received.append(data + done, piece);
      }
      done += piece;
      total += static_cast<std::int64_t>(piece);
      if (progress) {
        progress->SetPos(static_cast<int>(total));
        if (progress->IsCancelled()) {
          cancelled = true;
          return false;
        }
      }
    }
    return true;
  };

  CInternetSession::Outcome outcome = session.Get(target.request, reader);
  if (MayAskForCredentials(outcome, target)) {
    bool confirmed = AskForCredentials(url, target);
    if (prompt)
      *prompt = confirmed ? WebCredentialsPrompt::Confirmed : WebCredentialsPrompt::Dismissed;
    retrying = true;
    outcome = session.Get(target.request, reader);
  }
  if (cancelled) {
    result = "-- Cancelled --";
    return result;
  }
  if (outcome.answered && outcome.status != 200) {
    result = StatusText(outcome.status);
  } else if (outcome.answered && !outcome.failed) {
    if (binary) {
      result = bytes ? std::to_string(bytes->size()) + " bytes" : received;
    } else {
      cutter.Finish(takeLine);
    }
  }
  if (outcome.failed) result += outcome.error;
  return result;
}

int GetWebResponseLines(std::vector<std::string>& lines, const std::string& url, const char* user,
                        const char* password, bool secure, CWebLineProgress* progress,
                        bool detailedErrors, bool retryOn401, bool messageOn401, int* status) {
  int answer = 0;
  std::string error;
  TraceMsg("Server request: %s", AddressForLog(url).c_str());
  WebTarget target;
  CInternetSession::Outcome outcome;
  bool cancelled = false;
  if (!ParseWebUrl(url, secure, target)) {
    outcome.failed = true;
    outcome.error = kInvalidUrl;
  } else {
    SetCredentials(target, user, password);
    CMyNetSession session;
    LineCutter cutter;
    auto takeLine = [&](std::string&& line) {
      if (progress && progress->IsCancelled()) {
        cancelled = true;
        return false;
      }
      if (progress) progress->AddLine(line);
      lines.push_back(std::move(line));
      return true;
    };
    AnswerReader reader;
    reader.onOk = [&](std::int64_t length) {
      if (progress) progress->SetExpected(static_cast<std::int32_t>(length));
      return true;
    };
    reader.onBody = [&](const char* data, std::size_t size) {
      return cutter.Feed(data, size, takeLine);
    };

    outcome = session.Get(target.request, reader);
    if (MayAskForCredentials(outcome, target)) {
      if (!retryOn401) return 0;
      if (messageOn401) {
        ShowWebWarning(TranslateText("Incorrect username or password. Try again."));
        return 0;
      }
      if (!AskForCredentials(url, target)) error += "Invalid access password\n";
      outcome = session.Get(target.request, reader);
    }
    if (!cancelled && outcome.answered && outcome.status == 200 && !outcome.failed) {
      cutter.Finish(takeLine);
    }
    if (cancelled) {
      ShowWebWarning(TranslateText("Canceled"));
      return 0;
    }
  }
  if (outcome.answered) answer = outcome.status;
  if (outcome.answered && outcome.status != 200) error = StatusText(outcome.status);
  if (outcome.failed) {
    if (detailedErrors) {
      error += "\r\n" + outcome.error;
    } else {
      error += " (" + std::to_string(answer) + ")";
    }
  }
  if (status) *status = answer;
  if (!error.empty()) {
    ShowWebWarning(FormatTemp(TranslateText("Server error: %s"), error.c_str()));
    return 0;
  }
  return static_cast<int>(lines.size());
}

int GetWebResponseLinesQuiet(std::vector<std::string>& lines, const std::string& url, int& status,
                             const char* user, const char* password, bool secure) {
  status = 0;
  WebTarget target;
  if (!ParseWebUrl(url, secure, target)) {
    lines.push_back(kInvalidUrl);
    return static_cast<int>(lines.size());
  }
  SetCredentials(target, user, password);
  CMyNetSession session;
  LineCutter cutter;
  auto takeLine = [&](std::string&& line) {
    lines.push_back(std::move(line));
    return true;
  };
  AnswerReader reader;
  reader.onStatus = [&](int answer) { status = answer; };
  reader.onBody = [&](const char* data, std::size_t size) {
    return cutter.Feed(data, size, takeLine);
  };
  CInternetSession::Outcome outcome = session.Get(target.request, reader);
  if (MayAskForCredentials(outcome, target)) {
    AskForCredentials(url, target);
    outcome = session.Get(target.request, reader);
  }
  if (outcome.answered && outcome.status == 200 && !outcome.failed) cutter.Finish(takeLine);
  if (outcome.failed) lines.push_back(outcome.error);
  return static_cast<int>(lines.size());
}

WebPostResult PostWebText(const std::string& url, const std::string& contentType,
                          const std::string& body, const char* user, const char* password,
                          bool (*progress)(void* context, std::size_t offset, std::size_t total),
                          void* context) {
  WebPostResult result;
  WebTarget target;
  if (!ParseWebUrl(url, true, target)) {
    result.error = kInvalidUrl;
    return result;
  }
  result.opened = true;
  SetCredentials(target, user, password);
  CInternetSession::Upload upload;
  upload.contentType = contentType;
  upload.body = body;
  upload.chunkSize = 5000;
  upload.progress = progress;
  upload.context = context;
  LineCutter cutter;
  auto takeLine = [&](std::string&& line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    result.lines.push_back(std::move(line));
    return true;
  };
  // Every answer's body is read: the service explains a refusal in it.
  struct AnyAnswerReader : CInternetSession::Receiver {
    std::function<void(int)> onStatus;
    std::function<bool(const char*, std::size_t)> onBody;
    bool OnStatus(int status, std::int64_t) override {
      onStatus(status);
      return true;
    }
    bool OnData(const char* data, std::size_t size) override { return onBody(data, size); }
  } reader;
  reader.onStatus = [&](int answer) { result.status = answer; };
  reader.onBody = [&](const char* data, std::size_t size) {
    return cutter.Feed(data, size, takeLine);
  };
  CMyNetSession session;
  const CInternetSession::Outcome outcome = session.Post(target.request, upload, reader);
  cutter.Finish(takeLine);
  if (outcome.failed) result.error = outcome.error;
  return result;
}
