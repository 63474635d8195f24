// The tablet drivers over a pseudo-terminal pair: the test holds the master
// side as the tablet, the driver opens the slave side as its port.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cmath>
#include <memory>
#include <string>

#include "devices/CalComp.h"
#include "devices/HIPAD.h"
#include "devices/Kurta.h"
#include "devices/Numonics.h"
#include "devices/Summa.h"
#include "devices/WinTabDigitizer.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "services/settings/AppProfile.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/core/logs/TraceCapture.h"

namespace {

class DigitizerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
    char name[128] = {};
    ASSERT_EQ(openpty(&master_, &slave_, name, nullptr, nullptr), 0);
    slavePath_ = name;
  }
  void TearDown() override {
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
    MessageBoxScript::Clear();
    CurrentSettingsStore = saved_;
  }
  // Points the driver's stored port at the pseudo-terminal (which carries
  // eight data bits without parity only).
  void UsePty(DIGITIZER& driver, const char* params = "9600,N,8,1") {
    const std::string section = GetDriverSettingsSection(driver.GetName());
    AppWriteProfileString(section.c_str(), "Port", slavePath_.c_str());
    AppWriteProfileString(section.c_str(), "ComParams", params);
  }
  void Send(const std::string& bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    usleep(20000);
  }
  // What the driver wrote to the tablet.
  std::string Sent() {
    usleep(20000);
    std::string all;
    char buffer[256];
    fcntl(master_, F_SETFL, O_NONBLOCK);
    for (ssize_t n; (n = read(master_, buffer, sizeof buffer)) > 0;) all.append(buffer, n);
    return all;
  }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  int master_ = -1, slave_ = -1;
  std::string slavePath_;
};

struct ReportCase {
  const char* name;
  std::unique_ptr<DIGITIZER> (*make)();
  std::string report;
  float x, y;
  int button;
};

template <class T>
std::unique_ptr<DIGITIZER> Make() {
  return std::make_unique<T>();
}

TEST_F(DigitizerTest, EachSerialDriverReadsItsReportFromTheLine) {
  const ReportCase cases[] = {
      {"Summagraphics binary", &Make<Summa>, std::string("\x81\x10\x03\x20\x01", 5), 0.4f, 0.16f, 1},
      {"Kurta, two buttons down: the higher wins", &Make<Kurta>, "\x03" "01500" "02500" "\r", 1.5f,
       2.5f, 2},
      {"CalComp", &Make<CalComp>, "012.50  008.25    1\r", 12.5f, 8.25f, 1},
      {"Numonics", &Make<Numonics>, "0012500" "03250" "02" "\r", 12.5f, 3.25f, 2},
      {"HIPAD", &Make<HIPAD>, "001000" "002000" "3\r\n", 1.0f, 2.0f, 3},
  };
  for (const ReportCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<DIGITIZER> driver = c.make();
    UsePty(*driver);
    ASSERT_TRUE(driver->Open()) << (MessageBoxScript::Shown().empty() ? std::string()
                                                                   : MessageBoxScript::Shown()[0].text);
    Sent();
    Send(c.report);
    EXPECT_TRUE(driver->Poll());
    EXPECT_NEAR(driver->x, c.x, 1e-4);
    EXPECT_NEAR(driver->y, c.y, 1e-4);
    EXPECT_EQ(driver->button, c.button);
    EXPECT_TRUE(driver->eventFlags & kDigPressed);
    EXPECT_EQ(driver->BytesWaiting(), 0u);
    driver->Close();
  }
}

TEST_F(DigitizerTest, AReportHalfReceivedWaitsForItsRestAndOutOfStepBytesAreSkipped) {
  TraceCapture trace;
  Numonics numonics;
  UsePty(numonics);
  ASSERT_TRUE(numonics.Open());
  // Three bytes of a report cut short, then a whole report: the first
  // fifteen bytes end in no carriage return, so the reader skips to the
  // stray one and reads the report after it.
  Send("12\r" "0001000" "00");
  EXPECT_FALSE(numonics.Poll());
  EXPECT_EQ(numonics.button, 0);
  Send("500" "06" "\r");
  EXPECT_TRUE(numonics.Poll());
  EXPECT_NEAR(numonics.x, 1.0f, 1e-5);
  EXPECT_NEAR(numonics.y, 0.5f, 1e-5);
  EXPECT_EQ(numonics.button, 4);  // code 6: 6 / 2 = 3, plus 1
  EXPECT_NE(TraceCapture::Connection().find("Resync("), std::string::npos);
  numonics.Close();
}

TEST_F(DigitizerTest, TheStoredRateOf9800OpensAt9600AndTheInitCommandsGoOut) {
  TraceCapture trace;
  Summa summa;
  UsePty(summa, "9800,0,8,1");
  ASSERT_TRUE(summa.Open());
  EXPECT_EQ(summa.comParams, "9800,0,8,1");  // the stored text stays
  termios tio{};
  ASSERT_EQ(tcgetattr(slave_, &tio), 0);
  EXPECT_EQ(cfgetospeed(&tio), B9600);
  EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_FALSE(tio.c_cflag & PARENB);
  EXPECT_NE(TraceCapture::Connection().find("Configuring port to: " + slavePath_ + "9800,0,8,1"),
            std::string::npos);
  EXPECT_NE(TraceCapture::Connection().find("Line rate 9800 opened at 9600"), std::string::npos);
  // Initialize: "j", point mode "B", "F", binary reports "zb".
  EXPECT_EQ(Sent(), "jBFzb");
  summa.Close();

  SerialMode mode;
  std::string error;
  ASSERT_TRUE(ParseSerialMode("9800,0,8,1", mode, error));
  EXPECT_EQ(mode.openedRate, 9600);
  EXPECT_EQ(mode.parity, 'N');
  EXPECT_EQ(SerialDevicePath("COM2:"), "/dev/ttyS1");
}

TEST_F(DigitizerTest, APortThatCannotBeOpenedIsReportedAndTheDriverStaysClosed) {
  struct Case {
    const char* port;
    const char* params;
    const char* expected;
  };
  const std::string pty = slavePath_;
  const Case cases[] = {
      {pty.c_str(), "12345,N,8,1", "unknown line rate 12345"},
      {"/dev/lumaform-no-such-tablet", "9600,N,8,1", "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.port);
    MessageBoxScript::Clear();
    Kurta kurta;
    const std::string section = GetDriverSettingsSection(kurta.GetName());
    AppWriteProfileString(section.c_str(), "Port", c.port);
    AppWriteProfileString(section.c_str(), "ComParams", c.params);
    EXPECT_FALSE(kurta.Open());
    EXPECT_FALSE(kurta.portHandle.IsOpen());
    const auto shown = MessageBoxScript::Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, std::string("Can't open ") + c.port + ": " + c.expected);
  }
}

TEST_F(DigitizerTest, SettingsAndEventFlags) {
  // Auto-square reads 1 without a stored value and a stored 0 as 0.
  HIPAD hipad;
  hipad.LoadSettings();
  EXPECT_TRUE(hipad.autoSquare);
  hipad.autoSquare = false;
  hipad.snapAngle = 2.5f;
  hipad.SaveSettings();
  HIPAD again;
  again.LoadSettings();
  EXPECT_FALSE(again.autoSquare);
  EXPECT_FLOAT_EQ(again.snapAngle, 2.5f);
  EXPECT_EQ(again.comParams, "9800,N,8,1");

  // In stream mode, a move along one axis only leaves the moved flag clear;
  // a button down then up gives pressed, then released.
  CalComp calcomp;
  calcomp.mode = DRM_STREAM;
  const auto feed = [&](const std::string& report) {
    return calcomp.Feed(reinterpret_cast<const std::uint8_t*>(report.data()), report.size());
  };
  EXPECT_TRUE(feed("001.00  001.00    0\r"));
  EXPECT_FALSE(feed("002.00  001.00    0\r"));
  EXPECT_FALSE(calcomp.eventFlags & kDigMoved);
  feed("002.00  001.00    1\r");
  EXPECT_EQ(calcomp.eventFlags & (kDigPressed | kDigReleased), kDigPressed);
  feed("002.00  001.00    0\r");
  EXPECT_EQ(calcomp.eventFlags & (kDigPressed | kDigReleased), kDigReleased);

  // The pen driver's buttons: bit 0x2 wins over 0x4.
  WinTabDigitizer pen;
  EXPECT_TRUE(pen.OnPacket(DigitizerPacket{1.0, 2.0, 0x6}));
  EXPECT_EQ(pen.button, 2);
  EXPECT_FALSE(pen.OnPacket(DigitizerPacket{0, 0, 0x1}));  // a packet at (0, 0) is ignored
}

}  // namespace
