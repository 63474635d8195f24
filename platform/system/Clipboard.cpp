#include "platform/system/Clipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/gdi/EnhMetafile.h"
#include "platform/system/ClipboardFormats.h"
#include "platform/system/ClipboardImages.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"

namespace {

class OwnedMimeData;

struct ClipboardState {
  bool open = false;
  HWND opener = nullptr;
  HWND owner = nullptr;
  // The formats the owner put, a null block for a delayed one.
  std::map<UINT, HGLOBAL> formats;
  // Copies of another program's data handed out by GetClipboardData.
  std::map<UINT, HGLOBAL> foreign;
  // The data object on the desktop clipboard that stands for ours.
  OwnedMimeData* published = nullptr;
  bool rendering = false;
  bool changed = false;
  // Answers about another program's formats. Each question is a round trip
  // to the display server and the menu states ask several at every idle
  // moment, so an answer is kept until the desktop clipboard changes, and
  // at most a quarter of a second, in case a change goes unannounced.
  std::map<UINT, BOOL> foreignAnswers;
  std::chrono::steady_clock::time_point answersTaken;
  bool watching = false;
};

ClipboardState& State() {
  // Never destroyed: the desktop clipboard may delete our data object
  // while the program ends.
  static ClipboardState* state = new ClipboardState;
  return *state;
}

// The type under which a format is read from another program.
std::string MimeTypeOf(UINT format) {
  if (format == CF_TEXT) return "text/plain";
  if (format == CF_DIB) return "image/png";
  if (format == CF_ENHMETAFILE) return "image/svg+xml";
  return ClipboardFormatMimeType(format);
}

// The types under which another program's enhanced metafile (the bytes of
// an EMF file) comes, the first found taken.
const char* const kMetafileTypes[] = {"image/x-emf", "image/emf"};

// The types under which our format is offered: a DIB as PNG and BMP, a
// metafile as its EMF bytes and as SVG.
QStringList MimeTypesOf(UINT format) {
  if (format == CF_DIB) return {"image/png", "image/bmp"};
  if (format == CF_ENHMETAFILE) return {kMetafileTypes[0], "image/svg+xml"};
  const std::string type = MimeTypeOf(format);
  if (type.empty()) return {};
  return {QString::fromStdString(type)};
}

UINT FormatOfMimeType(const std::string& type) {
  if (type == "text/plain") return CF_TEXT;
  if (type == "image/png" || type == "image/bmp") return CF_DIB;
  if (type == "image/svg+xml" || type == kMetafileTypes[0] || type == kMetafileTypes[1])
    return CF_ENHMETAFILE;
  return ClipboardFormatFromMimeType(type);
}

void FreeBlocks(std::map<UINT, HGLOBAL>& blocks) {
  for (auto& [format, block] : blocks)
    if (block) GlobalFree(block);
  blocks.clear();
}

// Asks the owner to render a delayed format; true when it put a block.
bool Render(UINT format) {
  ClipboardState& state = State();
  auto it = state.formats.find(format);
  if (it == state.formats.end()) return false;
  if (it->second) return true;
  if (!state.owner || !IsWindow(state.owner) || state.rendering) return false;
  state.rendering = true;
  SendMessage(state.owner, WM_RENDERFORMAT, format, 0);
  state.rendering = false;
  it = state.formats.find(format);
  return it != state.formats.end() && it->second;
}

QByteArray BytesOf(HGLOBAL block, UINT format) {
  const auto* bytes = static_cast<const char*>(GlobalLock(block));
  std::size_t size = GlobalSize(block);
  // Text ends at its terminating zero.
  if (format == CF_TEXT && bytes) size = strnlen(bytes, size);
  QByteArray data(bytes, static_cast<qsizetype>(size));
  GlobalUnlock(block);
  return data;
}

// The desktop clipboard's view of our formats: the data of a delayed one
// is asked of its owner when a reader wants it.
class OwnedMimeData : public QMimeData {
 public:
  QStringList formats() const override {
    QStringList list;
    for (const auto& [format, block] : State().formats) list << MimeTypesOf(format);
    return list;
  }
  bool hasFormat(const QString& type) const override { return formats().contains(type); }
  ~OwnedMimeData() override {
    ClipboardState& state = State();
    if (state.published != this) return;
    state.published = nullptr;
    if (QCoreApplication::closingDown()) return;
    // Another program took the clipboard: the owner lets its data go.
    state.published = nullptr;
    state.foreignAnswers.clear();
    FreeBlocks(state.formats);
    if (state.owner && IsWindow(state.owner)) PostMessage(state.owner, WM_DESTROYCLIPBOARD, 0, 0);
    state.owner = nullptr;
  }

 protected:
  QVariant retrieveData(const QString& type, QMetaType) const override {
    const UINT format = FormatOfMimeType(type.toStdString());
    if (!format || !Render(format)) return {};
    HGLOBAL block = State().formats[format];
    if (format == CF_TEXT) return QString::fromLocal8Bit(BytesOf(block, format));
    if (format == CF_DIB) return EncodePackedDib(block, type == "image/bmp" ? "BMP" : "PNG");
    if (format == CF_ENHMETAFILE && type == "image/svg+xml") return SvgOfMetafileBlock(block);
    return BytesOf(block, format);
  }
};

QClipboard* DesktopClipboard() {
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard()
                                                                      : nullptr;
}


// The type under which another program offers an enhanced metafile, empty
// when it offers none.
QString ForeignMetafileType(const QMimeData* data) {
  if (data)
    for (const char* type : kMetafileTypes)
      if (data->hasFormat(type)) return type;
  return {};
}

void ForgetForeignAnswers() { State().foreignAnswers.clear(); }

// Whether another program's data offers the format, asked of the desktop
// clipboard.
BOOL AskForeignFormat(UINT format) {
  QClipboard* clipboard = DesktopClipboard();
  const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
  if (format == CF_DIB) return data && data->hasImage() ? TRUE : FALSE;
  if (format == CF_ENHMETAFILE) return ForeignMetafileType(data).isEmpty() ? FALSE : TRUE;
  const QString type = QString::fromStdString(MimeTypeOf(format));
  return data && !type.isEmpty() && data->hasFormat(type) ? TRUE : FALSE;
}

// Another program's EMF bytes in a memory block, when the metafile reader
// takes them as an EMF; null otherwise.
HGLOBAL ForeignMetafile(const QMimeData* data) {
  const QString type = ForeignMetafileType(data);
  if (type.isEmpty()) return nullptr;
  const QByteArray bytes = data->data(type);
  HENHMETAFILE metafile =
      SetEnhMetaFileBits(static_cast<std::size_t>(bytes.size()),
                         reinterpret_cast<const std::uint8_t*>(bytes.constData()));
  if (!metafile) return nullptr;
  DeleteEnhMetaFile(metafile);
  HGLOBAL block = GlobalAlloc(GHND, static_cast<std::size_t>(bytes.size()));
  if (!block) return nullptr;
  std::memcpy(GlobalLock(block), bytes.constData(), static_cast<std::size_t>(bytes.size()));
  GlobalUnlock(block);
  return block;
}

// Puts our formats on the desktop clipboard.
void Publish() {
  ClipboardState& state = State();
  QClipboard* clipboard = DesktopClipboard();
  if (!clipboard) return;
  auto* data = new OwnedMimeData;
  OwnedMimeData* before = state.published;
  state.published = nullptr;  // replacing our own data is no loss of ownership
  (void)before;
  clipboard->setMimeData(data);
  state.published = data;
  state.foreignAnswers.clear();
}

}  // namespace

BOOL OpenClipboard(HWND window) {
  ClipboardState& state = State();
  if (state.open) return FALSE;
  state.open = true;
  state.opener = window;
  state.changed = false;
  FreeBlocks(state.foreign);
  return TRUE;
}

BOOL CloseClipboard() {
  ClipboardState& state = State();
  if (!state.open) return FALSE;
  state.open = false;
  if (state.changed) Publish();
  state.changed = false;
  return TRUE;
}

BOOL EmptyClipboard() {
  ClipboardState& state = State();
  if (!state.open) return FALSE;
  HWND previous = state.owner;
  if (previous && IsWindow(previous)) SendMessage(previous, WM_DESTROYCLIPBOARD, 0, 0);
  FreeBlocks(state.formats);
  FreeBlocks(state.foreign);
  state.owner = state.opener;
  // The desktop clipboard is cleared now, not when our data replaces it.
  if (QClipboard* clipboard = DesktopClipboard()) {
    state.published = nullptr;
    clipboard->clear();
  }
  state.foreignAnswers.clear();
  state.changed = true;
  return TRUE;
}

HGLOBAL SetClipboardData(UINT format, HGLOBAL block) {
  ClipboardState& state = State();
  if (!format || !(state.open || state.rendering)) return nullptr;
  if (!state.open && state.rendering && !state.formats.count(format)) return nullptr;
  HGLOBAL& slot = state.formats[format];
  if (slot && slot != block) GlobalFree(slot);
  slot = block;
  if (state.open) state.changed = true;
  return block;
}

HGLOBAL GetClipboardData(UINT format) {
  ClipboardState& state = State();
  if (!state.open) return nullptr;
  if (state.published || state.formats.count(format))
    return Render(format) ? state.formats[format] : nullptr;
  auto known = state.foreign.find(format);
  if (known != state.foreign.end()) return known->second;
  QClipboard* clipboard = DesktopClipboard();
  const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
  if (format == CF_DIB) {
    // Any picture another program offers comes in as a 32-bit DIB.
    if (!data || !data->hasImage()) return nullptr;
    HGLOBAL dib = PackedDibOfImage(qvariant_cast<QImage>(data->imageData()));
    if (dib) state.foreign[format] = dib;
    return dib;
  }
  if (format == CF_ENHMETAFILE) {
    // Another program's EMF is taken as it is; an SVG cannot become a
    // metafile again.
    HGLOBAL metafile = ForeignMetafile(data);
    if (metafile) state.foreign[format] = metafile;
    return metafile;
  }
  const QString type = QString::fromStdString(MimeTypeOf(format));
  if (!data || type.isEmpty() || !data->hasFormat(type)) return nullptr;
  QByteArray bytes = format == CF_TEXT ? data->text().toLocal8Bit() : data->data(type);
  const std::size_t size = static_cast<std::size_t>(bytes.size()) + (format == CF_TEXT ? 1 : 0);
  HGLOBAL block = GlobalAlloc(GHND, size);
  if (!block) return nullptr;
  if (!bytes.isEmpty()) std::memcpy(GlobalLock(block), bytes.constData(), bytes.size());
  GlobalUnlock(block);
  state.foreign[format] = block;
  return block;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  ClipboardState& state = State();
  if (state.formats.count(format)) return TRUE;
  if (state.published) return FALSE;
  QClipboard* clipboard = DesktopClipboard();
  if (clipboard && !state.watching) {
    state.watching = true;
    QObject::connect(clipboard, &QClipboard::changed, [](QClipboard::Mode mode) {
      if (mode == QClipboard::Clipboard) ForgetForeignAnswers();
    });
  }
  const auto now = std::chrono::steady_clock::now();
  if (now - state.answersTaken > std::chrono::milliseconds(250)) {
    state.foreignAnswers.clear();
    state.answersTaken = now;
  }
  auto known = state.foreignAnswers.find(format);
  if (known != state.foreignAnswers.end()) return known->second;
  const BOOL answer = AskForeignFormat(format);
  state.foreignAnswers[format] = answer;
  return answer;
}

HWND GetClipboardOwner() { return State().owner; }

void RenderAllDelayedClipboardFormats() {
  ClipboardState& state = State();
  std::vector<UINT> delayed;
  for (const auto& [format, block] : state.formats)
    if (!block) delayed.push_back(format);
  for (UINT format : delayed) Render(format);
}
