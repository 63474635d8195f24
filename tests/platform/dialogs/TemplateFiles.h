// Dialog template files written by tests: .ui texts built from a few
// widgets, saved into a fresh folder of their own.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

// One widget of a template: class, control id (0 for none), place, and
// extra <property>/<item> text.
inline std::string UiWidget(const std::string& cls, int id, int x, int y, int width, int height,
                            const std::string& extra = "") {
  std::string text = "  <widget class=\"" + cls + "\" name=\"w" + std::to_string(id) + "_" +
                     std::to_string(y) + "\">\n";
  text += "   <property name=\"geometry\"><rect><x>" + std::to_string(x) + "</x><y>" +
          std::to_string(y) + "</y><width>" + std::to_string(width) + "</width><height>" +
          std::to_string(height) + "</height></rect></property>\n";
  if (id != 0) {
    text += "   <property name=\"ctrlId\" stdset=\"0\"><number>" + std::to_string(id) +
            "</number></property>\n";
  }
  text += extra + "  </widget>\n";
  return text;
}

inline std::string UiText(const std::string& text) {
  return "   <property name=\"text\"><string>" + text + "</string></property>\n";
}

// A whole template: its name, caption, client size and widgets.
inline std::string UiTemplate(const std::string& name, const std::string& caption, int width,
                              int height, const std::string& widgets) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"4.0\">\n <class>" + name +
         "</class>\n <widget class=\"QWidget\" name=\"" + name +
         "\">\n  <property name=\"geometry\"><rect><x>0</x><y>0</y><width>" +
         std::to_string(width) + "</width><height>" + std::to_string(height) +
         "</height></rect></property>\n  <property name=\"windowTitle\"><string>" + caption +
         "</string></property>\n" + widgets + " </widget>\n <resources/>\n <connections/>\n</ui>\n";
}

// A folder of its own below the system's temporary folder, removed with the
// object.
class TemplateFolder {
 public:
  TemplateFolder() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("lumaform-templates-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
  }
  ~TemplateFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& Path() const { return path_; }
  // Writes the text to the file (folders made as needed); answers its path.
  std::string Write(const std::string& relative, const std::string& text) const {
    std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
    EXPECT_TRUE(out.good());
    return file.string();
  }

 private:
  std::filesystem::path path_;
};
