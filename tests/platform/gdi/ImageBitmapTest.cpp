// The imaging layer's bitmap: headers, perspectives and the status callback.
#include "platform/gdi/images/ImageBitmap.h"

#include <gtest/gtest.h>

#include <QImage>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/images/ImageFiles.h"

namespace fs = std::filesystem;

// Checks ImageBitmap through its observable results: pixels read back, error codes, the caller's
// memory and saved files. Each test builds its own bitmaps, so no state passes from one test to
// another. Most tests write known pixels, run one operation and compare the result with values
// worked out by hand, while the resize test takes Qt's own scaler as its reference. OnePixel and
// Levels feed the table of colour adjustments, which runs every case at three pixel forms.
TEST(ImageBitmapTest, HeaderAndBottomLeftRows) {
  ImageBitmap header;
  EXPECT_EQ(header.Initialize(5, 3, 24), IMAGE_SUCCESS);
  // Initialize sets the geometry only, so the size queries answer while no pixel memory exists
  // yet.
  EXPECT_FALSE(header.IsAllocated());
  EXPECT_EQ(header.Width(), 5);
  EXPECT_EQ(header.BitsPerPixel(), 24);
  EXPECT_EQ(header.GetBytesPerLine(), 16);  // 15 bytes aligned to 4
  EXPECT_EQ(header.Initialize(0, 3, 24), IMAGE_ERROR_INV_PARAMETER);

  // Memory row 0 of a bottom-left bitmap is the image's bottom row.
  ImageBitmap rows;
  // With owned memory the bitmap allocates for itself, hence the null pointer and the size of 0.
  ASSERT_EQ(
      rows.Create(1, 2, 32, IMAGE_ORDER_BGR, IMAGE_BOTTOM_LEFT, IMAGE_MEMORY_OWNED, nullptr, 0),
      IMAGE_SUCCESS);
  const unsigned char bottom[4] = {0, 0, 255, 255};  // red
  rows.PutRow(0, bottom, 4);
  // PutRow counts rows in memory, GetPixel counts them from the top of the picture. With two rows,
  // memory row 0 is therefore y = 1, and the bytes blue 0, green 0, red 255, alpha 255 read as
  // 0xFFFF0000.
  EXPECT_EQ(rows.GetPixel(0, 1), 0xFFFF0000u);
  // Changing the perspective reorders the memory rows and keeps the picture. Red stays at y = 1
  // but now lies in memory row 1, where the GetRow below finds it.
  EXPECT_EQ(rows.ChangeViewPerspective(IMAGE_TOP_LEFT), IMAGE_SUCCESS);
  EXPECT_EQ(rows.GetPixel(0, 1), 0xFFFF0000u);
  unsigned char row[4] = {};
  rows.GetRow(1, row, 4);
  EXPECT_EQ(row[2], 255);
  EXPECT_EQ(rows.GetRow(2, row, 4), IMAGE_ERROR_INV_PARAMETER);
  // The caller's memory must hold every row.
  std::vector<unsigned char> small(4);
  // One pixel of 4 bytes in each of 2 rows needs 8 bytes, and only 4 are offered.
  EXPECT_EQ(rows.Create(1, 2, 32, IMAGE_ORDER_BGR, IMAGE_TOP_LEFT, IMAGE_MEMORY_USER, small.data(),
                        small.size()),
            IMAGE_ERROR_INV_PARAMETER);
}

// Copies may share pixels until one of them is written. WritableRowBits hands out a raw pointer,
// so it has to separate the image from its copies before returning, as a later write through the
// pointer can no longer be noticed.
TEST(ImageBitmapTest, ARowWrittenInPlaceLeavesACopyThatSharedItAsItWas) {
  ImageBitmap image;
  ASSERT_TRUE(image.Allocate(3, 2, 32, false));
  for (int y = 0; y < 2; ++y) {
    unsigned char* row = image.WritableRowBits(y);
    ASSERT_NE(row, nullptr);
    // 12 bytes are the 3 pixels of 4 bytes in a row; equal bytes make the expected words
    // independent of the byte order.
    std::fill(row, row + 12, static_cast<unsigned char>(y ? 0x40 : 0xFF));
  }
  EXPECT_EQ(image.GetPixel(2, 0), 0xFFFFFFFFu);
  EXPECT_EQ(image.GetPixel(0, 1), 0x40404040u);
  const ImageBitmap copy(image);
  // The pointer is fetched again after the copy was made; one from before the copy would bypass
  // the separation.
  unsigned char* row = image.WritableRowBits(1);
  ASSERT_NE(row, nullptr);
  // Byte 0 is the blue byte, the lowest of the pixel word, so 0x40404040 becomes 0x40404000.
  row[0] = 0;
  EXPECT_EQ(image.GetPixel(0, 1), 0x40404000u);
  EXPECT_EQ(copy.GetPixel(0, 1), 0x40404040u) << "the copy shared the written pixels";
  EXPECT_EQ(image.WritableRowBits(2), nullptr);
  EXPECT_EQ(ImageBitmap().WritableRowBits(0), nullptr);
}

TEST(ImageBitmapTest, StatusCallbackStopsLongOperations) {
  std::vector<int> heard;
  // The callback captures this by reference, so changing it later changes the reply without
  // setting a new callback. 1 lets an operation go on and 0 stops it.
  int answer = 1;
  ImageBitmap bitmap;
  bitmap.SetStatusCallback([&](int percent) {
    heard.push_back(percent);
    return answer;
  });
  bitmap.Allocate(4, 4, 24);
  EXPECT_EQ(bitmap.ColorRes(32), IMAGE_SUCCESS);
  // The list covers Allocate as well as ColorRes, so allocating adds no reports of its own.
  EXPECT_EQ(heard, (std::vector<int>{0, 100}));
  answer = 0;
  EXPECT_EQ(bitmap.ColorRes(24), IMAGE_ERROR_USER_ABORT);
  // A stopped conversion leaves the bitmap at its former depth, not half converted.
  EXPECT_EQ(bitmap.BitsPerPixel(), 32);

  // The row-fed save hears the share of rows fed; a stop leaves no file.
  ImageBitmap header;
  // This bitmap stays a header without pixels; the save takes its size from here and its rows from
  // the feed.
  header.Initialize(2, 40, 32);
  heard.clear();
  answer = 1;
  // Goes on below 50 percent and stops from there on: the report of 40 returns 1, the report of 80
  // returns 0.
  header.SetStatusCallback([&](int percent) {
    heard.push_back(percent);
    return percent < 50 ? answer : 0;
  });
  // The process id keeps test processes running at the same time from using one file.
  const std::string path =
      (fs::temp_directory_path() / ("rowfeed-" + std::to_string(::getpid()) + ".png")).string();
  int fed = 0;
  const ImageRowFeed feed = [&](unsigned char* buffer, int, int count) {
    // A row is 2 pixels of 4 bytes, so count rows fill 8 * count bytes.
    std::fill(buffer, buffer + 8 * count, 0x7F);
    fed += count;
    return 1;
  };
  EXPECT_EQ(SaveImageFileWithRowFeed(path, header, IMAGE_FORMAT_PNG, 32, 0, feed),
            IMAGE_ERROR_USER_ABORT);
  // Of 40 rows, 40 and 80 percent are 16 and 32 rows, so the stop comes before the last 8 rows are
  // fed.
  EXPECT_EQ(heard, (std::vector<int>{40, 80}));
  EXPECT_FALSE(fs::exists(path));
  // Without a callback nothing can stop the save, and the same header serves again after the
  // stopped one.
  header.SetStatusCallback(nullptr);
  EXPECT_EQ(SaveImageFileWithRowFeed(path, header, IMAGE_FORMAT_PNG, 32, 0, feed), IMAGE_SUCCESS);
  EXPECT_TRUE(fs::exists(path));
  fs::remove(path);
}

namespace {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

// A 1 x 1 image of the colour at the depth and colour order; 32 bits lie
// in the caller's memory (blue, green, red, alpha 0x80).
struct OnePixel {
  ImageBitmap bitmap;
  // In the 32-bit form the bitmap works directly in this array, so the object has to stay in place
  // while its bitmap is used.
  unsigned char memory[4] = {};
  // The order counts only below 32 bits; the 32-bit form is built as BGR whatever is passed.
  OnePixel(Rgb c, int bits, int order) {
    if (bits == 32) {
      memory[0] = static_cast<unsigned char>(c.b);
      memory[1] = static_cast<unsigned char>(c.g);
      memory[2] = static_cast<unsigned char>(c.r);
      memory[3] = 0x80;
      EXPECT_EQ(bitmap.Create(1, 1, 32, IMAGE_ORDER_BGR, IMAGE_TOP_LEFT, IMAGE_MEMORY_USER, memory,
                              sizeof memory),
                IMAGE_SUCCESS);
    } else {
      EXPECT_EQ(bitmap.Create(1, 1, bits, order, IMAGE_TOP_LEFT, IMAGE_MEMORY_OWNED, nullptr, 0),
                IMAGE_SUCCESS);
      // SetPixel takes 0xAARRGGBB in either colour order and places the bytes itself: {10, 200,
      // 255} is passed as 0xFF0AC8FF.
      bitmap.SetPixel(0, 0, 0xFF000000u | c.r << 16 | c.g << 8 | c.b);
    }
  }
  // Drops the alpha, so cases compare colours alone; the alpha is checked in the raw memory
  // instead.
  Rgb Get() const {
    const unsigned p = bitmap.GetPixel(0, 0);
    return {static_cast<int>(p >> 16 & 0xFF), static_cast<int>(p >> 8 & 0xFF),
            static_cast<int>(p & 0xFF)};
  }
};

// Gamma is given in hundredths, so 100 leaves the curve straight and 200 is gamma 2.
ImageLevels Levels(int inLow, int inHigh, int outLow, int outHigh, int gamma) {
  ImageLevels l;
  l.InputLow = inLow, l.InputHigh = inHigh, l.OutputLow = outLow, l.OutputHigh = outHigh;
  l.Gamma = gamma;
  return l;
}

}  // namespace

// Intensity, contrast and saturation take thousandths, hue takes degrees. Brightness adds a share
// of 255: 100 gives 25.5, so 100 becomes 126 and 250 stops at 255. Contrast scales the distance
// from 128: doubled, 100 becomes 128 - 56 = 72. Saturation moves each channel towards the weighted
// grey: {200, 100, 100} has grey 130, and half way there is {165, 115, 115}.
TEST(ImageBitmapTest, ColourAdjustmentsAtKnownValuesInEveryPixelForm) {
  struct Case {
    const char* what;
    std::function<int(ImageBitmap&)> run;
    Rgb in, out;
  };
  // Levels stretch the input range, apply the gamma, then fit the output range. For input 50..200,
  // 125 gives 75 / 150 * 255 = 127.5, rounded to 128, while 40 and 230 are cut to the ends. Gamma
  // 2 takes the square root of the share: 64 / 255 becomes about 0.501, or 128. For output
  // 100..200, 51 is a fifth of the way, hence 120.
  const std::vector<Case> cases = {
      {"invert", [](ImageBitmap& b) { return b.Invert(); }, {10, 200, 255}, {245, 55, 0}},
      {"brightness +10 %",
       [](ImageBitmap& b) { return b.ChangeIntensity(100); },
       {100, 250, 0},
       {126, 255, 26}},
      {"brightness -50 %",
       [](ImageBitmap& b) { return b.ChangeIntensity(-500); },
       {100, 250, 200},
       {0, 122, 72}},
      {"contrast doubled",
       [](ImageBitmap& b) { return b.ChangeContrast(500); },
       {100, 200, 128},
       {72, 255, 128}},
      {"contrast halved",
       [](ImageBitmap& b) { return b.ChangeContrast(-500); },
       {100, 200, 0},
       {114, 164, 64}},
      {"contrast gone",
       [](ImageBitmap& b) { return b.ChangeContrast(-1000); },
       {0, 77, 255},
       {128, 128, 128}},
      {"saturation gone",
       [](ImageBitmap& b) { return b.ChangeSaturation(-1000); },
       {255, 0, 0},
       {76, 76, 76}},
      {"saturation halved",
       [](ImageBitmap& b) { return b.ChangeSaturation(-500); },
       {200, 100, 100},
       {165, 115, 115}},
      {"hue +120", [](ImageBitmap& b) { return b.ChangeHue(120); }, {255, 0, 0}, {0, 255, 0}},
      {"hue -60", [](ImageBitmap& b) { return b.ChangeHue(-60); }, {255, 255, 0}, {255, 0, 0}},
      {"hue of grey", [](ImageBitmap& b) { return b.ChangeHue(90); }, {90, 90, 90}, {90, 90, 90}},
      {"gamma 2",
       [](ImageBitmap& b) { return b.ColorLevel(Levels(0, 255, 0, 255, 200), 4096); },
       {64, 0, 255},
       {128, 0, 255}},
      {"gamma 0.5",
       [](ImageBitmap& b) { return b.ColorLevel(Levels(0, 255, 0, 255, 50), 4096); },
       {128, 0, 255},
       {64, 0, 255}},
      {"input range 50..200",
       [](ImageBitmap& b) { return b.ColorLevel(Levels(50, 200, 0, 255, 100), 4096); },
       {125, 40, 230},
       {128, 0, 255}},
      {"output range 100..200",
       [](ImageBitmap& b) { return b.ColorLevel(Levels(0, 255, 100, 200, 100), 4096); },
       {0, 255, 51},
       {100, 200, 120}},
      {"neutral levels",
       [](ImageBitmap& b) { return b.ColorLevel(ImageLevels(), 4096); },
       {1, 128, 254},
       {1, 128, 254}},
  };
  const struct {
    int bits, order;
  } forms[] = {{24, IMAGE_ORDER_BGR}, {24, IMAGE_ORDER_RGB}, {32, IMAGE_ORDER_BGR}};
  for (const Case& c : cases) {
    for (const auto& form : forms) {
      SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(form.bits) + " bits, order " +
                   std::to_string(form.order));
      // Adjustments change the pixel in place, so each form starts from a new one.
      OnePixel pixel(c.in, form.bits, form.order);
      EXPECT_EQ(c.run(pixel.bitmap), IMAGE_SUCCESS);
      EXPECT_EQ(pixel.Get(), c.out);
      // The caller's memory changed in place, its alpha kept.
      if (form.bits == 32) {
        EXPECT_EQ(pixel.memory[2], c.out.r);
        EXPECT_EQ(pixel.memory[3], 0x80);
      }
    }
  }

  ImageBitmap none;
  // A bitmap without pixels is reported as such, apart from the parameter errors below, which come
  // from a gamma of 0 and a second argument of 0.
  EXPECT_EQ(none.ChangeContrast(10), IMAGE_ERROR_NO_BITMAP);
  OnePixel pixel({1, 2, 3}, 24, IMAGE_ORDER_BGR);
  EXPECT_EQ(pixel.bitmap.ColorLevel(Levels(0, 255, 0, 255, 0), 4096), IMAGE_ERROR_INV_PARAMETER);
  EXPECT_EQ(pixel.bitmap.ColorLevel(ImageLevels(), 0), IMAGE_ERROR_INV_PARAMETER);
}

TEST(ImageBitmapTest, GreyAndBiLevelImagesKeepTheirForm) {
  // The 8-bit grey image changes its grey values, not its palette, so that
  // pixels set afterwards still read back.
  ImageBitmap grey;
  ASSERT_TRUE(grey.Allocate(2, 1, 8));
  grey.SetPixel(0, 0, 0xFF646464u);  // 100
  EXPECT_EQ(grey.ChangeIntensity(100), IMAGE_SUCCESS);
  EXPECT_EQ(grey.GetPixel(0, 0), 0xFF7E7E7Eu);  // 126
  EXPECT_EQ(grey.Invert(), IMAGE_SUCCESS);
  // 255 - 126 = 129, which is 0x81.
  EXPECT_EQ(grey.GetPixel(0, 0), 0xFF818181u);
  grey.SetPixel(1, 0, 0xFF101010u);
  // Had Invert turned the palette round instead of the pixel values, this grey would not read back
  // as it was set.
  EXPECT_EQ(grey.GetPixel(1, 0), 0xFF101010u);

  // A bi-level image stays black and white.
  ImageBitmap mono;
  // At one bit per pixel, 9 pixels need a second byte, so the last pixel lies beside unused
  // padding bits.
  ASSERT_TRUE(mono.Allocate(9, 1, 1));
  mono.SetPixel(8, 0, 0xFFFFFFFFu);
  EXPECT_EQ(mono.Invert(), IMAGE_SUCCESS);
  EXPECT_EQ(mono.GetPixel(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(mono.GetPixel(8, 0), 0xFF000000u);
  // Mirroring sends pixel 8 to pixel 0 by the width of 9, not by the 16 bits of the row's two
  // bytes; otherwise padding would move into the picture.
  EXPECT_EQ(mono.Reverse(), IMAGE_SUCCESS);
  EXPECT_EQ(mono.GetPixel(0, 0), 0xFF000000u);
  EXPECT_EQ(mono.GetPixel(1, 0), 0xFFFFFFFFu);
  EXPECT_EQ(mono.GetColorCount(), 2);
}

TEST(ImageBitmapTest, EachColourDepthReducesTheColoursToItsOwn) {
  // A 32 x 32 gradient of 1024 colours, none of them on the 16-colour
  // palette or the 5-6-5 grid.
  auto gradient = [](ImageBitmap& image) {
    ASSERT_TRUE(image.Allocate(32, 32, 32));
    // Red runs from 3 to 251 and green from 1 to 249 in steps of 8, with blue fixed at 0x65, so
    // each of the 1024 positions has its own colour.
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        image.SetPixel(x, y, 0xFF000000u | (8u * x + 3) << 16 | (8u * y + 1) << 8 | 0x65u);
  };
  struct Case {
    int bits;
    int mostColours;  // distinct colours left at most
  } cases[] = {{1, 2}, {4, 16}, {8, 256}, {16, 1024}, {24, 1024}, {32, 1024}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits);
    ImageBitmap image;
    gradient(image);
    ASSERT_EQ(image.ColorRes(c.bits), IMAGE_SUCCESS);
    EXPECT_EQ(image.BitsPerPixel(), c.bits);
    std::vector<unsigned> colours;
    int moved = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        // Setting the alpha leaves only the colour to be compared, whatever alpha the depth reads
        // back with.
        const unsigned p = image.GetPixel(x, y) | 0xFF000000u;
        colours.push_back(p);
        if (p != (0xFF000000u | (8u * x + 3) << 16 | (8u * y + 1) << 8 | 0x65u)) ++moved;
        if (c.bits == 16) {
          // 5 bits of red and blue, 6 of green, each rounded down.
          EXPECT_EQ(p >> 16 & 0xFF, (8u * x + 3) & 0xF8u | ((8u * x + 3) >> 5));
          // The top bits are repeated in the freed low bits, so that full values reach 255: red
          // 251 keeps 248 and gains 251 >> 5 = 7, giving 255, while green 249 keeps 248 and gains
          // 3, giving 251.
          EXPECT_EQ(p >> 8 & 0xFF, (8u * y + 1) & 0xFCu | ((8u * y + 1) >> 6));
        }
      }
    // std::unique removes only neighbouring duplicates, so the colours have to be sorted first.
    std::sort(colours.begin(), colours.end());
    const int distinct =
        static_cast<int>(std::unique(colours.begin(), colours.end()) - colours.begin());
    EXPECT_LE(distinct, c.mostColours);
    // The shallow depths change every pixel; 24 and 32 bits keep them all.
    if (c.bits >= 24)
      EXPECT_EQ(moved, 0);
    else
      EXPECT_GT(moved, 1000);
  }

  // A pixel set into the 16-colour image takes the nearest palette colour.
  ImageBitmap sixteen;
  gradient(sixteen);
  ASSERT_EQ(sixteen.ColorRes(4), IMAGE_SUCCESS);
  sixteen.SetPixel(0, 0, 0xFFF01010u);
  EXPECT_EQ(sixteen.GetPixel(0, 0), 0xFFFF0000u);
  // Back to 24 bits, the colours stay and the depth reads 24.
  ASSERT_EQ(sixteen.ColorRes(24), IMAGE_SUCCESS);
  EXPECT_EQ(sixteen.BitsPerPixel(), 24);
  EXPECT_EQ(sixteen.GetPixel(0, 0), 0xFFFF0000u);
}

TEST(ImageBitmapTest, MirrorAndFlipWorkInTheCallersMemory) {
  // 3 x 2 pixels, each word its index.
  std::vector<unsigned> words = {0xFF000000, 0xFF000001, 0xFF000002,
                                 0xFF000003, 0xFF000004, 0xFF000005};
  const std::vector<unsigned> original = words;
  ImageBitmap view;
  // The view works on the vector's own storage, so the vector must not grow while the view is in
  // use. Each word reads as 0xAARRGGBB because BGR bytes on a little-endian machine form that
  // word.
  ASSERT_EQ(view.Create(3, 2, 32, IMAGE_ORDER_BGR, IMAGE_TOP_LEFT, IMAGE_MEMORY_USER,
                        reinterpret_cast<unsigned char*>(words.data()), words.size() * 4),
            IMAGE_SUCCESS);
  EXPECT_EQ(view.GetColorCount(), 6);
  EXPECT_EQ(view.Reverse(), IMAGE_SUCCESS);
  EXPECT_EQ(words, (std::vector<unsigned>{0xFF000002, 0xFF000001, 0xFF000000, 0xFF000005,
                                          0xFF000004, 0xFF000003}));
  // Flip swaps whole rows; after the mirroring within rows, the six words stand in exactly
  // reversed order.
  EXPECT_EQ(view.Flip(), IMAGE_SUCCESS);
  EXPECT_EQ(words, (std::vector<unsigned>{0xFF000005, 0xFF000004, 0xFF000003, 0xFF000002,
                                          0xFF000001, 0xFF000000}));
  // Mirroring and flipping twice give the picture back exactly.
  view.Reverse();
  view.Flip();
  EXPECT_EQ(words, original);
  ImageBitmap none;
  EXPECT_EQ(none.Flip(), IMAGE_ERROR_NO_BITMAP);
  EXPECT_EQ(none.GetColorCount(), 0);
}

TEST(ImageBitmapTest, SmoothResizeGivesQtsScaledPixels) {
  // Sizes scaled up, down by half or more (drawn here in bands), down by
  // less than half and mixed (left to Qt), past one band of rows, opaque
  // and with random alpha.
  struct Case {
    int width, height, toWidth, toHeight;
    bool alpha;
  };
  const Case cases[] = {{120, 150, 160, 200, false}, {50, 150, 67, 200, true},
                        {7, 9, 40, 200, true},       {150, 150, 150, 300, false},
                        {120, 150, 96, 120, true},   {200, 200, 100, 100, false},
                        {201, 200, 100, 100, false}, {33, 600, 800, 20, true},
                        {1, 1, 5, 5, true},          {64, 64, 500, 500, false}};
  // A fixed seed gives the same pixels in each run, so a mismatch can be repeated. The unsigned
  // arithmetic wraps by definition, and the shift takes the better mixed high bits.
  unsigned seed = 1;
  const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  for (const Case& c : cases) {
    ImageBitmap image;
    ASSERT_TRUE(image.Allocate(c.width, c.height, 32));
    QImage reference(c.width, c.height, QImage::Format_ARGB32);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        const unsigned level = next() & 0xFF;
        // The order in which the operands call next() is not fixed by the language, which does no
        // harm because both images receive the same finished pixel.
        const unsigned pixel = (c.alpha ? (next() & 0xFF) << 24 : 0xFF000000u) |
                               level << 16 | (next() & 0xFF) << 8 | level;
        image.SetPixel(x, y, pixel);
        reference.setPixel(x, y, pixel);
      }
    ASSERT_TRUE(image.Resize(c.toWidth, c.toHeight));
    // Smooth scaling may return premultiplied pixels; converting them gives the plain ARGB form
    // the bitmap is compared in.
    const QImage scaled =
        reference.scaled(c.toWidth, c.toHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_ARGB32);
    // The size has to be right before the loops read pixels by the expected size.
    ASSERT_EQ(image.Width(), c.toWidth);
    ASSERT_EQ(image.Height(), c.toHeight);
    // Differences are counted, so a bad case gives one message, not up to 250,000 for the 500 x
    // 500 result.
    int differing = 0;
    for (int y = 0; y < c.toHeight; ++y)
      for (int x = 0; x < c.toWidth; ++x)
        differing += image.GetPixel(x, y) != scaled.pixel(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0) << c.width << "x" << c.height << " to " << c.toWidth << "x"
                            << c.toHeight;
  }
}
