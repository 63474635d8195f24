// Checks of written PDF files shared by the tests: the cross-reference
// table against the file's bytes, and qpdf, pdfinfo and pdftoppm run on
// the file.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace pdf_tools {

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// The command's standard output and error; the exit status in `status`.
inline std::string Run(const std::string& command, int& status) {
  std::string output;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) {
    status = -1;
    return output;
  }
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  status = ::pclose(pipe);
  return output;
}

// Empty when qpdf finds the file sound without repairing it; else what it
// said.
inline std::string QpdfCheck(const std::string& path) {
  int status = 0;
  const std::string output = Run("qpdf --check " + Quoted(path), status);
  if (status == 0 && output.find("WARNING") == std::string::npos &&
      output.find("No syntax or stream encoding errors found") != std::string::npos)
    return "";
  return output.empty() ? "qpdf failed" : output;
}

// The first page's size in points as pdfinfo reports it ("792 x 612").
inline std::string PageSize(const std::string& path) {
  int status = 0;
  const std::string output = Run("pdfinfo " + Quoted(path), status);
  std::smatch match;
  if (status == 0 &&
      std::regex_search(output, match, std::regex("Page size: +([0-9.]+ x [0-9.]+) pts")))
    return match[1];
  return output;
}

// The first page rendered at the resolution.
inline QImage Render(const std::string& path, const std::filesystem::path& folder, int dpi) {
  const std::string prefix = (folder / "render").string();
  int status = 0;
  const std::string output = Run("pdftoppm -r " + std::to_string(dpi) + " -png -singlefile " +
                                     Quoted(path) + " " + Quoted(prefix),
                                 status);
  EXPECT_EQ(status, 0) << output;
  return QImage(QString::fromStdString(prefix + ".png")).convertToFormat(QImage::Format_RGB32);
}

// "startxref" names the "xref" keyword; the table has the free entry and
// one 20-byte entry per object, each naming its object's header line; the
// file ends with "%%EOF" and no line end.
inline void ExpectExactCrossReference(const std::string& file, int objects) {
  std::smatch match;
  ASSERT_TRUE(std::regex_search(file, match, std::regex("startxref\r\n([0-9]+)\r\n%%EOF$")));
  const std::size_t xref = std::stoul(match[1]);
  const std::string head = "xref\r\n0 " + std::to_string(objects + 1) + "\r\n";
  ASSERT_EQ(file.compare(xref, head.size(), head), 0) << file.substr(xref, 40);
  std::size_t entry = xref + head.size();
  EXPECT_EQ(file.substr(entry, 20), "0000000000 65535 f\r\n");
  for (int i = 1; i <= objects; ++i) {
    entry += 20;
    const std::string line = file.substr(entry, 20);
    ASSERT_EQ(line.substr(10), " 00000 n\r\n") << "entry " << i;
    const std::size_t offset = std::stoul(line.substr(0, 10));
    const std::string header = std::to_string(i) + " 0 obj\r\n";
    EXPECT_EQ(file.compare(offset, header.size(), header), 0) << "object " << i;
  }
  EXPECT_EQ(file.compare(entry + 20, 9, "trailer\r\n"), 0);
}

}  // namespace pdf_tools
