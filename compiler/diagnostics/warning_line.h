// What the warnings of -W share: the line as the compiler found it, the
// reading of its value, and the way a warning or a hint is sent.
#ifndef COMPILER_WARNING_LINE_H_
#define COMPILER_WARNING_LINE_H_

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "compiler.h"
#include "dispatch.h"

// Where a line stands: the input file as named (kept for the whole run)
// and its physical line.
struct Place {
  const char* file = "";
  unsigned long line = 0;
  size_t fileLength = 0;  // of file
};
std::string PlaceText(const Place& p);

// The word of a line a message is about: its offset in the loaded line and
// its length; length 0 for the whole line.
struct Word {
  size_t offset = 0;
  size_t length = 0;
};

// The current line after ProcessLine: the text it was given (kept before
// the handler cut it), the keyword and first token it found, and what
// became of the line.
struct Line {
  // After comment removal: what ProcessLine was given.  Either the
  // scratch buffers' message copy or, until Buffer() makes that copy, the
  // text the line was loaded from.
  const char* text = nullptr;
  const char* expanded = nullptr;  // tabs expanded, before comment removal
  bool cut = false;                // a comment was cut off
  bool wide = false;               // the line may hold a byte beyond ASCII
  LineKeyword found;
  const ProfileKeyword* known = nullptr;
  bool noToken = false;  // an empty or blank line, or one beginning with '='
  bool comment = false;  // a line whose first token begins with '*'
  Place at;
  int result = 0;
  bool reported = false;
  // The compiler's section state before the line.
  const ExtensionEntry* sectionBefore = nullptr;
  bool allExtensionsBefore = false;
  // The scratch buffers the rest of the line is read in (the warnings' own).
  LineState* scratch = nullptr;
  // Set while the scratch message copy does not yet hold the text: most
  // lines are never read again, and are not copied.
  mutable size_t* copyUsed = nullptr;  // bytes of the copy that may be other than zero

  // The text in the scratch message copy, zeros after it.
  const char* Buffer() const;

  // ProcessLine's keyword: the first word, at most 80 characters, upper-cased.
  std::string Keyword() const;
  // The rest of the line after the keyword's token, read with the
  // compiler's own token cursor on a fresh scratch copy (the message copy
  // holds the text as given); upper-cased when upper is set, as the
  // keyword's handler sees it.
  LineState& Rest(bool upper) const;
  // The offset in the line of a position of the scratch buffers or of text.
  size_t OffsetOf(const char* p) const {
    const LineState& s = *scratch;
    if (p >= s.copy && p < s.copy + sizeof s.copy) return static_cast<size_t>(p - s.copy);
    if (p >= s.line && p < s.line + sizeof s.line) return static_cast<size_t>(p - s.line);
    return static_cast<size_t>(p - text);
  }
};

// What GetValue finds (without its scope checks).
struct Value {
  enum State { kNoToken, kNoEquals, kEmpty, kText } state = kNoToken;
  char* text = nullptr;  // as GetValue returns it
  bool joined = false;   // written against the '=' ("=12")
  bool quoted = false;
  size_t blanks = 0;     // blanks between the '=' and the value
};
Value ReadValue(LineState& s);
// The text of a token (or a value) as the line has it (the message copy).
std::string Written(LineState& s, const char* token);

// Whether a keyword's handler sees the rest of its line upper-cased.
bool SeesUpperCase(const ProfileKeyword& k);

std::string TrimRight(std::string s);
// A value as a message shows it: in double quotes when it is empty or has
// blanks at either end.
std::string Shown(const std::string& value);

// The warning classes, in the order of kWarningClasses (warnings.cc).
enum class Kind { kSwitch, kNumber, kDropped, kComment, kBlanks, kAscii, kKey, kSection, kMargins, kList, kOption,
                  kExtension, kColour };

// A text built in a buffer that keeps its room from one use to the next
// (the warnings a profile repeats on many lines cost no allocation).
class TextBuffer {
 public:
  void Clear() { n_ = 0; }
  // Room for n more bytes: where they go; Used(end) then keeps them up to end.
  char* Room(size_t n) {
    if (n_ + n > data_.size()) data_.resize(2 * (n_ + n));
    return data_.data() + n_;
  }
  void Used(char* end) { n_ = static_cast<size_t>(end - data_.data()); }
  void Add(const char* p, size_t n) { Used(Put(Room(n), p, n)); }
  void Add(const char* p) { Add(p, std::strlen(p)); }
  void Add(std::string_view s) { Add(s.data(), s.size()); }
  void AddNumber(unsigned long v) { Used(PutNumber(Room(kNumberRoom), v)); }
  // "FILE:LINE"
  void AddPlace(const Place& p) { Used(PutPlace(Room(p.fileLength + 1 + kNumberRoom), p)); }
  std::string_view View() const { return std::string_view(data_.data(), n_); }
  // The text from the start up to end (in room asked for).
  std::string_view View(const char* end) const {
    return std::string_view(data_.data(), static_cast<size_t>(end - data_.data()));
  }

  // The writers of a text into room asked for before; each returns the end.
  static constexpr size_t kNumberRoom = 20;
  static char* Put(char* to, const char* p, size_t n) {
    std::memcpy(to, p, n);
    return to + n;
  }
  // The same for a text that may be read, and room that may be written,
  // up to 16 bytes past n: two moves at most up to 64 bytes.
  static constexpr size_t kWord = 16;
  static char* PutWords(char* to, const char* p, size_t n) {
    if (n <= 32) {
      std::memcpy(to, p, 16);
      if (n > 16) std::memcpy(to + n - 16, p + n - 16, 16);
    } else if (n <= 64) {
      // The first and the last 32 bytes (a file name with its folders).
      std::memcpy(to, p, 32);
      std::memcpy(to + n - 32, p + n - 32, 32);
    } else {
      std::memcpy(to, p, n);
    }
    return to + n;
  }
  // strlen of a text that may be read 8 bytes past its end.
  static size_t WordLength(const char* p) {
    if constexpr (std::endian::native != std::endian::little) return std::strlen(p);
    for (size_t n = 0;; n += 8) {
      uint64_t v;
      std::memcpy(&v, p + n, 8);
      // A zero byte sets its high bit here (and no byte before it is zero).
      uint64_t zeros = (v - 0x0101010101010101ull) & ~v & 0x8080808080808080ull;
      if (zeros != 0) return n + static_cast<size_t>(std::countr_zero(zeros)) / 8;
    }
  }
  static char* PutNumber(char* to, unsigned long v) {
    // Two digits a step, from the last.
    static constexpr char kPairs[] =
        "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849"
        "5051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";
    // The digits: from the number of bits, through log10(2) ~ 1233 / 4096,
    // one too many at most, which the power of ten below tells.
    static constexpr uint64_t kPowers[] = {
        1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull, 10000000ull, 100000000ull, 1000000000ull,
        10000000000ull, 100000000000ull, 1000000000000ull, 10000000000000ull, 100000000000000ull,
        1000000000000000ull, 10000000000000000ull, 100000000000000000ull, 1000000000000000000ull,
        10000000000000000000ull};
    const uint64_t wide = static_cast<uint64_t>(v) | 1;
    const size_t log = static_cast<size_t>(std::bit_width(wide)) * 1233 >> 12;
    const size_t digits = log + 1 - (wide < kPowers[log] ? 1 : 0);
    char* p = to + digits;
    while (v >= 100) {
      p -= 2;
      std::memcpy(p, kPairs + 2 * (v % 100), 2);
      v /= 100;
    }
    if (v >= 10) {
      std::memcpy(p - 2, kPairs + 2 * v, 2);
    } else {
      p[-1] = static_cast<char>('0' + v);
    }
    return to + digits;
  }
  static char* PutPlace(char* to, const Place& p) {
    to = Put(to, p.file, p.fileLength);
    *to++ = ':';
    return PutNumber(to, p.line);
  }

 private:
  std::vector<char> data_ = std::vector<char>(512);
  size_t n_ = 0;
};

// Sends a warning of a class, about a word of the line when word.length is
// not 0, naming another place when related is given.
void Warn(Compiler& c, const Line& line, Kind kind, std::string_view text, Word word = {},
          const Place* related = nullptr);
void WarnAt(Compiler& c, const Place& at, Kind kind, std::string_view text);
// "hint: did you mean NAME?" when name is given.
void Hint(Compiler& c, const Line& line, const char* name, Word word = {});

// The value checks (warning_values.cc); each returns whether it warned.
bool CheckSwitch(Compiler& c, const Line& line, const ProfileKeyword& k);
bool CheckSetting(Compiler& c, const Line& line, const ProfileKeyword& k);
bool CheckSectionNumbers(Compiler& c, const Line& line, const ProfileKeyword& k);
bool CheckLeadingBlanks(Compiler& c, const Line& line, const ProfileKeyword& k);
bool CheckComment(Compiler& c, const Line& line);
bool CheckAscii(Compiler& c, const Line& line);
bool CheckDropped(Compiler& c, const Line& line, const ProfileKeyword& k);
// The checks of section keywords' values: MARGINS, the single-word lists,
// SAVE_OPTIONS and the names of EXTENSION and FILE_PATTERN.
bool CheckSectionValue(Compiler& c, const Line& line, const ProfileKeyword& k);

#endif  // COMPILER_WARNING_LINE_H_
