// The clipboard with delayed rendering: the owner renders a registered
// format only when a reader asks, the desktop clipboard sees the format
// under its MIME type, and emptying the clipboard tells the owner.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <cstring>

#include "platform/system/Clipboard.h"
#include "platform/system/ClipboardFormats.h"
#include "tests/platform/windows/WindowTestSupport.h"

namespace {

HGLOBAL Block(const char* text) {
  HGLOBAL block = GlobalAlloc(GHND, std::strlen(text) + 1);
  std::memcpy(GlobalLock(block), text, std::strlen(text) + 1);
  GlobalUnlock(block);
  return block;
}

class ClipboardTest : public WindowTest {};

}  // namespace

TEST_F(ClipboardTest, DelayedFormatRendersOnlyWhenAsked) {
  const UINT format = RegisterClipboardFormat("Lumaform Test Shape");
  HWND owner = Make(0);
  HWND reader = Make(0);
  int renders = 0;
  RecorderHook() = [&](HWND hwnd, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    if (hwnd == owner && msg == WM_RENDERFORMAT) {
      ++renders;
      EXPECT_EQ(wParam, format);
      EXPECT_NE(SetClipboardData(static_cast<UINT>(wParam), Block("shape data")), nullptr);
      return 0;
    }
    return std::nullopt;
  };

  ASSERT_TRUE(OpenClipboard(owner));
  EXPECT_FALSE(OpenClipboard(reader));  // open already
  ASSERT_TRUE(EmptyClipboard());
  EXPECT_EQ(SetClipboardData(format, nullptr), nullptr);
  ASSERT_TRUE(CloseClipboard());
  EXPECT_EQ(GetClipboardOwner(), owner);
  EXPECT_TRUE(IsClipboardFormatAvailable(format));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(renders, 0);

  // The desktop clipboard lists the format under its MIME type and asks
  // the owner for the data.
  const QMimeData* desktop = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(desktop, nullptr);
  EXPECT_TRUE(desktop->hasFormat("application/x-lumaform-lumaform-test-shape"));
  EXPECT_EQ(renders, 0);

  ASSERT_TRUE(OpenClipboard(reader));
  HGLOBAL block = GetClipboardData(format);
  ASSERT_NE(block, nullptr);
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(block)), "shape data");
  GlobalUnlock(block);
  EXPECT_EQ(renders, 1);
  // Rendered once: a second read does not ask again.
  EXPECT_EQ(GetClipboardData(format), block);
  EXPECT_EQ(renders, 1);
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);

  // Emptying the clipboard tells the owner, and the reader owns it now.
  EXPECT_TRUE(Only({WM_DESTROYCLIPBOARD}).empty());
  ASSERT_TRUE(EmptyClipboard());
  ASSERT_EQ(Only({WM_DESTROYCLIPBOARD}).size(), 1u);
  EXPECT_EQ(Only({WM_DESTROYCLIPBOARD})[0].hwnd, owner);
  HGLOBAL text = Block("plain");
  EXPECT_EQ(SetClipboardData(CF_TEXT, text), text);
  ASSERT_TRUE(CloseClipboard());
  EXPECT_EQ(GetClipboardOwner(), reader);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "plain");
  EXPECT_FALSE(IsClipboardFormatAvailable(format));
}

TEST_F(ClipboardTest, ForeignTextIsReadFromTheDesktopClipboard) {
  QGuiApplication::clipboard()->setText("from elsewhere");
  HWND reader = Make(0);
  ASSERT_TRUE(OpenClipboard(reader));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  HGLOBAL block = GetClipboardData(CF_TEXT);
  ASSERT_NE(block, nullptr);
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(block)), "from elsewhere");
  GlobalUnlock(block);
  ASSERT_TRUE(CloseClipboard());
  // Set outside the program's clipboard calls: nothing is ours.
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);  // closed
}
