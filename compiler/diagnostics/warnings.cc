#include "warnings.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "coding.h"
#include "compiler.h"
#include "dispatch.h"
#include "handlers.h"
#include "hints.h"
#include "kcommon.h"
#include "line_reader.h"
#include "keys.h"
#include "values.h"
#include "vocabulary.h"
#include "warning_line.h"
#include "warning_state.h"
#include "words.h"

using namespace kformat;

const WarningClass kWarningClasses[] = {
    {"switch", "a switch value that is neither the set value nor its opposite"},
    {"number", "a number that is not a number, out of range, or against the {=}"},
    {"dropped", "a keyword line dropped without a message, and why"},
    {"comment", "a value made empty or cut by a {/*}"},
    {"blanks", "leading blanks dropped from a text value (quoting keeps them)"},
    {"ascii", "bytes outside ASCII (the editor shows code page 850)"},
    {"key", "the same key defined twice in a section or twice globally; a KEY line added to a key chain another "
            "extension shares"},
    {"section", "an extension section that sets nothing"},
    {"margins", "MARGINS whose left margin lies past its right margin"},
    {"list", "an item holding a blank in a keyword list whose items are single words"},
    {"option", "a SAVE_OPTIONS word that is no save option, with a hint to the nearest one"},
    {"extension", "an EXTENSION or FILE_PATTERN name that starts with a dot"},
    {"colour", "a screen area set twice by COLOUR lines: the later line wins"},
    {nullptr, nullptr},
};

// --- What the checks share --------------------------------------------------

std::string PlaceText(const Place& p) { return std::string(p.file) + ":" + std::to_string(p.line); }

std::string Line::Keyword() const {
  if (found.tabbed || found.length == 0) return "";
  return UpperCased(std::string(text + found.first, found.length < 80 ? found.length : 80));
}

const char* Line::Buffer() const {
  if (copyUsed != nullptr) {
    char* copy = scratch->copy;
    const size_t n = std::strlen(text) + 1;
    std::memcpy(copy, text, n);
    if (*copyUsed > n) std::memset(copy + n, 0, *copyUsed - n);
    *copyUsed = n;
    copyUsed = nullptr;
  }
  return scratch->copy;
}

LineState& Line::Rest(bool upper) const {
  LineState& s = *scratch;
  Buffer();
  std::memcpy(s.line, s.copy, sizeof s.line);
  s.cursor = s.line + found.rest;
  if (found.length != 0 && found.rest == found.first + found.length + 1) s.line[found.rest - 1] = '\0';
  if (upper) UpperCaseSpan(s.cursor, std::strlen(s.cursor));
  return s;
}

Value ReadValue(LineState& s) {
  Value v;
  char* token = s.NextToken(" \t");
  if (token == nullptr) return v;
  if (token[0] != '=') {
    v.state = Value::kNoEquals;
    return v;
  }
  char* p;
  if (token[1] == '\0') {
    p = s.cursor;
    v.blanks = s.cursor != token + 1 ? 1 : 0;  // the delimiter the cursor cut
  } else {
    p = token + 1;
    v.joined = true;
  }
  for (; *p == ' '; ++p) ++v.blanks;
  if (*p == '\0') {
    v.state = Value::kEmpty;
    return v;
  }
  v.quoted = *p == '"' || *p == '\'';
  v.text = StripQuotes(p);
  v.state = Value::kText;
  return v;
}

std::string Written(LineState& s, const char* token) {
  // Up to the end of the token in the line, or to the next blank, tab or
  // comma of the copy when the line's token was cut short by a closing quote.
  const char* from = s.CopyAt(token);
  size_t n = std::strlen(token);
  if (from[n] != '\0' && std::strchr(" \t,", from[n]) == nullptr) n += std::strcspn(from + n, " \t,");
  return std::string(from, n);
}

bool SeesUpperCase(const ProfileKeyword& k) {
  switch (k.group) {
    case ProfileKeyword::kText:
    case ProfileKeyword::kStringName:
    case ProfileKeyword::kExtensionString:
    case ProfileKeyword::kGlobalString:
    case ProfileKeyword::kDefaultExt:
      return false;
    default:
      return true;
  }
}

std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string Shown(const std::string& value) {
  if (value.empty() || value.front() == ' ' || value.back() == ' ') return "\"" + value + "\"";
  return value;
}

namespace {

// The start of a warning or hint line in the printed line's buffer: with
// --locations "FILE:LINE: " or "FILE:LINE:COL: ", then "warning: " or
// "hint: " (with a sink, nothing: it gets the text alone).  Returns where
// the text goes, with room for `room` bytes.
[[gnu::always_inline]] inline char* BeginMessage(Compiler& c, const Place& at, MessageEvent::Kind kind, Word word,
                                                size_t room) {
  WarningState& w = *c.warningState;
  // The column is counted only where it is shown or handed on.
  w.column = word.length != 0 && (c.showLocations || c.sink != nullptr) ? c.line.ColumnAt(word.offset) : 0;
  const size_t whole = at.fileLength + 2 * TextBuffer::kNumberRoom + 16 + room;
  if (c.sink != nullptr) {
    w.out.Clear();
    return w.out.Room(whole);
  }
  // Printed lines are held in the output and written many at a time.
  char* p = c.out.Room(whole);
  if (c.showLocations) {
    p = TextBuffer::PutPlace(p, at);
    if (w.column != 0) {
      *p++ = ':';
      p = TextBuffer::PutNumber(p, w.column);
    }
    p = TextBuffer::Put(p, ": ", 2);
  }
  static constexpr char kWarning[] = "warning: ";
  static constexpr char kHint[] = "hint: ";
  return kind == MessageEvent::Kind::kWarning ? TextBuffer::Put(p, kWarning, sizeof kWarning - 1)
                                              : TextBuffer::Put(p, kHint, sizeof kHint - 1);
}

// Sends the line begun by BeginMessage, its text ending at `end`: to the
// sink, or held in the output to be printed.
[[gnu::always_inline]] inline void SendMessage(Compiler& c, const Place& at, MessageEvent::Kind kind,
                                              const WarningClass* warningClass, char* end, Word word,
                                              const Place* related) {
  WarningState& w = *c.warningState;
  if (c.sink != nullptr) {
    MessageEvent event;
    event.kind = kind;
    event.warningClass = warningClass != nullptr ? warningClass->name : nullptr;
    event.text = w.out.View(end);
    event.file = at.file;
    event.line = at.line;
    event.column = w.column;
    event.length = word.length;
    if (related != nullptr) {
      event.relatedFile = related->file;
      event.relatedLine = related->line;
    }
    c.sink->OnMessage(event);
    return;
  }
  *end++ = '\n';
  c.out.Hold(end);
}

void Send(Compiler& c, const Place& at, MessageEvent::Kind kind, const WarningClass* warningClass,
          std::string_view text, Word word, const Place* related) {
  char* p = BeginMessage(c, at, kind, word, text.size());
  SendMessage(c, at, kind, warningClass, TextBuffer::Put(p, text.data(), text.size()), word, related);
}

}  // namespace

void Warn(Compiler& c, const Line& line, Kind kind, std::string_view text, Word word, const Place* related) {
  ++c.warningCount;
  Send(c, line.at, MessageEvent::Kind::kWarning, &kWarningClasses[static_cast<size_t>(kind)], text, word, related);
}

void WarnAt(Compiler& c, const Place& at, Kind kind, std::string_view text) {
  ++c.warningCount;
  Send(c, at, MessageEvent::Kind::kWarning, &kWarningClasses[static_cast<size_t>(kind)], text, Word{}, nullptr);
}

void Hint(Compiler& c, const Line& line, const char* name, Word word) {
  if (name == nullptr) return;
  static constexpr char kMean[] = "did you mean ";
  const size_t n = std::strlen(name);
  char* p = BeginMessage(c, line.at, MessageEvent::Kind::kHint, word, sizeof kMean + n);
  p = TextBuffer::Put(p, kMean, sizeof kMean - 1);
  p = TextBuffer::Put(p, name, n);
  *p++ = '?';
  SendMessage(c, line.at, MessageEvent::Kind::kHint, nullptr, p, word, nullptr);
}

namespace {

// --- Keys and colours -------------------------------------------------------

// Names of the other extensions whose record starts the same key chain.
std::string SharingNames(Compiler& c, uint32_t head) {
  std::string names;
  for (ListElement* e = ListFirst(c.sections.names); e != nullptr; e = e->next) {
    const ExtensionName* n = reinterpret_cast<const ExtensionName*>(e->payload());
    if (n->owner == c.sections.current || Get32(n->owner->record + kExtFirstKey) != head) continue;
    names += (names.empty() ? "" : " ") + std::string(n->name);
  }
  return names;
}

// A KEY line that adds to a chain other extensions share.  A record's first
// key changes only while its section is current, so the names are looked
// through once for each chain the section comes to, and never for a chain
// the section started itself.
void CheckSharedChain(Compiler& c, WarningState& w, const Place& at, const char* name, uint32_t head) {
  std::string sharing = SharingNames(c, head);
  w.checkedHead = head;
  if (sharing.empty()) return;
  w.sharedChainWarned = true;
  WarnAt(c, at, Kind::kKey, std::string("KEY ") + name + " goes into the key chain this section shares with " + sharing +
                           " (copied with their settings): their files get this key and every later one too");
}

// What the key check reads of a KEY line that compiled.
struct KeyLine {
  const Place& at;
  size_t rest;  // where ProcessLine left the token cursor, before the key's name
  const ExtensionEntry* sectionBefore;
  bool allExtensionsBefore;
};

// The key a KEY line bound, as the compiler read and compiled it: the name
// is the token it cut (upper-cased), the code that of the record it wrote
// at the aligned write position of the line.
void CheckKey(Compiler& c, WarningState& w, const KeyLine& line) {
  char* name = c.line.line + line.rest;
  while (*name == ' ' || *name == '\t') ++name;
  uint32_t record = (w.posBefore + 3) & ~uint32_t{3};
  const ProfileImage& im = c.image;
  uint8_t tag = im.Get8(record);
  uint32_t code = tag == kTagKey ? im.Get32(record + key::kCode)
                  : tag == kTagExtensionKey ? im.Get32(record + extkey::kCode)
                                            : KeyNameToCode(name);
  if (code == 0) return;
  bool extensionForm = line.sectionBefore != nullptr && !line.allExtensionsBefore;
  auto [slot, added] = w.keys.Find(extensionForm ? line.sectionBefore : nullptr, code);
  if (added) {
    slot->place = line.at;
    slot->digitCount = 0;
  } else {
    // The warning of the lines that repeat a key map (a profile may have
    // thousands): written once, where the printed line is built.
    Place first = slot->place;
    // The buffer holds zeros after the line, a word's room at least.
    const size_t nameLength = TextBuffer::WordLength(name);
    const Word word{static_cast<size_t>(name - c.line.line), nameLength};
    static constexpr char kInSection[] = " is defined twice in this section (at ";
    static constexpr char kGlobally[] = " is defined twice globally (at ";
    static constexpr char kAnd[] = " and ";
    static constexpr char kWins[] = "): the later line wins";
    char* p = BeginMessage(c, line.at, MessageEvent::Kind::kWarning, word,
                           nameLength + first.fileLength + line.at.fileLength + 2 * TextBuffer::kNumberRoom + 80);
    p = TextBuffer::Put(p, "KEY ", 4);
    p = TextBuffer::PutWords(p, name, nameLength);
    p = extensionForm ? TextBuffer::Put(p, kInSection, sizeof kInSection - 1)
                      : TextBuffer::Put(p, kGlobally, sizeof kGlobally - 1);
    if (slot->digitCount == 0) {
      slot->digitCount = static_cast<uint8_t>(TextBuffer::PutNumber(slot->digits, first.line) - slot->digits);
    }
    p = TextBuffer::PutWords(p, first.file, first.fileLength);
    *p++ = ':';
    std::memcpy(p, slot->digits, sizeof slot->digits);  // room was asked for the whole number
    p += slot->digitCount;
    p = TextBuffer::Put(p, kAnd, sizeof kAnd - 1);
    p = TextBuffer::PutWords(p, line.at.file, line.at.fileLength);
    *p++ = ':';
    char* digits = p;
    p = w.lineDigits.Put(p, line.at.line);
    // This line's number, kept for the next warning about the key.
    slot->digitCount = static_cast<uint8_t>(p - digits);
    std::memcpy(slot->digits, digits, sizeof slot->digits);  // the buffer holds room after it
    p = TextBuffer::Put(p, kWins, sizeof kWins - 1);
    ++c.warningCount;
    SendMessage(c, line.at, MessageEvent::Kind::kWarning, &kWarningClasses[static_cast<size_t>(Kind::kKey)], p, word,
                &first);
    slot->place = line.at;
  }
  if (extensionForm && !w.sharedChainWarned && c.sections.current != nullptr) {
    // Most KEY lines add to a chain already looked at: that costs no call.
    uint32_t head = Get32(c.sections.current->record + kExtFirstKey);
    if (w.headBefore == 0) w.ownHead = head;
    if (head != w.ownHead && head != w.checkedHead) CheckSharedChain(c, w, line.at, name, head);
  }
}

void CheckColour(Compiler& c, WarningState& w, const Line& line) {
  if (line.result == 0) return;
  LineState& s = line.Rest(true);
  char* area = s.NextToken(" \t");
  if (area == nullptr) return;
  for (int i = 0; i < colour::kAreaCount; ++i) {
    if (std::strcmp(kColourAreaNames[i], area) != 0) continue;
    Place& earlier = w.colours[static_cast<size_t>(i)];
    if (earlier.line != 0) {
      Place first = earlier;
      TextBuffer& text = w.text;
      text.Clear();
      text.Add("COLOUR ");
      text.Add(area);
      text.Add(" is set twice (at ");
      text.AddPlace(first);
      text.Add(" and ");
      text.AddPlace(line.at);
      text.Add("): the later line wins");
      Warn(c, line, Kind::kColour, text.View(), Word{line.OffsetOf(area), std::strlen(area)}, &first);
    }
    earlier = line.at;
    return;
  }
}

// --- Sections -------------------------------------------------------------

void FinishSection(Compiler& c, WarningState& w) {
  if (w.section != nullptr && w.sectionApplied == 0) {
    WarnAt(c, w.sectionPlace, Kind::kSection, w.sectionLine + " starts a section that sets nothing");
  }
  w.section = nullptr;
}

void TrackSection(Compiler& c, WarningState& w, const Line& line) {
  if (c.sections.current != w.section) {
    FinishSection(c, w);
    w.section = c.sections.current;
    w.sectionPlace = line.at;
    Value v = ReadValue(line.Rest(true));
    w.sectionLine = line.Keyword() + " = " + (v.state == Value::kText ? TrimRight(v.text) : std::string());
    w.sectionApplied = 0;
    w.sharedChainWarned = false;
    w.ownHead = w.checkedHead = 0;
  } else if (w.section != nullptr && line.result != 0) {
    ++w.sectionApplied;
  }
}

// --- The line -------------------------------------------------------------

bool CheckKnownLine(Compiler& c, WarningState& w, const Line& line, const ProfileKeyword& k) {
  switch (k.group) {
    case ProfileKeyword::kSwitch: return CheckSwitch(c, line, k);
    case ProfileKeyword::kSetting: return CheckSetting(c, line, k);
    case ProfileKeyword::kSection:
      // KEY lines come first: a profile holds many.
      if (k.section->handler == DefineKey) {
        if (line.result != 0) CheckKey(c, w, KeyLine{line.at, line.found.rest, line.sectionBefore, line.allExtensionsBefore});
        return false;
      }
      if (k.section->handler == Colour) {
        CheckColour(c, w, line);
        return false;
      }
      return CheckSectionNumbers(c, line, k) || CheckSectionValue(c, line, k);
    case ProfileKeyword::kKeywordList: return CheckSectionValue(c, line, k);
    default: return CheckLeadingBlanks(c, line, k);
  }
}

void LookAtLine(Compiler& c, WarningState& w, const Line& line) {
  TrackSection(c, w, line);
  if (line.noToken || line.comment) return;
  bool commented = line.cut && CheckComment(c, line);
  if (line.wide) CheckAscii(c, line);
  if (line.known != nullptr && !line.reported) {
    bool warned = CheckKnownLine(c, w, line, *line.known);
    // A line the comment check explained needs no second word.
    if (!warned && !commented && line.result == 0) CheckDropped(c, line, *line.known);
  }
  if (line.reported) Hints(c, w, line);
}

// Copies the line (its buffer holds zeros after its end) into the
// snapshot, which is left with zeros after it too, and tells whether the
// words copied hold a byte beyond ASCII: the copy looks at each byte once.
bool Snapshot(WarningState& w, const char* line) {
#if defined(__SSE2__)
  // Sixteen bytes a step, in the machine's vector registers.
  char* to = w.scratch.copy;
  size_t copied = 0;
  __m128i seen = _mm_setzero_si128();
  while (copied < LineState::kBufferSize) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + copied));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + copied), v);
    seen = _mm_or_si128(seen, v);
    copied += 16;
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())) != 0) break;
  }
  if (w.snapshotUsed > copied) std::memset(to + copied, 0, w.snapshotUsed - copied);
  w.snapshotUsed = copied;
  return _mm_movemask_epi8(seen) != 0;
#else
  // Sixteen bytes a step, as the machine's vector registers take them.
  typedef uint8_t Bytes16 __attribute__((vector_size(16)));
  char* to = w.scratch.copy;
  size_t copied = 0;
  Bytes16 seen = {};
  while (copied < LineState::kBufferSize) {
    Bytes16 v;
    std::memcpy(&v, line + copied, sizeof v);
    std::memcpy(to + copied, &v, sizeof v);
    seen |= v;
    copied += sizeof v;
    Bytes16 zeros = v == 0;
    uint64_t halves[2];
    std::memcpy(halves, &zeros, sizeof halves);
    if ((halves[0] | halves[1]) != 0) break;
  }
  if (w.snapshotUsed > copied) std::memset(to + copied, 0, w.snapshotUsed - copied);
  w.snapshotUsed = copied;
  uint64_t halves[2];
  std::memcpy(halves, &seen, sizeof halves);
  return ((halves[0] | halves[1]) & 0x8080808080808080ull) != 0;
#endif
}

// Cuts the comment off the loaded line, keeping the line before the cut in
// w.expanded; whether a comment was cut.
bool CutCommentKept(LineState& l, WarningState& w) {
  std::memcpy(w.expanded, l.line, sizeof l.line);
  size_t before = std::strlen(l.line);
  l.CutComment();
  return std::strlen(l.line) != before;
}

// The snapshot of the line as ProcessLine is given it, without what a cut
// comment left after its end; whether it holds a byte beyond ASCII.
bool SnapshotGiven(LineState& l, WarningState& w, bool cut) {
  bool wide = Snapshot(w, l.line);
  if (cut) {
    size_t n = std::strlen(l.line);
    std::memset(w.scratch.copy + n, 0, sizeof l.line - n);
    w.snapshotUsed = sizeof l.line;
  }
  return wide;
}

// The file name as kept for the whole run.
const char* KeptFile(WarningState& w, const char* file) {
  if (file == nullptr) file = "";
  // The lines of a file come with the same name: one comparison keeps it.
  if (file == w.lastGiven) return w.lastFile;
  const size_t length = std::strlen(file);
  if (w.files.empty() || std::strcmp(w.files.back().c_str(), file) != 0) {
    // Zeros after the name let the warnings copy it a word at a time.
    w.files.emplace_back(file, length);
    w.files.back().append(TextBuffer::kWord, '\0');
  }
  w.lastGiven = file;
  w.lastFile = w.files.back().c_str();
  w.lastFileLength = length;
  return w.lastFile;
}

}  // namespace

void CompileLineWithWarnings(Compiler& c, const ReadLine& raw) {
  if (!c.warningState) c.warningState = std::make_shared<WarningState>();
  WarningState& w = *c.warningState;
  LineState& l = c.line;
  const char* text = w.scratch.copy;
  const char* expanded = w.scratch.copy;
  size_t* copyUsed = nullptr;
  bool cut = false;
  bool wide = false;
  if (raw.slash && CutCommentKept(l, w)) {
    cut = true;
    expanded = w.expanded;
  }
  if (!cut && !raw.wide && l.AsGiven()) {
    // The text the line was read as is the line as ProcessLine is given
    // it, and stays as it is through the call: copied only if a check
    // reads it again.
    text = expanded = raw.text;
    copyUsed = &w.snapshotUsed;
  } else {
    wide = SnapshotGiven(l, w, cut);
  }
  const Place at{KeptFile(w, c.where.file), c.where.line, w.lastFileLength};
  const ExtensionEntry* sectionBefore = c.sections.current;
  const bool allExtensionsBefore = c.sections.allExtensions;
  w.headBefore = c.sections.current != nullptr ? Get32(c.sections.current->record + kExtFirstKey) : 0;
  w.posBefore = c.image.pos();
  LineKeyword found;
  const int result = ProcessLine(c, &found);
  if (found.keyword != nullptr && found.keyword->definesKey && result != 0 && !cut && !wide && !c.where.reported &&
      c.sections.current == w.section) {
    // A KEY line that compiled, in the section it found, is told by the
    // key check alone (what LookAtLine comes to for it): profiles are
    // mostly such lines.
    if (w.section != nullptr) ++w.sectionApplied;
    CheckKey(c, w, KeyLine{at, found.rest, sectionBefore, allExtensionsBefore});
    return;
  }
  // Made in one go once everything is known (each field written once).
  const bool noToken = found.length == 0;
  const Line line{.text = text,
                  .expanded = expanded,
                  .cut = cut,
                  .wide = wide,
                  .found = found,
                  .known = found.keyword,
                  .noToken = noToken,
                  .comment = !noToken && text[found.first] == '*',
                  .at = at,
                  .result = result,
                  .reported = c.where.reported,
                  .sectionBefore = sectionBefore,
                  .allExtensionsBefore = allExtensionsBefore,
                  .scratch = &w.scratch,
                  .copyUsed = copyUsed};
  LookAtLine(c, w, line);
}

void FinishWarnings(Compiler& c) {
  if (c.warningState) FinishSection(c, *c.warningState);
}
