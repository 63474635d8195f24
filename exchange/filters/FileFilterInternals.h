// What the Import dialogs of CFileFilter share and nothing else needs: the
// dialogs' title string and the ids of their import option boxes.
#pragma once

namespace filefilter {

constexpr unsigned kIdImportTitle = 7669;

constexpr int kFullScale = 223;
constexpr int kOriginalPosition = 224;
constexpr int kShowFilterOptions = 1468;
constexpr int kReorderLoops = 1469;
constexpr int kSkipBitmaps = 1979;
constexpr int kSkipClipPaths = 1981;
constexpr int kSkipGradients = 1982;

}  // namespace filefilter
