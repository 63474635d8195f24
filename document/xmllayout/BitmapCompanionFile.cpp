#include "document/xmllayout/BitmapCompanionFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

#include "bitmaps/LeadBitmap.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/files/PathHelpers.h"
#include "core/ProgressSink.h"
#include "core/logs/Trace.h"
#include "document/xmllayout/BitmapEncoders.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/PlatformFiles.h"

namespace {

// The key texts of the scramble passes, one a pass. A format constant:
// every installation must use the same ones.
constexpr const char* kPassKeys[3] = {
    "Lumaform bitmap companion pass one",
    "The second companion pass of Lumaform",
    "Pass three: Lumaform companion pixels",
};

// The largest side a stored bitmap may have, as for inline bitmaps.
constexpr std::uint32_t kMaxSide = 65535;

void ScramblePass(std::vector<std::uint8_t>& bytes, int pass) {
  const char* key = kPassKeys[pass];
  const std::size_t length = std::strlen(key);
  for (std::size_t i = 0; i < bytes.size(); ++i)
    bytes[i] ^= static_cast<std::uint8_t>(static_cast<std::uint8_t>(key[i % length]) +
                                          static_cast<std::uint8_t>(i / length));
}

void Put(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint64_t Get(const std::uint8_t* in, int bytes) {
  std::uint64_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | in[i];
  return value;
}

void Warn(const std::string& text) { AppMessageBox(text.c_str(), nullptr, MB_OK | MB_ICONWARNING); }

}  // namespace

CBitmapCompanionFile::CBitmapCompanionFile() = default;

CBitmapCompanionFile::~CBitmapCompanionFile() {
  // A save that never committed leaves nothing behind.
  if (write_.is_open() || pending_) Abandon();
  read_.close();
}

void CBitmapCompanionFile::CloseWriteFile() {
  if (write_.is_open()) write_.close();
}

std::string CBitmapCompanionFile::CompanionName(const std::string& layoutFileName) {
  // The extension of the file's own name is replaced, whatever the length
  // of the path and whatever dots its folders have.
  return std::filesystem::path(layoutFileName).replace_extension(".kvb").string();
}

int CBitmapCompanionFile::ScrambleLevel(std::uint32_t flags) {
  if (flags & 8) return 3;
  if (flags & 4) return 2;
  if (flags & 2) return 1;
  return 0;
}

void CBitmapCompanionFile::Scramble(std::vector<std::uint8_t>& bytes, int level) {
  for (int pass = 0; pass < level && pass < 3; ++pass) ScramblePass(bytes, pass);
}

void CBitmapCompanionFile::Unscramble(std::vector<std::uint8_t>& bytes, int level) {
  for (int pass = std::min(level, 3) - 1; pass >= 0; --pass) ScramblePass(bytes, pass);
}

bool CBitmapCompanionFile::Open(const std::string& layoutFileName) {
  layoutName_ = layoutFileName;
  if (write_.is_open()) return true;
  std::filesystem::path folder = std::filesystem::path(layoutFileName).parent_path();
  if (folder.empty()) folder = ".";
  tempName_ = PlatformCreateUniqueFile(folder.string(), "bm");
  if (tempName_.empty()) return false;
  write_.open(tempName_, std::ios::binary | std::ios::in | std::ios::out | std::ios::trunc);
  return write_.is_open();
}

bool CBitmapCompanionFile::WriteIndex() {
  std::vector<std::uint8_t> header;
  header.reserve(kHeaderBytes);
  Put(header, kVersion, 2);
  for (const CompanionIndexEntry& e : index_) {
    Put(header, e.Offset, 8);
    Put(header, e.Size, 8);
    Put(header, e.One, 4);
    Put(header, e.Width, 4);
    Put(header, e.Height, 4);
    Put(header, e.BitsPerPixel, 4);
    Put(header, e.Flags, 4);
    Put(header, e.Reserved, 4);
  }
  write_.seekp(0);
  write_.write(reinterpret_cast<const char*>(header.data()),
               static_cast<std::streamsize>(header.size()));
  return static_cast<bool>(write_);
}

bool CBitmapCompanionFile::AddBitmap(const CLeadBitmap& bitmap, int& index) {
  if (count_ >= kEntries || !write_.is_open() || failed_ || !bitmap.IsAllocated()) return false;
  // Every block is 32 bits a pixel.
  const CLeadBitmap* source = &bitmap;
  CLeadBitmap widened;
  if (bitmap.GetBitsPerPixel() != 32) {
    if (widened.CopyFrom(bitmap) != LEAD_SUCCESS || widened.ChangeBitsPerPixel(32) != LEAD_SUCCESS)
      return false;
    source = &widened;
  }
  std::vector<std::uint8_t> bytes;
  // The pixels report to the meter of the save in progress.
  BitmapToBytes(bytes, *source, &ProgramProgress());
  if (count_ == 0) {
    if (!WriteIndex()) {
      failed_ = true;
      return false;
    }
  } else {
    write_.seekp(0, std::ios::end);
  }
  CompanionIndexEntry& entry = index_[static_cast<std::size_t>(count_)];
  entry.Offset = static_cast<std::uint64_t>(write_.tellp());
  entry.Size = bytes.size();
  entry.BitsPerPixel = 32;
  entry.Width = static_cast<std::uint32_t>(source->GetWidth());
  entry.Height = static_cast<std::uint32_t>(source->GetHeight());
  index = count_;
  // The bitmap's own pixels are left as they are: the copy is scrambled.
  Scramble(bytes, ScrambleLevel(entry.Flags));
  write_.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  if (!write_) {
    failed_ = true;
    entry = CompanionIndexEntry();
    return false;
  }
  ++count_;
  if (!WriteIndex()) {
    failed_ = true;
    return false;
  }
  return true;
}

bool CBitmapCompanionFile::Finish() {
  if (!write_.is_open()) return false;
  write_.flush();
  if (!write_) failed_ = true;
  write_.close();
  if (write_.fail()) failed_ = true;
  if (!failed_ && count_ > 0 && !PlatformSyncFile(tempName_)) failed_ = true;
  if (failed_ || count_ == 0) {
    std::error_code ignored;
    std::filesystem::remove(tempName_, ignored);
    tempName_.clear();
    return !failed_;
  }
  pending_ = true;
  return true;
}

bool CBitmapCompanionFile::Commit() {
  if (!Finish()) return false;
  bool told = false;
  return CommitWithLayout([] { return true; }, told);
}

bool CBitmapCompanionFile::CommitWithLayout(const std::function<bool()>& replaceLayout,
                                            bool& told) {
  told = false;
  if (!pending_) return replaceLayout();
  pending_ = false;
  std::error_code ignored;
  const std::string target = CompanionName(layoutName_);
  // The old companion stays reachable under a second name until the
  // layout is in place: a hard link, or a copy where the disk has none.
  std::string aside;
  if (std::filesystem::exists(target, ignored)) {
    std::filesystem::path folder = std::filesystem::path(target).parent_path();
    if (folder.empty()) folder = ".";
    aside = PlatformCreateUniqueFile(folder.string(), "bm");
    std::error_code linkError;
    if (!aside.empty()) {
      std::filesystem::remove(aside, ignored);
      std::filesystem::create_hard_link(target, aside, linkError);
      if (linkError)
        std::filesystem::copy_file(target, aside, std::filesystem::copy_options::overwrite_existing,
                                   linkError);
    }
    if (aside.empty() || linkError) {
      const int error = aside.empty() ? errno : linkError.value();
      if (!aside.empty()) std::filesystem::remove(aside, ignored);
      std::filesystem::remove(tempName_, ignored);
      tempName_.clear();
      ShowSystemError(FormatTemp511(TranslateText("Replacing existing '%s'"), target.c_str()),
                      error, MB_OK | MB_ICONWARNING);
      told = true;
      errno = error;
      return false;
    }
  }
  // One rename replaces the old companion: a failure leaves it in place.
  if (!PlatformReplaceFile(tempName_, target)) {
    const int error = errno;
    std::filesystem::remove(tempName_, ignored);
    tempName_.clear();
    if (!aside.empty()) std::filesystem::remove(aside, ignored);
    ShowSystemError(FormatTemp511(TranslateText("Renaming temp .kvb file to '%s'"), target.c_str()),
                    error, MB_OK | MB_ICONWARNING);
    told = true;
    errno = error;
    return false;
  }
  tempName_.clear();
  if (!replaceLayout()) {
    // The old layout stays: so does its companion.
    const int error = errno;
    if (aside.empty())
      std::filesystem::remove(target, ignored);
    else
      std::filesystem::rename(aside, target, ignored);
    errno = error;
    return false;
  }
  if (!aside.empty()) std::filesystem::remove(aside, ignored);
  return true;
}

void CBitmapCompanionFile::Abandon() {
  CloseWriteFile();
  pending_ = false;
  std::error_code ignored;
  if (!tempName_.empty()) std::filesystem::remove(tempName_, ignored);
  tempName_.clear();
}

bool CBitmapCompanionFile::ReadIndex() {
  indexRead_ = false;
  if (!read_.is_open()) return false;
  read_.clear();
  read_.seekg(0, std::ios::end);
  const std::streamoff end = read_.tellg();
  readSize_ = end > 0 ? static_cast<std::uint64_t>(end) : 0;
  read_.seekg(0);
  std::vector<std::uint8_t> header(kHeaderBytes);
  read_.read(reinterpret_cast<char*>(header.data()), static_cast<std::streamsize>(header.size()));
  if (read_.gcount() != static_cast<std::streamsize>(header.size())) return false;
  if (Get(header.data(), 2) != kVersion) return false;
  const std::uint8_t* at = header.data() + 2;
  for (CompanionIndexEntry& e : index_) {
    e.Offset = Get(at, 8);
    e.Size = Get(at + 8, 8);
    e.One = static_cast<std::uint32_t>(Get(at + 16, 4));
    e.Width = static_cast<std::uint32_t>(Get(at + 20, 4));
    e.Height = static_cast<std::uint32_t>(Get(at + 24, 4));
    e.BitsPerPixel = static_cast<std::uint32_t>(Get(at + 28, 4));
    e.Flags = static_cast<std::uint32_t>(Get(at + 32, 4));
    e.Reserved = static_cast<std::uint32_t>(Get(at + 36, 4));
    at += kEntryBytes;
  }
  indexRead_ = true;
  return true;
}

CLeadBitmap* CBitmapCompanionFile::ReadBitmap(const std::string& layoutFileName, int index) {
  if (index < 0 || index >= kEntries) return nullptr;
  if (!readTried_) {
    readTried_ = true;
    layoutName_ = layoutFileName;
    const std::string name = CompanionName(layoutFileName);
    read_.open(name, std::ios::binary);
    if (!read_.is_open()) {
      Warn(FormatTemp511(TranslateText("Unable to open bitmap companion file:\r\n\r\n'%s'"),
                         name.c_str()));
      return nullptr;
    }
    if (!ReadIndex()) {
      Warn(TranslateText("Error reading file index header"));
      return nullptr;
    }
  }
  // The messages above are shown once a load; later bitmaps just go.
  if (!indexRead_) return nullptr;

  const CompanionIndexEntry& e = index_[static_cast<std::size_t>(index)];
  // The entry must describe a block of whole 32-bit rows inside the file.
  const bool sized = e.BitsPerPixel == 32 && e.Width > 0 && e.Height > 0 && e.Width <= kMaxSide &&
                     e.Height <= kMaxSide &&
                     e.Size == static_cast<std::uint64_t>(e.Width) * e.Height * 4;
  const bool inside =
      e.Offset >= kHeaderBytes && e.Offset <= readSize_ && e.Size <= readSize_ - e.Offset;
  if (!sized || !inside) {
    Warn(FormatTemp511(TranslateText("The bitmap companion file '%s' has a damaged entry %d"),
                       CompanionName(layoutName_).c_str(), index));
    return nullptr;
  }
  auto bitmap = std::make_unique<CLeadBitmap>();
  std::vector<std::uint8_t> bytes;
  try {
    if (bitmap->Create(static_cast<int>(e.Width), static_cast<int>(e.Height), 32) != LEAD_SUCCESS)
      throw std::bad_alloc();
    bytes.resize(static_cast<std::size_t>(e.Size));
  } catch (const std::bad_alloc&) {
    Warn(FormatTemp511(TranslateText("Unable to allocate memory for bitmap (%d x %d)"),
                       static_cast<int>(e.Width), static_cast<int>(e.Height)));
    return nullptr;
  }
  read_.clear();
  read_.seekg(static_cast<std::streamoff>(e.Offset));
  read_.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (read_.gcount() != static_cast<std::streamsize>(bytes.size())) {
    Warn(FormatTemp511(TranslateText("The bitmap companion file '%s' has a damaged entry %d"),
                       CompanionName(layoutName_).c_str(), index));
    return nullptr;
  }
  Unscramble(bytes, ScrambleLevel(e.Flags));
  const std::uint8_t* p = bytes.data();
  for (std::uint32_t y = 0; y < e.Height; ++y)
    for (std::uint32_t x = 0; x < e.Width; ++x, p += 4)
      bitmap->SetPixel(static_cast<int>(x), static_cast<int>(y),
                       static_cast<unsigned>(p[3]) << 24 | static_cast<unsigned>(p[2]) << 16 |
                           static_cast<unsigned>(p[1]) << 8 | p[0]);
  TraceMsg("ReadBitmap(): %u x %u bitmap %d from the companion file", e.Width, e.Height, index);
  return bitmap.release();
}
