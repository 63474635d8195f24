/*
 * Streams files and memory blocks as deflated entries into one ZIP archive through minizip.
 * AddFile and AddBytes each open an entry, write its content in chunks and close it again, so
 * entries go in one at a time, in call order. All methods but ResultText share the handle m_zip:
 * Create sets it, Close clears it, and while it is null adding and closing answer ZIP_PARAMERROR.
 */
#include "platform/files/ZipWriter.h"

#include <minizip/zip.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

ZipWriter::~ZipWriter() {
  // The result is lost here; a caller that must know whether the directory was written calls Close
  // itself.
  if (m_zip) Close();
}

bool ZipWriter::Create(const std::string& path) {
  if (m_zip) Close();
  m_zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  return m_zip != nullptr;
}

int ZipWriter::AddFile(const std::string& sourcePath, const std::string& nameInArchive) {
  if (!m_zip) return ZIP_PARAMERROR;
  std::FILE* in = std::fopen(sourcePath.c_str(), "rb");
  if (!in) return ZIP_ERRNO;

  zip_fileinfo info{};
  struct stat st {};
  // When the time cannot be read, info stays zeroed and the file is still added.
  if (::stat(sourcePath.c_str(), &st) == 0) {
    std::tm local{};
    std::time_t t = st.st_mtime;
    if (::localtime_r(&t, &local)) {
      info.tmz_date.tm_sec = static_cast<uInt>(local.tm_sec);
      info.tmz_date.tm_min = static_cast<uInt>(local.tm_min);
      info.tmz_date.tm_hour = static_cast<uInt>(local.tm_hour);
      info.tmz_date.tm_mday = static_cast<uInt>(local.tm_mday);
      info.tmz_date.tm_mon = static_cast<uInt>(local.tm_mon);
      // tm_year counts from 1900, so 124 becomes 2024; tm_mon stays zero-based, as minizip
      // expects.
      info.tmz_date.tm_year = static_cast<uInt>(local.tm_year + 1900);
    }
  }

  zipFile zf = static_cast<zipFile>(m_zip);
  // Large logs may pass 4 GiB only in theory; ask for ZIP64 records so that
  // size never limits the archive.
  int rc = zipOpenNewFileInZip64(zf, nameInArchive.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                 Z_DEFLATED, Z_DEFAULT_COMPRESSION, 1);
  if (rc != ZIP_OK) {
    std::fclose(in);
    return rc;
  }
  std::vector<char> buffer(64 * 1024);
  for (;;) {
    std::size_t n = std::fread(buffer.data(), 1, buffer.size(), in);
    if (n > 0) {
      rc = zipWriteInFileInZip(zf, buffer.data(), static_cast<unsigned>(n));
      if (rc != ZIP_OK) break;
    }
    // A short read means the end or an error, and ferror tells which. A file of 100 KiB gives
    // 65536 bytes, then 36864, and stops; one of exactly 64 KiB needs a second read of 0 bytes.
    if (n < buffer.size()) {
      if (std::ferror(in)) rc = ZIP_ERRNO;
      break;
    }
  }
  std::fclose(in);
  // The entry is closed even after a failed write, and the earlier error is the one reported.
  int closeRc = zipCloseFileInZip(zf);
  return rc != ZIP_OK ? rc : closeRc;
}

int ZipWriter::AddBytes(const std::string& content, const std::string& nameInArchive) {
  if (!m_zip) return ZIP_PARAMERROR;
  zipFile zf = static_cast<zipFile>(m_zip);
  zip_fileinfo info{};
  // ZIP64 records only where the size needs them.
  const int zip64 = content.size() >= 0xFFFFFFFFu ? 1 : 0;
  int rc = zipOpenNewFileInZip64(zf, nameInArchive.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                 Z_DEFLATED, Z_DEFAULT_COMPRESSION, zip64);
  if (rc != ZIP_OK) return rc;
  // minizip takes at most 4 GiB less one byte a call.
  for (std::size_t at = 0; at < content.size() && rc == ZIP_OK;) {
    // Stays below the limit of a call: 5 GiB goes out as two chunks of 2147483647 bytes and one of
    // 1073741826. Empty content skips the loop and leaves an empty entry.
    const std::size_t n = std::min<std::size_t>(content.size() - at, 0x7FFFFFFF);
    rc = zipWriteInFileInZip(zf, content.data() + at, static_cast<unsigned>(n));
    at += n;
  }
  const int closeRc = zipCloseFileInZip(zf);
  return rc != ZIP_OK ? rc : closeRc;
}

int ZipWriter::Close() {
  if (!m_zip) return ZIP_PARAMERROR;
  int rc = zipClose(static_cast<zipFile>(m_zip), nullptr);
  // Cleared even when zipClose fails, so the destructor does not close the same handle twice.
  m_zip = nullptr;
  return rc;
}

std::string ZipWriter::ResultText(int code) {
  switch (code) {
    case ZIP_OK:
      return "No error";
    case ZIP_ERRNO:
      return "Error reading or writing a file";
    case ZIP_PARAMERROR:
      return "Invalid parameter";
    case ZIP_BADZIPFILE:
      return "Not a valid ZIP file";
    case ZIP_INTERNALERROR:
      return "Internal error of the ZIP library";
    default:
      return "Unknown ZIP error " + std::to_string(code);
  }
}
