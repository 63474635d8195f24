// A PDF file opened for showing its pages: the page box of a page in points
// and the page rendered into 32-bit pixels (bytes blue, green, red, alpha,
// rows top first) over Qt PDF. The document is released when the object
// goes or another file is loaded. User-interface thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CPdfPageSource {
 public:
  CPdfPageSource();
  ~CPdfPageSource();
  CPdfPageSource(const CPdfPageSource&) = delete;
  CPdfPageSource& operator=(const CPdfPageSource&) = delete;

  // Opens the file (no password); the document loaded before is released
  // first. False when it cannot be read as a PDF.
  bool Load(const std::string& path);
  // The page's size in points; false without such a page.
  bool PageSize(int page, double& width, double& height) const;
  // The page at width x height pixels on white; empty without such a page.
  std::vector<std::uint32_t> Render(int page, int width, int height) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
