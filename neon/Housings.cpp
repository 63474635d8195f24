/*
 * Reads the housings library into a CHousingList, converts housings from and to graphics, and
 * writes the list back. LoadHousingsFile empties the list, lets a HousingReader go through the
 * file character by character, and ends the last loop with Finish even when the reading broke off.
 * Save writes commands the reader understands, with Scale=1 because the vectors already hold final
 * coordinates. The reader keeps raw pointers into the housing it is filling, which the list owns,
 * so the list must not be emptied during a read.
 */
#include "neon/Housings.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/files/DataFiles.h"
#include "core/files/FileFormatError.h"
#include "core/logs/Trace.h"
#include "exchange/HPGLNumbers.h"
#include "exchange/eps/EPSLineText.h"
#include "exchange/hpgl/HPGLFilter.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/MessageBox.h"
#include "services/resources/ResourceStrings.h"

namespace {

constexpr unsigned kIdCannotOpen = 7309;
constexpr const char* kFileName = "housings.dat";
// The command text longer than this without a command ends the reading.
constexpr std::size_t kCommandLimit = 500;
constexpr double kDegreesPerRadian = 57.29577950560105;

void Warn(const std::string& text) { AppMessageBox(text.c_str(), nullptr, MB_OK | MB_ICONWARNING); }

// EOF is negative and matches none of these, so the result of fgetc can be passed unchecked. A
// plus sign does not start a number here.
bool StartsNumber(int c) { return (c >= '0' && c <= '9') || c == '-' || c == '.'; }

std::string Trimmed(const std::string& text) {
  const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  std::size_t first = 0, last = text.size();
  while (first < last && blank(static_cast<unsigned char>(text[first]))) ++first;
  while (last > first && blank(static_cast<unsigned char>(text[last - 1]))) --last;
  return text.substr(first, last - first);
}

// The reading of one library file into the collection.
class HousingReader {
 public:
  HousingReader(std::FILE* file, CHousingList& list) : file_(file), list_(list) {}

  // False when the reading stopped early (what was read stays).
  bool Read();
  // Ends the current housing's elements: a start still pending after an
  // arc is kept, a lone start at the origin dropped, the last element ends
  // its loop.
  void Finish();

 private:
  void Append(const VEC& v) {
    if (!vecs_) return;  // elements before the first "Name=" belong to no housing
    vecs_->AddVec(v);
  }
  // The start from PU waits until something is drawn from it, so several PU in a row leave one
  // start. pending_ keeps its value afterwards, as CL still needs the loop's start point.
  void AppendPendingStart() {
    if (!pendingStart_) return;
    Append(pending_);
    pendingStart_ = false;
  }
  VEC* Last() { return vecs_ ? vecs_->GetLast() : nullptr; }
  void ReadName();

  std::FILE* file_;
  CHousingList& list_;
  // Null, like vecs_, until the first "Name="; afterwards both point into the newest housing of
  // the list.
  CHousing* housing_ = nullptr;
  VECLIST* vecs_ = nullptr;
  FPOINT current_{0, 0};
  // Added to each point read. A frame advance sets it to the pen position, so the next frame's
  // coordinates count from there.
  FPOINT origin_{0, 0};
  VEC pending_;
  bool pendingStart_ = false;
  bool arcRead_ = false;
  std::string buffer_;
};

void HousingReader::ReadName() {
  // The rest of the line; a long name's tail is not read as commands.
  std::string line;
  int c;
  while ((c = std::fgetc(file_)) != EOF && c != '\n') line.push_back(static_cast<char>(c));
  // Must come before NewHousing, while vecs_ still points at the previous housing.
  Finish();  // the previous housing's last loop ends
  housing_ = list_.NewHousing();
  vecs_ = &housing_->GetVectors();
  pendingStart_ = false;
  arcRead_ = false;
  // Trimmed twice, because the cut to 28 characters can fall just behind a blank inside the name.
  housing_->SetName(Trimmed(Trimmed(line).substr(0, CHousing::kMaxName)));
}

// Works by suffix: characters are added one at a time and the text is tested for a command at its
// end, so unknown text such as "PA;" is passed over. A matched command reads its numbers straight
// from the file. The order of the branches matters: "!PG0" ends in a digit and has to be tested
// before the digit branch.
bool HousingReader::Read() {
  int c;
  while ((c = std::fgetc(file_)) != EOF) {
    if (buffer_.size() > kCommandLimit) {
      TraceMsg("HPGL Filter: nLen > 500 -- aborting read!");
      return false;
    }
    buffer_.push_back(static_cast<char>(c));
    if (buffer_.size() < 2) continue;
    const char* text = buffer_.c_str();
    // A number that follows without a new command counts as another PD point, so a list of pairs
    // draws a polyline.
    const bool digit = (c >= '0' && c <= '9') || c == '-';
    using eps_line::EndsWithNoCase;
    if (EndsWithNoCase(text, "Name=")) {
      ReadName();
      buffer_.clear();
    } else if (EndsWithNoCase(text, "ID=")) {
      // The number is read even before the first "Name=", so that its digits are not taken for a
      // point.
      const int id = ReadHPGLInt(file_);
      if (housing_) housing_->SetId(id);
      buffer_.clear();
    } else if (EndsWithNoCase(text, "Scale=")) {
      const int n = ReadHPGLInt(file_);
      if (n == 0)
        throw CFileFormatError("The housings library gives a scale of 0");
      // Scale=1000 gives 0.001. Zero is refused above because the division would make the scale
      // infinite.
      list_.loadScale = 1.0f / static_cast<float>(n);
      buffer_.clear();
    } else if (EndsWithNoCase(text, "SP") || EndsWithNoCase(text, "VS")) {
      ReadHPGLInt(file_);  // the pen number or the speed, not used
    } else if (EndsWithNoCase(text, "!PG0") || EndsWithNoCase(text, "FR")) {
      TraceMsg("Found frame advance at %d %d", static_cast<int>(current_.x * 1000),
               static_cast<int>(current_.y * 1000));
      origin_ = current_;
    } else if (EndsWithNoCase(text, "PU")) {
      FPOINT p;
      if (!ReadHousingPoint(p, file_, list_.loadScale, origin_)) continue;
      pending_ = VEC(VT_START, p.x, p.y);
      current_ = p;
      // A pen-up ends the loop drawn before it, whether or not that loop was closed.
      if (VEC* last = Last()) last->flags |= VT_END;
      buffer_.clear();
      pendingStart_ = true;
    } else if (EndsWithNoCase(text, "PD") || digit) {
      if (digit) std::ungetc(c, file_);
      FPOINT p;
      // Without coordinates the buffer stays and the command goes on growing: "PDAA" first matches
      // PD, meets the letter A here, and is matched again as AA two characters later.
      if (!ReadHousingPoint(p, file_, list_.loadScale, origin_)) continue;
      current_ = p;
      buffer_.clear();
      AppendPendingStart();
      Append(VEC(VT_LINE, p.x, p.y));
    } else if (EndsWithNoCase(text, "AA") || EndsWithNoCase(text, "AR")) {
      FPOINT centre;
      if (!ReadHousingPoint(centre, file_, list_.loadScale, origin_)) continue;
      // The arc starts where the pen stands, so current_ may move to the arc's end only after this
      // call.
      const VEC arc = ReadHPGLArcRest(file_, current_, centre);
      current_ = arc.end;
      buffer_.clear();
      AppendPendingStart();
      Append(arc);
      arcRead_ = true;
    } else if (EndsWithNoCase(text, "CL")) {
      // The loop is closed exactly at its start.
      if (VEC* last = Last()) last->end = pending_.end;
    }
  }
  return true;
}

void HousingReader::Finish() {
  if (arcRead_) AppendPendingStart();
  pendingStart_ = false;
  VEC* last = Last();
  // A closing PU0,0 after an arc would otherwise stay behind as an element that draws nothing.
  if (last && last->flags == VT_START && last->end.x == 0 && last->end.y == 0) {
    vecs_->Remove(last);
    last = vecs_->GetLast();
  }
  if (last) last->flags |= VT_END;
}

// The start of the loop that v belongs to.
VEC* LoopStart(VECLIST& vecs, VEC* v) {
  // The latest start passed on the way from the front; it stays null when no start comes at or
  // before v.
  VEC* start = nullptr;
  for (VEC* e = vecs.GetFirst(); e; e = vecs.GetNext(e)) {
    if (e->flags & VT_START) start = e;
    if (e == v) break;
  }
  return start;
}

}  // namespace

CHousing::CHousing() : vectors_(std::make_unique<VECLIST>("VEC")) {}

// Defined here because the header only declares VECLIST, and unique_ptr needs the full type to
// delete it.
CHousing::~CHousing() = default;

void CHousing::SetName(const std::string& name) { name_ = name.substr(0, kMaxName); }

void CHousing::SetFromGraphic(CGraphic& graphic) {
  vectors_->RemoveAll();
  // The library file has lines and arcs only: curves become arcs here, so
  // that what is saved is what the housing holds.
  graphic.CopyNormalizedVectors(*vectors_, true, false);
  id_ = graphic.HousingID;
  SetName(graphic.Name);
}

// The housing keeps its own loops, since the graphic gets a copy. The bounds come last because
// they depend on the new vectors and the reset transform.
void CHousing::ToGraphic(CGraphic& graphic) const {
  graphic.ResetTransform();
  if (!graphic.Vecs) graphic.Vecs = new VECLIST("VEC");
  graphic.Vecs->CopyFrom(vectors_.get());
  graphic.SetName(name_.c_str());
  graphic.HousingID = id_;
  graphic.RecalcBoundsDefault();
}

CHousingList& CHousingList::Get() {
  static CHousingList list;
  return list;
}

CHousingList::CHousingList() = default;
CHousingList::~CHousingList() = default;

// The list owns the housing. The pointer survives later growth of the vector, which holds pointers
// and not housings, and ends with RemoveAll.
CHousing* CHousingList::NewHousing() {
  housings_.push_back(std::make_unique<CHousing>());
  return housings_.back().get();
}

CHousing* CHousingList::GetAt(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return housings_[static_cast<std::size_t>(index)].get();
}

void CHousingList::SetFromGraphics(const std::vector<CGraphic*>& graphics) {
  RemoveAll();
  for (CGraphic* graphic : graphics)
    if (graphic) NewHousing()->SetFromGraphic(*graphic);
  // Runs after the last graphic is in, so that a new id cannot collide with a later graphic's own:
  // ids 0 and 1, in that order, become 2 and 1.
  AssignMissingIDs();
}

void CHousingList::AssignMissingIDs() {
  // An id is stored before the next search begins, so 0, 3, 0 becomes 1, 3, 2.
  for (const auto& housing : housings_)
    if (housing->GetId() == 0) housing->SetId(FindFreeID());
}

int CHousingList::FindFreeID() const {
  int id = 1;
  while (IsIDUsed(id)) ++id;
  return id;
}

bool CHousingList::IsIDUsed(int id) const {
  return std::any_of(housings_.begin(), housings_.end(),
                     [id](const auto& housing) { return housing->GetId() == id; });
}

// 0 stands for an unknown name, but also for a housing whose id is still unset.
int CHousingList::GetIDByName(const std::string& name) const {
  const CHousing* housing = FindByName(name);
  return housing ? housing->GetId() : 0;
}

CHousing* CHousingList::FindByName(const std::string& name) const {
  for (const auto& housing : housings_)
    if (housing->GetName() == name) return housing.get();
  return nullptr;
}

// Points into the housing's own string, so it holds until that housing is renamed or removed. With
// duplicate ids the first in the list answers.
const char* CHousingList::GetNameByID(int id) const {
  for (const auto& housing : housings_)
    if (housing->GetId() == id) return housing->GetName().c_str();
  return nullptr;
}

int CHousingList::Save(const char* path) const {
  const std::string target = path ? path : HousingsFilePath();
  const std::string fresh = target + ".new";
  std::FILE* out = std::fopen(fresh.c_str(), "w");
  if (!out) return 0;
  bool ok = true;
  for (const auto& housing : housings_) {
    ok = ok && std::fprintf(out, "Name=%s\nID=%d\nScale=1\nPA;\n", housing->GetName().c_str(),
                            housing->GetId()) > 0;
    VECLIST& vecs = housing->GetVectors();
    for (VEC* v = vecs.GetFirst(); v && ok; v = vecs.GetNext(v)) {
      // Other curve types match no branch and write nothing; SetFromGraphic asks for arcs in their
      // place beforehand.
      if (v->flags & VT_START)
        ok = std::fprintf(out, "PU%.5f,%.5f\n", v->end.x, v->end.y) > 0;
      else if (v->flags & VT_LINE)
        ok = std::fprintf(out, "PD%.5f,%.5f\n", v->end.x, v->end.y) > 0;
      else if (v->flags & VT_ARC)
        ok = std::fprintf(out, "PDAA%.5f,%.5f,%.4f\n", v->GetCentre().x, v->GetCentre().y,
                          v->GetSweep() * kDegreesPerRadian) > 0;
      // An arc is saved by centre and sweep with rounded decimals, so its recomputed end can miss
      // the loop's start a little. CL puts it back on the start when loading.
      if (ok && (v->flags & VT_END))
        if (VEC* start = LoopStart(vecs, v); start && vecs.IsLoopClosed(start))
          ok = std::fputs("CL\n", out) >= 0;
    }
  }
  // The flush brings out write errors that buffering held back, such as a full disk. It stands
  // before the && so that it runs after a failure too; the same goes for fclose, which has to
  // release the file before the rename or removal.
  ok = std::fflush(out) == 0 && ok;
  ok = std::fclose(out) == 0 && ok;
  std::error_code error;
  if (ok) std::filesystem::rename(fresh, target, error);
  if (!ok || error) {
    std::filesystem::remove(fresh, error);
    return 0;
  }
  return 1;
}

// The text 1000,500 with scale 0.001 and origin 2,0 gives the point 3,0.5. On false the point is
// left unchanged.
bool ReadHousingPoint(FPOINT& point, std::FILE* file, float scale, const FPOINT& origin) {
  int c = std::fgetc(file);
  while (c != EOF && std::isspace(static_cast<unsigned char>(c))) c = std::fgetc(file);
  if (!StartsNumber(c)) {
    if (c != EOF) std::ungetc(c, file);
    return false;
  }
  const float x = ReadHousingNumber(file, c);
  std::fgetc(file);  // the separator
  const float y = ReadHPGLFloat(file);
  point = FPOINT(x * scale + origin.x, y * scale + origin.y);
  return true;
}

float ReadHousingNumber(std::FILE* file, int first) { return ContinueHPGLNumber(file, first); }

int LoadHousingsFile(CHousingList& list, const char* path) {
  // Emptied before the file is opened, so a missing library leaves an empty list and not the old
  // one.
  list.RemoveAll();
  const std::string source = path ? path : HousingsFilePath();
  std::FILE* file = std::fopen(source.c_str(), "r");
  if (!file) {
    Warn(TranslateText(FormatResString(kIdCannotOpen, source.c_str())));
    return 0;
  }
  HousingReader reader(file, list);
  try {
    if (!reader.Read())
      Warn(FormatTemp("The housings library %s has a command longer than %d characters; the "
                      "housings before it were read.",
                      source.c_str(), static_cast<int>(kCommandLimit)));
  } catch (const CFileFormatError& error) {
    Warn(FormatTemp("The housings library %s is damaged (%s); the housings before the damage "
                    "were read.",
                    source.c_str(), error.what()));
  }
  // Needed after a stopped reading too: no further "Name=" follows to end the last housing's loop.
  reader.Finish();
  std::fclose(file);
  return 1;
}

int LoadHousingsFile() { return LoadHousingsFile(CHousingList::Get()); }

std::string HousingsFilePath() { return GetDataFilePath(kFileName); }
