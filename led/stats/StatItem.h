// One item of a statistics configuration: a template text with variables,
// its label and the layout data of the real-time statistics (width, order,
// shown, per letter).
#pragma once

#include <string>

// Bits of a statistics item's status.
constexpr int kStatShown = 1;
constexpr int kStatLetterItem = 2;
constexpr int kStatRightAnchored = 4;  // letter items: anchored at 70% of the cell

class StatItem {
 public:
  StatItem() = default;

  const std::string& GetName() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  const std::string& GetTemplate() const { return template_; }
  void SetTemplate(const std::string& text) { template_ = text; }
  const std::string& GetDescription() const { return description_; }
  void SetDescription(const std::string& text) { description_ = text; }
  // Percent of three text heights; 0 (and anything not above 0) is 100.
  float GetWidthPercentage() const { return widthPct_; }
  void SetWidthPercentage(float pct) { widthPct_ = pct > 0 ? pct : 100.0f; }
  int GetOrder() const { return order_; }
  void SetOrder(int order) { order_ = order; }
  // The notes with their line breaks.
  const std::string& GetNotes() const { return notes_; }
  void SetNotes(const std::string& notes) { notes_ = notes; }
  // The stored form of the notes: each line break ("\r\n", "\n" or "\r")
  // as the four characters \r\n; and back, each \r\n becoming a line break.
  std::string GetStoredNotes() const;
  void SetStoredNotes(const std::string& stored);

  int GetStatus() const { return status_; }
  void SetStatus(int status) { status_ = status; }
  bool IsShown() const { return (status_ & kStatShown) != 0; }
  void SetShown(bool shown) { SetStatusBits(kStatShown, shown); }
  bool IsLetterItem() const { return (status_ & kStatLetterItem) != 0; }
  void SetStatusBits(int bits, bool on) { status_ = on ? (status_ | bits) : (status_ & ~bits); }

  // "name: template", as the statistics log names an item.
  std::string GetLogText() const { return name_ + ": " + template_; }

 private:
  std::string name_;
  std::string template_;
  std::string description_;
  float widthPct_ = 100.0f;
  int order_ = 0;
  std::string notes_;
  int status_ = 0;
};
