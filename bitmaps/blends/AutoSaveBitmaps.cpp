/*
 * Stores bitmaps by content: the digest of the bytes is the file's name when writing and the check
 * on its content when reading. AutoSaveBitmapFile reuses a matching file or writes a new one, and
 * ReadAutoSaveBitmapFile finds it again by name and hashes what it read. Both go through
 * AutoSaveFolder, so they agree on the place. The active flag is only kept here for callers;
 * neither function looks at it.
 */
#include "bitmaps/blends/AutoSaveBitmaps.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "core/logs/Trace.h"
#include "services/ApplicationFolders.h"
#include "services/FileSHA1.h"
#include "services/Sha1Hash.h"

namespace {

namespace fs = std::filesystem;

bool g_bitmapsActive = false;

// The text has to match what FileSHA1Text gives, or no file would be reused, and has to be 40
// upper-case digits, or the reader would refuse the name.
std::string Sha1Text(const std::string& bytes) {
  CSha1Hash hash;
  hash.AddBytes(bytes.data(), bytes.size());
  hash.Finish();
  std::string text;
  hash.DigestString(text, 2);
  return text;
}

}  // namespace

std::string AutoSaveFolder() {
  const fs::path folder = fs::path(ApplicationFolders::DataFolder()) / "Autosave";
  // With an error code the call does not throw. A failure is not reported here; it shows when a
  // file in the folder cannot be opened.
  std::error_code error;
  fs::create_directories(folder, error);
  return folder.string();
}

bool AutoSaveBitmapsActive() { return g_bitmapsActive; }

void SetAutoSaveBitmapsActive(bool on) { g_bitmapsActive = on; }

std::string AutoSaveBitmapFile(const std::string& encoded, std::int64_t* sizeOut) {
  // Cleared first, so that empty input, a reused file and a failed write all leave 0.
  if (sizeOut) *sizeOut = 0;
  if (encoded.empty()) return {};
  const std::string digest = Sha1Text(encoded);
  const fs::path path = fs::path(AutoSaveFolder()) / (digest + "-kv7-bitmap.tmp");
  std::error_code error;
  const auto size = static_cast<std::int64_t>(encoded.size());
  // The cheap tests come first: a file of another length is ruled out without being read and
  // hashed.
  if (fs::is_regular_file(path, error) &&
      static_cast<std::int64_t>(fs::file_size(path, error)) == size && !error &&
      FileSHA1Text(path.string()) == digest) {
    TraceMsg("NOT writing autosave bitmap - the digests match!");
    return path.string();
  } else {
    TraceMsg("WRITING autosave bitmap - no file of that digest");
    // A new file beside the target, renamed over it once complete.
    const fs::path temp = path.string() + ".part";
    {
      // The stream lives only in this block, so the file is closed before the rename below;
      // Windows may refuse to rename a file that is still open.
      std::ofstream out(temp, std::ios::binary | std::ios::trunc);
      out.write(encoded.data(), static_cast<std::streamsize>(encoded.size()));
      // A failed open or write leaves the stream in a failed state, so this one test covers them
      // as well as the flush.
      if (!out.flush()) {
        fs::remove(temp, error);
        return {};
      }
    }
    fs::rename(temp, path, error);
    if (error) {
      fs::remove(temp, error);
      return {};
    }
  }
  if (sizeOut) *sizeOut = size;
  return path.string();
}

std::string ReadAutoSaveBitmapFile(const std::string& storedPath, std::uint32_t size,
                                   std::string* error) {
  const auto fail = [&](const std::string& reason) {
    if (error) *error = reason;
    return std::string();
  };
  // The name alone counts: "<40 upper-case hexadecimal digits>-kv7-bitmap.tmp".
  const std::size_t slash = storedPath.find_last_of("/\\");
  const std::string name = slash == std::string::npos ? storedPath : storedPath.substr(slash + 1);
  static const std::string kEnding = "-kv7-bitmap.tmp";
  const std::string digest =
      name.substr(0, name.size() < kEnding.size() ? 0 : name.size() - kEnding.size());
  // A valid name has 55 characters, 40 digits and an ending of 15. A name shorter than the ending
  // gave an empty digest above, which fails here. Allowing only hexadecimal digits also keeps ".."
  // and drive letters out of the path built next.
  const bool plain = digest.size() == 40 &&
                     digest.find_first_not_of("0123456789ABCDEF") == std::string::npos &&
                     name.compare(digest.size(), std::string::npos, kEnding) == 0;
  if (!plain) return fail("'" + name + "' is not the name of an autosave bitmap");
  const fs::path path = fs::path(AutoSaveFolder()) / name;
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("the autosave bitmap '" + path.string() + "' is missing");
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A size of 0 skips only the length test; the digest must match in any case, and an empty file
  // is refused whatever the size says.
  if (bytes.empty() || (size != 0 && bytes.size() != size) || Sha1Text(bytes) != digest)
    return fail("the autosave bitmap '" + path.string() + "' is cut short or changed");
  return bytes;
}
