/*
 * Supplies what the ports share: connecting on demand, the answer for a closed channel, and a
 * query with its response. QueryResponse works through the virtual SendBytes and ReceiveBytes, so
 * a derived port gets it by providing those two. It passes them an error string, which makes
 * NotOpen return 0 there instead of throwing.
 */
#include "devices/VPort.h"

#include <chrono>
#include <thread>

#include "core/logs/LogFile.h"
#include "core/logs/LogTab.h"

namespace {

constexpr int kQueryPollMs = 50;

std::string Printf(const char* format, const std::string& a, const std::string& b = {}) {
  char text[1024];
  // Longer text is cut at 1023 characters; this affects the log, not the response.
  std::snprintf(text, sizeof text, format, a.c_str(), b.c_str());
  return text;
}

}  // namespace

CVPort::~CVPort() = default;

bool CVPort::Connect(std::string& error) { return IsOpen() || Open(error); }

int CVPort::NotOpen(const char* text, std::string* error) {
  // What is thrown is a std::string, so a handler for std::exception does not catch it.
  if (!error) throw std::string(text);
  *error = text;
  return 0;
}

std::string CVPort::QueryResponse(const std::string& queryText, char terminator, int timeoutMs) {
  CLogFile log("virtual-port-query.log", "at", false, true);
  std::string query;
  for (std::size_t i = 0; i < queryText.size(); ++i) {
    // The five characters IN;\r are sent as four bytes. Other backslash pairs, and a backslash at
    // the end, go out as they stand.
    if (queryText[i] == '\\' && i + 1 < queryText.size() &&
        (queryText[i + 1] == 'n' || queryText[i + 1] == 'r')) {
      query += queryText[i + 1] == 'n' ? '\n' : '\r';
      ++i;
    } else {
      query += queryText[i];
    }
  }
  const std::string driver = GetPortType() + GetName();
  LogTabPrintf("VPort::QueryResponse(%s)\r\n", query.c_str());
  LogTabPrintf("VPort::QueryResponse(%s): driver: %s\r\n", query.c_str(), driver.c_str());
  log.Write(Printf("Driver: %s", driver).c_str());
  log.Write(Printf("Sending: %s", query).c_str());
  LogTabPrintf("VPort::QueryResponse(%s): Sending\r\n", query.c_str());

  std::string error;
  SendBytes(query.data(), static_cast<int>(query.size()), &error);
  // A send error is logged and the answer is still read.
  if (!error.empty())
    LogTabPrintf("VPort::QueryResponse(%s): Error Sending: %s\r\n", query.c_str(), error.c_str());
  std::this_thread::sleep_for(std::chrono::milliseconds(kQueryPollMs));

  std::string response;
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    char buffer[256];
    const int got = ReceiveBytes(buffer, sizeof buffer, &error);
    // Ends the exchange with whatever has been gathered, which may lack the terminator.
    if (got <= 0) break;
    const std::string piece(buffer, static_cast<std::size_t>(got));
    response += piece;
    // The whole response is searched, and text that arrived after the terminator is returned with
    // it.
    const bool done = terminator == 0 || response.find(terminator) != std::string::npos;
    LogTabPrintf("VPort::QueryResponse(%s): Rx: %s\r\n", query.c_str(), response.c_str());
    if (!error.empty())
      LogTabPrintf("VPort::QueryResponse(%s): Error: %s\r\n", query.c_str(), error.c_str());
    log.Write(Printf("Receiving: %s", piece).c_str());
    if (done) break;
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now() - start)
                             .count();
    // Time is checked only after a piece that did not complete the answer, so a late but complete
    // answer is still returned.
    if (elapsed > timeoutMs) {
      char text[1200];
      std::snprintf(text, sizeof text, "Timeout (%d ms timeout, %d ms elapsed): %s", timeoutMs,
                    static_cast<int>(elapsed), response.c_str());
      log.Write(text);
      // The partial answer survives in the log; the caller gets just this marker.
      response = "[timed out]";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(kQueryPollMs));
    // Cleared so that an error logged in the next round belongs to that round.
    error.clear();
  }
  if (!error.empty())
    LogTabPrintf("VPort::QueryResponse(%s): (final) Error: %s\r\n", query.c_str(), error.c_str());
  LogTabPrintf("VPort::QueryResponse(%s): Response: %s\r\n", query.c_str(), response.c_str());
  log.Write(Printf("Returning response: %s", response).c_str());
  return response;
}
