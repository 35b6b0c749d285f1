// The hints of -W: the nearest name to one a reported line got wrong.
#include <cstring>
#include <string>
#include <vector>

#include "dispatch.h"
#include "hints.h"
#include "kcommon.h"
#include "keys.h"
#include "values.h"
#include "vocabulary.h"
#include "warning_line.h"
#include "warning_state.h"
#include "words.h"

using namespace kformat;

namespace {

// The word of a flag list that ParseFlagList could not match, or "".
std::string FailingFlagWord(const char* text, const FlagWord* table) {
  uint32_t flags = 0;
  const char* at = nullptr;
  // The word is copied out of text from where parsing stopped up to the next separator. If parsing
  // stopped on a separator or at the end, the result is empty as well, and HintFlags then sends no
  // hint.
  if (ParseFlagList(text, table, &flags, &at)) return "";
  return std::string(at, std::strcspn(at, " |,\t;"));
}

std::vector<const char*> FlagNames(const FlagWord* table) {
  std::vector<const char*> names;
  // The row with a null name ends the table. The pointers are borrowed from it, not copied.
  for (const FlagWord* row = table; row->name != nullptr; ++row) names.push_back(row->name);
  return names;
}

// The colour name nearest to the words at the start of text (a name of
// two words is compared with the first two words).
const char* NearestColour(const std::string& text) {
  std::vector<std::string> words;
  // Trailing blanks add no word: once i reaches the end, find gives npos, end becomes the size,
  // and nothing is pushed.
  for (size_t i = 0; i < text.size() && words.size() < 2;) {
    while (i < text.size() && text[i] == ' ') ++i;
    size_t end = text.find(' ', i);
    if (end == std::string::npos) end = text.size();
    if (end > i) words.push_back(text.substr(i, end - i));
    i = end;
  }
  if (words.empty()) return nullptr;
  const char* best = nullptr;
  size_t bestDistance = SIZE_MAX;
  for (const char* name : ColourNames()) {
    // For "LITE RED ON BLUE", names holding a blank are compared with "LITE RED" and the others
    // with "LITE". With one word left, names of two words are passed over.
    bool twoWords = std::strchr(name, ' ') != nullptr;
    if (twoWords && words.size() < 2) continue;
    std::string compared = twoWords ? words[0] + " " + words[1] : words[0];
    // Asking about one name at a time applies NearestName's own limit to each, since the compared
    // text differs from name to name. The names that pass are then ranked by distance, and the
    // strict comparison below keeps the earlier one on a tie.
    const char* near = NearestName(compared, {name});
    if (near == nullptr) continue;
    size_t d = EditDistance(compared, name);
    if (d < bestDistance) {
      best = near;
      bestDistance = d;
    }
  }
  return best;
}

// The hint to a flag word of STYLEWORD, FUNCTION_ID or COMMENT_FORMATTING.
void HintFlags(Compiler& c, const Line& line, const std::string& keyword, LineState& s) {
  Value v = ReadValue(s);
  if (v.state != Value::kText) return;
  std::string flags;
  const FlagWord* table = kCommentFormatFlags;
  if (keyword == "COMMENT_FORMATTING") {
    flags = v.text;
  } else {
    // The flags of these two keywords follow a quoted string, so without quotes there is no place
    // to look for them.
    if (!v.quoted) return;
    const char* after = v.text + std::strlen(v.text) + 1;  // past the closing quote
    if (keyword == "STYLEWORD") {
      flags = after;
      table = kStyleWordFlags;
    } else {
      // The test of after[0] keeps the searches below, which begin at after + 1, inside the
      // string.
      if (v.text[0] == '\0' || after[0] == '\0') return;
      // Starting one character later skips the comma that may directly follow the quote: from
      // ",A|B,2" the flags taken are ",A|B". A semicolon ends them only when no further comma is
      // found.
      const char* end = std::strchr(after + 1, ',');
      if (end == nullptr) end = std::strchr(after + 1, ';');
      if (end == nullptr) return;
      flags.assign(after, end);
      table = kFunctionIdFlags;
    }
  }
  std::string word = FailingFlagWord(flags.c_str(), table);
  if (!word.empty()) Hint(c, line, NearestName(word, FlagNames(table)));
}

void HintSection(Compiler& c, const Line& line, const ProfileKeyword& k) {
  const std::string keyword = k.keyword;
  // All branches read from this one cursor, so their tokens must be taken in the order of the
  // line.
  LineState& s = line.Rest(true);
  if (keyword == "KEY") {
    char* name = s.NextToken(" \t");
    // Code 0 means the name is unknown; for a known key the fault lies elsewhere in the line, and
    // no name is offered.
    if (name != nullptr && KeyNameToCode(name) == 0) {
      Hint(c, line, NearestKeyName(name), Word{line.OffsetOf(name), std::strlen(name)});
    }
  } else if (keyword == "COLOUR") {
    char* area = s.NextToken(" \t");
    if (area == nullptr) return;
    std::vector<const char*> areas = AreaNames();
    bool found = false;
    for (const char* a : areas) found = found || std::strcmp(a, area) == 0;
    // An unknown area ends the work here, so a wrong colour behind it gets no hint of its own.
    if (!found) return Hint(c, line, NearestName(area, areas), Word{line.OffsetOf(area), std::strlen(area)});
    char* token = s.NextToken(" \t");
    if (token == nullptr || token[0] != '=') return;
    // With "= RED" the token is a lone '=' and the value starts at the cursor; with "=RED" it
    // starts inside the token.
    const char* text = token[1] == '\0' ? s.cursor : token + 1;
    uint8_t foreground, background;
    const char* stop = CommonColour(text, &foreground, &background);
    // Text left over at stop is what could not be read as a colour. Only its first word is marked,
    // even when NearestColour compared two.
    if (*stop != '\0') Hint(c, line, NearestColour(stop), Word{line.OffsetOf(stop), std::strcspn(stop, " ")});
  } else if (keyword == "X-COLOUR") {
    // With '=' as the only separator, a colour name of two words stays in one piece.
    char* name = s.NextToken("=");
    if (name != nullptr && MatchColour(name) == nullptr) {
      Hint(c, line, NearestColour(name), Word{line.OffsetOf(name), std::strlen(name)});
    }
  } else if (keyword == "STYLEWORD" || keyword == "FUNCTION_ID" || keyword == "COMMENT_FORMATTING") {
    HintFlags(c, line, keyword, s);
  } else if (keyword == "KEYWORD_TRANS") {
    Value v = ReadValue(s);
    if (v.state == Value::kText) {
      Hint(c, line, NearestName(v.text, std::vector<const char*>(kKeywordTranslationNames,
                                                                 kKeywordTranslationNames + kKeywordTranslationCount)));
    }
  } else if (keyword == "BASE_EXTENSION") {
    Value v = ReadValue(s);
    if (v.state != Value::kText) return;
    std::vector<const char*> names;
    // The candidates are the extension names the compiler holds when this line is handled, not a
    // fixed table.
    for (ListElement* e = ListFirst(c.sections.names); e != nullptr; e = e->next) {
      names.push_back(reinterpret_cast<const ExtensionName*>(e->payload())->name);
    }
    Hint(c, line, NearestName(v.text, names));
  }
}

// The hint to an unknown keyword; a line that repeats the last one's token,
// as written, repeats its hint.
void HintKeyword(Compiler& c, WarningState& w, const Line& line) {
  // The cut at 80 matches Keyword(), so tokens that differ only beyond it would get the same hint
  // anyway.
  std::string_view token(line.text + line.found.first, line.found.length < 80 ? line.found.length : 80);
  if (line.found.tabbed) token = {};
  // The search through the keywords runs only when the token changes. A null hint is remembered
  // too, so a repeated word with no near name is not searched again.
  if (!w.haveUnknown || token != w.lastUnknown) {
    w.lastUnknownHint = KeywordNameSet().Nearest(line.Keyword());
    w.lastUnknown.assign(token);
    w.haveUnknown = true;
  }
  Hint(c, line, w.lastUnknownHint, Word{line.found.first, line.found.length});
}

}  // namespace

void Hints(Compiler& c, WarningState& w, const Line& line) {
  // Only a reported line with result 0 gets a hint; CheckSectionValue, in contrast, leaves lines
  // with result 0 alone.
  if (!line.reported || line.result != 0) return;
  if (line.known == nullptr) {
    if (!line.noToken && !line.comment) HintKeyword(c, w, line);
    return;
  }
  const ProfileKeyword& k = *line.known;
  if (k.group == ProfileKeyword::kStringName) {
    LineState& s = line.Rest(false);
    char* name = s.NextToken(" \t");
    if (name == nullptr) return;
    // The lookup and the comparison use an upper-cased copy, while name stays in the scratch
    // buffer, where OffsetOf can turn it into a column.
    std::string upper = UpperCased(name);
    // A known string name means the line failed for another reason, so there is no name to
    // suggest.
    if (FindStringSlot(kGlobalStringSlots, upper.c_str()) != nullptr) return;
    std::vector<const char*> names;
    for (const StringSlot* slot = kGlobalStringSlots; slot->keyword != nullptr; ++slot) names.push_back(slot->keyword);
    Hint(c, line, NearestName(upper, names), Word{line.OffsetOf(name), std::strlen(name)});
  } else if (k.group == ProfileKeyword::kSection) {
    HintSection(c, line, k);
  }
}
