// The Font Divinor's matching engine.
#include "text/fonts/FontDivinor.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/GeomConstants.h"
#include "core/MessagePump.h"
#include "core/logs/Trace.h"
#include "geometry/GeometrySettings.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/images/ImageBitmap.h"
#include "text/TextEngine.h"
#include "text/fonts/FontBase.h"
#include "text/fonts/FontBitmap.h"
#include "text/fonts/FontManager.h"
#include "text/fonts/SmoothScale.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr float kAspectLimit = 0.5f;
// The height a candidate character is drawn at before it is scaled.
constexpr int kRenderHeight = 150;

// A row's bytes where the bitmap's pixels hold them (null outside the
// image or without pixels), and their count.
const unsigned char* RowBytes(const CLeadBitmap& bitmap, int row) {
  return bitmap.Pixels().RowBits(row);
}

std::size_t LineBytes(const CLeadBitmap& bitmap) {
  const int bytes = bitmap.Pixels().GetBytesPerLine();
  return bytes > 0 ? static_cast<std::size_t>(bytes) : 0;
}

// How many of the n bytes at a and b are equal: sixteen at a time where
// the processor compares bytes in parallel (each agreeing byte counted in
// its own lane, the lanes summed before any can reach 256); then eight at
// a time: a byte of a ^ b is zero where they agree; the high bit of each
// byte of the mask below is set exactly for those bytes (no carry crosses
// a byte).
std::size_t EqualBytes(const unsigned char* a, const unsigned char* b, std::size_t n) {
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  std::size_t equal = 0, i = 0;
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128();
  while (i + 16 <= n) {
    __m128i counts = zero;
    for (int k = 0; k < 255 && i + 16 <= n; ++k, i += 16) {
      const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
      const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
      // An agreeing byte compares to -1: subtracting it adds 1.
      counts = _mm_sub_epi8(counts, _mm_cmpeq_epi8(x, y));
    }
    const __m128i sums = _mm_sad_epu8(counts, zero);
    equal += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
             static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
  }
#endif
  for (; i + 8 <= n; i += 8) {
    std::uint64_t x, y;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    const std::uint64_t d = x ^ y;
    const std::uint64_t zero = ~(((d & kLow7) + kLow7) | d | kLow7);
    // One bit per agreeing byte, summed into the top byte.
    equal += static_cast<std::size_t>((((zero >> 7) * kOnes) >> 56) & 0xFF);
  }
  for (; i < n; ++i) equal += a[i] == b[i] ? 1 : 0;
  return equal;
}

bool IsInk(const unsigned char* bgra) { return bgra[0] != 255 || bgra[1] != 255 || bgra[2] != 255; }

// The character's outline straight from the font into the mask, without
// setting it as a text line: a text line orders its loops by their turning,
// which the even-odd fill has no use for. False when the font gives no
// outline.
bool FillFromFontOutline(CFontBitmap& mask, const char* fontFile, unsigned char ch) {
  CFontManager& fonts = CTextEngine::Instance().GetFontManager();
  // A display name stands for its file.
  const char* file = fonts.GetFileName(fontFile);
  if (!file) file = fontFile;
  CFontBase* font = fonts.GetFont(file, true);
  if (!font || !font->HasChar(ch)) return false;
  CGraphic letter;
  CGraphic outline;
  const int record = font->LoadCharGraphic(ch, letter, 1);
  if (record > 0) font->BuildCharGraphic(&outline, ch, record, letter);
  const bool drawn = outline.Vecs && outline.Vecs->GetCount() > 0 &&
                     mask.FromOutline(*outline.Vecs, kRenderHeight);
  outline.Delete();
  letter.Delete();
  return drawn;
}

// The sample scaled by the quicker scaling that gives the resize's own
// pixels; false, the sample unchanged, where that scaling does not apply.
// A letter sample's rows are top-down (taking pixels, rendering and
// trimming make them so), as the new pixels are.
bool ScaleOpaqueSample(CLeadBitmap& sample, int width, int height) {
  if (sample.GetBitsPerPixel() != 32 || sample.GetColorOrder() != IMAGE_ORDER_BGR) return false;
  const int fromWidth = sample.GetWidth(), fromHeight = sample.GetHeight();
  const int bytes = sample.GetBytesPerLine();
  if (fromWidth <= 0 || fromHeight <= 0 || bytes < 4 * fromWidth) return false;
  const std::size_t line = static_cast<std::size_t>(bytes);
  // The rows read where the pixels hold them, one after the other.
  const unsigned char* source = RowBytes(sample, 0);
  if (!source || LineBytes(sample) != line) return false;
  // The scaling writes every row of new pixels in place, so they need no
  // clearing; the sample then shares them.
  CLeadBitmap scaled;
  if (scaled.Create(width, height, 32, false) != LEAD_SUCCESS) return false;
  unsigned char* const rows = scaled.WritableRow(0);
  if (!rows || LineBytes(scaled) != static_cast<std::size_t>(width) * 4) return false;
  if (!SmoothScaleOpaque(source, line, fromWidth, fromHeight, width, height, rows)) return false;
  return sample.CopyFrom(scaled) == LEAD_SUCCESS;
}

}  // namespace

namespace {
bool g_searchRunning = false;
}  // namespace

bool IsFontSearchRunning() { return g_searchRunning; }

std::atomic<bool>& FontSearchCancelFlag() {
  static std::atomic<bool> flag{false};
  return flag;
}

CLetterSample::CLetterSample() {
  Create(1, 1, 32);
  SetPixel(0, 0, 0xFFFFFFFFu);
}

CLetterSample::CLetterSample(const CLetterSample& other) : CLeadBitmap() { *this = other; }

CLetterSample& CLetterSample::operator=(const CLetterSample& other) {
  if (this == &other) return *this;
  CopyFrom(other);
  character = other.character;
  inkWidth_ = other.inkWidth_;
  inkHeight_ = other.inkHeight_;
  return *this;
}

void CLetterSample::TakePixels(const CLeadBitmap& source) {
  CopyFrom(source);
  // The library form alone from here on: a surface would answer for size.
  FlushSurface(true);
  if (GetBitsPerPixel() != 32) ColorRes(32);
  ChangeViewPerspective(IMAGE_TOP_LEFT);
  ClearInk();
}

bool CLetterSample::RowHasInk(int row) const {
  const unsigned char* bytes = RowBytes(*this, row);
  if (!bytes) return false;
  const std::size_t width =
      std::min(static_cast<std::size_t>(std::max(GetWidth(), 0)), LineBytes(*this) / 4);
  for (std::size_t x = 0; x < width; ++x)
    if (IsInk(&bytes[x * 4])) return true;
  return false;
}

bool CLetterSample::ColumnHasInk(int column) const {
  // 32-bit pixels are read where the rows hold them, as a row is.
  if (GetBitsPerPixel() == 32 && column >= 0 && column < GetWidth() &&
      LineBytes(*this) >= 4 * static_cast<std::size_t>(GetWidth())) {
    const unsigned char* bytes = RowBytes(*this, 0);
    const std::size_t line = LineBytes(*this);
    if (!bytes) return false;
    bytes += 4 * static_cast<std::size_t>(column);
    // The height asked once, not for every row.
    const int rows = std::min(GetHeight(), Pixels().Height());
    for (int y = 0; y < rows; ++y, bytes += line)
      if (IsInk(bytes)) return true;
    return false;
  }
  for (int y = 0; y < GetHeight(); ++y) {
    const unsigned argb = GetPixel(column, y);
    if ((argb & 0xFFFFFFu) != 0xFFFFFFu) return true;
  }
  return false;
}

int CLetterSample::GetInkTop() const {
  const int height = GetHeight();
  for (int y = 0; y < height; ++y)
    if (RowHasInk(y)) return y;
  return 0;
}

int CLetterSample::GetInkBottom() const {
  for (int y = GetHeight() - 1; y >= 1; --y)
    if (RowHasInk(y)) return y;
  return GetHeight() - 1;
}

int CLetterSample::GetInkLeft() const {
  const int width = GetWidth();
  for (int x = 0; x < width; ++x)
    if (ColumnHasInk(x)) return x;
  return 0;
}

int CLetterSample::GetInkRight() const {
  for (int x = GetWidth() - 1; x >= 1; --x)
    if (ColumnHasInk(x)) return x;
  return GetWidth() - 1;
}

int CLetterSample::GetInkHeight() {
  if (inkHeight_ == 0) inkHeight_ = GetInkBottom() - GetInkTop();
  return inkHeight_;
}

int CLetterSample::GetInkWidth() {
  if (inkWidth_ == 0) inkWidth_ = GetInkRight() - GetInkLeft();
  return inkWidth_;
}

float CLetterSample::GetAspectRatio() {
  const int width = GetInkWidth();
  return width == 0 ? 0.0f : static_cast<float>(GetInkHeight()) / static_cast<float>(width);
}

float CLetterSample::TrimToInk() {
  const int top = GetInkTop(), bottom = GetInkBottom();
  const int left = GetInkLeft(), right = GetInkRight();
  const int height = GetHeight();
  const int newWidth = right - left + 1, newHeight = bottom - top + 1;
  if (height <= 0 || newWidth <= 0 || newHeight <= 0) return 0;
  if (newWidth != GetWidth() || newHeight != height) {
    // The ink box's rows, top-down, into new pixels.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(newWidth) * newHeight * 4);
    const std::size_t from = static_cast<std::size_t>(left) * 4;
    const std::size_t count = static_cast<std::size_t>(newWidth) * 4;
    const std::size_t line = LineBytes(*this);
    for (int y = 0; y < newHeight; ++y) {
      const unsigned char* bytes = RowBytes(*this, top + y);
      if (bytes && line >= from + count)
        std::memcpy(&pixels[static_cast<std::size_t>(y) * count], bytes + from, count);
    }
    // Every row is put whole: the new pixels need no clearing.
    Create(newWidth, newHeight, 32, false);
    for (int y = 0; y < newHeight; ++y)
      PutRow(y, &pixels[static_cast<std::size_t>(y) * newWidth * 4],
             static_cast<std::size_t>(newWidth) * 4);
  }
  ClearInk();
  return static_cast<float>(bottom - top) / static_cast<float>(height);
}

void CLetterSample::ScaleToHeight(int height) {
  if (height <= 0 || GetHeight() <= 0 || GetHeight() == height) return;
  const float ratio = static_cast<float>(GetWidth()) / static_cast<float>(GetHeight());
  const int width = std::max(1, static_cast<int>(static_cast<float>(height) * ratio));
  if (!ScaleOpaqueSample(*this, width, height)) Resample(width, height);
  ClearInk();
}

bool CLetterSample::RenderChar(const char* fontFile, unsigned char ch) {
  CFontBitmap mask;
  // Arcs flattened in 15-degree steps: enough at this height, and quicker.
  const double chords = GetChordAngleSpan();
  SetChordAngleSpan(15 * kPi / 180);
  const bool drawn = fontFile && *fontFile && ch != ' ' &&
                     (FillFromFontOutline(mask, fontFile, ch) ||
                      mask.RenderChar(fontFile, static_cast<char>(ch), kRenderHeight));
  SetChordAngleSpan(chords);
  if (!drawn || mask.IsEmpty()) return false;
  const int width = mask.Width(), height = mask.Height();
  // Every pixel is written in place below: the new pixels need no clearing.
  if (Create(width, height, 32, false) != LEAD_SUCCESS) return false;
  for (int y = 0; y < height; ++y) {
    unsigned char* const row = WritableRow(y);
    if (!row) return false;
    // Opaque black where covered, opaque white elsewhere.
    static constexpr unsigned char kBlack[4] = {0, 0, 0, 255}, kWhite[4] = {255, 255, 255, 255};
    const std::uint8_t* cover = mask.Row(y);
    int x = 0;
#ifdef __SSE2__
    // Sixteen at a time: a lane of all ones where uncovered keeps white's
    // colour bits.
    const __m128i zero = _mm_setzero_si128(), colour = _mm_set1_epi32(0x00FFFFFF),
                  alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; x + 16 <= width; x += 16) {
      const __m128i clear =
          _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(cover + x)), zero);
      const __m128i low = _mm_unpacklo_epi8(clear, clear), high = _mm_unpackhi_epi8(clear, clear);
      const __m128i lanes[4] = {_mm_unpacklo_epi16(low, low), _mm_unpackhi_epi16(low, low),
                                _mm_unpacklo_epi16(high, high), _mm_unpackhi_epi16(high, high)};
      for (int k = 0; k < 4; ++k)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + static_cast<std::size_t>(x + 4 * k) * 4),
                         _mm_or_si128(_mm_and_si128(lanes[k], colour), alpha));
    }
#endif
    for (; x < width; ++x)
      std::memcpy(row + static_cast<std::size_t>(x) * 4, cover[x] ? kBlack : kWhite, 4);
  }
  character = ch;
  ClearInk();
  return true;
}

float CLetterSample::CompareBytes(const CLetterSample& other, int tolerance) const {
  std::size_t matches = 0, compared = 0;
  // Buffers of each bitmap's own row length: wide images are compared
  // whole.
  const std::size_t line = std::min(LineBytes(*this), LineBytes(other));
  for (int y = 0; y < GetHeight(); ++y) {
    const unsigned char* a = RowBytes(*this, y);
    const unsigned char* b = RowBytes(other, y);
    const std::size_t n = a && b ? line : 0;
    if (tolerance > 0) {
      for (std::size_t i = 0; i < n; ++i) matches += std::abs(a[i] - b[i]) < tolerance ? 1 : 0;
    } else if (n) {
      matches += EqualBytes(a, b, n);
    }
    compared += n;
  }
  return compared ? static_cast<float>(matches) / static_cast<float>(compared) : 0.0f;
}

HBITMAP CLetterSample::MakeThumbnail() const {
  const int width = GetWidth(), height = GetHeight();
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection32(width, height, &bits);
  if (!bitmap || !bits) return bitmap;
  const std::size_t line = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    const unsigned char* bytes = RowBytes(*this, y);
    if (bytes && LineBytes(*this) >= line)
      std::memcpy(static_cast<unsigned char*>(bits) + static_cast<std::size_t>(y) * line, bytes,
                  line);
  }
  return bitmap;
}

void CFontMatch::Compute(CLetterSample& sample, CLetterSample& rendering, const FONTDESC* entry) {
  *this = CFontMatch();
  if (entry) {
    fileName = entry->FileName;
    displayName = entry->DisplayName;
  }
  if (std::fabs(sample.GetAspectRatio() - rendering.GetAspectRatio()) > kAspectLimit) {
    rejectCode = 'a';
    return;
  }
  rendering.TrimToInk();
  rendering.ScaleToHeight(sample.GetHeight());
  score = sample.CompareBytes(rendering, 0);
  candidate = &rendering;
}

namespace {

struct Slot {
  float score = 0;
  std::string fileName;
  std::string displayName;
  CLetterSample rendering;
};

bool Skipped(const FONTDESC& entry, bool trueTypes) {
  return !trueTypes && std::strstr(entry.FileName, ".ptt") != nullptr;
}

}  // namespace

std::string FindMatchingFont(const std::vector<CGraphic*>& graphics, const std::string& characters,
                             float compareHeight, std::vector<float>& ratios, const char* category,
                             bool trueTypes, CFontDivinorProgress* progress) {
  // The search dispatches messages: one started from them is refused.
  if (g_searchRunning) return std::string();
  g_searchRunning = true;
  struct RunningScope {
    ~RunningScope() { g_searchRunning = false; }
  } running;
  // 1. The samples, black and white at the compare height.
  const std::size_t count = std::min(graphics.size(), characters.size());
  std::vector<CLetterSample> samples(count);
  ratios.assign(count, 0.0f);
  const int height = std::max(1, static_cast<int>(compareHeight));
  for (std::size_t i = 0; i < count; ++i) {
    CGraphic* graphic = graphics[i];
    CLeadBitmap* bitmap = graphic ? graphic->GetLeadBitmap() : nullptr;
    if (!bitmap) continue;
    bitmap->FlushSurface(false);
    graphic->ChangeColorDepth(1, false, false, false);
    graphic->ChangeColorDepth(32, false, false, false);
    bitmap = graphic->GetLeadBitmap();
    if (!bitmap) continue;
    samples[i].TakePixels(*bitmap);
    samples[i].character = static_cast<unsigned char>(characters[i]);
    ratios[i] = samples[i].TrimToInk();
    samples[i].ScaleToHeight(height);
  }

  CFontManager& fonts = CTextEngine::Instance().GetFontManager();
  fonts.EnsureListLoaded();
  std::atomic<bool>& cancel = FontSearchCancelFlag();
  cancel = false;

  // 4. The progress range: every entry the search may meet. The category
  // is read once: its fonts, neon ones left out, in list order.
  int candidates = 0;
  std::vector<const FONTDESC*> entries;
  for (const FONTDESC* entry = fonts.GetNextInCategory(nullptr, category); entry;
       entry = fonts.GetNextInCategory(entry, category)) {
    if (Skipped(*entry, trueTypes)) continue;
    ++candidates;
    if (!fonts.IsInCategory(entry->FileName, "Neon")) entries.push_back(entry);
  }
  if (progress) progress->BeginSearch(static_cast<int>(count) * candidates);

  // 5. Each font's best letter; the three best fonts, best first.
  const auto start = std::chrono::steady_clock::now();
  std::array<Slot, 3> slots;
  std::string result;
  int analysed = 0;
  bool stopped = false;
  for (std::size_t next = 0; next < entries.size() && !stopped && !cancel; ++next) {
    const FONTDESC* entry = entries[next];
    float best = 0;
    CLetterSample bestRendering;
    for (std::size_t i = 0; i < count && !cancel; ++i) {
      CLetterSample rendering;
      const bool rendered = rendering.RenderChar(entry->FileName, samples[i].character);
      if (progress && analysed % 3 == 0) progress->SetStatus(entry->FileName);
      PumpOneMessage(2);
      if (progress && progress->CheckStop()) {
        stopped = true;
        break;
      }
      if (!rendered) continue;
      CFontMatch match;
      match.Compute(samples[i], rendering, entry);
      if (match.score > best) {
        best = match.score;
        bestRendering = rendering;
      }
    }
    // 6. Into the top three; on equal scores the font met first stays ahead.
    if (!stopped && !cancel && best > slots[2].score) {
      std::size_t at = best > slots[0].score ? 0 : best > slots[1].score ? 1 : 2;
      for (std::size_t j = 2; j > at; --j) slots[j] = slots[j - 1];
      slots[at].score = best;
      slots[at].fileName = entry->FileName;
      slots[at].displayName = entry->DisplayName;
      slots[at].rendering = bestRendering;
      result = slots[0].fileName;
      if (progress) {
        progress->SetMatches({slots[0].fileName, slots[1].fileName, slots[2].fileName});
        std::vector<std::string> lines;
        for (std::size_t j = 0; j < slots.size(); ++j) {
          if (slots[j].fileName.empty()) continue;
          // The thumbnail at the window's height; the slot keeps its own.
          CLetterSample thumbnail(slots[j].rendering);
          thumbnail.ScaleToHeight(progress->GetThumbnailHeight());
          progress->SetThumbnail(static_cast<int>(j), thumbnail);
          char line[160];
          std::snprintf(line, sizeof line, "%d. %s (%.2f%%)", static_cast<int>(j + 1),
                        slots[j].displayName.c_str(), static_cast<double>(slots[j].score) * 100);
          lines.emplace_back(line);
        }
        progress->SetMatchLines(lines);
      }
      TraceMsg("top match: %s", slots[0].fileName.c_str());
    }
    // 7. The font leaves the open-font cache: the renderings are copies.
    fonts.ReleaseFont(entry->FileName);
    if (!stopped && !cancel) ++analysed;
  }

  // 8. The summary.
  TraceMsg("1st matching font: %s", slots[0].displayName.c_str());
  TraceMsg("2nd matching font: %s", slots[1].displayName.c_str());
  TraceMsg("3rd matching font: %s", slots[2].displayName.c_str());
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (progress) {
    char status[120];
    std::snprintf(status, sizeof status, "%d in %.2f seconds: %.2f / sec", analysed, seconds,
                  seconds > 0 ? analysed / seconds : 0.0);
    // 9. The user's pick stands over the best match. The window may go
    // as the search ends (a double-click ended it): it is not used after.
    const std::string chosen = progress->GetChosenFont();
    if (!chosen.empty()) result = chosen;
    progress->EndSearch(status);
  }
  if (cancel) return std::string();
  return result;
}
