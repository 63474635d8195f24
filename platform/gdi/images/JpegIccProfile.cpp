#include "platform/gdi/images/JpegIccProfile.h"

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/files/PlatformFiles.h"

namespace {

// The most memory a transcoding may give the picture's coefficients: 1 GB.
constexpr double kJpegCoefficientBudget = 1024.0 * 1024.0 * 1024.0;

// libjpeg reports a fatal error by calling error_exit, which must not
// return: it jumps back to the call that set the point, with the text.
struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf back;
  char text[JMSG_LENGTH_MAX];
};

void OnJpegError(j_common_ptr info) {
  JpegError* error = reinterpret_cast<JpegError*>(info->err);
  info->err->format_message(info, error->text);
  std::longjmp(error->back, 1);
}

// The library's warnings (a file cut short) are not printed; the error
// that ends a transcoding is the text reported.
void IgnoreJpegMessage(j_common_ptr) {}

// A profile is carried in APP2 markers that start with this name.
bool IsIccMarker(const jpeg_saved_marker_ptr marker) {
  return marker->marker == JPEG_APP0 + 2 && marker->data_length >= 12 &&
         std::memcmp(marker->data, "ICC_PROFILE", 12) == 0;
}

// The state of one transcoding, kept outside the function that sets the
// jump point so that nothing it holds is lost by the jump.
struct Transcoding {
  jpeg_decompress_struct source{};
  jpeg_compress_struct target{};
  // One error record serves both sides: a jump comes back to one point.
  JpegError error{};
  JOCTET* icc = nullptr;  // a profile read, the library's allocation
  bool sourceMade = false;
  bool targetMade = false;
  std::FILE* in = nullptr;
  std::FILE* out = nullptr;

  ~Transcoding() {
    if (targetMade) jpeg_destroy_compress(&target);
    if (sourceMade) jpeg_destroy_decompress(&source);
    if (in) std::fclose(in);
    if (out) std::fclose(out);
    std::free(icc);
  }
};

bool Fail(std::string* error, const std::string& text) {
  if (error) *error = text;
  return false;
}

// Copies the coefficients and markers of t.in into t.out with the profile;
// the text of a library error in failure.
bool Transcode(Transcoding& t, const std::string& profile, std::string& failure) {
  t.source.err = jpeg_std_error(&t.error.manager);
  t.target.err = &t.error.manager;
  t.error.manager.error_exit = OnJpegError;
  t.error.manager.output_message = IgnoreJpegMessage;
  if (setjmp(t.error.back)) {
    failure = t.error.text;
    return false;
  }
  jpeg_create_decompress(&t.source);
  t.sourceMade = true;
  jpeg_create_compress(&t.target);
  t.targetMade = true;
  jpeg_stdio_src(&t.source, t.in);
  jpeg_save_markers(&t.source, JPEG_COM, 0xFFFF);
  for (int m = 0; m < 16; ++m) jpeg_save_markers(&t.source, JPEG_APP0 + m, 0xFFFF);
  jpeg_read_header(&t.source, TRUE);
  // The coefficients are held whole in memory, two bytes for each sample;
  // a header claiming more than that budget is refused before allocating.
  const double samples = static_cast<double>(t.source.image_width) * t.source.image_height *
                         t.source.num_components;
  if (samples * sizeof(JCOEF) > kJpegCoefficientBudget) {
    failure = "the picture is too large";
    return false;
  }
  jvirt_barray_ptr* coefficients = jpeg_read_coefficients(&t.source);
  jpeg_copy_critical_parameters(&t.source, &t.target);
  jpeg_stdio_dest(&t.target, t.out);
  jpeg_write_coefficients(&t.target, coefficients);
  // The markers the library writes itself (JFIF, Adobe) and the old
  // profile stay out; every other marker is copied as it was.
  for (jpeg_saved_marker_ptr marker = t.source.marker_list; marker; marker = marker->next) {
    if (t.target.write_JFIF_header && marker->marker == JPEG_APP0 && marker->data_length >= 5 &&
        std::memcmp(marker->data, "JFIF", 5) == 0)
      continue;
    if (t.target.write_Adobe_marker && marker->marker == JPEG_APP0 + 14 &&
        marker->data_length >= 5 && std::memcmp(marker->data, "Adobe", 5) == 0)
      continue;
    if (IsIccMarker(marker)) continue;
    jpeg_write_marker(&t.target, marker->marker, marker->data, marker->data_length);
  }
  jpeg_write_icc_profile(&t.target, reinterpret_cast<const JOCTET*>(profile.data()),
                         static_cast<unsigned int>(profile.size()));
  jpeg_finish_compress(&t.target);
  jpeg_finish_decompress(&t.source);
  return true;
}

}  // namespace

bool IsJpegFile(const std::string& path) {
  unsigned char head[3] = {};
  std::FILE* probe = std::fopen(path.c_str(), "rb");
  const std::size_t got = probe ? std::fread(head, 1, sizeof head, probe) : 0;
  if (probe) std::fclose(probe);
  return got == sizeof head && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF;
}

bool EmbedJpegIccProfile(const std::string& path, const std::string& profile, std::string* error) {
  if (profile.empty()) return Fail(error, "the profile is empty");
  if (!IsJpegFile(path)) return Fail(error, path + " is no JPEG file");

  const std::filesystem::path target(path);
  std::string folder = target.parent_path().string();
  if (folder.empty()) folder = ".";
  const std::string temporary =
      PlatformCreateUniqueFile(folder, "." + target.filename().string() + ".");
  if (temporary.empty()) return Fail(error, "cannot create a file in " + folder);
  std::string failure;
  bool ok = false;
  {
    Transcoding t;
    t.in = std::fopen(path.c_str(), "rb");
    t.out = std::fopen(temporary.c_str(), "wb");
    if (!t.in || !t.out) {
      failure = "cannot open " + path;
    } else {
      ok = Transcode(t, profile, failure);
      ok = std::fflush(t.out) == 0 && ok;
    }
  }
  if (ok && PlatformSyncFile(temporary) && PlatformReplaceFile(temporary, path)) return true;
  std::error_code ignored;
  std::filesystem::remove(temporary, ignored);
  return Fail(error, failure.empty() ? "cannot write the profile into " + path
                                     : "cannot write the profile into " + path + ": " + failure);
}

std::string ReadJpegIccProfile(const std::string& path) {
  Transcoding t;
  t.in = std::fopen(path.c_str(), "rb");
  if (!t.in) return {};
  t.source.err = jpeg_std_error(&t.error.manager);
  t.error.manager.error_exit = OnJpegError;
  t.error.manager.output_message = IgnoreJpegMessage;
  if (setjmp(t.error.back)) return {};
  jpeg_create_decompress(&t.source);
  t.sourceMade = true;
  jpeg_stdio_src(&t.source, t.in);
  jpeg_save_markers(&t.source, JPEG_APP0 + 2, 0xFFFF);
  jpeg_read_header(&t.source, TRUE);
  unsigned int length = 0;
  if (!jpeg_read_icc_profile(&t.source, &t.icc, &length) || !t.icc) return {};
  return std::string(reinterpret_cast<const char*>(t.icc), length);
}
