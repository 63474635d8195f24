/*
 * Builds an open or save dialog out of Qt widgets from a FileDialogRequest and tells the request's
 * hook what happens in it. Events become a FileDialogNotice that goes through Notify, and the hook
 * may call back into the dialog, for example to fill a field or change the folder. SetFolder moves
 * the model, both views and the folder line together. TakeName checks the typed name, asks the
 * hook and only then accepts. The preview and page widgets are made only on request, so methods
 * that use them test for null first.
 */
#include "platform/dialogs/ProgramFileDialog.h"

#include "platform/dialogs/FileDialogPane.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <cstring>

#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/PreviewBoxLabel.h"

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

bool HasWildcard(const QString& text) { return text.contains('*') || text.contains('?'); }

// "*.bmp; *.dib" gives "*.bmp" and "*.dib"; empty parts between semicolons are dropped.
QStringList Patterns(const std::string& patterns) {
  QStringList list = Q(patterns).split(';', Qt::SkipEmptyParts);
  for (QString& p : list) p = p.trimmed();
  return list;
}

// Reads the lowest byte first whatever the machine's byte order. The top byte is widened to
// unsigned before the shift, since 0x80 shifted by 24 does not fit a signed int.
std::uint32_t Le32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// A packed DIB as the bytes of a BMP file: its 14-byte file header says
// where the pixel rows begin, after the information header and colours.
QByteArray BmpFileOf(const unsigned char* dib, std::size_t size) {
  // The fields read below reach up to byte 35, and 40 bytes is the smallest header taken, so a
  // shorter block is refused before it is read.
  if (size < 40) return {};
  const std::uint32_t headerSize = Le32(dib);
  if (headerSize < 40 || headerSize > size) return {};
  const unsigned bitCount = dib[14] | (dib[15] << 8);
  const std::uint32_t compression = Le32(dib + 16);
  std::uint32_t colours = Le32(dib + 32);
  // A count of 0 stands for the full table at 8 bits or fewer: 4 bits give 16 colours, 8 bits give
  // 256. Above 8 bits it means no table.
  if (colours == 0 && bitCount <= 8) colours = 1u << bitCount;
  // The limit also keeps 4 * colours below from overflowing on a damaged header.
  if (colours > 256) return {};
  // A 40-byte header with 256 colours puts the pixels at 14 + 40 + 1024 = 1078.
  std::uint32_t offset = 14 + headerSize + 4 * colours;
  // Larger headers carry the masks within themselves, so the extra 12 bytes follow the 40-byte
  // header alone.
  if (compression == 3 && headerSize == 40) offset += 12;  // the three bit-field masks
  const std::uint32_t fileSize = static_cast<std::uint32_t>(14 + size);
  if (offset > fileSize) return {};
  QByteArray file(14, '\0');
  file[0] = 'B';
  file[1] = 'M';
  // The file size goes to bytes 2 to 5 and the pixel offset to bytes 10 to 13, lowest byte first;
  // the reserved bytes between them stay zero.
  for (int i = 0; i < 4; ++i) {
    file[2 + i] = static_cast<char>((fileSize >> (8 * i)) & 0xFF);
    file[10 + i] = static_cast<char>((offset >> (8 * i)) & 0xFF);
  }
  file.append(reinterpret_cast<const char*>(dib), static_cast<qsizetype>(size));
  return file;
}

}  // namespace

// Makes and connects the widgets first and sets the starting folder, type and name last, as those
// steps use the widgets. SetFolder already notifies, so the hook gets a FolderChange from in here,
// before the Init that waits for the first show; it must cope with that order.
ProgramFileDialog::ProgramFileDialog(FileDialogRequest& request, QWidget* parent)
    : QDialog(parent), request_(request), types_(SplitFileTypeList(request.typeList)) {
  setObjectName("ProgramFileDialog");
  setWindowTitle(Q(request.title));
  setSizeGripEnabled(true);

  model_ = new QFileSystemModel(this);
  // AllDirs lists folders whatever the name filter says, so the user can still move around under a
  // filter such as *.bmp.
  model_->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Drives);
  // Files that miss the filter are hidden; by default QFileSystemModel would show them greyed.
  model_->setNameFilterDisables(false);
  model_->setRootPath(QDir::rootPath());

  // The folder line.
  auto* lookIn = new QLabel("Look &in:");
  folderEdit_ = new QLineEdit;
  folderEdit_->setObjectName("folderEdit");
  lookIn->setBuddy(folderEdit_);
  auto* up = new QToolButton;
  up->setObjectName("upButton");
  up->setText("Up");
  up->setToolTip("Up One Level");
  auto* top = new QHBoxLayout;
  top->addWidget(lookIn);
  top->addWidget(folderEdit_, 1);
  top->addWidget(up);
  connect(folderEdit_, &QLineEdit::returnPressed, this,
          [this] { GoToFolder(folderEdit_->text().toStdString()); });
  connect(up, &QToolButton::clicked, this, [this] {
    // cdUp fails at the root, and the folder then stays as it is.
    QDir folder(Q(Folder()));
    if (folder.cdUp()) SetFolder(folder.absolutePath());
  });

  // The file list, as details or as thumbnails.
  details_ = new QTreeView;
  details_->setObjectName("fileDetails");
  details_->setModel(model_);
  // With no decoration and no expanding, the tree is a flat table of one folder; opening a folder
  // changes the root index instead.
  details_->setRootIsDecorated(false);
  details_->setItemsExpandable(false);
  details_->setSortingEnabled(true);
  details_->sortByColumn(0, Qt::AscendingOrder);
  details_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  thumbnails_ = new QListView;
  thumbnails_->setObjectName("fileThumbnails");
  thumbnails_->setModel(model_);
  thumbnails_->setViewMode(QListView::IconMode);
  thumbnails_->setIconSize(QSize(64, 64));
  thumbnails_->setGridSize(QSize(110, 96));
  thumbnails_->setResizeMode(QListView::Adjust);
  thumbnails_->setWordWrap(true);
  views_ = new QStackedWidget;
  views_->addWidget(details_);
  views_->addWidget(thumbnails_);
  for (QAbstractItemView* view :
       {static_cast<QAbstractItemView*>(details_), static_cast<QAbstractItemView*>(thumbnails_)}) {
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    // Each view has a selection model of its own, so both are connected. setModel must have run
    // before this, since it creates the selection model.
    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) { Selected(index); });
    connect(view, &QAbstractItemView::activated, this,
            [this](const QModelIndex& index) { Activated(index); });
  }

  // The column beside the list: preview, fields, check boxes, buttons.
  auto* side = new QVBoxLayout;
  if (!request.previewTitle.empty()) {
    auto* group = new QGroupBox(Q(request.previewTitle));
    auto* inside = new QGridLayout(group);
    preview_ = new PreviewBoxLabel;
    preview_->setObjectName("previewPicture");
    // The fixed size is what SetPreviewDib scales to, and it keeps the label from growing with its
    // pixmap.
    preview_->setFixedSize(180, 140);
    preview_->setFrameShape(QFrame::StyledPanel);
    preview_->boxChanged = [this](const QRectF& box) {
      FileDialogNotice notice;
      notice.note = FileDialogNote::Box;
      // A cleared box is told too: the note goes out with the box values left as the notice starts
      // with them.
      if (!box.isEmpty()) {
        notice.box[0] = static_cast<float>(box.left());
        notice.box[1] = static_cast<float>(box.top());
        notice.box[2] = static_cast<float>(box.right());
        notice.box[3] = static_cast<float>(box.bottom());
      }
      Notify(notice);
    };
    date_ = new QLabel;
    date_->setObjectName("dateField");
    date_->setWordWrap(true);
    size_ = new QLabel;
    size_->setObjectName("sizeField");
    inside->addWidget(preview_, 0, 0, 1, 2);
    inside->addWidget(new QLabel("Date: "), 1, 0);
    inside->addWidget(date_, 1, 1);
    inside->addWidget(new QLabel("Size:"), 2, 0);
    inside->addWidget(size_, 2, 1);
    if (request.pages) {
      // The page row: "<", the page number, ">" and the page count.
      auto* row = new QHBoxLayout;
      auto* page = new QLabel("Page:");
      pageEdit_ = new QLineEdit("1");
      pageEdit_->setObjectName("pageField");
      pageEdit_->setMaximumWidth(48);
      page->setBuddy(pageEdit_);
      pageCount_ = new QLabel;
      pageCount_->setObjectName("pageCount");
      row->addWidget(page);
      for (const auto& [id, text] : {std::pair<int, const char*>{kFileDialogPagePrevious, "<"},
                                     {kFileDialogPageNext, ">"}}) {
        auto* step = new QPushButton(text);
        step->setObjectName(QString("button%1").arg(id));
        // Qt makes push buttons in a dialog auto-default, so Enter would press one that has the
        // focus. With this off, Enter goes to the Open or Save button.
        step->setAutoDefault(false);
        step->setMaximumWidth(28);
        // A lambda cannot capture a structured binding before C++20, so the id is copied into a
        // plain variable.
        const int stepId = id;
        connect(step, &QPushButton::clicked, this, [this, stepId] {
          FileDialogNotice notice;
          notice.note = FileDialogNote::Button;
          notice.id = stepId;
          Notify(notice);
        });
        // Adding the field just before the second button gives the order "<", number, ">".
        if (id == kFileDialogPageNext) row->addWidget(pageEdit_);
        row->addWidget(step);
      }
      row->addWidget(pageCount_, 1);
      // textEdited fires for the user's typing and not for setText, so a page number the hook sets
      // through SetFieldText does not come back to it as an Edit note.
      connect(pageEdit_, &QLineEdit::textEdited, this, [this](const QString& text) {
        FileDialogNotice notice;
        notice.note = FileDialogNote::Edit;
        notice.id = kFileDialogPageField;
        notice.text = text.toStdString();
        Notify(notice);
      });
      counts_ = new QLabel;
      counts_->setObjectName("countsText");
      counts_->setWordWrap(true);
      inside->addLayout(row, 3, 0, 1, 2);
      inside->addWidget(counts_, 4, 0, 1, 2);
      if (!request.previewBoxHint.empty()) {
        auto* hint = new QLabel(Q(request.previewBoxHint));
        hint->setWordWrap(true);
        inside->addWidget(hint, 5, 0, 1, 2);
      }
    }
    side->addWidget(group);
  }
  for (const FileDialogCheck& check : request.checks) {
    auto* box = new QCheckBox(Q(check.text));
    box->setObjectName(QString("check%1").arg(check.id));
    // Set before the signal is connected, so the starting state sends no note. A later SetChecked
    // that changes the state does send one, as toggled fires for changes from code as well.
    box->setChecked(check.checked);
    const int id = check.id;
    connect(box, &QCheckBox::toggled, this, [this, id](bool on) {
      FileDialogNotice notice;
      notice.note = FileDialogNote::Check;
      notice.id = id;
      notice.checked = on;
      Notify(notice);
    });
    checks_.emplace_back(id, box);
    side->addWidget(box);
  }
  if (!request.buttons.empty()) {
    if (!request.buttonsLabel.empty()) side->addWidget(new QLabel(Q(request.buttonsLabel)));
    auto* row = new QHBoxLayout;
    for (const FileDialogButton& b : request.buttons) {
      auto* button = new QPushButton(Q(b.text));
      button->setObjectName(QString("button%1").arg(b.id));
      button->setAutoDefault(false);
      const int id = b.id;
      connect(button, &QPushButton::clicked, this, [this, id] {
        FileDialogNotice notice;
        notice.note = FileDialogNote::Button;
        notice.id = id;
        Notify(notice);
      });
      row->addWidget(button);
    }
    side->addLayout(row);
  }
  side->addStretch(1);
  auto* middle = new QHBoxLayout;
  middle->addWidget(views_, 1);
  if (!request.paneTemplate.empty() && request.paneProc)
    middle->addWidget(new FileDialogPane(request.paneTemplate, request.paneProc, request.paneParam,
                                         this));
  // The stretch added above counts as one item, so more than one means the column has real
  // content.
  if (side->count() > 1) {
    // A column of its own width, so that the fields' texts do not push
    // the list aside.
    auto* column = new QWidget;
    column->setLayout(side);
    column->setFixedWidth(230);
    side->setContentsMargins(0, 0, 0, 0);
    middle->addWidget(column);
  } else {
    // No widget has taken over this layout, so nothing else would delete it.
    delete side;
  }

  // The name, the type and the buttons.
  auto* bottom = new QGridLayout;
  auto* nameLabel = new QLabel("File &name:");
  nameEdit_ = new QLineEdit;
  nameEdit_->setObjectName("fileNameEdit");
  nameLabel->setBuddy(nameEdit_);
  auto* typeLabel = new QLabel("Files of &type:");
  typeBox_ = new QComboBox;
  typeBox_->setObjectName("fileTypeCombo");
  typeLabel->setBuddy(typeBox_);
  for (const auto& [text, patterns] : types_) typeBox_->addItem(Q(text));
  auto* ok = new QPushButton(request.save ? "&Save" : "&Open");
  ok->setObjectName("okButton");
  ok->setDefault(true);
  auto* cancel = new QPushButton("Cancel");
  cancel->setObjectName("cancelButton");
  bottom->addWidget(nameLabel, 0, 0);
  bottom->addWidget(nameEdit_, 0, 1);
  bottom->addWidget(ok, 0, 2);
  bottom->addWidget(typeLabel, 1, 0);
  bottom->addWidget(typeBox_, 1, 1);
  bottom->addWidget(cancel, 1, 2);
  if (request.help) {
    auto* help = new QPushButton("&Help");
    help->setObjectName("helpButton");
    help->setAutoDefault(false);
    bottom->addWidget(help, 2, 2);
    connect(help, &QPushButton::clicked, this, [this] {
      FileDialogNotice notice;
      notice.note = FileDialogNote::Help;
      Notify(notice);
    });
  }
  connect(ok, &QPushButton::clicked, this, [this] { TakeName(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(middle, 1);
  layout->addLayout(bottom);
  // Gives 1180 by 540 with a pane template, 820 by 440 with just a preview, and 620 by 440 with
  // neither.
  resize(request.paneTemplate.empty() ? (request.previewTitle.empty() ? 620 : 820) : 1180,
         request.paneTemplate.empty() ? 440 : 540);

  // Where it starts: the given folder, else the path's.
  const QFileInfo start(Q(request.path));
  QString folder = Q(request.initialFolder);
  QString name;
  if (!request.path.empty() && start.isDir()) {
    if (folder.isEmpty()) folder = start.absoluteFilePath();
  } else if (!request.path.empty()) {
    if (folder.isEmpty()) folder = start.absolutePath();
    if (!HasWildcard(start.fileName())) name = start.fileName();
  }
  if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::currentPath();
  // Type numbers count from 1 for the request and the hook, while the combo and types_ count from
  // 0. With three types, a request for 0 or 4 falls back to 1.
  const int index = request.typeIndex >= 1 && request.typeIndex <= static_cast<int>(types_.size())
                        ? request.typeIndex
                        : 1;
  if (!types_.empty()) typeBox_->setCurrentIndex(index - 1);
  // The combo's signal is not connected yet, so the first filter is applied by hand. With no types
  // at all, index 0 is out of range and clears the filter.
  ApplyType(index - 1);
  SetFolder(folder);
  nameEdit_->setText(name);
  SetThumbnailView(request.thumbnails);
  // Connected last, so the set-up above sends no TypeChange. Later, the filter and the name are
  // already updated when the hook hears of the change.
  connect(typeBox_, &QComboBox::currentIndexChanged, this, [this](int at) {
    ApplyType(at);
    if (request_.save) MatchNameToType();
    FileDialogNotice notice;
    notice.note = FileDialogNote::TypeChange;
    notice.typeIndex = at + 1;
    Notify(notice);
  });
}

// The hook runs before this returns and may change the dialog meanwhile. TakeName depends on that:
// it looks at refused_ straight after the call.
void ProgramFileDialog::Notify(FileDialogNotice notice) {
  if (request_.hook) request_.hook(*this, notice);
}

void ProgramFileDialog::ApplyType(int index) {
  // An index without a type, such as the -1 of an empty combo, shows all files.
  if (index < 0 || index >= static_cast<int>(types_.size())) {
    model_->setNameFilters({});
    return;
  }
  model_->setNameFilters(Patterns(types_[static_cast<std::size_t>(index)].second));
}

void ProgramFileDialog::MatchNameToType() {
  // As desktop save dialogs do: a name whose extension is that of one of
  // the listed types takes the extension of the type chosen now.
  const QString suffix = DefaultSuffix();
  const QString name = nameEdit_->text();
  const int dot = static_cast<int>(name.lastIndexOf('.'));
  // This covers a name without a dot (-1) and one like ".profile" (0), whose dot begins the name
  // and not an extension.
  if (suffix.isEmpty() || dot <= 0) return;
  const QString current = name.mid(dot + 1);
  bool listed = false;
  for (const auto& type : types_)
    for (const QString& pattern : Patterns(type.second))
      if (pattern.startsWith("*.") && pattern.mid(2).compare(current, Qt::CaseInsensitive) == 0)
        listed = true;
  // With types *.bmp and *.jpg and the second chosen, plan.bmp becomes plan.jpg, while plan.v2
  // stays, as v2 belongs to no listed type.
  if (listed) nameEdit_->setText(name.left(dot + 1) + suffix);
}

// Only the first pattern counts: "*.jpg;*.jpeg" gives jpg. "*.*" leaves "*", which is a wildcard
// and no usable suffix, so the result is empty.
QString ProgramFileDialog::DefaultSuffix() const {
  const int at = typeBox_->currentIndex();
  if (at < 0 || at >= static_cast<int>(types_.size())) return {};
  const QStringList patterns = Patterns(types_[static_cast<std::size_t>(at)].second);
  if (patterns.isEmpty() || !patterns.front().startsWith("*.")) return {};
  const QString suffix = patterns.front().mid(2);
  return HasWildcard(suffix) ? QString() : suffix;
}

void ProgramFileDialog::SetFolder(const QString& folder) {
  const QString absolute = QDir(folder).absolutePath();
  // The model's root path serves as the current folder, which Folder reads back. It does not move
  // the views, so each also needs its root index set. The note goes last, so the hook finds the
  // new folder in place.
  model_->setRootPath(absolute);
  const QModelIndex root = model_->index(absolute);
  details_->setRootIndex(root);
  thumbnails_->setRootIndex(root);
  folderEdit_->setText(QDir::toNativeSeparators(absolute));
  FileDialogNotice notice;
  notice.note = FileDialogNote::FolderChange;
  notice.path = absolute.toStdString();
  Notify(notice);
}

void ProgramFileDialog::Selected(const QModelIndex& index) {
  if (!index.isValid()) return;
  const QString path = model_->filePath(index);
  // A folder does not replace the name, so a name typed for saving stays while the user selects
  // folders.
  if (!model_->isDir(index)) nameEdit_->setText(model_->fileName(index));
  FileDialogNotice notice;
  notice.note = FileDialogNote::SelChange;
  notice.path = path.toStdString();
  Notify(notice);
}

void ProgramFileDialog::Activated(const QModelIndex& index) {
  if (!index.isValid()) return;
  if (model_->isDir(index)) {
    SetFolder(model_->filePath(index));
    return;
  }
  nameEdit_->setText(model_->fileName(index));
  TakeName();
}

// Tries the text in turn as a pattern, a folder and a file. Each case that does not end in a file
// choice returns early and leaves the dialog open, so accept is reached just once the checks have
// passed and the hook has not refused.
void ProgramFileDialog::TakeName() {
  const QString text = nameEdit_->text().trimmed();
  if (text.isEmpty()) return;
  if (HasWildcard(text)) {
    // A pattern typed as the name lists the files it matches.
    model_->setNameFilters(text.split(';', Qt::SkipEmptyParts));
    // The typed pattern replaces the type's filter until another type is chosen.
    nameEdit_->clear();
    return;
  }
  // A relative name counts from the folder shown, not from the process's current directory: in
  // /a/b, "../c.bmp" becomes /a/c.bmp once cleaned.
  QString path = QDir::isAbsolutePath(text) ? text : QDir(Q(Folder())).filePath(text);
  path = QDir::cleanPath(path);
  const QFileInfo info(path);
  if (info.isDir()) {
    SetFolder(path);
    nameEdit_->clear();
    return;
  }
  if (!info.absoluteDir().exists()) {
    ::MessageBox(nullptr,
                 ("The folder does not exist:\n" + QDir::toNativeSeparators(info.absolutePath()))
                     .toUtf8()
                     .constData(),
                 windowTitle().toUtf8().constData(), MB_OK | MB_ICONWARNING);
    return;
  }
  if (request_.save) {
    // The suffix is added before the test for an existing file, so the question names the file
    // that would be written: "plan" under *.jpg asks about plan.jpg. A name that already has a
    // suffix keeps it.
    const QString suffix = DefaultSuffix();
    if (info.suffix().isEmpty() && !suffix.isEmpty()) path += "." + suffix;
    if (QFileInfo::exists(path) &&
        ::MessageBox(
            nullptr,
            (QDir::toNativeSeparators(path) + " already exists.\nDo you want to replace it?")
                .toUtf8()
                .constData(),
            windowTitle().toUtf8().constData(), MB_YESNO | MB_ICONWARNING) != IDYES)
      return;
  } else if (!info.isFile()) {
    ::MessageBox(nullptr,
                 (QDir::toNativeSeparators(path) +
                  "\nFile not found.\nPlease verify the correct file name was given.")
                     .toUtf8()
                     .constData(),
                 windowTitle().toUtf8().constData(), MB_OK | MB_ICONWARNING);
    return;
  }
  // Set before the hook is asked, so the path is in place while it runs; a refusal clears it
  // again.
  chosen_ = path;
  FileDialogNotice notice;
  notice.note = FileDialogNote::Ok;
  notice.path = path.toStdString();
  // Reset first, so that only a refusal made during this Notify counts.
  refused_ = false;
  Notify(notice);
  if (refused_) {
    refused_ = false;
    chosen_.clear();
    return;
  }
  accept();
}

void ProgramFileDialog::ClearPreviewBox() {
  if (preview_) preview_->ClearBox();
}

// Each id has one QTimer, made on first use and used again later; starting it while it runs begins
// its time anew. It fires once per start, so a hook that wants a repeat must start it again. The
// dialog is its parent and deletes it.
void ProgramFileDialog::StartTimer(int id, int milliseconds) {
  QTimer* timer = nullptr;
  for (auto& [at, t] : timers_)
    if (at == id) timer = t;
  if (!timer) {
    timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this, id] {
      FileDialogNotice notice;
      notice.note = FileDialogNote::Timer;
      notice.id = id;
      Notify(notice);
    });
    timers_.emplace_back(id, timer);
  }
  timer->start(milliseconds);
}

// The stopped timer stays in the list for a later StartTimer; an unknown id does nothing.
void ProgramFileDialog::StopTimer(int id) {
  for (auto& [at, t] : timers_)
    if (at == id) t->stop();
}

std::string ProgramFileDialog::Folder() const { return model_->rootPath().toStdString(); }

// An empty or missing folder changes nothing. Unlike SetFolder, a move made here also clears the
// file name.
void ProgramFileDialog::GoToFolder(const std::string& folder) {
  if (folder.empty() || !QDir(Q(folder)).exists()) return;
  SetFolder(Q(folder));
  nameEdit_->clear();
}

// Counts from 1 like the request's typeIndex, and gives 1 even when the combo has no entry.
int ProgramFileDialog::TypeIndex() const {
  return typeBox_->currentIndex() >= 0 ? typeBox_->currentIndex() + 1 : 1;
}

QLabel* ProgramFileDialog::Field(int id) const {
  if (id == kFileDialogDateField) return date_;
  if (id == kFileDialogSizeField) return size_;
  if (id == kFileDialogPreview) return preview_;
  if (id == kFileDialogPageCount) return pageCount_;
  if (id == kFileDialogCountsText) return counts_;
  return nullptr;
}

void ProgramFileDialog::SetFieldText(int id, const std::string& text) {
  if (id == kFileDialogPageField) {
    if (pageEdit_) pageEdit_->setText(Q(text));
    return;
  }
  // The preview is a label as well, but setText would replace its picture, so it is left out.
  if (QLabel* field = Field(id); field && id != kFileDialogPreview) field->setText(Q(text));
}

void ProgramFileDialog::SetChecked(int id, bool checked) {
  for (auto& [at, box] : checks_)
    if (at == id) box->setChecked(checked);
}

// Wraps the DIB as a BMP file in memory so that Qt's image loader can decode it. Null, malformed
// or undecodable data clears both the picture and the box.
void ProgramFileDialog::SetPreviewDib(const void* packedDib, std::size_t size) {
  if (!preview_) return;
  QImage image;
  if (packedDib) {
    const QByteArray file = BmpFileOf(static_cast<const unsigned char*>(packedDib), size);
    if (!file.isEmpty()) image.loadFromData(file, "BMP");
  }
  // A new picture is a new page: the old box means nothing on it.
  preview_->ClearBox();
  if (image.isNull()) {
    preview_->clear();
    return;
  }
  // The 4 pixels leave a margin for the label's frame. In the 180 by 140 label, a 400 by 200
  // picture has 176 by 136 to fit into and becomes 176 by 88.
  preview_->setPixmap(QPixmap::fromImage(
      image.scaled(preview_->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void ProgramFileDialog::SetThumbnailView(bool on) {
  views_->setCurrentWidget(on ? static_cast<QWidget*>(thumbnails_)
                              : static_cast<QWidget*>(details_));
}

bool ProgramFileDialog::ThumbnailView() const { return views_->currentWidget() == thumbnails_; }

RECT ProgramFileDialog::WindowRect() const {
  const QRect frame = frameGeometry();
  // QRect's right and bottom are the last pixels inside, while a RECT ends one past them. A frame
  // at left 100 and 620 wide has right() 719, and the RECT gets 720.
  return RECT{frame.left(), frame.top(), frame.right() + 1, frame.bottom() + 1};
}

void ProgramFileDialog::SelectNameStem() {
  const QString text = nameEdit_->text();
  const qsizetype dot = text.lastIndexOf('.');
  nameEdit_->setFocus();
  // "photo.final.jpg" gets "photo.final" selected, so typing keeps the extension. A name with no
  // dot, or only a leading one, is selected whole.
  nameEdit_->setSelection(0, static_cast<int>(dot > 0 ? dot : text.size()));
}

void ProgramFileDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Init goes out on the first show alone. Until then shown_ also holds back the Move notes, since
  // Qt may send move and resize events before the hook has had its Init.
  if (shown_) return;
  shown_ = true;
  nameEdit_->setFocus();
  FileDialogNotice notice;
  notice.note = FileDialogNote::Init;
  notice.typeIndex = TypeIndex();
  Notify(notice);
}

void ProgramFileDialog::moveEvent(QMoveEvent* event) {
  QDialog::moveEvent(event);
  if (!shown_) return;
  FileDialogNotice notice;
  notice.note = FileDialogNote::Move;
  Notify(notice);
}

void ProgramFileDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (!shown_) return;
  FileDialogNotice notice;
  // A new size is told with the same note as a new position; the hook can read both from
  // WindowRect.
  notice.note = FileDialogNote::Move;
  Notify(notice);
}

void ProgramFileDialog::keyPressEvent(QKeyEvent* event) {
  // F1 sends the Help note even when the request asked for no Help button. Other keys go on to
  // QDialog, which handles Enter and Escape.
  if (event->key() == Qt::Key_F1) {
    FileDialogNotice notice;
    notice.note = FileDialogNote::Help;
    Notify(notice);
    return;
  }
  QDialog::keyPressEvent(event);
}
