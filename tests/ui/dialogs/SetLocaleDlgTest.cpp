// The locale dialog over a fixed list of installed locales: what it
// preselects for each language, what OK stores and applies, what Cancel
// leaves, and which locales it offers in which order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dialogs/Dialog.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "services/resources/LanguageResources.h"
#include "services/settings/LocaleHelpers.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/ModalScript.h"
#include "ui/dialogs/SetLocaleDlg.h"

namespace {

// English (US, UK), French (France, Canada), German, Spanish twice under
// the same names (traditional and modern sort), and Dutch.
std::vector<std::uint32_t> FixedLocales() {
  return {1043, 3084, 1033, 1034, 2057, 1036, 3082, 1031};
}

struct Opened {
  int count = 0;
  std::vector<std::string> rows;
  std::uint32_t selected = 0;  // 0: no row selected
  std::string currency, decimal, thousands;
};

std::string Text(HWND dialog, int id) {
  char buffer[100] = {};
  GetDlgItemText(dialog, id, buffer, sizeof buffer);
  return buffer;
}

class SetLocaleDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kept_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    keptLanguage_ = TheLanguageResources().LanguageCodeText();
    keptLocale_ = GetCurrentLocale();
    ApplyLocale(1033);
    CSetLocaleDlg::SetLocaleSource(&FixedLocales);
  }
  void TearDown() override {
    CSetLocaleDlg::SetLocaleSource(nullptr);
    TheLanguageResources().SetLanguageCode(keptLanguage_);
    ApplyLocale(keptLocale_);
    CurrentSettingsStore = kept_;
  }

  // Opens the dialog in the language given, reads what it shows, selects the
  // row of choose (when not 0) as the user does and presses the button.
  Opened Open(const char* language, std::uint32_t choose, int button, INT_PTR* result = nullptr) {
    TheLanguageResources().SetLanguageCode(language);
    Opened seen;
    ModalScript script([&](HWND dialog) {
      HWND list = GetDlgItem(dialog, kSetLocaleList);
      seen.count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
      for (int i = 0; i < seen.count; ++i) {
        char row[100] = {};
        SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(row));
        seen.rows.push_back(row);
      }
      const auto& entries = CSetLocaleDlg::LocaleList();
      const LRESULT at = SendMessage(list, LB_GETCURSEL, 0, 0);
      if (at >= 0) seen.selected = entries[static_cast<std::size_t>(at)].lcid;
      seen.currency = Text(dialog, kSetLocaleCurrency);
      seen.decimal = Text(dialog, kSetLocaleDecimal);
      seen.thousands = Text(dialog, kSetLocaleThousands);
      if (choose) {
        const auto it = std::find_if(entries.begin(), entries.end(),
                                     [&](const LocaleListEntry& e) { return e.lcid == choose; });
        ASSERT_NE(it, entries.end());
        SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(it - entries.begin()), 0);
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(kSetLocaleList, LBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(list));
        seen.currency = Text(dialog, kSetLocaleCurrency);
        seen.decimal = Text(dialog, kSetLocaleDecimal);
        seen.thousands = Text(dialog, kSetLocaleThousands);
      }
      SendMessage(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
    });
    const INT_PTR answer = CSetLocaleDlg(nullptr).DoModal();
    if (result) *result = answer;
    return seen;
  }

  bool Has(const char* key) { return store_.Contains(key); }
  int Int(const char* key) { return store_.GetIntDefault(key, -1); }

  CSimpleSettingsStore store_;

 private:
  CSettingsStore2* kept_ = nullptr;
  std::string keptLanguage_;
  std::uint32_t keptLocale_ = 0;
};

TEST_F(SetLocaleDlgTest, OffersTheSixLanguagesInByteOrderWithEqualNamesBothListed) {
  const Opened seen = Open("", 0, IDCANCEL);
  const std::vector<std::string> expected = {
      "English: United Kingdom", "English: United States", "French: Canada", "French: France",
      "German: Germany",         "Spanish: Spain",         "Spanish: Spain"};
  EXPECT_EQ(seen.rows, expected);
  EXPECT_EQ(seen.count, 7);  // Dutch is not offered
  // Both Spanish entries are in the list, whichever sorts first.
  std::vector<std::uint32_t> spanish;
  for (const auto& e : CSetLocaleDlg::LocaleList())
    if (e.text == "Spanish: Spain") spanish.push_back(e.lcid);
  std::sort(spanish.begin(), spanish.end());
  EXPECT_EQ(spanish, (std::vector<std::uint32_t>{1034, 3082}));
}

TEST_F(SetLocaleDlgTest, FirstEnglishOpeningSelectsUnitedStatesWithBlankTextsAndWritesTheKeys) {
  INT_PTR result = 0;
  const Opened seen = Open("", 0, IDCANCEL, &result);
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(seen.selected, 1033u);
  EXPECT_EQ(seen.currency, "");
  EXPECT_EQ(seen.decimal, "");
  EXPECT_EQ(seen.thousands, "");
  // The reads wrote back what they answered.
  EXPECT_EQ(Int("locale-for-en"), 1033);
  EXPECT_EQ(Int("CurrentLocale"), 0);
  EXPECT_EQ(store_.GetString("LastLanguageForLocale", "x"), "\"\"");
}

TEST_F(SetLocaleDlgTest, FrenchChoiceIsStoredAppliedAndPreselectedNextTime) {
  INT_PTR result = 0;
  const Opened chosen = Open("fr", 3084, IDOK, &result);
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(chosen.selected, 1036u);  // the French default before the choice
  EXPECT_EQ(chosen.decimal, ",");
  EXPECT_FALSE(chosen.currency.empty());
  EXPECT_FALSE(chosen.thousands.empty());
  EXPECT_EQ(Int("locale-for-fr"), 3084);
  EXPECT_EQ(store_.GetString("LastLanguageForLocale", ""), "fr");
  EXPECT_EQ(Int("CurrentLocale"), 3084);
  EXPECT_EQ(GetCurrentLocale(), 3084u);
  EXPECT_EQ(GetDecimalSeparator(), ',');

  // French again: through "CurrentLocale".
  store_.SetInt("locale-for-fr", 1036);
  EXPECT_EQ(Open("fr", 0, IDCANCEL).selected, 3084u);
  // English: the English key, 1033 when none is stored.
  EXPECT_EQ(Open("en", 0, IDCANCEL).selected, 1033u);
  store_.SetInt("locale-for-en", 2057);
  EXPECT_EQ(Open("en", 0, IDCANCEL).selected, 2057u);
}

TEST_F(SetLocaleDlgTest, OtherLanguagesPreselectUnitedStatesAndReadNoLocaleKey) {
  store_.SetString("LastLanguageForLocale", "fr");
  store_.SetInt("CurrentLocale", 3084);
  for (const char* code : {"es", "it", "ru"}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(Open(code, 0, IDCANCEL).selected, 1033u);
    EXPECT_FALSE(Has((std::string("locale-for-") + code).c_str()));
  }
}

TEST_F(SetLocaleDlgTest, CancelAfterASelectionKeepsTheLocaleUnappliedAndRemembersNothing) {
  const Opened seen = Open("", 3084, IDCANCEL);
  EXPECT_EQ(seen.decimal, ",");
  EXPECT_EQ(Int("CurrentLocale"), 3084);
  EXPECT_EQ(GetCurrentLocale(), 3084u);
  EXPECT_EQ(GetDecimalSeparator(), '.');
  EXPECT_EQ(Int("locale-for-en"), 1033);
  EXPECT_EQ(store_.GetString("LastLanguageForLocale", ""), "\"\"");
}

TEST_F(SetLocaleDlgTest, OkWithoutARowOnlyCloses) {
  CSetLocaleDlg::SetLocaleSource([] { return std::vector<std::uint32_t>{1043}; });
  INT_PTR result = 0;
  const Opened seen = Open("", 0, IDOK, &result);
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(seen.count, 0);
  EXPECT_EQ(store_.GetString("LastLanguageForLocale", ""), "\"\"");
  EXPECT_EQ(Int("CurrentLocale"), 0);
  EXPECT_EQ(GetDecimalSeparator(), '.');
}

TEST(PlatformLocalesTest, TheInstalledLocalesIncludeTheProgramsLanguagesWithTheirNames) {
  const std::vector<std::uint32_t> installed = PlatformEnumLocales();
  for (std::uint32_t lcid : {1033u, 1036u, 3084u, 1031u, 1034u, 1040u, 1049u}) {
    SCOPED_TRACE(lcid);
    EXPECT_NE(std::find(installed.begin(), installed.end(), lcid), installed.end());
  }
  EXPECT_EQ(PlatformLocaleText(3079, LOCALE_SENGLANGUAGE), "German");
  EXPECT_EQ(PlatformLocaleText(3079, LOCALE_SENGCOUNTRYNAME), "Austria");
}

}  // namespace
