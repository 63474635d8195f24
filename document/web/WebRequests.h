// The program's web requests: synchronous HTTP GETs with optional
// credentials, read as text, as bytes or as lines, with progress and cancel.
//
// The address's scheme and the secure flag choose TLS: "https://" always
// uses TLS (with certificate checks), and so does any address when secure is
// true. Credentials go only over TLS: to a plain address a request goes
// without them (traced), and its 401 answer is a plain failure, with no
// prompt. Over TLS, when the server answers 401, the user is asked for
// credentials once (PromptForCredentials) and the request is sent once
// more. Logs, traces and the prompt name an address without the
// "user:password@" it may carry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "document/web/WebLineProgress.h"
#include "document/web/WebProgressTarget.h"

// What became of the credentials prompt of a request.
enum class WebCredentialsPrompt {
  NotShown,   // the server did not ask for credentials
  Confirmed,  // the user gave new credentials
  Dismissed,  // the user declined; the request was sent once more as it was
};

// Reads the answer into the result text, which it also returns. Text mode:
// every body line followed by "\r\n". Binary mode: the body goes to the byte
// array when one is given (the result is then "<size> bytes", counting what
// the array held before), else it becomes the result itself. A status other
// than 200 gives "Web server returned HTTP code <status>"; a network failure
// appends its message; a cancel from the progress target gives
// "-- Cancelled --". The status output receives the server's status (0 when
// no answer was read). Each answer is logged to "update-led-database.log".
std::string GetWebResponse(std::string& result, const std::string& url, int& status, bool binary,
                           const char* user, const char* password, CWebProgressTarget* progress,
                           bool secure, std::vector<std::uint8_t>* bytes = nullptr,
                           WebCredentialsPrompt* prompt = nullptr);

// Appends the body's lines to the array (a line ends at a line feed, which
// is not kept). Returns the number of lines in the array, or 0 on any
// failure, which is shown to the user ("Server error: %s"). On 401: without
// retry, 0 at once; with the message, the box "Incorrect username or
// password. Try again." and 0; else the credentials prompt and one more try.
// The status output (when given) is written at the end of a call that gets
// that far.
int GetWebResponseLines(std::vector<std::string>& lines, const std::string& url, const char* user,
                        const char* password, bool secure, CWebLineProgress* progress,
                        bool detailedErrors, bool retryOn401, bool messageOn401, int* status);

// The same without messages, log or trace: on 200 the body's lines, on any
// other status nothing, on a network failure its message as one line.
// Returns the number of lines in the array.
int GetWebResponseLinesQuiet(std::vector<std::string>& lines, const std::string& url, int& status,
                             const char* user, const char* password, bool secure);

// What a POST of PostWebText gave: whether a request could be opened (a
// valid address), the server's status (0 when no answer was read), the
// answer's lines (each without its line feed and a final carriage return)
// and the transfer's error text when it failed.
struct WebPostResult {
  bool opened = false;
  int status = 0;
  std::vector<std::string> lines;
  std::string error;
};

// POSTs the body to the address, always over TLS, with the credentials
// (sent over TLS only) and no cache, in pieces of 5000 bytes; before each
// piece progress (when given) is told the offset and the total, and false
// from it stops the transfer. The answer's lines are read whatever its
// status. Nothing is logged or traced: the caller keeps its own log.
WebPostResult PostWebText(const std::string& url, const std::string& contentType,
                          const std::string& body, const char* user, const char* password,
                          bool (*progress)(void* context, std::size_t offset, std::size_t total),
                          void* context);
