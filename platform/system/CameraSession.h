// A camera session over libgphoto2: the cameras found on the machine's
// ports, opening one by its model and port ("usb:002,004", or
// "disk:/media/card" for a folder of pictures read as a camera by the
// "Directory Browse" driver), the pictures it holds and their bytes as
// stored. One camera at a time per session; user-interface thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct CameraEntry {
  std::string model;
  std::string port;
};

class CameraSession {
 public:
  CameraSession();
  ~CameraSession();
  CameraSession(const CameraSession&) = delete;
  CameraSession& operator=(const CameraSession&) = delete;

  // The cameras the library detects now.
  std::vector<CameraEntry> Detect();
  // Opens the camera; false, with the error text, when it cannot be
  // reached.
  bool Open(const CameraEntry& camera);
  bool IsOpen() const { return camera_ != nullptr; }
  // The camera's files as "/folder/name", every folder walked.
  std::vector<std::string> ListFiles();
  // The file's bytes as the camera stores them; false with the error text.
  // progress, when given, hears the percent of the file read whenever the
  // camera's driver reports it; its false cancels the transfer (false, and
  // WasCancelled then answers true).
  bool GetFile(const std::string& path, std::vector<unsigned char>& out,
               const std::function<bool(int percent)>& progress = {});
  bool WasCancelled() const { return cancelled_; }
  const std::string& GetErrorText() const { return error_; }

 private:
  void Close();
  void ListFolder(const std::string& folder, std::vector<std::string>& out, int depth);

  void* context_ = nullptr;
  void* camera_ = nullptr;
  std::string error_;
  bool cancelled_ = false;
};
