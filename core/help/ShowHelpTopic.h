// Help pages of commands, tools and dialogs. A topic is a text such as
// "c/IDH_ARROWTOOL". Help exists only in English: in another user-interface
// language nothing is opened.
//
// Where a topic's page is:
// - compiled help mode ("Globals.WebHelpModeHND" on): the page named after
//   the topic, "<topic>.htm", inside the installed HTML help;
// - else online mode ("Globals.WebHelpMode" on): the documentation site's
//   address (setting "HelpWebAddress"), "/" and the topic, with ".htm"
//   added unless it ends so already;
// - else the installed HTML help with "c/" of the topic read as
//   "cmds_ver7/".
// The installed HTML help is the help file (GetHelpFileName, "Lumaform.chm"
// when none is set) unpacked into the program folder, in a folder named
// after the file without its extension.
#pragma once

#include <string>

#include "platform/windows/WinTypes.h"

// The help's contents page: the topic that help asked of the program as a
// whole, not of one dialog or tool, opens.
constexpr const char* kHelpContentsTopic = "index";

// The default of the documentation site's address.
constexpr const char* kDefaultHelpWebAddress = "https://help.lumaform.com";

// The topics of Help > What's New and of the Enter Text dialog's Help.
constexpr const char* kWhatsNewTopic = "c/IDH_NEWFEATURES_V65";
constexpr const char* kEnterTextTopic = "c/IDH_ENTERTEXT";

// The tooltip of a Help entry that is greyed because its page is not
// installed.
constexpr const char* kHelpNotInstalledTip =
    "The help pages are not installed with this copy of the program.";

// Opens the topic's page with the desktop's viewer; nothing when help is
// not available in the current language.
void ShowHelpTopic(const char* topic);

// Whether ShowHelpTopic can open the topic: help is available in the
// current language and the page is on disk, or is read from the
// documentation site (online mode).
bool IsHelpTopicInstalled(const char* topic);

// Greys a Help entry whose page is not installed and gives it the
// not-installed tooltip; enables it without a tooltip otherwise.
void SetHelpButtonState(HWND button, const char* topic);

// The target ShowHelpTopic opens for the topic: a path or an address.
std::string HelpTopicTarget(const char* topic);
