// The import progress of the filters: the bottom meter opened, stepped and
// closed, the Import dialog's preview bar used in its place, and a given
// control window stepped when neither is there.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "core/BottomProgress.h"
#include "exchange/ImportProgress.h"
#include "platform/dialogs/ProgressControl.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowClass.h"

namespace {

struct BarMessage {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};
std::vector<BarMessage> g_bar;

LRESULT BarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg >= WM_USER) g_bar.push_back(BarMessage{msg, wParam, lParam});
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

HWND MakeBar() {
  WNDCLASS wc{};
  if (!GetClassInfo(nullptr, "TestImportBar", &wc)) {
    wc.lpfnWndProc = BarProc;
    wc.lpszClassName = "TestImportBar";
    RegisterClass(&wc);
  }
  return CreateWindowEx(0, "TestImportBar", "", WS_POPUP, 0, 0, 100, 10, nullptr, nullptr, nullptr,
                        nullptr);
}

TEST(ImportProgressTest, TheBottomMeterOpensStepsAndCloses) {
  ASSERT_EQ(CBottomProgress::GetActive(), nullptr);
  {
    ImportProgressScope scope;
    BeginImportProgress(nullptr, "Importing HPGL", "plot.plt", 1000);
    CBottomProgress* meter = CBottomProgress::GetActive();
    ASSERT_NE(meter, nullptr);
    EXPECT_TRUE(IsImportProgressOpen());
    EXPECT_EQ(ImportProgressStep(nullptr, 250, nullptr), 0);
    EXPECT_EQ(meter->GetPos(), 250);
    ImportProgressStep(nullptr, -1, "Reading");
    EXPECT_EQ(meter->GetPos(), 251);
    // A second opening replaces the first meter.
    BeginImportProgress(nullptr, "Importing", nullptr, 100);
    EXPECT_NE(CBottomProgress::GetActive(), nullptr);
  }
  // The scope closed it on its way out.
  EXPECT_EQ(CBottomProgress::GetActive(), nullptr);
  EXPECT_FALSE(IsImportProgressOpen());
  EndImportProgress();  // nothing open: nothing happens
}

TEST(ImportProgressTest, ThePreviewBarOrTheGivenControlTakesTheSteps) {
  HWND bar = MakeBar();
  g_bar.clear();
  EXPECT_EQ(SetImportPreviewProgressBar(bar), nullptr);
  EXPECT_EQ(BeginImportProgress(nullptr, "Importing", nullptr, 70000), nullptr);
  EXPECT_EQ(CBottomProgress::GetActive(), nullptr);  // no meter while the preview runs
  ImportProgressStep(nullptr, 12, "ignored");
  EndImportProgress();
  ASSERT_GE(g_bar.size(), 2u);
  // The range rides in the high word, cut to 16 bits.
  EXPECT_EQ(g_bar[0].msg, PBM_SETRANGE);
  EXPECT_EQ(HIWORD(g_bar[0].lParam), 70000 & 0xFFFF);
  EXPECT_EQ(g_bar.back().msg, PBM_SETPOS);
  EXPECT_EQ(g_bar.back().wParam, 12u);
  EXPECT_EQ(SetImportPreviewProgressBar(nullptr), bar);

  // Neither preview nor meter: the given control is stepped.
  g_bar.clear();
  ImportProgressStep(bar, -1, nullptr);
  ImportProgressStep(bar, 5, nullptr);
  ASSERT_EQ(g_bar.size(), 2u);
  EXPECT_EQ(g_bar[0].msg, PBM_STEPIT);
  EXPECT_EQ(g_bar[1].msg, PBM_SETPOS);
  DestroyWindow(bar);

  // The length of an open file, its position kept.
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  std::fputs("0123456789", f);
  std::fseek(f, 3, SEEK_SET);
  EXPECT_EQ(FileLength(f), 10);
  EXPECT_EQ(std::ftell(f), 3);
  std::fclose(f);
}

}  // namespace
