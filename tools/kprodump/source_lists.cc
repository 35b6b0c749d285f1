// The source of a section's menus and keyword lists: highlight keywords and
// tags, indent and input keywords, style words.
#include "source_writer.h"

#include <set>

#include "dump.h"
#include "view.h"

namespace kprodump::printer {

namespace {

// The forms of a MENU or MENUITEM value, in the order tried.
std::vector<std::string> MenuForms(const std::string& label, const std::string& command) {
  // The label as it is (up to a comma, or the end of the line), or quoted;
  // a label that ends with a blank is better quoted.
  std::vector<std::string> labels;
  bool plain = !label.empty() && label[0] != ' ' && label[0] != '"' && label[0] != '\'' &&
               label.find(',') == std::string::npos;
  if (plain && label.back() != ' ') labels.push_back(label);
  for (const std::string& f : ValueForms(label, {false, command.empty()}))
    if (StripQuotes(f).quoted) labels.push_back(f);
  if (plain && label.back() == ' ') labels.push_back(label);
  std::vector<std::string> forms;
  for (const std::string& l : labels) {
    if (command.empty()) {
      forms.push_back(l);
      // A comma with nothing after it gives no command either, and keeps a
      // label such as _RESET from being read as the value _RESET; an empty
      // quoted command may keep a "/*" of the label from starting a comment.
      forms.push_back(l + ",");
      forms.push_back(l + ",\"\"");
      // After a closed label, a lone double quote (an empty command) may keep
      // a "/*" of the label from starting a comment.
      if (StripQuotes(l).closed) forms.push_back(l + "\"");
    } else {
      for (const std::string& c : ValueForms(command, kWholeValue)) forms.push_back(l + "," + c);
    }
  }
  // A command that starts with "*" or "/*" may also stand behind a comment
  // after a label quoted and left open: the comment cut ends the label, and
  // the command is read from behind the cut.
  if (command.rfind('*', 0) == 0 || command.rfind("/*", 0) == 0) {
    for (const std::string& f : ValueForms(label, {false, true})) {
      reading::Unquoted u = StripQuotes(f);
      if (u.quoted && !u.closed) forms.push_back(f + (command[0] == '*' ? "/" : " ") + command);
    }
  }
  return forms;
}

}  // namespace

std::string SourceWriter::MenuLine(bool item, const std::string& label, const std::string& command) {
  const std::vector<std::string> keyword{item ? "MENUITEM" : "MENU"};
  const std::vector<std::string> forms = MenuForms(label, command);
  // Read as the compiler reads the line, comment cut included; the label
  // is read from the line as written.
  return FirstReadBack(ValueLines{keyword, forms, kValueRunsOn}, [&](const std::string& line, const std::string&) {
    std::string l, c;
    return reading::MenuOfLine(line, &l, &c) && l == label && c == command;
  });
}

std::vector<MenuText> SourceWriter::MenuChain(const Record& r, const ExtensionFields& x) const {
  std::vector<MenuText> chain;
  std::set<uint32_t> seen;
  for (uint32_t at = x.firstMenu != 0 ? Target(r.offset, x.firstMenu) : 0; at != 0 && seen.insert(at).second;) {
    MenuRecord m;
    std::string error;
    if (!DecodeMenu(b_, *p_.At(at), &m, &error)) break;
    bool item = (m.kind & ~menu::kKindFirst) == menu::kKindItem;
    chain.push_back({item, m.kind, m.width, StringOf(at, m.label), m.command != 0 ? StringOf(at, m.command) : ""});
    at = m.next != 0 ? Target(at, m.next) : 0;
  }
  return chain;
}

namespace {

constexpr size_t kMaxLabel = 77;

// The item after which a failing MENU line ends the widening of the menu at
// chain[i] (its items up to `end`), or SIZE_MAX when the items give its width
// anyway or no such line can.
size_t WidthStop(const std::vector<MenuText>& chain, size_t i, size_t end, bool* possible) {
  const MenuText& m = chain[i];
  uint32_t widest = 0;
  for (size_t k = i + 1; k < end; ++k) widest = std::max<uint32_t>(widest, static_cast<uint32_t>(chain[k].label.size()));
  *possible = true;
  if (widest == m.width) return SIZE_MAX;
  uint32_t w = 0;
  for (size_t k = i + 1; k <= end; ++k) {
    if (w == m.width) return k;
    if (k < end) w = std::max<uint32_t>(w, static_cast<uint32_t>(chain[k].label.size()));
  }
  *possible = false;
  return SIZE_MAX;
}

}  // namespace

// The menu at chain[i] and its items up to `end`; false when a value has no
// line (the rest of the chain is then left out).
bool SourceWriter::Menu(const std::vector<MenuText>& chain, size_t i, size_t end) {
  const MenuText& m = chain[i];
  // " label " for a menu, "  label" for an item.
  if (m.label.size() < 2 || m.label.front() != ' ' || m.label.back() != ' ' || m.label.size() - 2 > kMaxLabel) {
    Unreachable("the menu label " + Abbreviated(m.label));
    return false;
  }
  std::string label(m.label.substr(1, m.label.size() - 2));
  if (!PutLine(MenuLine(false, label, std::string(m.command)), "the menu " + Abbreviated(m.label))) return false;
  // The items widen the menu up to the first MENU line after it that fails.
  bool possible;
  size_t stopAfter = WidthStop(chain, i, end, &possible);
  if (!possible) {
    Unreachable("the width " + Num(m.width) + " of the menu " + Abbreviated(m.label));
    return false;
  }
  for (size_t k = i + 1; k < end; ++k) {
    if (k == stopAfter) {
      Put("* The menu above is narrower than the items that follow: a MENU line");
      Put("* that fails ends its widening (kprofile reports it as a syntax error).");
      Put(kFailingMenuLine);
    }
    const MenuText& item = chain[k];
    if (!StartsWith(item.label, "  ") || item.label.size() - 2 > kMaxLabel || item.command.empty()) {
      Unreachable("the menu item " + Abbreviated(item.label));
      return false;
    }
    if (!PutLine(MenuLine(true, std::string(item.label.substr(2)), std::string(item.command)),
                 "the menu item " + Abbreviated(item.label)))
      return false;
  }
  return true;
}

void SourceWriter::Menus(const Record& r, const ExtensionFields& x) {
  if (x.firstMenu == kRemovedList) {
    Put("MENU = _RESET");
    return;
  }
  std::vector<MenuText> chain = MenuChain(r, x);
  for (size_t i = 0; i < chain.size(); ++i) {
    const MenuText& e = chain[i];
    uint32_t expected = (e.item ? menu::kKindItem : menu::kKindMenu) | (i == 0 ? menu::kKindFirst : 0);
    if (e.kind != expected) {
      Unreachable("the menu record kind " + Num(e.kind) + " of " + Abbreviated(e.label));
      return;
    }
  }
  for (size_t i = 0; i < chain.size();) {
    size_t end = i + 1;
    while (end < chain.size() && chain[end].item) ++end;
    if (!Menu(chain, i, end)) return;
    i = end;
  }
}

std::string SourceWriter::RunLine(const char* keyword, const std::vector<std::string>& words) {
  std::string body = Join(words, ", ");
  std::vector<std::string> forms;
  for (const char* prefix : {"", "\"", "'"}) {
    if (*prefix == '\0' && (words[0][0] == ' ' || words[0][0] == '"' || words[0][0] == '\'')) continue;
    forms.push_back(prefix + body);
    forms.push_back(prefix + body + ",");
  }
  auto accepts = [&](const std::string& f) {
    reading::Unquoted u = StripQuotes(UpperCased(f));
    return u.text != "_RESET" && HighlightItems(std::string_view(f).substr(u.quoted ? 1 : 0)) == words;
  };
  return FirstValueLine({keyword}, forms, accepts, kSpacedOnly);
}

void SourceWriter::KeywordRun(const char* keyword, const std::vector<std::string_view>& words) {
  // Lines from the first keyword not yet written, as long as they read back;
  // a keyword that no line takes alone (a "/*" whose protecting quote stands
  // in a later keyword) takes the keywords after it until one does.
  for (size_t i = 0; i < words.size();) {
    std::vector<std::string> chunk;
    size_t end = i, length = 0;
    for (size_t j = i; j < words.size(); ++j) {
      // A comma inside a keyword ends it; a blank at its start only a line's
      // first keyword keeps.
      if (words[j].find(',', 1) != std::string_view::npos || (j > i && words[j][0] == ' ')) break;
      chunk.emplace_back(words[j]);
      length += words[j].size() + 2;
      if (length > reading::kLongestLine) break;
      if (!RunLine(keyword, chunk).empty()) {
        end = j + 1;
      } else if (end > i) {
        break;
      }
    }
    if (end == i) {
      Unreachable(std::string(keyword) + " " + Abbreviated(words[i]));
      ++i;
      continue;
    }
    chunk.resize(end - i);
    Put(RunLine(keyword, chunk));
    i = end;
  }
}

std::string SourceWriter::TagsLine(const std::vector<std::string_view>& items) {
  std::vector<std::string> expected = Owned(items);
  // The first item as written: "A-Z" for the letters mark at its end.
  std::vector<std::string> firsts;
  if (!items.empty()) {
    std::string first(items[0]);
    static const std::string kLetters("\xFF  ");
    if (EndsWith(first, kLetters)) firsts.push_back(first.substr(0, first.size() - 3) + "A-Z");
    firsts.push_back(first);
  } else {
    firsts.push_back("");
  }
  std::vector<std::vector<std::string>> formsInTurn;
  for (const std::string& first : firsts) {
    std::vector<std::string> written = expected;
    if (!written.empty()) written[0] = first;
    std::optional<std::string> text = StringListText(written);
    if (text && !reading::HasLowerCase(*text)) formsInTurn.push_back(ValueForms(*text, kWholeValue));
  }
  static const std::vector<std::string> kKeyword{"HIGHLIGHT_TAGS"};
  auto accepts = [&](const std::string& f) { return reading::StringListItems(ValueOf(f, true), true) == expected; };
  return FirstReadBack(ValueLinesInTurn{kKeyword, formsInTurn, kEverySeparator}, WholeLineAnd(accepts));
}

std::string SourceWriter::IndentLine(const char* keyword, const Record& r, int32_t value) {
  if (value == 0) return "";
  if (value == kRemovedList) {
    Unreachable(std::string(keyword) + " removed (-1): _RESET gives none (0)");
    return "";
  }
  ItemList list;
  std::string error;
  DecodeItems(b_, *p_.At(Target(r.offset, value) - 1), &list, &error);
  std::vector<std::string> items = Owned(list.items);
  std::string text = Join(items, ",");
  std::string line;
  bool ok = !reading::HasLowerCase(text);
  for (const std::string& item : items) ok = ok && item.find(',', 1) == std::string::npos;
  if (ok) {
    std::vector<std::string> forms = ValueForms(text, kWholeValue);
    for (const std::string& f : ValueForms(text + ",", kWholeValue)) forms.push_back(f);
    line = FirstValueLine({keyword}, forms, [&](const std::string& f) {
      std::string v = ValueOf(f, true);
      return v != "_RESET" && IndentItems(v) == items;
    });
  }
  if (line.empty()) Unreachable(std::string(keyword) + " " + Items(list.items));
  return line;
}

namespace {

// The INPUT_KEYWORDS line of the keywords, or "".
std::string InputKeywordsLine(const std::vector<std::string>& words) {
  for (const std::string& w : words)
    if (w.find_first_of(", ") != std::string::npos) return "";
  // Keywords apart by ", " as people write them; by a comma alone where
  // that is what keeps the line within its length.  A comma after the last
  // one keeps a lone _RESET from being read as the value _RESET.
  std::vector<std::vector<std::string>> formsInTurn;
  for (const char* separator : {", ", ","}) {
    std::string text = words.empty() ? "," : Join(words, separator);
    if (reading::HasLowerCase(text)) return "";
    std::vector<std::string> forms = ValueForms(text, kWholeValue);
    for (const std::string& f : ValueForms(text + ",", kWholeValue)) forms.push_back(f);
    formsInTurn.push_back(std::move(forms));
  }
  static const std::vector<std::string> kKeyword{"INPUT_KEYWORDS"};
  auto accepts = [&](const std::string& f) {
    std::string v = ValueOf(f, true);
    return v != "_RESET" && InputItems(v) == words;
  };
  return FirstReadBack(ValueLinesInTurn{kKeyword, formsInTurn, kEverySeparator}, WholeLineAnd(accepts));
}

}  // namespace

void SourceWriter::InputKeywords(const Record& r, const ExtensionFields& x) {
  std::set<uint32_t> seen;
  for (uint32_t at = x.inputKeywords != 0 ? Target(r.offset, x.inputKeywords) : 0; at != 0 && seen.insert(at).second;) {
    kpro::InputKeywords in;
    std::string error;
    if (!DecodeInputKeywords(b_, *p_.At(at), &in, &error)) break;
    std::string line = InputKeywordsLine(Owned(in.keywords));
    if (PutLine(line, "INPUT_KEYWORDS " + Items(in.keywords)) && in.macro != 0) {
      std::string_view macro = StringOf(at, in.macro);
      PutLine(WholeValueLine("INPUT_MACRO", macro, false), "INPUT_MACRO " + Abbreviated(macro));
    }
    at = in.next != 0 ? Target(at, in.next) : 0;
  }
}

namespace {

// The forms of a STYLEWORD line after its keyword, in the order tried.
// The forms of a STYLEWORD value, with its flag words: after " = ", and
// against the '='.
struct StyleWordForms {
  std::vector<std::string> spaced, againstEquals;
};
StyleWordForms FormsOf(const StyleWord& w) {
  std::string flags = w.flags != 0 ? FlagsText(w.flags, kStyleWordFlags) : "";
  // A word of 16 characters is kept cut: it may be written longer.
  std::vector<std::string> words{std::string(w.word)};
  if (w.word.size() == style::kWordBytes) words.insert(words.end(), {std::string(w.word) + "X", std::string(w.word) + "\""});
  StyleWordForms forms;
  for (const std::string& word : words) {
    for (const std::string& f : ValueForms(word, {false, w.flags == 0})) {
      if (!StripQuotes(f).quoted) continue;
      forms.spaced.push_back(f + (flags.empty() ? "" : " " + flags));
      // Against the '=', a word without blanks ends at the first blank,
      // its flags written right after its closing quote; a double quote
      // after that blank may keep a "/*" of the word from starting a comment.
      if (word.find(' ') == std::string::npos) forms.againstEquals.push_back(f + flags + " \"");
    }
  }
  return forms;
}

}  // namespace

void SourceWriter::StyleWords(const Record& r, const ExtensionFields& x) {
  if (x.styleWords == 0) return;
  static const std::vector<std::string> kKeyword{"STYLEWORD"};
  for (const Record* s = p_.At(Target(r.offset, x.styleWords)); s != nullptr && s->tag == kTagStyleWord;
       s = p_.At(s->end)) {
    StyleWord w;
    std::string error;
    if (!DecodeStyleWord(b_, *s, &w, &error)) break;
    StyleWordForms forms = FormsOf(w);
    ValueLines lines{kKeyword, forms.spaced, kEverySeparator, &forms.againstEquals};
    std::string line = FirstReadBack(lines, [&](const std::string& l, const std::string&) {
      std::string word;
      uint32_t read = 0;
      return reading::StyleWordOfLine(l, &word, &read) && word == w.word && read == w.flags;
    });
    PutLine(line, "STYLEWORD " + Abbreviated(w.word));
  }
}

}  // namespace kprodump::printer
