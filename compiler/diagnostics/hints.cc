/*
 * Suggests the known name a mistyped word most likely meant. Two distance functions measure how
 * far apart two words are. NameSet uses the bounded one on general name lists, such as keywords,
 * and keeps the nearest name within HintLimit. Key names take a longer path: NearestKeyName first
 * shortens a long modifier, then looks for another spelling of the same key, and only then
 * compares distances, using modifier and key family to settle ties. The hints returned are
 * pointers into the name tables or the caller's strings, never copies.
 */
#include "hints.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <set>

#include "dispatch.h"
#include "keys.h"
#include "vocabulary.h"

using namespace kformat;

// d[i][j] is the cost of turning the first i characters of a into the first j of b, so row 0 and
// column 0 are pure insertions and deletions.
size_t EditDistance(std::string_view a, std::string_view b) {
  const size_t n = a.size(), m = b.size();
  std::vector<std::vector<size_t>> d(n + 1, std::vector<size_t>(m + 1));
  for (size_t i = 0; i <= n; ++i) d[i][0] = i;
  for (size_t j = 0; j <= m; ++j) d[0][j] = j;
  for (size_t i = 1; i <= n; ++i) {
    for (size_t j = 1; j <= m; ++j) {
      size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      // Swapped neighbours count as one step from the cell two back on both sides. For AB and BA
      // the three ordinary moves give 2 at d[2][2], while d[0][0] + 1 gives 1.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[n][m];
}

size_t BoundedDistance(std::string_view a, std::string_view b, size_t limit) {
  const size_t n = a.size(), m = b.size();
  // One edit changes the length by at most one, so the difference in length is a lower bound of
  // the distance.
  if ((n > m ? n - m : m - n) > limit) return limit + 1;
  // Three rows of the table (the transposition looks two rows back); a
  // line holds at most 200 characters, so longer texts are rare enough
  // for the whole table.
  constexpr size_t kRow = 256;
  // A row needs m + 1 cells, so 255 is the longest b that fits. The length of a does not matter
  // here, as it only sets the number of rounds.
  if (m >= kRow) return std::min(EditDistance(a, b), limit + 1);
  // The rows start uninitialised. Only last is filled before the loop, and the test i > 1 below
  // keeps before from being read until it holds a finished row.
  std::array<size_t, kRow> rows[3];
  size_t* before = rows[0].data();
  size_t* last = rows[1].data();
  size_t* row = rows[2].data();
  for (size_t j = 0; j <= m; ++j) last[j] = j;
  for (size_t i = 1; i <= n; ++i) {
    row[0] = i;
    size_t least = row[0];
    for (size_t j = 1; j <= m; ++j) {
      size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      size_t d = std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) d = std::min(d, before[j - 2] + 1);
      row[j] = d;
      least = std::min(least, d);
    }
    // Every later cell is at least the least of this row.
    if (least > limit) return limit + 1;
    // The two swaps rotate the pointers: last becomes before, row becomes last, and the oldest row
    // is reused for the next round.
    std::swap(before, last);
    std::swap(last, row);
  }
  return std::min(last[m], limit + 1);
}

size_t HintLimit(size_t wordLength) { return wordLength <= 4 ? 1 : wordLength <= 8 ? 2 : 3; }

// The index into byLength_ is the length of the name. Only the pointers are stored, so the strings
// must outlive the set; order keeps the position in the list for breaking ties.
NameSet::NameSet(const std::vector<const char*>& names) {
  for (size_t i = 0; i < names.size(); ++i) {
    size_t n = std::strlen(names[i]);
    if (byLength_.size() <= n) byLength_.resize(n + 1);
    byLength_[n].push_back({names[i], i});
  }
}

const char* NameSet::Nearest(std::string_view word) const {
  if (word.size() < 2) return nullptr;
  const size_t limit = HintLimit(word.size());
  // An exact match has to be ruled out before the search, which would otherwise offer a neighbour
  // of a correct word. The comparison is case-sensitive.
  if (word.size() < byLength_.size()) {
    for (const Name& name : byLength_[word.size()]) {
      if (word == name.text) return nullptr;
    }
  }
  const char* best = nullptr;
  size_t bestDistance = limit + 1, bestOrder = 0;
  size_t from = word.size() > limit ? word.size() - limit : 0;
  // A word of 5 characters has limit 2 and is compared with names of 3 to 7 characters.
  for (size_t length = from; length <= word.size() + limit && length < byLength_.size(); ++length) {
    for (const Name& name : byLength_[length]) {
      // The bound shrinks to the best distance so far, not below it, so that equally near names
      // are still measured exactly. They need to be, because the walk goes by length and an
      // earlier name in the list may turn up later.
      size_t d = BoundedDistance(word, std::string_view(name.text, length), std::min(limit, bestDistance));
      // A name no longer than the distance shares nothing with the word.
      if (d >= length || d > limit) continue;
      if (d < bestDistance || (d == bestDistance && name.order < bestOrder)) {
        best = name.text;
        bestDistance = d;
        bestOrder = name.order;
      }
    }
  }
  return best;
}

// The set is temporary, but the result points at a candidate's own text and so remains valid after
// it is gone.
const char* NearestName(std::string_view word, const std::vector<const char*>& candidates) {
  return NameSet(candidates).Nearest(word);
}

std::vector<const char*> KeywordNames() {
  std::vector<const char*> names;
  std::set<std::string_view> seen;
  for (const ProfileKeyword* k = ProfileKeywords(); k->keyword != nullptr; ++k) {
    if (seen.insert(k->keyword).second) names.push_back(k->keyword);
  }
  return names;
}

const NameSet& KeywordNameSet() {
  static const NameSet kSet(KeywordNames());
  return kSet;
}

std::vector<const char*> KeyNames() {
  std::vector<const char*> names;
  for (const KeyNameEntry* e = KeyNameTable; e->keyCode != 0; ++e) names.push_back(e->keyName);
  return names;
}

std::vector<const char*> ColourNames() {
  std::vector<const char*> names(kColourNames, kColourNames + kColourCount);
  names.push_back(kReverseName);
  return names;
}

std::vector<const char*> AreaNames() {
  return std::vector<const char*>(kColourAreaNames, kColourAreaNames + colour::kAreaCount);
}

const char* SwitchOpposite(const char* setValue) {
  static const char* const kPairs[][2] = {{"ON", "OFF"}, {"TRUE", "FALSE"}};
  for (const auto& pair : kPairs) {
    if (std::strcmp(setValue, pair[0]) == 0) return pair[1];
    if (std::strcmp(setValue, pair[1]) == 0) return pair[0];
  }
  return nullptr;
}

// --- Key names ----------------------------------------------------------------

namespace {

// The long spellings of the modifiers the table's names abbreviate.
constexpr struct {
  const char* written;
  const char* name;
} kModifiers[] = {{"CTRL-", "C-"}, {"CTRL+", "C-"}, {"CTL-", "C-"}, {"C+", "C-"},
                  {"ALT-", "A-"},  {"ALT+", "A-"},  {"A+", "A-"},   {"SHIFT-", "S-"},
                  {"SHIFT+", "S-"}, {"SHFT-", "S-"}, {"S+", "S-"}};

// The families of keys; a hint stays in the family of the key meant.
enum class KeyFamily { kFunction, kLetter, kDigit, kCursor, kEditing, kMark, kOther };

// The names people use for one key, the table's spellings first: the
// table writes some keys differently with a modifier (DELETE, S-DEL).
struct KeySpellings {
  KeyFamily family;
  // Loops over a row stop only at the nullptr. The PGDN row already uses all eight places before
  // it, so a longer row needs a larger array.
  const char* names[9];  // ended by nullptr
};
constexpr KeySpellings kSpellings[] = {
    {KeyFamily::kCursor, {"PGDN", "PGDOWN", "PAGEDOWN", "PAGE-DOWN", "PAGE_DOWN", "PAGEDN", "PG-DN", "PG-DOWN"}},
    {KeyFamily::kCursor, {"PGUP", "PAGEUP", "PAGE-UP", "PAGE_UP", "PG-UP", "PRIOR"}},
    {KeyFamily::kCursor, {"UP", "UPARROW", "UP-ARROW", "ARROWUP", "CURSORUP"}},
    {KeyFamily::kCursor, {"DOWN", "DOWNARROW", "DOWN-ARROW", "ARROWDOWN", "CURSORDOWN", "DN"}},
    {KeyFamily::kCursor, {"LEFT", "LEFTARROW", "LEFT-ARROW", "ARROWLEFT", "CURSORLEFT"}},
    {KeyFamily::kCursor, {"RIGHT", "RIGHTARROW", "RIGHT-ARROW", "ARROWRIGHT", "CURSORRIGHT"}},
    {KeyFamily::kCursor, {"HOME", "POS1"}},
    {KeyFamily::kCursor, {"END"}},
    {KeyFamily::kEditing, {"DELETE", "DEL"}},
    {KeyFamily::kEditing, {"INSERT", "INS"}},
    {KeyFamily::kEditing, {"BACKSPC", "BACKSP", "BACKSPACE", "BACK-SPACE", "BKSP", "BKSPC", "BS"}},
    {KeyFamily::kEditing, {"ENTER", "RETURN", "RET"}},
    {KeyFamily::kEditing, {"ESC", "ESCAPE"}},
    {KeyFamily::kEditing, {"SPACE", "SPACEBAR", "SPC", "BLANK"}},
    {KeyFamily::kEditing, {"TAB", "TABULATOR"}},
    {KeyFamily::kEditing, {"BACKTAB"}},
    {KeyFamily::kEditing, {"PADPLUS", "PAD+", "KEYPADPLUS", "KPPLUS", "NUMPLUS", "GREYPLUS"}},
};

struct KeyWord {
  std::string prefix;  // "C-", "A-", "S-" or ""
  std::string base;
};

// The word must go on after the modifier: "C-" alone stays a base without prefix, while "C--"
// splits into "C-" and the key "-".
KeyWord SplitModifier(std::string_view word) {
  if (word.size() > 2 && word[1] == '-' && std::strchr("CAS", word[0]) != nullptr) {
    return {std::string(word.substr(0, 2)), std::string(word.substr(2))};
  }
  return {"", std::string(word)};
}

const KeySpellings* SpellingsOf(const std::string& base) {
  for (const KeySpellings& s : kSpellings) {
    for (const char* const* n = s.names; *n != nullptr; ++n) {
      if (base == *n) return &s;
    }
  }
  return nullptr;
}

// Only the shape of an unlisted name is checked: F followed by digits is a function key whatever
// the number, and a lone F has already been taken as a letter.
KeyFamily FamilyOf(const std::string& base) {
  if (const KeySpellings* s = SpellingsOf(base)) return s->family;
  if (base.size() == 1) {
    char ch = base[0];
    if (ch >= 'A' && ch <= 'Z') return KeyFamily::kLetter;
    if (ch >= '0' && ch <= '9') return KeyFamily::kDigit;
    return KeyFamily::kMark;
  }
  if (base.size() >= 2 && base[0] == 'F' && base.find_first_not_of("0123456789", 1) == std::string::npos) {
    return KeyFamily::kFunction;
  }
  return KeyFamily::kOther;
}

bool IsKeyName(const std::string& name) { return KeyNameToCode(name.c_str()) != 0; }

// The table's name of the key the word names in another spelling, or "".
std::string OtherSpelling(const KeyWord& w) {
  if (w.prefix == "S-" && (w.base == "TAB")) return "BACKTAB";  // Shift+Tab is the back tab
  const KeySpellings* s = SpellingsOf(w.base);
  if (s == nullptr) return "";
  // The modifier is tried with each spelling in turn until the table knows one. S-DELETE thus
  // becomes S-DEL if the table has only the latter.
  for (const char* const* n = s->names; *n != nullptr; ++n) {
    std::string name = w.prefix + *n;
    if (IsKeyName(name)) return name;
  }
  return "";
}

}  // namespace

const char* NearestKeyName(std::string_view word) {
  std::string shortForm(word);
  for (const auto& m : kModifiers) {
    // A bare "CTRL-" is left as it is, since no key follows the modifier.
    if (shortForm.rfind(m.written, 0) == 0 && shortForm.size() > std::strlen(m.written)) {
      shortForm = m.name + shortForm.substr(std::strlen(m.written));
      break;
    }
  }
  static const std::vector<const char*> names = KeyNames();
  if (shortForm != word) {
    for (const char* name : names) {
      if (shortForm == name) return name;
    }
  }
  KeyWord w = SplitModifier(shortForm);
  std::string other = OtherSpelling(w);
  if (!other.empty()) {
    // The search turns the local string back into the table's pointer, which outlives this call.
    for (const char* name : names) {
      if (other == name) return name;
    }
  }
  // The nearest spelling; among names as near, the same modifier and family first.
  if (shortForm.size() < 2) return nullptr;
  // The limit follows the short form: CTRL-FX has 7 characters and would allow 2 steps, but C-FX
  // allows only 1.
  const size_t limit = HintLimit(shortForm.size());
  const KeyFamily family = FamilyOf(w.base);
  const char* best = nullptr;
  size_t bestDistance = limit + 1;
  int bestScore = -1;
  for (const char* name : names) {
    // A rewritten form that is in the table was returned above, so equality here means the word
    // itself is a key name and needs no hint.
    if (shortForm == name) return nullptr;
    size_t d = BoundedDistance(shortForm, name, limit);
    if (d > limit || d >= std::strlen(name) || d > bestDistance) continue;
    KeyWord n = SplitModifier(name);
    // The modifier outweighs the family. For C-F13, a name C-F12 would score 3 and A-F12 would
    // score 1. A smaller distance wins whatever the score, and on a full tie the earlier name in
    // the table stays.
    int score = (n.prefix == w.prefix ? 2 : 0) + (FamilyOf(n.base) == family ? 1 : 0);
    if (d < bestDistance || score > bestScore) {
      best = name;
      bestDistance = d;
      bestScore = score;
    }
  }
  return best;
}
