// Change Copy: new wording for a text, its font, size, spacing and place
// kept. A text line grows by lines stacked below or a text group grows and
// shrinks by lines; a paragraph text and a template text take the wording
// whole. Each command is one undo step. User-interface thread only.
#pragma once

#include <string>
#include <vector>

class CEditorLink;
class CGraphic;
class CGroup;
struct TEXTDEF;

// The most characters a line of new wording keeps.
constexpr std::size_t kChangeCopyLineLimit = 299;

// The lines of the wording: split at line feeds, a carriage return before a
// line feed dropped, each cut to the limit; cut counts the lines that were
// cut. A wording that ends with a line break opens no further line.
std::vector<std::string> SplitChangeCopyWording(const std::string& wording, int* cut);
// Tells the user that a line was cut to the limit.
void ShowChangeCopyLineTooLong();
// The wording of a text as the Change Copy form shows it: a paragraph's
// whole text, a template text's or a text line's text, or one line per
// member of a text group.
std::string GetChangeCopyWording(CGraphic* graphic, CGroup* group);

// The wording into a paragraph text, a template text or a text line (the
// text definition taken from the line): a line of more wording lines gets a
// copy below itself for each further line, lower by the line height plus
// the line spacing each. An empty wording changes nothing. Answers 1.
int ChangeCopy(CEditorLink& editor, CGraphic* graphic, TEXTDEF& definition,
               const std::string& wording);
// The wording into a text group, line by line into its members from the
// first member's place down: an empty line, or the end of the wording,
// removes every member from there on; wording left after the members
// becomes new lines below, empty lines dropped. An empty wording changes
// nothing. Answers 1.
int ChangeGroupCopy(CEditorLink& editor, CGroup* group, const std::string& wording);
