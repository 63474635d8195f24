// The byte-stream port through which commands go to a vinyl cutter and its
// answers come back. Ports are used from one thread at a time.
#pragma once

#include <string>

class CVPort {
 public:
  CVPort() = default;
  virtual ~CVPort();
  CVPort(const CVPort&) = delete;
  CVPort& operator=(const CVPort&) = delete;

  virtual void SetLabel(const std::string& label) { label_ = label; }
  virtual std::string GetName() const = 0;
  virtual std::string GetPortType() const = 0;
  virtual bool QueryOption() const { return false; }
  virtual bool IsOpen() const = 0;
  virtual bool Open(std::string& error) = 0;
  // Open unless already open.
  virtual bool Connect(std::string& error);
  virtual void Close() = 0;
  // Without an open channel: with error set it and answer 0, without throw
  // the text (a std::string).
  virtual int SendBytes(const void* data, int count, std::string* error) = 0;
  virtual int ReceiveBytes(void* buffer, int size, std::string* error) = 0;
  // Sends the query ("\n" and "\r" written as two characters become line
  // feed and carriage return) and gathers the answer every 50 ms until it
  // holds the terminator (0: the first piece is enough), a read brings
  // nothing, or timeoutMs has passed ("[timed out]"). The exchange is written
  // to the log "virtual-port-query.log".
  virtual std::string QueryResponse(const std::string& query, char terminator, int timeoutMs);

 protected:
  // What a port answers for an operation on a closed channel.
  static int NotOpen(const char* text, std::string* error);

  std::string label_;
};
