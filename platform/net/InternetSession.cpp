#include "platform/net/InternetSession.h"

#include <curl/curl.h>

#include <atomic>
#include <mutex>

namespace {
std::once_flag g_curlStarted;
std::atomic<long> g_connectSeconds{30};
std::atomic<long> g_stallSeconds{60};
std::mutex g_authorityLock;
std::string g_authorityFile;

struct Transfer {
  CURL* curl = nullptr;
  CInternetSession::Receiver* receiver = nullptr;
  CInternetSession::Outcome* outcome = nullptr;

  // Tells the receiver the status once, before the first piece of the body.
  bool DeliverStatus() {
    if (outcome->answered) return !outcome->stopped;
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_off_t length = -1;
    curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    outcome->answered = true;
    outcome->status = static_cast<int>(status);
    if (!receiver->OnStatus(outcome->status, static_cast<std::int64_t>(length))) {
      outcome->stopped = true;
    }
    return !outcome->stopped;
  }
};

size_t WriteBody(char* data, size_t size, size_t count, void* context) {
  auto* transfer = static_cast<Transfer*>(context);
  size_t bytes = size * count;
  if (!transfer->DeliverStatus()) return 0;
  if (bytes && !transfer->receiver->OnData(data, bytes)) {
    transfer->outcome->stopped = true;
    return 0;
  }
  return bytes;
}

// Hosts go into the address unchanged; a host with characters that could
// change the address's meaning is refused.
bool IsSafeHost(const std::string& host) {
  if (host.empty()) return false;
  for (char c : host) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '.' || c == '-' || c == '_' || c == ':' || c == '[' || c == ']';
    if (!ok) return false;
  }
  return true;
}
}  // namespace

CInternetSession::CInternetSession(const std::string& agent) : agent_(agent) {
  std::call_once(g_curlStarted, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CInternetSession::~CInternetSession() = default;

void CInternetSession::SetTimeouts(long connectSeconds, long stallSeconds) {
  g_connectSeconds = connectSeconds > 0 ? connectSeconds : 30;
  g_stallSeconds = stallSeconds > 0 ? stallSeconds : 60;
}

void CInternetSession::SetCertificateAuthorityFile(const std::string& path) {
  std::lock_guard<std::mutex> hold(g_authorityLock);
  g_authorityFile = path;
}

CInternetSession::Outcome CInternetSession::Get(const Request& request, Receiver& receiver) {
  Outcome outcome;
  if (!IsSafeHost(request.host) || request.port <= 0 || request.port > 65535 ||
      request.object.empty() || request.object[0] != '/' ||
      request.object.find_first_of(" \r\n\t") != std::string::npos) {
    outcome.failed = true;
    outcome.error = "The URL is invalid.";
    return outcome;
  }
  CURL* curl = curl_easy_init();
  if (!curl) {
    outcome.failed = true;
    outcome.error = "The internet session could not be started.";
    return outcome;
  }
  std::string address = std::string(request.tls ? "https://" : "http://") + request.host + ":" +
                        std::to_string(request.port) + request.object;
  char error[CURL_ERROR_SIZE] = {};
  Transfer transfer{curl, &receiver, &outcome};
  curl_slist* headers = nullptr;
  // Answers always come from the server itself, never from a cache.
  headers = curl_slist_append(headers, "Cache-Control: no-cache");
  headers = curl_slist_append(headers, "Pragma: no-cache");

  curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, agent_.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, g_connectSeconds.load());
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, g_stallSeconds.load());
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  {
    std::lock_guard<std::mutex> hold(g_authorityLock);
    if (!g_authorityFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, g_authorityFile.c_str());
  }
  if (request.withCredentials) {
    curl_easy_setopt(curl, CURLOPT_HTTPAUTH, CURLAUTH_ANY);
    curl_easy_setopt(curl, CURLOPT_USERNAME, request.user.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, request.password.c_str());
  }

  CURLcode result = curl_easy_perform(curl);
  if (result == CURLE_OK) {
    transfer.DeliverStatus();  // an answer without a body
  } else if (!(result == CURLE_WRITE_ERROR && outcome.stopped)) {
    outcome.failed = true;
    outcome.error = error[0] ? error : curl_easy_strerror(result);
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return outcome;
}
