// The dialogs' length and number fields: what they show for a stored value
// and what a typed text stores, a text that is no number keeping the old
// value as a failed field.
#include "core/dialogs/MeasurementFields.h"

#include <gtest/gtest.h>

#include <string>

#include "core/Units.h"
#include "platform/dialogs/Dialog.h"
#include "platform/windows/Window.h"
#include "tests/support/TestParentWindow.h"

namespace {

constexpr int kField = 7;

class MeasurementFieldsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = GetDisplayUnits();
    parent_ = MakeTestParentWindow();
    ASSERT_NE(
        CreateControlWindow(kEditClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 80, 20, parent_, kField),
        nullptr);
  }
  void TearDown() override {
    DestroyWindow(parent_);
    SetDisplayUnits(saved_);
  }
  std::string Text() const {
    char text[64] = {};
    GetDlgItemText(parent_, kField, text, sizeof text);
    return text;
  }
  // Shows the value, types the text and reads it back.
  template <class Exchange>
  bool Type(Exchange exchange, float& value, const char* typed) {
    CDataExchange show(parent_, false);
    exchange(&show, kField, value);
    SetDlgItemText(parent_, kField, typed);
    CDataExchange save(parent_, true);
    exchange(&save, kField, value);
    return !save.Failed();
  }

  HWND parent_ = nullptr;
  int saved_ = 0;
};

TEST_F(MeasurementFieldsTest, LengthsShowInTheDisplayUnitAndReadTypedTexts) {
  struct Case {
    int unit;
    float stored;
    const char* shown;
    const char* typed;
    bool read;
    float inches;
  } cases[] = {
      {kUnitsMillimetres, 0.04f, "1mm.", "2", true, 2 / 25.4f},
      {kUnitsInches, 1.0f, "1in.", "3 mm", true, 3 / 25.4f},
      {kUnitsInches, 1.0f, "1in.", "0,25", true, 0.25f},
      {kUnitsInches, 1.5f, "1.5in.", "1 1/2\"", true, 1.5f},
      // The unit name as shown, with its dot.
      {kUnitsInches, 1.5f, "1.5in.", "12.7mm.", true, 0.5f},
      // No number: the old value stays and the field is reported.
      {kUnitsInches, 1.5f, "1.5in.", "wide", false, 1.5f},
      {kUnitsMillimetres, 1.5f, "38.1mm.", "", false, 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    SetDisplayUnits(c.unit);
    float value = c.stored;
    CDataExchange show(parent_, false);
    DDX_Measurement(&show, kField, value);
    EXPECT_EQ(Text(), c.shown);
    EXPECT_EQ(Type(DDX_Measurement, value, c.typed), c.read);
    EXPECT_NEAR(value, c.inches, 1e-5f);
  }
}

TEST_F(MeasurementFieldsTest, MillimetreAngleAndNumberFields) {
  SetDisplayUnits(kUnitsInches);
  float inches = 1;
  CDataExchange show(parent_, false);
  DDX_MeasurementMM(&show, kField, inches);
  EXPECT_EQ(Text(), "25.400 mm");
  EXPECT_TRUE(Type(DDX_MeasurementMM, inches, "12.7"));
  EXPECT_FLOAT_EQ(inches, 0.5f);
  EXPECT_TRUE(Type(DDX_MeasurementMM, inches, "2in"));
  EXPECT_FLOAT_EQ(inches, 2.0f);

  auto positive = [](CDataExchange* dx, int id, float& v) {
    DDX_Float(dx, id, v, kDdxRefuseNegative | kDdxRefuseZero);
  };
  float number = 2;
  EXPECT_FALSE(Type(positive, number, "-3"));
  EXPECT_FALSE(Type(positive, number, "0"));
  EXPECT_FLOAT_EQ(number, 2.0f);
  EXPECT_TRUE(Type(positive, number, "4.5"));
  EXPECT_FLOAT_EQ(number, 4.5f);
}

}  // namespace
