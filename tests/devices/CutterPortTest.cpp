// The cutter ports over a pseudo-terminal pair: the bus listing is replaced
// by interfaces whose device file is the slave side, and the test holds the
// master side as the cutter.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "devices/GCCUSBPort.h"
#include "devices/MimakiUSBPort.h"
#include "devices/RolandUSBPort.h"
#include "devices/SummaUSBPort.h"
#include "devices/UsbIF.h"

namespace {

// Lets the ports open the slave side of a pseudo-terminal as if it were a cutter's device file,
// while the test plays the cutter on the master side. Ports that search the bus find the file
// through a replaced interface list, which has to be set before they open; the Summa port is given
// the path directly. Answers are written ahead of the query, as the terminal keeps them until the
// port reads. What a port sent is then collected from the master and compared byte for byte.
UsbInterfaceInfo Printer(std::uint16_t vendor, const std::string& path) {
  UsbInterfaceInfo info;
  info.vendorId = vendor;
  info.printerClass = true;
  info.path = path;
  info.portNumber = 3;
  return info;
}

class CutterPortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[128] = {};
    ASSERT_EQ(openpty(&master_, &slave_, name, nullptr, nullptr), 0);
    termios tio{};
    tcgetattr(slave_, &tio);
    // Raw mode switches off echo, line buffering and the translation of line ends. Otherwise
    // "\r\n" would not pass unchanged, and an answer without a line break would be held back.
    cfmakeraw(&tio);
    tcsetattr(slave_, TCSANOW, &tio);
    slavePath_ = name;
  }
  void TearDown() override {
    // The replaced list is global and would otherwise stay in force for later tests.
    SetUsbInterfaceListForTest(nullptr);
    close(master_);
    close(slave_);
  }
  void List(std::vector<UsbInterfaceInfo> list) {
    // The function keeps its own copy of the list, since it is called after this method has
    // returned.
    SetUsbInterfaceListForTest([list] { return list; });
  }
  void Answer(const std::string& bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // What the port wrote, read until the line is quiet for 100 ms.
  std::string Sent() {
    std::string all;
    char buffer[1024];
    pollfd p{master_, POLLIN, 0};
    // Reading takes the bytes away, so a second call returns just what was sent after the first.
    while (poll(&p, 1, 100) > 0) {
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      all.append(buffer, static_cast<std::size_t>(n));
    }
    return all;
  }

  int master_ = -1;
  int slave_ = -1;
  std::string slavePath_;
};

TEST_F(CutterPortTest, UsbIFKeepsOnlyTheVendorsInterfacesAndExaminesAtMost32) {
  List({Printer(0x04b8, slavePath_), Printer(0x0f0b, slavePath_), Printer(0x0b75, slavePath_)});
  CUsbIF usb;
  usb.SetVendor("0F0B");  // vendor ids are compared as numbers, in any case
  EXPECT_EQ(usb.GetVendorText(), "vid_0F0B");
  // The count covers the interfaces examined, not just the matching ones. Slots keep their place
  // in the list, so with the vendor in the middle slot 1 opens while 0 and 2 give null.
  EXPECT_EQ(usb.Enumerate(), 3);
  std::string error;
  EXPECT_EQ(usb.OpenDevice(0, error), nullptr);
  EXPECT_NE(usb.OpenDevice(1, error), nullptr) << error;
  EXPECT_EQ(usb.OpenDevice(2, error), nullptr);
  EXPECT_EQ(usb.GetPortNumber(1), 3);
  EXPECT_EQ(usb.GetPortNumber(0), 0);

  // A device that went away leaves no slot behind to open.
  List({Printer(0x04b8, slavePath_), Printer(0x04b8, slavePath_)});
  EXPECT_EQ(usb.Enumerate(), 2);
  EXPECT_EQ(usb.OpenDevice(1, error), nullptr);

  std::vector<UsbInterfaceInfo> many(40, Printer(0x0f0b, slavePath_));
  List(many);
  // Of 40 interfaces the first 32 are taken, so 31 is the last slot and 32 is out of range.
  EXPECT_EQ(usb.Enumerate(), 32);
  EXPECT_EQ(usb.OpenDevice(32, error), nullptr);
}

TEST_F(CutterPortTest, GccOpenNamesTheMachineFromTheThirdFieldOfItsAnswer) {
  const struct {
    const char* answer;
    const char* machine;
  } cases[] = {
      {"GCC,Jaguar IV, Expert 24 ,V1.20;", "Expert 24"},
      {"GCC, Puma ", "Puma"},
  };
  // The machine is the third field without its surrounding spaces: " Expert 24 " gives "Expert
  // 24". An answer of two fields, here also without the closing semicolon, gives the second.
  for (const auto& c : cases) {
    // The first entry belongs to another vendor and its file does not exist, so the port has to
    // pass over it to reach the slave side.
    List({Printer(0x04b8, "/nonexistent/lp0"), Printer(0x0f0b, slavePath_)});
    Answer(c.answer);
    CGCCUSBPort port;
    std::string error;
    ASSERT_TRUE(port.Open(error)) << error;
    EXPECT_EQ(port.GetMachineDescription(), c.machine) << c.answer;
    EXPECT_EQ(Sent(), "\x1b.R4:\r\n");
    EXPECT_EQ(port.GetName(), "GCC");
    EXPECT_EQ(port.GetPortType(), "USB:");
  }
}

TEST_F(CutterPortTest, NoDeviceAndClosedPortsAnswerWithTheirTexts) {
  List({Printer(0x0f0b, "/nonexistent/lp0")});
  CRolandUSBPort roland;
  std::string error;
  EXPECT_FALSE(roland.Open(error));
  EXPECT_EQ(error.rfind("No Roland USB device could be found", 0), 0u) << error;
  EXPECT_FALSE(roland.IsOpen());
  char byte = 0;
  EXPECT_EQ(roland.SendBytes("x", 1, &error), 0);
  EXPECT_EQ(error, "Output channel not open");
  EXPECT_EQ(roland.ReceiveBytes(&byte, 1, &error), 0);
  EXPECT_EQ(error, "Input channel not open");
  // With no place for the error text, the text is thrown as a string instead.
  EXPECT_THROW(roland.SendBytes("x", 1, nullptr), std::string);

  CMimakiUSBPort mimaki;
  EXPECT_FALSE(mimaki.Open(error));
  EXPECT_EQ(error, "No Mimaki USB device could be found");
  EXPECT_EQ(mimaki.SendBytes("x", 1, &error), 0);
  EXPECT_EQ(error, "USBRaw port not open!");

  // This port has no search: its name is made from the number given, and the error names the path
  // it could not open.
  CSummaUSBPort summa(2, "/nonexistent/lp1");
  EXPECT_EQ(summa.GetName(), "Summa:Port2");
  EXPECT_FALSE(summa.Connect(error));
  EXPECT_EQ(error, "Summa USB Port: /nonexistent/lp1 not found");
}

TEST_F(CutterPortTest, QueryResponseEndsAtTheTerminatorASilentDeviceOrTheTimeOut) {
  List({Printer(0x0f0b, slavePath_)});
  CGCCUSBPort port;
  std::string error;
  ASSERT_TRUE(port.Open(error)) << error;
  // Takes away what opening the port sent, so that the next check sees the query alone. Opening
  // succeeded although no answer was waiting.
  Sent();

  // The query's "\r" becomes a carriage return; the answer stops at ';'.
  Answer("1200,0,0;");
  // The query holds a backslash and an r as two characters, which go out as one carriage return.
  // The terminator is part of the answer returned.
  EXPECT_EQ(port.QueryResponse("OH\\r", ';', 10000), "1200,0,0;");
  EXPECT_EQ(Sent(), "OH\r");

  // A silent device: the first read of nothing ends the query, long before
  // the time-out.
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(port.QueryResponse("OS;", ';', 10000), "");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));

  // A device that keeps talking without the terminator ends at the time-out.
  std::atomic<bool> stop{false};
  // Sends a byte about every 20 ms, so reads keep finding data and the silence rule does not
  // apply. After 300 ms the result is the time-out text, without the bytes received.
  std::thread talker([&] {
    while (!stop) {
      Answer("x");
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  EXPECT_EQ(port.QueryResponse("OS;", ';', 300), "[timed out]");
  // Has to be set before the join, or the thread would go on for ever.
  stop = true;
  talker.join();
}

TEST_F(CutterPortTest, SummaSendsInPiecesOf256Bytes) {
  CSummaUSBPort port(1, slavePath_);
  std::string error;
  ASSERT_TRUE(port.Connect(error)) << error;
  std::vector<std::size_t> pieces;
  std::atomic<bool> done{false};
  std::thread reader([&] {
    // Larger than the 600 bytes sent, so it is not the buffer that cuts the data up.
    char buffer[1024];
    pollfd p{master_, POLLIN, 0};
    // Goes on after the end of sending while bytes are still waiting, so the last piece is not
    // lost. The wait of 5 ms inside lets the loop look at the flag again when the line is quiet.
    while (!done || poll(&p, 1, 0) > 0) {
      if (poll(&p, 1, 5) <= 0) continue;
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n > 0) pieces.push_back(static_cast<std::size_t>(n));
    }
  });
  const std::string data(600, 'A');
  EXPECT_EQ(port.SendBytes(data.data(), 600, &error), 600);
  done = true;
  reader.join();
  // 256 + 256 + 88 = 600. The list needs no lock, because it is read here after the thread has
  // ended.
  EXPECT_EQ(pieces, (std::vector<std::size_t>{256, 256, 88}));
}

}  // namespace
