#include "tests/support/SaneTestConfig.h"

#include <dlfcn.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// The test backend reads each page in a thread that is cancelled once the
// page is delivered, and a thread cancelled between its last write and
// freeing its buffer leaves the buffer behind, now and then. The leak
// checker names a leak's library only while it is loaded, and SANE unloads
// its backends when it ends, so the backend is kept loaded for the
// suppression of scripts/lsan.supp to find it.
void KeepTestBackendLoaded() {
  Dl_info info{};
  void* init = dlsym(RTLD_DEFAULT, "sane_init");
  if (!init || !dladdr(init, &info) || !info.dli_fname) return;
  const std::filesystem::path backend =
      std::filesystem::path(info.dli_fname).parent_path() / "sane" / "libsane-test.so.1";
  dlopen(backend.c_str(), RTLD_NOW | RTLD_NODELETE);
}

}  // namespace

SaneTestConfig::SaneTestConfig(const std::filesystem::path& folder, int devices) {
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "dll.conf") << "test\n";
  std::ofstream(folder / "test.conf")
      << "number_of_devices " << devices
      << "\nmode Gray\ndepth 8\nresolution 50.0\ntest-picture \"Grid\"\n"
         "geometry_min 0.0\ngeometry_max 200.0\ngeometry_quant 1.0\n"
         "tl_x 0.0\ntl_y 0.0\nbr_x 80.0\nbr_y 100.0\n";
  setenv("SANE_CONFIG_DIR", folder.c_str(), 1);
  KeepTestBackendLoaded();
}

SaneTestConfig::~SaneTestConfig() { unsetenv("SANE_CONFIG_DIR"); }
