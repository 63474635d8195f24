/*
 * Keeps the list of statistics configurations and moves it between memory and an XML file. Loading
 * runs from Load through LoadFrom to ReadText, saving from Save through SaveTo to WriteText. The
 * unreadable_ flag carries the outcome of a load to LoadAtStartup, which decides by it whether the
 * old file is set aside. ReadText and WriteText must use the same attribute names, or a saved
 * value comes back as its default.
 */
#include "led/stats/StatsConfigurations.h"

#include <exception>
#include <sstream>

#include "core/files/DataFiles.h"
#include "core/files/FileHelpers.h"
#include "core/files/PathHelpers.h"
#include "document/xml/ComError.h"
#include "document/xml/XmlDocumentWrapper.h"
#include "document/xml/XmlNodeListWrapper.h"
#include "document/xml/XmlNodeWrapper.h"
#include "document/xml/XmlStream.h"

// The pointer, like GetAt's, aims into the vector, so Add, Clear, a successful read or a factory
// reset can invalidate it.
StatsConfiguration* StatsConfigurations::GetActive() {
  for (StatsConfiguration& configuration : list_) {
    if (configuration.IsActive()) return &configuration;
  }
  return nullptr;
}

StatsConfiguration* StatsConfigurations::GetAt(int index) {
  if (index < 0 || index >= GetCount()) return nullptr;
  return &list_[static_cast<std::size_t>(index)];
}

// The one shared list, built at the first call and kept until the program ends.
StatsConfigurations& GetStatsConfigurations() {
  static StatsConfigurations configurations;
  return configurations;
}

std::string StatsConfigurations::GetFilePath() {
  return std::string(GetDataFilePath("Settings")) + "/StatsConfigurations.xml";
}

bool StatsConfigurations::Load() { return LoadFrom(GetFilePath()); }

bool StatsConfigurations::LoadFrom(const std::string& path) {
  unreadable_ = false;
  std::string text;
  if (!ReadFileIntoString(text, path.c_str())) {
    // A file that exists but cannot be read counts as unreadable; an absent one does not, so a
    // first start has nothing to set aside.
    unreadable_ = FileExists(path.c_str());
    return !list_.empty();
  }
  if (!ReadText(text)) unreadable_ = true;
  return !list_.empty();
}

bool StatsConfigurations::ReadText(const std::string& xml) {
  try {
    CXmlDocumentWrapper document;
    if (!document.Load(xml)) return false;
    // Filled apart from list_, so that an exception halfway through leaves the loaded
    // configurations as they were.
    std::vector<StatsConfiguration> read;
    CXmlNodeWrapper root(document.GetRootNode());
    // Takes child elements of any name, here and under "stats"; WriteText names them "stat-config"
    // and "stat". Items keep their document order, as nothing here sorts them by @order.
    CXmlNodeListWrapper configurations(root.FindNodes("//configurations/*"));
    for (int i = 0; i < configurations.Count(); ++i) {
      CXmlNodeWrapper node(configurations.GetNode(i));
      StatsConfiguration configuration;
      configuration.SetName(node.GetNodeText("@name", ""));
      configuration.SetFontHeight(node.GetNodeInches("@font-height-pct", 0.0f));
      configuration.SetActive(node.GetNodeInt("@active", 0) != 0);
      CXmlNodeListWrapper stats(node.FindNodes("stats/*"));
      for (int j = 0; j < stats.Count(); ++j) {
        CXmlNodeWrapper stat(stats.GetNode(j));
        StatItem item;
        item.SetName(stat.GetNodeText("@name", ""));
        item.SetTemplate(stat.GetNodeText("@template", ""));
        item.SetDescription(stat.GetNodeText("@desc", ""));
        item.SetOrder(stat.GetNodeInt("@order", 0));
        item.SetStoredNotes(stat.GetNodeText("@notes", ""));
        item.SetStatus(stat.GetNodeInt("@status", 0));
        item.SetWidthPercentage(stat.GetNodeInches("@width-pct", 100.0f));
        configuration.AddItem(item);
      }
      read.push_back(configuration);
    }
    list_ = std::move(read);
    return true;
  } catch (const CComError&) {
    return false;
  } catch (const std::exception&) {
    return false;
  }
}

std::string StatsConfigurations::WriteText() const {
  std::ostringstream out;
  {
    // The inner scope destroys the XML stream before the final newline goes to out and the text is
    // taken.
    CXmlStream xml(out);
    xml.Put(XmlProlog()).Put(XmlStartTag("configurations"));
    for (const StatsConfiguration& configuration : list_) {
      xml.Put(XmlStartTag("stat-config"));
      xml.Attribute("name", configuration.GetName());
      xml.Attribute("active", configuration.IsActive() ? 1 : 0);
      xml.Attribute("font-height-pct", configuration.GetFontHeight());
      xml.Put(XmlStartTag("stats"));
      for (int i = 0; i < configuration.GetItemCount(); ++i) {
        const StatItem* item = configuration.GetItem(i);
        xml.Put(XmlStartTag("stat"));
        xml.Attribute("name", item->GetName());
        xml.Attribute("template", item->GetTemplate());
        xml.Attribute("desc", item->GetDescription());
        xml.Attribute("order", item->GetOrder());
        xml.Attribute("notes", item->GetStoredNotes());
        xml.Attribute("status", item->GetStatus());
        xml.Attribute("width-pct", item->GetWidthPercentage());
        xml.Put(XmlEndTag());
      }
      // Closes "stats" and then "stat-config"; the end tag after the loop closes "configurations".
      xml.Put(XmlEndTag()).Put(XmlEndTag());
    }
    xml.Put(XmlEndTag());
  }
  out << "\n";
  return out.str();
}

bool StatsConfigurations::Save() const { return SaveTo(GetFilePath()); }

bool StatsConfigurations::SaveTo(const std::string& path) const {
  CreateFolderPath(path.c_str());
  return WriteStringToFile(path.c_str(), WriteText());
}

void StatsConfigurations::LoadAtStartup() {
  const std::string path = GetFilePath();
  Load();
  // The list is empty when the file is absent, unreadable, or parsed without giving a
  // configuration; the unreadable file is the one moved aside.
  if (IsEmpty()) {
    // A file that cannot be read is kept for the user before the factory
    // set takes its place.
    if (unreadable_) MoveFileTo(path.c_str(), (path + ".bad").c_str(), true);
    ResetToFactory();
  }
  // Runs after a good load too, which rewrites the file in WriteText's form.
  Save();
}
