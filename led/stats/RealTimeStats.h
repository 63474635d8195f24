// The layout queries and the object maker of the real-time statistics
// (VariableText_realtime.cpp): statistics objects are graphics carrying a
// template-text object; letter statistics objects also carry the
// statistics-text bit of `Flags5` and the letter-statistics bit of
// `Flags7`; title-block objects are those of IsTitleBlockGraphic
// (layers/TitleBlock.h), among them the graphics with the title-block bit
// of `Flags7`.
#pragma once

#include <string>
#include <vector>

#include "geometry/frect.h"
#include "platform/windows/WinTypes.h"

class CBaseGraphic;
class CGraphic;
class CEditorLink;
class StatItem;

constexpr DWORD kPF5StatsText = 0x2000;    // `Flags5`: a statistics text
constexpr DWORD kPF7LetterStats = 0x20;    // `Flags7`: a letter statistics object
constexpr DWORD kPF7TitleBlock = 0x40;     // `Flags7`: part of the title block
constexpr DWORD kEO2RotateLock = 0x20000;  // `Type2`: EO2_ROTATE_LOCK

// The right and top margins of the letter rows inside the title block, in
// percent of its width and height: the layout's right and top title-block
// paddings (the title-block set-up's values); for an editor without a
// layout page the program-wide values (0 unless set).
struct TitleBlockMargins {
  float rightPct = 0;
  float topPct = 0;
};
TitleBlockMargins& GetTitleBlockMargins();
TitleBlockMargins GetTitleBlockMargins(CEditorLink& editor);

// The template of an item's total statistics object: description, ":",
// CR LF, the item's template.
std::string TotalStatsTemplate(const StatItem& item);
bool IsLetterStatsObject(const CGraphic* graphic);
// The graphic or one of its groups is a title-block object.
bool IsTitleBlockObject(const CBaseGraphic* graphic);
// Appends the title-block graphics (IsTitleBlockGraphic) and gives the
// union of their rotated bounds; answers their number.
int CollectTitleBlockObjects(CEditorLink& editor, std::vector<CGraphic*>& list, FRECT& bounds);
// The first statistics picture whose template is exactly the text
// (FindStatisticsPicture); null when none.
CGraphic* FindTotalStatsObject(CEditorLink& editor, const std::string& templateText);
// Adds a part (one undo step) whose upper-left corner is (x, y), named and
// showing the name, with a template-text object of the font size and the
// template (when given), its outline the text's rectangle; selected when
// asked. Null when it could not be added.
CGraphic* CreateStatsTextObject(CEditorLink& editor, const char* name, float x, float y,
                                float fontSize, const std::string* templateText, bool selected);
