/*
 * Sends one HTTP or HTTPS request at a time through libcurl and hands the answer to a Receiver as
 * it arrives. Get and Post both end in Perform, which checks the request, sets up a fresh handle
 * and blocks until the transfer is over. Meanwhile libcurl calls WriteBody for the answer and
 * ReadBody and SeekBody for a body to send. The Outcome tells a transfer stopped by a callback
 * from one that failed. The time limits and the authority file are static and so shared by all
 * sessions.
 */
#include "platform/net/InternetSession.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace {
std::once_flag g_curlStarted;

// What WriteBody gets as its context. The pointers are borrowed from Perform and need to hold only
// until curl_easy_perform returns.
struct Transfer {
  CURL* curl = nullptr;
  CInternetSession::Receiver* receiver = nullptr;
  CInternetSession::Outcome* outcome = nullptr;

  // Tells the receiver the status once, before the first piece of the body.
  bool DeliverStatus() {
    // Later pieces end here: the status is not told again, and an earlier refusal still counts.
    if (outcome->answered) return !outcome->stopped;
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // libcurl gives -1 when the server names no length, and OnStatus then receives that -1.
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

// Returning fewer bytes than were given makes libcurl end with CURLE_WRITE_ERROR; Perform
// recognises the receiver's own refusal by outcome->stopped.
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

// The body of a POST, handed to libcurl piece by piece.
struct UploadReader {
  const CInternetSession::Upload* upload = nullptr;
  std::size_t offset = 0;
  bool stopped = false;
};

// Progress is asked before each piece with the bytes handed over so far. A body of 2500 bytes with
// chunkSize 1000 and a large enough buffer goes out as 1000, 1000 and 500, and progress sees 0,
// 1000 and 2000. An empty body returns 0 without asking.
size_t ReadBody(char* buffer, size_t size, size_t count, void* context) {
  auto* reader = static_cast<UploadReader*>(context);
  const CInternetSession::Upload& upload = *reader->upload;
  const std::size_t total = upload.body.size();
  if (reader->offset >= total) return 0;
  if (upload.progress && !upload.progress(upload.context, reader->offset, total)) {
    reader->stopped = true;
    return CURL_READFUNC_ABORT;
  }
  std::size_t piece = upload.chunkSize > 0 ? upload.chunkSize : total;
  piece = std::min({piece, size * count, total - reader->offset});
  std::memcpy(buffer, upload.body.data() + reader->offset, piece);
  reader->offset += piece;
  return piece;
}

// Rewinds the body when libcurl must send it again.
int SeekBody(void* context, curl_off_t offset, int origin) {
  auto* reader = static_cast<UploadReader*>(context);
  // An offset equal to the body's size is allowed and leaves nothing to send. The sign is tested
  // before the cast, which would turn a negative offset into a huge one.
  if (origin != SEEK_SET || offset < 0 ||
      static_cast<std::size_t>(offset) > reader->upload->body.size())
    return CURL_SEEKFUNC_CANTSEEK;
  reader->offset = static_cast<std::size_t>(offset);
  return CURL_SEEKFUNC_OK;
}

// Hosts go into the address unchanged; a host with characters that could
// change the address's meaning is refused.
bool IsSafeHost(const std::string& host) {
  if (host.empty()) return false;
  for (char c : host) {
    // The colon and brackets let IPv6 literals through. Characters such as '@', '/', '?' and '#'
    // are refused, since they would end the host or turn it into a user name.
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '.' || c == '-' || c == '_' || c == ':' || c == '[' || c == ']';
    if (!ok) return false;
  }
  return true;
}
}  // namespace

// Read and written under authorityLock_. While it is empty, libcurl's default authorities apply.
std::string CInternetSession::authorityFile_;

std::mutex CInternetSession::authorityLock_;

// Both limits are read once per request, so a change counts from the next request on.
std::atomic<long> CInternetSession::connectSeconds_{30};
std::atomic<long> CInternetSession::stallSeconds_{60};

CInternetSession::CInternetSession(const std::string& agent) : agent_(agent) {
  // libcurl's global setup must come before any handle is made; call_once keeps it to one run even
  // when sessions are made on several threads.
  std::call_once(g_curlStarted, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CInternetSession::~CInternetSession() = default;

CInternetSession::Outcome CInternetSession::Get(const Request& request, Receiver& receiver) {
  return Perform(request, nullptr, receiver);
}

CInternetSession::Outcome CInternetSession::Post(const Request& request, const Upload& upload,
                                                 Receiver& receiver) {
  return Perform(request, &upload, receiver);
}

// A null upload means GET. A request refused by the checks never reaches the network, and the
// receiver is not called.
CInternetSession::Outcome CInternetSession::Perform(const Request& request, const Upload* upload,
                                                    Receiver& receiver) {
  Outcome outcome;
  // The object must start with '/' because it directly follows the port: port 80 and the object
  // 5/x would read as port 805. A blank or line break would break up the request line.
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
  UploadReader reader{upload};
  std::string contentType;
  if (upload) {
    // A line break here would add header lines of its own to the request.
    for (char c : upload->contentType)
      if (c == '\r' || c == '\n') {
        outcome.failed = true;
        outcome.error = "The content type is invalid.";
        curl_slist_free_all(headers);
        curl_easy_cleanup(curl);
        return outcome;
      }
    contentType = "Content-Type: " + upload->contentType;
    headers = curl_slist_append(headers, contentType.c_str());
    // The body follows at once, without waiting for a "100 Continue".
    headers = curl_slist_append(headers, "Expect:");
  }

  curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  if (upload) {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // With the size known beforehand, the request can carry a Content-Length.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(upload->body.size()));
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, ReadBody);
    curl_easy_setopt(curl, CURLOPT_READDATA, &reader);
    curl_easy_setopt(curl, CURLOPT_SEEKFUNCTION, SeekBody);
    curl_easy_setopt(curl, CURLOPT_SEEKDATA, &reader);
  } else {
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  }
  // A redirect reaches the receiver as its own status, such as 302, and the host stays the one
  // checked above.
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  // Keeps libcurl from using signals for its timeouts, which would disturb a program with several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, agent_.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, connectSeconds_.load());
  // Together with the next option: a transfer slower than 1 byte per second for stallSeconds_
  // seconds is ended as failed.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, stallSeconds_.load());
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  // The value 2 demands that the certificate names this host; the option above checks who issued
  // it.
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  {
    // libcurl copies the string, so the lock is needed only during the call.
    std::lock_guard<std::mutex> hold(authorityLock_);
    if (!authorityFile_.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, authorityFile_.c_str());
  }
  if (request.withCredentials) {
    // A body is sent once: its credentials go with it rather than after a
    // challenge (they go over TLS only, which the caller sees to).
    curl_easy_setopt(curl, CURLOPT_HTTPAUTH, upload ? CURLAUTH_BASIC : CURLAUTH_ANY);
    curl_easy_setopt(curl, CURLOPT_USERNAME, request.user.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, request.password.c_str());
  }

  CURLcode result = curl_easy_perform(curl);
  // An answer such as 404 or 500 is also CURLE_OK here; the caller tells it by outcome.status.
  if (result == CURLE_OK) {
    transfer.DeliverStatus();  // an answer without a body
  } else if (result == CURLE_ABORTED_BY_CALLBACK && reader.stopped) {
    outcome.stopped = true;
  } else if (!(result == CURLE_WRITE_ERROR && outcome.stopped)) {
    // Any other error is a failure, even after part of the body was delivered, so answered and
    // failed can both be set.
    outcome.failed = true;
    // The buffer started out zeroed, so an empty one means libcurl wrote no detail and its general
    // text is used.
    outcome.error = error[0] ? error : curl_easy_strerror(result);
  }
  // libcurl keeps only a pointer to the list, so it must last until the transfer is over.
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return outcome;
}
