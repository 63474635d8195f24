/*
 * Walks the entry list of a cabinet and unpacks one entry at a time. A name passes a text check
 * first, then a check of the folders on disk, and only then is the before hook asked. The data
 * goes to a temporary file that is renamed into place, after which the time stamp and permissions
 * are set and the after hook runs. An entry that is refused or fails is recorded in the result and
 * the loop goes on. The decompressor object lives for the whole walk, since the entry list belongs
 * to the cabinet it holds open.
 */
#include "platform/files/CabinetFile.h"

#include <mspack.h>
#include <stdlib.h>
#include <unistd.h>

#include <sys/stat.h>
#include <utime.h>

#include <cctype>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The decompressor, made and destroyed around each use.
class Decompressor {
 public:
  Decompressor() : cab_(mspack_create_cab_decompressor(nullptr)) {}
  ~Decompressor() {
    // The cabinet is closed before the decompressor that opened it is destroyed; both steps are
    // skipped when creation failed.
    if (cab_) {
      if (open_) cab_->close(cab_, open_);
      mspack_destroy_cab_decompressor(cab_);
    }
  }
  Decompressor(const Decompressor&) = delete;
  Decompressor& operator=(const Decompressor&) = delete;

  mscabd_cabinet* Open(const std::string& path) {
    if (!cab_) return nullptr;
    // The library keeps the name and opens the file again to extract.
    path_ = path;
    open_ = cab_->open(cab_, path_.data());
    return open_;
  }
  mscab_decompressor* Get() const { return cab_; }

 private:
  mscab_decompressor* cab_;
  mscabd_cabinet* open_ = nullptr;
  std::string path_;
};

// The parts of an entry name, split at "\" and "/".
std::vector<std::string> Parts(const std::string& name) {
  // Empty parts are kept: "a\\b" with a doubled separator gives "a", "" and "b", and a trailing
  // separator gives an empty last part. Callers must allow for them.
  std::vector<std::string> parts;
  std::string part;
  for (char c : name) {
    if (c == '\\' || c == '/') {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  parts.push_back(part);
  return parts;
}

}  // namespace

bool CabinetFile::IsSafeEntryName(const std::string& name) {
  if (name.empty() || name[0] == '\\' || name[0] == '/') return false;
  // Refuses a drive prefix even without a separator after it, as in "C:x". The cast is needed
  // because isalpha is undefined for negative char values.
  if (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':')
    return false;
  for (const std::string& part : Parts(name)) {
    // Only a whole part counts, so "a\..\b" is refused while "a..b" is accepted.
    if (part == "..") return false;
  }
  return true;
}

bool CabinetFile::IsCabinet(const std::string& path) {
  Decompressor d;
  return d.Open(path) != nullptr;
}

CabinetExtractResult CabinetFile::ExtractAll(const std::string& path, const std::string& folder) {
  return ExtractAll(path, folder, nullptr, nullptr);
}

namespace {

// True when a folder between the top folder and the target (the target
// itself is replaced, never followed) is a symbolic link.
bool PassesLink(const fs::path& folder, const fs::path& target) {
  std::error_code ec;
  fs::path at = folder;
  const fs::path relative = target.lexically_relative(folder);
  // The last part is the target itself and is left out of the check. For "out/a/b/c.txt" under
  // "out", the loop tests "out/a" and "out/a/b"; a part that does not exist yet is no link.
  auto last = std::prev(relative.end());
  for (auto it = relative.begin(); it != relative.end() && it != last; ++it) {
    at /= *it;
    if (fs::symlink_status(at, ec).type() == fs::file_type::symlink) return true;
  }
  return false;
}

void SetEntryTimeAndAttributes(const CabinetEntryInfo& info) {
  std::tm local = {};
  // tm counts years from 1900 and months from 0, so March 1998 becomes 98 and 2.
  local.tm_year = info.year - 1900;
  local.tm_mon = info.month - 1;
  local.tm_mday = info.day;
  local.tm_hour = info.hour;
  local.tm_min = info.minute;
  local.tm_sec = info.second;
  // A negative value lets mktime work out whether daylight saving time applied on that date.
  local.tm_isdst = -1;
  const std::time_t when = std::mktime(&local);
  if (when != static_cast<std::time_t>(-1)) {
    utimbuf times{when, when};
    utime(info.destination.c_str(), &times);
  }
  if (info.readOnly) {
    std::error_code ec;
    fs::permissions(info.destination,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove, ec);
  }
}

}  // namespace

CabinetExtractResult CabinetFile::ExtractAll(const std::string& path, const std::string& folder,
                                             const CabinetBeforeCopy& before,
                                             const CabinetAfterCopy& after) {
  CabinetExtractResult result;
  Decompressor d;
  mscabd_cabinet* cab = d.Open(path);
  std::error_code ec;
  // A missing target folder also leaves opened false, so the caller cannot tell it from an
  // unreadable cabinet.
  if (!cab || !fs::is_directory(folder, ec)) return result;
  result.opened = true;
  for (mscabd_file* f = cab->files; f; f = f->next) {
    const std::string name = f->filename ? f->filename : "";
    if (!IsSafeEntryName(name)) {
      result.refused.push_back(name);
      continue;
    }
    fs::path target(folder);
    for (const std::string& part : Parts(name)) {
      // Drops empty and "." parts and joins the rest with the host's separator, so "a\.\b" lands
      // at a/b under the folder.
      if (!part.empty() && part != ".") target /= part;
    }
    if (PassesLink(fs::path(folder), target)) {
      result.refused.push_back(name);
      continue;
    }
    CabinetEntryInfo info;
    info.name = name;
    info.destination = target.string();
    info.size = f->length;
    info.readOnly = (f->attribs & MSCAB_ATTRIB_RDONLY) != 0;
    info.year = f->date_y;
    info.month = f->date_m;
    info.day = f->date_d;
    info.hour = f->time_h;
    info.minute = f->time_m;
    info.second = f->time_s;
    // A skipped entry goes into none of the lists, so Complete() can still be true.
    if (before && !before(info)) continue;
    fs::create_directories(target.parent_path(), ec);
    // A fresh file beside the target, renamed over it once written.
    std::string temp = (target.parent_path() / ".cabXXXXXX").string();
    // mkstemp replaces the X characters in temp itself, so temp names the real file from here on.
    // A folder that could not be made takes the same failure path.
    int fd = ec ? -1 : mkstemp(temp.data());
    if (fd < 0) {
      result.failed.push_back(name);
      continue;
    }
    close(fd);
    // The library writes to the file by name, which is why the descriptor was closed above.
    if (d.Get()->extract(d.Get(), f, temp.data()) != MSPACK_ERR_OK) {
      fs::remove(temp, ec);
      result.failed.push_back(name);
      continue;
    }
    fs::rename(temp, target, ec);
    if (ec) {
      fs::remove(temp, ec);
      result.failed.push_back(name);
      continue;
    }
    // Comes after the rename because it works on the destination path, which only now holds the
    // new file.
    SetEntryTimeAndAttributes(info);
    result.extracted.push_back(name);
    if (after) after(info);
  }
  return result;
}
