// The environment report (code 3): the editor's settings, key definitions,
// open files, mark and memory balance, written into the editor file ".KDIAG".
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "coding.h"
#include "k2utils.h"
#include "keys.h"
#include "loaded_profile.h"
#include "report_lines.h"
#include "services.h"

namespace {

using report::NumberLine;
using report::TextLine;

// Room the find options may take after the find string: at least what a
// 100-byte buffer would have left them.
constexpr size_t kFindOptionsRoom = 100;
// GetApiPath writes at most this many bytes.
constexpr size_t kApiPathBuffer = 200;
// Memory the editor adds to every block of a chain.
constexpr int64_t kFileBlockOverhead = 200;
constexpr int64_t kStackBlockOverhead = 28;

const char* OnOff(bool on) { return on ? "ON" : "OFF"; }

// Memory figures are 64-bit and saturate: the editor's counts and sizes are
// 32-bit values of its own choosing, and a product or a sum of them can pass
// even 64 bits.  Every figure that fits is exact.
int64_t Sum(int64_t a, int64_t b) {
  // The test comes before the addition because signed overflow is undefined; with b above zero,
  // INT64_MAX - b cannot itself overflow.
  if (b > 0 && a > INT64_MAX - b) return INT64_MAX;
  if (b < 0 && a < INT64_MIN - b) return INT64_MIN;
  return a + b;
}
int64_t Product(uint32_t a, uint32_t b) {
  const uint64_t product = static_cast<uint64_t>(a) * b;  // exact: below 2^64
  // Two factors of 0xFFFFFFFF give a product above INT64_MAX, which would turn negative in the
  // cast, so it is cut to INT64_MAX.
  return product > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(product);
}

// Neither a std::string nor a string_view may be built from a null pointer. Lines that use this
// stay in the report with an empty value, whereas Optional drops the whole line.
const char* OrEmpty(const char* text) { return text != nullptr ? text : ""; }

bool Present(const char* text) { return text != nullptr && text[0] != '\0'; }

// Sends the report's lines to the editor in the order its methods are called. It keeps plain
// pointers to the parameters and the editor state and frees neither, so both must outlive it.
class Report {
 public:
  explicit Report(UtilParams* p) : p_(p), s_(p->state), profile_(p->state) {}

  void Line(const std::string& text) { p_->AddLine(text.c_str(), 1, 0, 0); }
  void Empty() { Line(std::string()); }
  void Text(const char* label, std::string_view value) { Line(TextLine(label, value)); }
  // The profile's texts (synonyms, paths) are left out, like NULL ones,
  // when they do not end inside the loaded profile.
  void Optional(const char* label, const char* value) {
    value = profile_.Text(value);
    if (Present(value)) Text(label, value);
  }

  void Environment();
  int64_t FilesInRing();
  void MarkedText();
  void AllocatedMemory(int64_t fileMemory, int64_t counter);

 private:
  bool Brackets(std::string* value) const;
  std::string FindString() const;
  int64_t OneFile(FileRecord* f);

  UtilParams* p_;
  EditorState* s_;
  LoadedProfile profile_;
};

// The bracket texts joined; false when a list that starts inside the loaded
// profile does not end there, with its ending empty text.
bool Report::Brackets(std::string* value) const {
  // The list is a run of NUL-terminated texts closed by an empty one, so each step goes one byte
  // past a text's NUL. The separators alternate to show pairs: the texts "(", ")", "[", "]" give
  // "(,);[,];". On false, value may hold part of the list and the caller must not print it.
  const bool inProfile = profile_.Holds(s_->brackets, 1);
  bool comma = true;
  for (const char* t = s_->brackets;; t += std::strlen(t) + 1) {
    if (inProfile && (!profile_.Holds(t, 1) || profile_.Text(t) == nullptr)) return false;
    if (*t == '\0') return true;
    *value += t;
    *value += comma ? ',' : ';';
    comma = !comma;
  }
}

std::string Report::FindString() const {
  const char* find = OrEmpty(p_->GetFindString());
  size_t length = std::strlen(find);
  // The zeroed buffer lets the options be written directly behind the find string, over its NUL. A
  // find string of 5 characters gives 106 bytes, with the options starting at index 5. The last
  // byte is set to NUL again afterwards, because the returned string is read up to the first NUL.
  std::vector<char> buffer(length + 1 + kFindOptionsRoom, '\0');
  std::memcpy(buffer.data(), find, length);
  p_->AppendFindOptions(buffer.data() + length);
  buffer.back() = '\0';
  return buffer.data();
}

void Report::Environment() {
  // A copy taken on entry; the setting lines further down read it, so the linend bit switched
  // below cannot show up in them.
  const uint32_t settings = s_->settings;
  Line("Edit Environment");
  Empty();
  Text("  Editor version:", LIBRARY_VERSION);

  char osName[50] = "";
  char osVersion[50] = "";
  p_->GetOsVersion(osName, osVersion);
  // The last byte is forced to NUL before the buffers are read as strings, so a name that fills
  // its buffer is cut to 49 characters.
  osName[sizeof osName - 1] = '\0';
  osVersion[sizeof osVersion - 1] = '\0';
  Text("  Operating System:", std::string(osName) + " version " + osVersion);

  Text("  EXE path:", OrEmpty(s_->exePath));
  // This field is a fixed array that may be full to its last byte with no NUL, so strnlen bounds
  // the read. The other array fields below are read the same way.
  Text("  EXE name:", std::string(s_->exeName, strnlen(s_->exeName, sizeof s_->exeName)));
  Text("  EXE date:", std::string(s_->exeDate, strnlen(s_->exeDate, sizeof s_->exeDate)));
  Text("  PATH:", OrEmpty(p_->GetEnv("PATH")));
  Text("  Profile name:", OrEmpty(s_->profileName));
  Text("  ZADORO.DLL date:", report::BuildStamp());
  std::string rexx(s_->rexxDll, strnlen(s_->rexxDll, sizeof s_->rexxDll));
  if (!rexx.empty()) Text("  Rexx DLL name:", rexx);
  Text("  KPATH:", std::string(s_->kpath, strnlen(s_->kpath, sizeof s_->kpath)));
  Text("  Current directory:", OrEmpty(s_->currentDirectory));
  Text("  Help file:", std::string(s_->helpFile, strnlen(s_->helpFile, sizeof s_->helpFile)));
  Optional("  OpenFile paths:", s_->openFilePaths);
  Optional("  Beep synonym:", s_->beepSynonym);
  Optional("  Edit synonym:", s_->editSynonym);
  Optional("  Error parsing synonym:", s_->errorParseSynonym);
  Optional("  Quit synonym:", s_->quitSynonym);
  Optional("  Save synonym:", s_->saveSynonym);
  // Brackets reads through the pointer at once, so the null test must come first.
  if (std::string brackets; s_->brackets != nullptr && Brackets(&brackets)) Text("  Bracket strings:", brackets);
  Text("  Find string:", FindString());
  // Going through c_str() turns a character of code 0 into an empty value; the std::string itself
  // would put a NUL byte into the line.
  Text("  Escape character:", std::string(1, s_->escapeChar).c_str());

  // The linend character would split the line it is typed into: switch
  // linend off while the line goes in, then restore the user's setting.
  const bool linendWasOff = (s_->settings & SETTING_LINEND_OFF) != 0;
  s_->settings |= SETTING_LINEND_OFF;
  Text("  Linend character:", std::string(1, s_->linendChar).c_str());
  if (!linendWasOff) s_->settings &= ~static_cast<uint32_t>(SETTING_LINEND_OFF);

  Text("  Null character:", std::string(1, s_->nullChar).c_str());
  Line(NumberLine("  Number of Bookmarks:", s_->bookmarkCount));
  Line(NumberLine("  Number of Automatic Bookmarks:", s_->autoBookmarkCount));
  Line(NumberLine("  Automatic Bookmark Threshold:", s_->autoBookmarkThreshold));
  Line(NumberLine("  Command window size:", s_->cmdWindowSize));
  Line(NumberLine("  Command window width:", s_->cmdWindowWidth));
  Text("  Screen dimensions:",
       std::to_string(s_->screenRows) + " rows x " + std::to_string(s_->screenColumns) + " columns");
  Line(NumberLine("  Maximum line length:", s_->maxLineLength));
  // The bits with OFF in their name are set when the feature is off and are therefore negated; the
  // insert and command line bits are read directly.
  Text("  Command Line Location:", (settings & SETTING_CMDLINE_BOTTOM) ? "BOTTOM" : "TOP");
  Text("  EA Setting:", OnOff(!(settings & SETTING_EA_OFF)));
  Text("  Insert Mode Setting:", OnOff(settings & SETTING_INSERT));
  Text("  Linend Setting:", OnOff(!(settings & SETTING_LINEND_OFF)));
  Text("  MsgMode Setting:", OnOff(!(settings & SETTING_MESSAGES_OFF)));
  Text("  Status Line Setting:", OnOff(!(settings & SETTING_STATUS_OFF)));
  Optional("  Beep Synonym:", s_->beepSynonym);
  Optional("  Edit Synonym:", s_->editSynonym);
  Optional("  Error_parse Synonym:", s_->errorParseSynonym);
  Optional("  Exit Synonym:", s_->exitSynonym);
  Optional("  Line Inserted Synonym:", s_->lineInsertedSynonym);
  Optional("  Load Synonym:", s_->loadSynonym);
  Optional("  New File Synonym:", s_->newFileSynonym);
  Optional("  Quit Synonym:", s_->quitSynonym);
  Optional("  Save Synonym:", s_->saveSynonym);
  Optional("  Startup Synonym:", s_->startupSynonym);
}

// Gives each option with a blank after it, and an empty text when no known bit is set. Bit 0x20
// outranks the two low bits, and the test for both low bits must precede the single ones, or 0x3
// would come out as /CR. For example, 0x17 gives "/CRLF /NOEA /T ".
std::string SaveOptions(uint8_t flags) {
  std::string value;
  if (flags & 0x20) {
    value += "/CRCRLF ";
  } else if ((flags & 0x3) == 0x3) {
    value += "/CRLF ";
  } else if (flags & 0x1) {
    value += "/CR ";
  } else if (flags & 0x2) {
    value += "/LF ";
  }
  if (flags & 0x10) value += "/NOEA ";
  if (flags & 0x4) value += "/T ";
  if (flags & 0x8) value += "/NOTABS ";
  return value;
}

// The field template's entries, 4 bytes each ({column, kind}, 16-bit
// little-endian, at any address), up to the end mark, a column of 0xFFFF
// whose kind is not read.  False when the template does not end inside the
// loaded profile.
bool FieldTemplate(const LoadedProfile& profile, const uint16_t* first, std::string* value) {
  const uint8_t* entry = reinterpret_cast<const uint8_t*>(first);
  // Two bytes are enough here because an end mark has no kind to read; the full 4 are asked for
  // only once the column proves to be an entry.
  if (!profile.Holds(entry, 2)) return false;
  while (true) {
    const uint32_t column = kformat::Get16(entry);
    if (column == 0xFFFF) return true;
    if (!profile.Holds(entry, 4)) return false;
    // The line is cut at its limit anyway; the walk still looks for the end.
    if (value->size() <= report::kMaxReportLine) {
      *value += std::to_string(column + 1);
      *value += kformat::Get16(entry + 2) == 0xFFFE ? " P " : " U ";
    }
    // The top of the loop reads a column without a check of its own, so it relies on this step to
    // give null when the walk cannot go on.
    entry = profile.Step(entry, 4, 2);
    if (entry == nullptr) return false;
  }
}

// Adds up a chain's element space and the overhead of each block; a null chain gives 0. A block of
// 100 elements of 16 bytes counts as 1628.
int64_t StackMemory(const StackBlock* block) {
  int64_t total = 0;
  for (; block != nullptr; block = block->next) {
    total = Sum(total, Sum(Product(block->count, block->elementSize), kStackBlockOverhead));
  }
  return total;
}

// Writes one file's section and returns its total memory, which FilesInRing adds up.
int64_t Report::OneFile(FileRecord* f) {
  Line(report::CutLine(std::string("  Filename:  ") + OrEmpty(f->fileName)));

  // One byte more than GetApiPath may write, so the NUL set in the last byte never cuts a path.
  std::vector<char> apiPath(kApiPathBuffer + 1, '\0');
  p_->GetApiPath(f->apiPath, apiPath.data());
  apiPath.back() = '\0';
  Text("    API path:", apiPath.data());

  // A comment text that does not end inside the loaded profile comes back as null and is shown as
  // empty; the line itself stays.
  Text("    Comment prefix:", OrEmpty(profile_.Text(f->commentPrefix)));
  Text("    Comment suffix:", OrEmpty(profile_.Text(f->commentSuffix)));
  Text("    Quick comment:", OrEmpty(profile_.Text(f->quickComment)));
  // The meaning of a set bit differs from flag to flag. In viewFlags, 0x40 and 0x20 mean ON, while
  // 0x10, 0x8 and 0x1 mean OFF and are negated.
  Text("    Blanks at EOL Setting:", OnOff(f->editFlags & 0x1));
  Text("    Browse Setting:", OnOff(f->viewFlags & 0x40));
  Text("    File Visibility:", OnOff(!(f->stateFlags & FILE_HIDDEN)));
  Text("    Hex Setting:", OnOff(f->viewFlags & 0x20));
  Text("    Shadow Setting:", OnOff(!(f->viewFlags & 0x10)));
  Text("    Span Setting:", OnOff(f->editFlags & 0x8));
  Text("    Syntax Setting:", OnOff(!(f->syntaxFlags & 0x20)));
  Text("    Vertical Shadow Setting:", OnOff(!(f->viewFlags & 0x1)));
  Text("    Wrap Setting:", OnOff(!(f->viewFlags & 0x8)));
  Text("    Margins:", std::to_string(f->margins[0]) + " " + std::to_string(f->margins[1]) + " " +
                         std::to_string(f->margins[2]) + " " + std::to_string(f->margins[3]));
  if (std::string fields; f->fieldTemplate != nullptr && FieldTemplate(profile_, f->fieldTemplate, &fields))
    Text("    Field Template:", fields);
  Text("    Default Save Options:", SaveOptions(f->saveFlags));

  // The figure starts at a fixed 1296 and grows by each block's size plus its overhead: a single
  // block of 1000 bytes gives 2496.
  int64_t base = 1296;
  for (const FileMemoryBlock* b = f->memoryBlocks; b != nullptr; b = b->next) {
    base = Sum(base, static_cast<int64_t>(b->size) + kFileBlockOverhead);
  }
  // The slot count is widened before the multiplication so that the product is formed in 64 bits;
  // 100 slots give 3264.
  const int64_t linePointers = static_cast<int64_t>(f->lineSlots) * 32 + 64;
  const int64_t scratch = StackMemory(f->scratchBlocks);
  const int64_t undo = StackMemory(f->undoBlocks);
  const int64_t total = Sum(Sum(base, linePointers), Sum(scratch, undo));

  Line(NumberLine("    Base file memory:", base));
  Line(NumberLine("    Line pointer memory:", linePointers));
  // Without a free counter the whole scratch memory is reported as unused.
  Line(NumberLine("    Scratch memory (unused):", scratch,
                  f->scratchFree != nullptr ? *f->scratchFree : scratch));
  Line(NumberLine("    Undo stack memory:", undo));
  Line(NumberLine("    Total allocated memory:", total));
  return total;
}

int64_t Report::FilesInRing() {
  Empty();
  Empty();
  Line("Files In Ring");
  Empty();
  int64_t fileMemory = 0;
  FileRecord* first = p_->currentFile;
  FileRecord* f = first;
  // The test comes after the body because the walk starts at the file that also ends it; a ring of
  // one file is listed once. A null link ends the walk too. The current file must not be null,
  // since OneFile reads it before any test.
  do {
    int64_t total = OneFile(f);
    // A file with the extension KDIAG is listed like the others, but its memory stays out of the
    // sum, as the label of the total says. A file without an extension is counted.
    if (f->extension == nullptr || std::strcmp(f->extension, "KDIAG") != 0) fileMemory = Sum(fileMemory, total);
    f = f->next;
  } while (f != nullptr && f != first);
  return fileMemory;
}

void Report::MarkedText() {
  Empty();
  Line("Marked Text");
  Empty();
  FileRecord* mark = s_->markFile;
  if (mark == nullptr) {
    Line("  No file is marked");
    return;
  }
  Line(report::CutLine(std::string("  Filename:                        ") + OrEmpty(mark->fileName)));
  Line("  First marked line:               " + std::to_string(s_->markFirstLine));
  Line("  Number of lines marked:          " + std::to_string(s_->markLineCount));
  // A first column of 0 stands for a line mark, which has no columns to show.
  if (s_->markFirstColumn != 0) {
    Line("  Mark Type:                       Block");
    Line("  Marked columns:                  " + std::to_string(s_->markFirstColumn) + " " +
         std::to_string(s_->markLastColumn));
  } else {
    Line("  Mark Type:                       Line");
  }
}

void Report::AllocatedMemory(int64_t fileMemory, int64_t counter) {
  Empty();
  Line("Allocated Memory");
  Empty();
  int64_t work = 0;
  for (const WorkBlock* b = s_->workBlocks; b != nullptr; b = b->next) work = Sum(work, b->size);
  // The current work block is added separately from the chain; if it were also linked there, it
  // would count twice.
  if (s_->workCurrent != nullptr) work = Sum(work, s_->workCurrent->size);
  int64_t profile = 0;
  for (const ProfileBlock* b = s_->profileBlocks; b != nullptr; b = b->next) {
    profile = Sum(profile, static_cast<int64_t>(b->size) + kFileBlockOverhead);
  }
  const int64_t commandStack = s_->commandStackMemory;
  const int64_t misc = static_cast<int64_t>(s_->maxLineLength) * 3 + 6;

  Line(NumberLine("  Total file memory (excl .KDIAG):", fileMemory));
  // Here a missing free counter is shown as 0 unused, unlike the scratch memory of a file.
  Line(NumberLine("  Global work memory (unused):", work, s_->workFree != nullptr ? *s_->workFree : 0));
  Line(NumberLine("  User profile memory:", profile));
  Line(NumberLine("  Command Stack memory:", commandStack));
  Line(NumberLine("  Miscellaneous memory:", misc));
  Line(NumberLine("  Internal memory counter:", counter));
  const int64_t accounted = Sum(Sum(Sum(fileMemory, work), Sum(profile, commandStack)), misc);
  // INT64_MIN has no positive counterpart, so it is replaced before the negation. A counter of
  // 5000 with 4600 accounted for shows 400; a negative figure means the sections add up to more
  // than the counter.
  Line(NumberLine("  Memory unaccounted for:", Sum(counter, accounted == INT64_MIN ? INT64_MAX : -accounted)));
}

}  // namespace

int32_t Diagnostics(UtilParams* p) {
  EditorState* s = p->state;
  // Read before the report file is opened, so that memory taken for the report does not enter the
  // counter. This matches the file total, which leaves that file out.
  const int64_t counter = s->memoryCounter;
  p->RunCommand("EDIT .KDIAG", 1);
  // Removes what the file may still hold from an earlier report before new lines go in.
  p->RunCommand("DELETE *", 1);

  Report report(p);
  report.Environment();
  // The key listing gets the start and size of the loaded profile along with the definitions.
  const LoadedProfile profile(s);
  ListKeyDefinitions(p->keyDefinitions, p->AddLine, reinterpret_cast<const char*>(profile.begin()), profile.size());
  // The ring must be walked before AllocatedMemory, which needs this sum for its total and for the
  // unaccounted figure.
  const int64_t fileMemory = report.FilesInRing();
  report.MarkedText();
  report.AllocatedMemory(fileMemory, counter);

  p->FinishReport(1, 1);
  p->RunCommand("ALT 0 0", 1);
  return 1;
}
