// Small one-page PDF files written by hand for the import tests: a content
// stream, the page's resources and any further objects (numbered from 5),
// with a correct cross-reference table.
#pragma once

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace mini_pdf {

// The file's bytes: page of width x height points.
inline std::string Build(const std::string& content, double width, double height,
                         const std::string& resources = "",
                         const std::vector<std::string>& extra = {},
                         const std::string& pageEntries = "") {
  // An object's number is its index here plus one, so the order of the pushes must match the
  // references written as text: 1 catalog, 2 page tree, 3 page, 4 content stream, then extra from
  // 5.
  std::vector<std::string> objects;
  objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
  objects.push_back("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  char box[160];
  std::snprintf(box, sizeof box, "[0 0 %g %g]", width, height);
  // Both resources and pageEntries land inside dictionaries already opened here, so callers pass
  // bare entries without the outer brackets.
  objects.push_back(std::string("<< /Type /Page /Parent 2 0 R /MediaBox ") + box +
                    " /Resources << " + resources + " >> /Contents 4 0 R " + pageEntries + ">>");
  // Length counts the content bytes alone; the line break before endstream is not part of the
  // stream.
  objects.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content +
                    "\nendstream");
  for (const std::string& object : extra) objects.push_back(object);
  std::string out = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // Taken before the object is appended, so it points at the object's number; the first is 9,
    // the length of the header line.
    offsets.push_back(out.size());
    out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = out.size();
  // The count includes the free entry 0: four objects give "0 5".
  out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t offset : offsets) {
    char line[32];
    // A cross-reference entry must be exactly 20 bytes, hence the zero padding and the blank
    // before the line break.
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    out += line;
  }
  out += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
         " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return out;
}

// A file of one page per content stream, each of width x height points.
inline std::string BuildPages(const std::vector<std::string>& contents, double width,
                              double height) {
  const int n = static_cast<int>(contents.size());
  std::vector<std::string> objects;
  objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
  std::string kids;
  // Page i is object 3 + 2i and its stream 4 + 2i: two pages are 3 and 5, with streams 4 and 6.
  for (int i = 0; i < n; ++i) kids += std::to_string(3 + 2 * i) + " 0 R ";
  objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(n) + " >>");
  char box[160];
  std::snprintf(box, sizeof box, "[0 0 %g %g]", width, height);
  // Page and stream are pushed in turn to get the numbers promised in Kids and Contents.
  for (int i = 0; i < n; ++i) {
    objects.push_back(std::string("<< /Type /Page /Parent 2 0 R /MediaBox ") + box +
                      " /Resources << >> /Contents " + std::to_string(4 + 2 * i) + " 0 R >>");
    objects.push_back("<< /Length " + std::to_string(contents[i].size()) + " >>\nstream\n" +
                      contents[i] + "\nendstream");
  }
  std::string out = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(out.size());
    out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = out.size();
  out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t offset : offsets) {
    char line[32];
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    out += line;
  }
  out += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
         " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return out;
}

inline void Write(const std::string& path, const std::string& bytes) {
  // Binary mode keeps line breaks as single bytes; text mode on Windows would widen them and shift
  // every offset.
  std::ofstream(path, std::ios::binary) << bytes;
}

// A separation colour space named name over DeviceCMYK, for the resources.
inline std::string SeparationSpace(const char* resourceName, const char* name) {
  // The exponent 1 makes the tint linear: 0 gives no ink, 0.5 half cyan, 1 full cyan. The name
  // goes in unescaped, so it must not hold blanks or delimiters.
  return std::string("/") + resourceName + " [/Separation /" + name +
         " /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [1 0 0 0] /N 1 >>]";
}

}  // namespace mini_pdf
