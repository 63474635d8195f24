#include "platform/system/CameraSession.h"

#include <gphoto2/gphoto2.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// The library loads its camera and port drivers as modules, asks them and
// unloads them again; what a driver keeps for the rest of the process has
// no module left to name once it is unloaded, so the leak checker of the
// sanitizer builds cannot tell it from a leak of ours. Only those library
// calls run inside this scope.
class DriverModulesScope {
 public:
  DriverModulesScope() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();
#endif
  }
  ~DriverModulesScope() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
  }
  DriverModulesScope(const DriverModulesScope&) = delete;
  DriverModulesScope& operator=(const DriverModulesScope&) = delete;
};

int LoadAbilities(CameraAbilitiesList* abilities, GPContext* context) {
  DriverModulesScope scope;
  return gp_abilities_list_load(abilities, context);
}

int LoadPorts(GPPortInfoList* ports) {
  DriverModulesScope scope;
  return gp_port_info_list_load(ports);
}

int Autodetect(CameraList* list, GPContext* context) {
  DriverModulesScope scope;
  return gp_camera_autodetect(list, context);
}

int InitCamera(Camera* camera, GPContext* context) {
  DriverModulesScope scope;
  return gp_camera_init(camera, context);
}

GPContext* Context(void* p) { return static_cast<GPContext*>(p); }
Camera* CameraOf(void* p) { return static_cast<Camera*>(p); }

std::string OpenFailure(int code) {
  return std::string("The camera could not be opened (") + gp_result_as_string(code) +
         "). Using a camera needs the user in the \"plugdev\" group.";
}

// The transfer's progress as the driver reports it, passed on to the
// caller's progress; a false answer asks the driver to stop.
struct TransferProgress {
  const std::function<bool(int)>* progress = nullptr;
  float target = 0;
  bool cancel = false;
};

unsigned int ProgressStart(GPContext*, float target, const char*, void* data) {
  static_cast<TransferProgress*>(data)->target = target;
  return 1;
}

void ProgressUpdate(GPContext*, unsigned int, float current, void* data) {
  auto* transfer = static_cast<TransferProgress*>(data);
  if (transfer->cancel || transfer->target <= 0) return;
  const float part = current / transfer->target;
  const int percent = part >= 1 ? 100 : part <= 0 ? 0 : static_cast<int>(part * 100);
  if (!(*transfer->progress)(percent)) transfer->cancel = true;
}

void ProgressStop(GPContext*, unsigned int, void*) {}

GPContextFeedback CancelAsked(GPContext*, void* data) {
  return static_cast<TransferProgress*>(data)->cancel ? GP_CONTEXT_FEEDBACK_CANCEL
                                                      : GP_CONTEXT_FEEDBACK_OK;
}

// Folders deeper than this are not walked (a link loop on a card).
constexpr int kMaxFolderDepth = 16;

}  // namespace

CameraSession::CameraSession() : context_(gp_context_new()) {}

CameraSession::~CameraSession() {
  Close();
  if (context_) gp_context_unref(Context(context_));
}

void CameraSession::Close() {
  if (!camera_) return;
  gp_camera_exit(CameraOf(camera_), Context(context_));
  gp_camera_unref(CameraOf(camera_));
  camera_ = nullptr;
}

std::vector<CameraEntry> CameraSession::Detect() {
  std::vector<CameraEntry> out;
  CameraList* list = nullptr;
  if (gp_list_new(&list) < GP_OK) return out;
  if (Autodetect(list, Context(context_)) >= GP_OK) {
    const int count = gp_list_count(list);
    for (int i = 0; i < count; ++i) {
      const char* name = nullptr;
      const char* value = nullptr;
      if (gp_list_get_name(list, i, &name) >= GP_OK && gp_list_get_value(list, i, &value) >= GP_OK &&
          name && value)
        out.push_back({name, value});
    }
  }
  gp_list_free(list);
  return out;
}

bool CameraSession::Open(const CameraEntry& entry) {
  Close();
  error_.clear();
  Camera* camera = nullptr;
  int result = gp_camera_new(&camera);
  if (result < GP_OK) {
    error_ = OpenFailure(result);
    return false;
  }
  CameraAbilitiesList* abilities = nullptr;
  GPPortInfoList* ports = nullptr;
  result = gp_abilities_list_new(&abilities);
  if (result >= GP_OK) result = LoadAbilities(abilities, Context(context_));
  int index = result >= GP_OK ? gp_abilities_list_lookup_model(abilities, entry.model.c_str()) : result;
  if (index >= GP_OK) {
    CameraAbilities a;
    result = gp_abilities_list_get_abilities(abilities, index, &a);
    if (result >= GP_OK) result = gp_camera_set_abilities(camera, a);
  } else {
    result = index;
  }
  if (result >= GP_OK) result = gp_port_info_list_new(&ports);
  if (result >= GP_OK) result = LoadPorts(ports);
  if (result >= GP_OK) {
    index = gp_port_info_list_lookup_path(ports, entry.port.c_str());
    GPPortInfo info;
    if (index < GP_OK) {
      result = index;
    } else {
      result = gp_port_info_list_get_info(ports, index, &info);
      if (result >= GP_OK) result = gp_camera_set_port_info(camera, info);
    }
  }
  if (result >= GP_OK) result = InitCamera(camera, Context(context_));
  if (ports) gp_port_info_list_free(ports);
  if (abilities) gp_abilities_list_free(abilities);
  if (result < GP_OK) {
    gp_camera_unref(camera);
    error_ = OpenFailure(result);
    return false;
  }
  camera_ = camera;
  return true;
}

void CameraSession::ListFolder(const std::string& folder, std::vector<std::string>& out,
                               int depth) {
  CameraList* list = nullptr;
  if (gp_list_new(&list) < GP_OK) return;
  const std::string prefix = folder == "/" ? "/" : folder + "/";
  if (gp_camera_folder_list_files(CameraOf(camera_), folder.c_str(), list, Context(context_)) >=
      GP_OK) {
    for (int i = 0; i < gp_list_count(list); ++i) {
      const char* name = nullptr;
      if (gp_list_get_name(list, i, &name) >= GP_OK && name) out.push_back(prefix + name);
    }
  }
  gp_list_reset(list);
  if (depth < kMaxFolderDepth &&
      gp_camera_folder_list_folders(CameraOf(camera_), folder.c_str(), list, Context(context_)) >=
          GP_OK) {
    std::vector<std::string> folders;
    for (int i = 0; i < gp_list_count(list); ++i) {
      const char* name = nullptr;
      if (gp_list_get_name(list, i, &name) >= GP_OK && name) folders.push_back(prefix + name);
    }
    for (const std::string& sub : folders) ListFolder(sub, out, depth + 1);
  }
  gp_list_free(list);
}

std::vector<std::string> CameraSession::ListFiles() {
  std::vector<std::string> out;
  if (camera_) ListFolder("/", out, 0);
  return out;
}

bool CameraSession::GetFile(const std::string& path, std::vector<unsigned char>& out,
                            const std::function<bool(int)>& progress) {
  out.clear();
  cancelled_ = false;
  if (!camera_) {
    error_ = "No camera is open.";
    return false;
  }
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    error_ = "The picture \"" + path + "\" is not on the camera.";
    return false;
  }
  const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
  const std::string name = path.substr(slash + 1);
  CameraFile* file = nullptr;
  TransferProgress transfer;
  transfer.progress = &progress;
  if (progress) {
    gp_context_set_progress_funcs(Context(context_), &ProgressStart, &ProgressUpdate,
                                  &ProgressStop, &transfer);
    gp_context_set_cancel_func(Context(context_), &CancelAsked, &transfer);
  }
  int result = gp_file_new(&file);
  if (result >= GP_OK)
    result = gp_camera_file_get(CameraOf(camera_), folder.c_str(), name.c_str(),
                                GP_FILE_TYPE_NORMAL, file, Context(context_));
  if (progress) {
    gp_context_set_progress_funcs(Context(context_), nullptr, nullptr, nullptr, nullptr);
    gp_context_set_cancel_func(Context(context_), nullptr, nullptr);
  }
  // A cancelled transfer gives nothing, also when the driver read on to
  // the end (not every driver stops when asked).
  if (transfer.cancel || result == GP_ERROR_CANCEL) {
    if (file) gp_file_unref(file);
    cancelled_ = true;
    error_ = "The transfer was cancelled.";
    return false;
  }
  const char* data = nullptr;
  unsigned long size = 0;
  if (result >= GP_OK) result = gp_file_get_data_and_size(file, &data, &size);
  if (result >= GP_OK && data) out.assign(data, data + size);
  if (file) gp_file_unref(file);
  if (result < GP_OK) {
    error_ = std::string("The picture could not be read (") + gp_result_as_string(result) + ").";
    return false;
  }
  error_.clear();
  return true;
}
