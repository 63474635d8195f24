// Library start-up: InitLib, the application globals, the shared fonts, the
// splash watchdog, the product queries and the library's settings.
#include "core/startup/LibInit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "services/settings/GlobalSettings.h"
#include "services/resources/LanguageResources.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/SettingsStore2.h"
#include "services/resources/StringTableData.h"
#include "core/startup/AppGlobals.h"
#include "core/files/DataFiles.h"
#include "core/files/FileHelpers.h"
#include "core/LibSettings.h"
#include "core/startup/LibWindowClasses.h"
#include "core/ProductCaption.h"
#include "core/ProductQueries.h"
#include "core/startup/SharedFonts.h"
#include "core/startup/SplashWatchdog.h"
#include "platform/system/ClipboardFormats.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/PlatformApp.h"
#include "platform/windows/Window.h"

namespace {

// Counts across all windows of the test class, so a test sets it to zero before it starts
// counting.
int g_closes = 0;

// WM_CLOSE is counted and goes no further. DefWindowProc would destroy the window on it, and the
// test still needs the window afterwards.
LRESULT CountingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CLOSE) {
    ++g_closes;
    return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// A window class that counts close requests.
const char* CountingClass() {
  // A class name can be registered only once per process, so the flag lets several tests ask for
  // the class.
  static bool registered = false;
  if (!registered) {
    WNDCLASS wc{};
    wc.lpfnWndProc = CountingProc;
    wc.lpszClassName = "CountingForTest";
    registered = RegisterClass(&wc) != 0;
  }
  return "CountingForTest";
}

TEST(LibInit, RegistersFormatsOnceLogsItsStepsAndStartsTheWatchdog) {
  WriteStartupLog("test start", 1);  // the log exists from the start banner on
  // ExportPreview gets its procedure before InitLib runs and has an atom afterwards; kvsnapshot is
  // left without one and its atom stays 0.
  ASSERT_TRUE(SetLibWindowClassProc("ExportPreview", CountingProc));
  EXPECT_FALSE(SetLibWindowClassProc("NoSuchClass", CountingProc));

  EXPECT_EQ(InitLib(nullptr), 1);
  EXPECT_TRUE(IsSplashWatchdogRunning());
  UINT formats[kLibClipboardFormatCount];
  for (int i = 0; i < kLibClipboardFormatCount; ++i) {
    auto f = static_cast<LibClipboardFormat>(i);
    formats[i] = GetLibClipboardFormat(f);
    // Registered clipboard formats have ids from 0xC000 upwards; a lower value would be a
    // predefined format or a failure.
    EXPECT_GE(formats[i], 0xC000u) << i;
    // Registering a name again gives the id it already has, so this proves that the id belongs to
    // this name.
    EXPECT_EQ(RegisterClipboardFormat(GetLibClipboardFormatName(f)), formats[i]);
  }
  EXPECT_EQ(ClipboardFormatMimeType(GetLibClipboardFormat(kCfKestrova7Object)),
            "application/x-lumaform-kestrova-7-object");
  EXPECT_EQ(GetContextHelpMessage(), RegisterWindowMessage("WM_CSHELP"));
  EXPECT_NE(GetLibWindowClassAtom("ExportPreview"), 0);
  EXPECT_EQ(GetLibWindowClassAtom("kvsnapshot"), 0);  // no procedure yet
  EXPECT_FALSE(GetLibProgramFolder().empty());
  // The folder ends in a slash, so a file name can be appended directly.
  EXPECT_EQ(GetLibProgramFolder().back(), '/');

  // A second start keeps every id and the one watchdog.
  EXPECT_EQ(InitLib(nullptr), 1);
  for (int i = 0; i < kLibClipboardFormatCount; ++i) {
    EXPECT_EQ(GetLibClipboardFormat(static_cast<LibClipboardFormat>(i)), formats[i]);
  }
  // Starting is refused while a watchdog runs, which shows that the one from InitLib is still
  // there.
  EXPECT_FALSE(StartSplashWatchdog());
  StopSplashWatchdog();
  EXPECT_FALSE(IsSplashWatchdogRunning());

  std::string log = ReadFileToString(GetStartupLogPath());
  // Each search begins where the last step was found, so the steps must appear in this order and
  // not just somewhere in the log.
  size_t at = 0;
  for (const char* step : {"InitLib.1", "InitLib.2", "InitLib.3", "InitLib.4"}) {
    size_t found = log.find(step, at);
    ASSERT_NE(found, std::string::npos) << step;
    at = found;
  }
}

TEST(SplashWatchdog, ClosesAShownSplashAfterItsDelayAndNothingWhenStopped) {
  HWND splash = CreateWindowEx(0, CountingClass(), "Splash", WS_POPUP | WS_VISIBLE, 0, 0, 100, 50,
                               nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(splash, nullptr);
  SetSplashWindow(splash);
  // Cleared before the first watchdog starts, so the final count covers the stopped one as well.
  g_closes = 0;

  // Stopped before its time, it closes nothing.
  ASSERT_TRUE(StartSplashWatchdog(60000));
  StopSplashWatchdog();
  EXPECT_FALSE(IsSplashWatchdogRunning());

  ASSERT_TRUE(StartSplashWatchdog(20));
  // Waits for the watchdog to end by itself, at most 200 times 5 ms, about one second. The limit
  // turns a watchdog that never ends into a failed check instead of a hang.
  for (int i = 0; i < 200 && IsSplashWatchdogRunning(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(IsSplashWatchdogRunning());
  // The close request may still be waiting in this thread's queue, so the queue is emptied before
  // the count is read.
  PlatformProcessEventsFor(20);
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  EXPECT_EQ(g_closes, 1);
  // Stopping is allowed after the watchdog has already ended.
  StopSplashWatchdog();

  // Without a splash window it has nothing to close.
  SetSplashWindow(nullptr);
  // With so short a delay it may fire before the stop; both orders must work without a window.
  ASSERT_TRUE(StartSplashWatchdog(1));
  StopSplashWatchdog();
  // CountingProc swallowed the close request, so the window still exists and is destroyed here.
  DestroyWindow(splash);
}

TEST(AppGlobals, FillAndFreeTheRecord) {
  // Taken before the globals are filled, so the later counts do not depend on objects other tests
  // left alive.
  const GdiObjectCounts before = GdiLiveObjectCounts();
  InitAppGlobals(nullptr, 7);
  // A reference to the record itself, not a copy: after FreeAppGlobals the same name shows the
  // cleared handles.
  const APPGLOBALS& g = GetAppGlobals();
  EXPECT_STREQ(g.caption, "Lumaform");
  EXPECT_STREQ(GetProductCaption(), "Lumaform");
  EXPECT_EQ(g.value, 7);
  ASSERT_NE(g.vecProx, nullptr);
  EXPECT_EQ(*g.vecProx, 7);
  EXPECT_NE(g.lightFont, nullptr);
  EXPECT_NE(g.smallFont, nullptr);
  EXPECT_NE(g.screenDC, nullptr);
  LOGPEN pen{};
  // GetObject returns 0 for a handle that is null or not valid, so this also proves that the pen
  // exists.
  ASSERT_NE(GetObject(g.dottedGreyPen, sizeof pen, &pen), 0);
  EXPECT_EQ(pen.lopnStyle, PS_DOT);
  EXPECT_EQ(pen.lopnColor, RGB(128, 128, 128));
  ASSERT_NE(GetObject(g.lightGreyPen, sizeof pen, &pen), 0);
  EXPECT_EQ(pen.lopnColor, RGB(180, 180, 180));
  // The record owns nine pens in all; only two are looked at above.
  EXPECT_EQ(GdiLiveObjectCounts().pens, before.pens + 9);

  FreeAppGlobals();
  // The total covers every kind of object counted, so a font or device context left behind fails
  // here too.
  EXPECT_EQ(GdiLiveObjectCounts().Total(), before.Total());
  EXPECT_EQ(g.lightFont, nullptr);
}

TEST(SharedFonts, TheUIFontIsMadeOnceAndSimpleFontsCutTheirFace) {
  // Starts without a shared font, so the next call has to make one.
  FreeSharedFonts();
  HFONT system = GetSharedUIFont();
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(GetSharedUIFont(), system);
  FreeSharedFonts();

  LOGFONT font{};
  // The face name field holds 32 characters with its terminator, so 31 of the 40 remain.
  HFONT simple = CreateFontSimple(-11, std::string(40, 'F').c_str(), FW_BOLD);
  ASSERT_NE(GetObject(simple, sizeof font, &font), 0);
  EXPECT_EQ(std::string(font.lfFaceName), std::string(31, 'F'));
  EXPECT_EQ(font.lfCharSet, 0);
  DeleteObject(simple);
}

TEST(SharedFonts, LightFontHeightFallsBackTo12) {
  // Only "16" gives a usable height. Empty text, zero and text that is no number all end at 12.
  for (const char* height : {"", "0", "abc", "16"}) {
    // String 4001 supplies the face name and 4002 the height.
    BuiltInString table[] = {{4001, "DejaVu Sans"}, {4002, height}};
    SetResStringTableForTest(table, 2);
    HFONT light = CreateLightUIFont();
    LOGFONT font{};
    ASSERT_NE(GetObject(light, sizeof font, &font), 0);
    EXPECT_EQ(font.lfHeight, std::string(height) == "16" ? 16 : 12) << height;
    EXPECT_EQ(font.lfWeight, FW_LIGHT);
    EXPECT_EQ(font.lfPitchAndFamily, 0x22);
    EXPECT_STREQ(font.lfFaceName, "DejaVu Sans");
    DeleteObject(light);
  }
  // Takes the test table away again; it was a local of the loop and no longer exists.
  SetResStringTableForTest(nullptr, 0);
}

TEST(ProductQueries, AnswersOfThisProduct) {
  EXPECT_TRUE(IsLEDProgram());
  EXPECT_TRUE(HasFullLEDFeatures());
  EXPECT_FALSE(HasGridModesBuiltIn());
  EXPECT_EQ(GetMainResourceId(), 51);

  // The answer is cached, so one left by an earlier call has to be dropped before the file name is
  // changed.
  ForgetNeonProgramAnswerForTest();
  SetProgramFileNameForTest("/opt/lumaform/LumaNEON7");
  EXPECT_TRUE(IsNeonProgram());
  // The answer is kept for the whole run, whatever the file is called later.
  SetProgramFileNameForTest("/opt/lumaform/lumaform");
  EXPECT_TRUE(IsNeonProgram());
  ForgetNeonProgramAnswerForTest();
  SetProgramFileNameForTest("/opt/neon/lumaform");  // only the file name counts
  EXPECT_FALSE(IsNeonProgram());
  // Both the name and the cached answer are reset, or the last check would only repeat the false
  // from above.
  SetProgramFileNameForTest(nullptr);
  ForgetNeonProgramAnswerForTest();
  EXPECT_FALSE(IsNeonProgram());
}

TEST(LanguageResources, HelpOnlyInEnglish) {
  CLanguageResources& language = TheLanguageResources();
  // Expects English without setting it first, so a test that changes the language has to undo
  // that.
  EXPECT_TRUE(language.IsHelpAvailable());
  EXPECT_STREQ(GetLanguageCode(), "en");
  language.SetLanguageCode("de");
  EXPECT_FALSE(language.IsHelpAvailable());
  EXPECT_TRUE(language.IsLanguage("de"));
  EXPECT_STREQ(GetLanguageCode(), "de");
  language.SetLanguageCode("en");
  EXPECT_TRUE(language.IsHelpAvailable());
  language.SetLanguageCode("");
}

TEST(LibSettings, ReadThroughTheGlobalSettingsRecord) {
  LoadLibSettings();
  EXPECT_FLOAT_EQ(GetSnapAngle(), 5);
  EXPECT_FLOAT_EQ(GetTangencyAngle(), 2);
  EXPECT_FLOAT_EQ(GetRoundPointyThreshold(), 110);
  EXPECT_FLOAT_EQ(GetNeonArcChordAngle(), 0.06981317f);
  EXPECT_TRUE(AreRulersShown());
  // The setting is a pointer into the record, which is why the 9 written to Globals.VecProx below
  // is seen without a reload.
  EXPECT_EQ(GetVecProxSetting(), &Globals.VecProx);
  EXPECT_EQ(*GetVecProxSetting(), 7);

  // A stored value arrives through the record when it is loaded.
  CurrentSettingsStore->SetFloat("Globals.aSnapAngle", 15);
  ASSERT_TRUE(CurrentSettingsStore->Save());
  // The stored 15 reaches the record and the getter through this load.
  LoadLibSettings();
  EXPECT_FLOAT_EQ(GetSnapAngle(), 15);
  EXPECT_FLOAT_EQ(Globals.aSnapAngle, 15);

  // Changes of the record show at once; the threshold is stored too.
  Globals.aTangency = 3;
  Globals.ShowRulers = 0;
  Globals.VecProx = 9;
  Globals.NeonArcChordAngle = 0.1f;
  EXPECT_FLOAT_EQ(GetTangencyAngle(), 3);
  EXPECT_FALSE(AreRulersShown());
  EXPECT_EQ(*GetVecProxSetting(), 9);
  EXPECT_FLOAT_EQ(GetNeonArcChordAngle(), 0.1f);
  // A zero in the record makes the getter fall back to its default angle.
  Globals.NeonArcChordAngle = 0;
  EXPECT_FLOAT_EQ(GetNeonArcChordAngle(), 0.06981317f);
  // Unlike the plain assignments above, the setter also writes the store, as the read below shows.
  SetRoundPointyThreshold(130);
  EXPECT_FLOAT_EQ(GetRoundPointyThreshold(), 130);
  EXPECT_FLOAT_EQ(Globals.RoundPointyThreshold, 130);
  float stored = 0;
  CurrentSettingsStore->GetFloat(&stored, "Globals.RoundPointyThreshold", "0");
  EXPECT_FLOAT_EQ(stored, 130);

  // Puts the stored values back for later tests. The load then overwrites what was assigned to the
  // record directly: the tangency angle goes from 3 back to 2.
  CurrentSettingsStore->SetFloat("Globals.aSnapAngle", 5);
  CurrentSettingsStore->SetFloat("Globals.RoundPointyThreshold", 110);
  ASSERT_TRUE(CurrentSettingsStore->Save());
  LoadLibSettings();
  EXPECT_FLOAT_EQ(GetTangencyAngle(), 2);
}

}  // namespace
