#include "text/fonts/FontKeywordTree.h"

#include <algorithm>
#include <cstdio>

#include "core/logs/LogFile.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/files/TextEncoding.h"
#include "platform/windows/MessageQueue.h"
#include "text/fonts/FontCategories.h"

namespace {

constexpr const char* kLog = "fontmanager.log";

void AddString(HWND combo, const std::string& text) {
  const std::string utf8 = Cp1252ToUtf8(text);
  SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(utf8.c_str()));
}

}  // namespace

void CFontKeywordTree::SetDatabase(CFontKeywordDB* database) {
  database_ = database;
  spare1_ = spare2_ = 0;
}

std::string CFontKeywordTree::DisplayText(const FontKeywordNode& node) {
  return std::string(static_cast<std::size_t>(3 * std::max(0, node.Depth)), ' ') + node.Name;
}

int CFontKeywordTree::BuildKeywords(bool countFonts, bool open) {
  if (!database_) return 0;
  keywords_.clear();
  FontKeywordNode root("", 0, 0);
  root.Flags = FontKeywordNode::kOpen | FontKeywordNode::kRoot;
  AddChildren(root, root, 0, countFonts, open);
  char line[128];
  std::snprintf(line, sizeof line, "BuildKeywords(%p): %d", static_cast<const void*>(this),
                static_cast<int>(keywords_.size()));
  AppendToLog(kLog, line, "at");
  return static_cast<int>(keywords_.size());
}

void CFontKeywordTree::AddChildren(FontKeywordNode node, const FontKeywordNode& parent, int depth,
                                   bool countFonts, bool open) {
  if (!database_) return;
  std::string line =
      std::string("AddChildren(): Node ") + node.Name + "  Parent Node: " + parent.Name;
  AppendToLog(kLog, line.c_str(), "at");
  if (node.Name[0]) {
    node.Depth = depth;
    const int count = countFonts ? database_->CountFontsOfKeyword(node.Id) : 1;
    if (count > 0) {
      if (open) node.Flags |= FontKeywordNode::kOpen;
      line =
          "Adding keyword: " + DisplayText(node) + " (open " + std::to_string(open ? 1 : 0) + ")";
      AppendToLog(kLog, line.c_str(), "at");
      keywords_.push_back(node);
    }
  }
  std::vector<FontKeywordNode> children;
  database_->GetChildren(node.Id, children, true);
  for (const FontKeywordNode& child : children)
    AddChildren(child, node, depth + 1, countFonts, false);
}

void CFontKeywordTree::AddVisible(const FontKeywordNode& node) {
  for (const FontKeywordNode& child : keywords_) {
    if (child.ParentId != node.Id || child.Id == node.Id) continue;
    if (!(node.Flags & FontKeywordNode::kOpen) || (node.Flags & FontKeywordNode::kNoChildren))
      continue;
    visible_.push_back(child);
    AddVisible(child);
  }
}

void CFontKeywordTree::BuildVisibleKeywords() {
  if (!database_) return;
  visible_.clear();
  FontKeywordNode root("", 0, 0);
  root.Flags = FontKeywordNode::kOpen | FontKeywordNode::kRoot;
  AddVisible(root);
  for (FontKeywordNode& node : visible_) {
    const bool parent =
        std::any_of(keywords_.begin(), keywords_.end(),
                    [&](const FontKeywordNode& k) { return k.ParentId == node.Id; });
    if (parent)
      node.Flags &= ~FontKeywordNode::kNoChildren;
    else
      node.Flags |= FontKeywordNode::kNoChildren;
  }
}

void CFontKeywordTree::FillKeywordCombo(HWND combo) const {
  SendMessage(combo, CB_RESETCONTENT, 0, 0);
  AddString(combo, kAllFontsCategory);
  AddString(combo, kTrueTypeCategory);
  for (const FontKeywordNode& node : visible_) AddString(combo, DisplayText(node));
}

void CFontKeywordTree::ToggleKeyword(int visibleIndex) {
  if (visibleIndex < 0 || visibleIndex >= static_cast<int>(visible_.size())) return;
  const std::int64_t id = visible_[static_cast<std::size_t>(visibleIndex)].Id;
  for (FontKeywordNode& node : keywords_)
    if (node.Id == id) {
      node.Flags ^= FontKeywordNode::kOpen;
      break;
    }
}

bool CFontKeywordTree::GetCategoryPath(int index, std::string& path, FontKeywordNode* record) {
  if (index == 0) {
    path = kAllFontsCategory;
    return true;
  }
  if (index == 1) {
    path = kTrueTypeCategory;
    return true;
  }
  if (visible_.empty()) {
    BuildKeywords(true, false);
    BuildVisibleKeywords();
  }
  const int at = index - 2;
  if (at < 0 || at >= static_cast<int>(visible_.size())) return false;
  const FontKeywordNode& node = visible_[static_cast<std::size_t>(at)];
  if (record) *record = node;
  path = node.Name;
  // Up through the parents among the collected keywords.
  std::int64_t parent = node.ParentId;
  for (int guard = 0; parent != 0 && guard < 64; ++guard) {
    auto it = std::find_if(keywords_.begin(), keywords_.end(),
                           [&](const FontKeywordNode& k) { return k.Id == parent; });
    if (it == keywords_.end()) break;
    path = std::string(it->Name) + " > " + path;
    parent = it->ParentId;
  }
  if (path.size() > 199) path.resize(199);
  return true;
}
