// The source of a section's function and OpenFile identification lines.
#include "source_writer.h"

#include "dump.h"
#include "view.h"

namespace kprodump::printer {

// --- Identification --------------------------------------------------------

void SourceWriter::FunctionIds(const Record& r, const ExtensionFields& x) {
  if (x.functionIdList == 0) return;
  uint32_t first = Target(r.offset, x.functionIdList);
  ListRecord l;
  std::string error;
  if (!DecodeList(b_, *p_.At(first - list::kEntries), &l, &error)) return;
  for (uint32_t i = 0; i + 1 < l.count; ++i) {
    uint32_t e = l.entries + i * l.entrySize;
    FunctionIdEntry f;
    DecodeFunctionIdEntry(b_, e, &f);
    if (f.patternLength == 0) break;
    std::string_view pattern = StringOf(e, f.pattern);
    std::string what = "FUNCTION_ID " + Shown(pattern);
    if (f.patternLength != static_cast<int32_t>(pattern.size()) || reading::HasLowerCase(pattern) ||
        pattern == "_RESET" || pattern == "_RESET;") {
      Unreachable(what);
      continue;
    }
    bool range = f.flags & funcid::kFlagColumnRange;
    std::string words = FlagsText(f.flags & ~funcid::kFlagColumnRange, kFunctionIdFlags);
    std::string settings = "WORDNUM=" + Num(f.wordNum);
    // Columns are written counted from 1 (a column below 0 as it is).
    bool columnsOk = f.column1 != INT32_MAX && f.column2 != INT32_MAX;
    auto column = [](int32_t c) { return Num(c >= 0 ? static_cast<int64_t>(c) + 1 : c); };
    if (range && f.column1 >= 0) {
      settings += " COLUMN=" + column(f.column1) + "-" + column(f.column2);
    } else if (range) {
      settings += " COLUMN=1-1 COLUMN=" + column(f.column1) + "&" + column(f.column2);
    } else if (f.column2 == -1 && f.column1 >= 0) {
      settings += " COLUMN=" + column(f.column1);
    } else if (f.column1 != -1 || f.column2 != -1) {
      settings += " COLUMN=" + column(f.column1) + "&" + column(f.column2);
    }
    if (f.maxLines != -1) settings += " MAXLINES=" + Num(f.maxLines);
    if (f.startLine != 1) settings += " STARTLINE=" + Num(f.startLine);
    if (f.nameOffset != -99) settings += " NAME_OFFSET=" + Num(f.nameOffset);
    if (f.nameLength != -1) settings += " NAME_LENGTH=" + Num(f.nameLength);
    std::string tail = " " + (words == "0" ? std::string("NONE") : words) + ", " + settings;
    // A double quote after the last number (its reading stops before it) may
    // keep a "/*" of the pattern from starting a comment.
    std::vector<std::string> forms;
    for (const std::string& form : ClosedForms(pattern)) forms.push_back(form + tail);
    for (const std::string& form : ClosedForms(pattern)) forms.push_back(form + tail + "\"");
    // A pattern no closing quote can end (it ends with a backslash) ends at a
    // comment instead: with a quote of its own escaped, the compiler then
    // finds no flag words and takes the settings from behind the comment.
    if (f.flags == 0 || f.flags == funcid::kFlagColumnRange) {
      for (const std::string& form : ValueForms(pattern, {false, true})) {
        reading::Unquoted u = StripQuotes(form);
        if (u.quoted && !u.closed && u.removed > 0) forms.push_back(form + "/*," + settings);
      }
    }
    for (std::string& form : forms) form = "= " + form;
    // A pattern without blanks may also stand against the '=': its first
    // blank ends it, and the flag words follow the blank after that.
    if (pattern.find(' ') == std::string_view::npos) {
      for (const std::string& form : ValueForms(pattern, {false, true}))
        if (StripQuotes(form).quoted) forms.push_back("=" + form + "  " + (words == "0" ? std::string("NONE") : words) + ", " + settings);
    }
    std::string line;
    for (const std::string& form : forms) {
      reading::FunctionIdLine read;
      if (!columnsOk || !reading::FunctionIdOfLine(form, &read)) continue;
      if (read.pattern == pattern && read.flags == f.flags && read.wordNum == f.wordNum &&
          read.column1 == f.column1 && read.column2 == f.column2 && read.maxLines == f.maxLines &&
          read.startLine == f.startLine && read.nameOffset == f.nameOffset && read.nameLength == f.nameLength &&
          !read.unknownKey) {
        line = "FUNCTION_ID " + form;
        break;
      }
    }
    PutLine(line, what);
  }
}

// How an OPENFILE_ID setting's value may be written: as a token (no blank,
// tab, comma, semicolon or '=' in it, no quote at its start) or quoted, and,
// as the line's last setting, quoted and left open; a PATHSEARCH value
// always quoted and read as written, the others read upper-cased.  A value
// the entry keeps cut to its field may have been longer: then also with a
// character more.
struct SettingForms {
  std::vector<std::string> anywhere, last;
};
SettingForms OpenFileValues(std::string_view value, bool asWritten, bool cut) {
  SettingForms out;
  std::vector<std::string> texts{std::string(value)};
  // A character more may also keep a "/*" of the value from starting a comment.
  if (cut) texts.insert(texts.end(), {std::string(value) + "X", std::string(value) + "\""});
  for (const std::string& text : texts) {
    std::vector<std::string> forms;
    for (const std::string& f : ValueForms(text, {false, true}))
      if (StripQuotes(f).quoted) forms.push_back(f);
    if (!asWritten && !text.empty() && text.find_first_of(std::string(" \t,;=", 5)) == std::string::npos &&
        text[0] != '"' && text[0] != '\'')
      forms.insert(forms.begin(), text);
    for (const std::string& f : forms) {
      reading::Unquoted u = StripQuotes(asWritten ? f : Upper(f));
      if (u.text.substr(0, cut ? value.size() : std::string::npos) != value || u.text.size() < value.size()) continue;
      (u.quoted && !u.closed ? out.last : out.anywhere).push_back(f);
    }
  }
  return out;
}

// One setting of an OPENFILE_ID line: its key and the forms of its value.
struct OpenFileSetting {
  std::string key;
  SettingForms values;
};

// Calls accept(tail) on the settings text of each combination of the
// settings' value forms in the given order (the first setting's form
// varying slowest; only the last setting may take a form left open), and
// stops at the first tail accepted.  True when one was.
template <typename Accept>
bool EachCombination(const std::vector<OpenFileSetting>& settings, const std::vector<size_t>& order, size_t k,
                     std::string* tail, Accept& accept) {
  if (k == order.size()) return accept(*tail);
  const OpenFileSetting& setting = settings[order[k]];
  size_t keep = tail->size();
  auto tryForms = [&](const std::vector<std::string>& forms) {
    for (const std::string& form : forms) {
      tail->append(setting.key).append(form);
      bool accepted = EachCombination(settings, order, k + 1, tail, accept);
      tail->resize(keep);
      if (accepted) return true;
    }
    return false;
  };
  return tryForms(setting.values.anywhere) || (k + 1 == order.size() && tryForms(setting.values.last));
}

// The same over every order of the settings, orders in lexical order.
template <typename Accept>
bool FirstSettingsTail(const std::vector<OpenFileSetting>& settings, Accept accept) {
  std::vector<size_t> order(settings.size());
  for (size_t k = 0; k < order.size(); ++k) order[k] = k;
  std::string tail;
  do {
    if (EachCombination(settings, order, 0, &tail, accept)) return true;
  } while (std::next_permutation(order.begin(), order.end()));
  return false;
}

void SourceWriter::OpenFileIds(const Record& r, const ExtensionFields& x) {
  if (x.openFileIdList == 0) return;
  uint32_t first = Target(r.offset, x.openFileIdList);
  ListRecord l;
  std::string error;
  if (!DecodeList(b_, *p_.At(first - list::kEntries), &l, &error)) return;
  for (uint32_t i = 0; i + 1 < l.count; ++i) {
    uint32_t e = l.entries + i * l.entrySize;
    OpenFileIdEntry o;
    DecodeOpenFileIdEntry(b_, e, &o);
    if (!(o.flags & openid::kFlagUsed)) break;
    std::string what = "OPENFILE_ID lead " + Shown(o.lead) + " second " + Shown(o.second) + " third " + Shown(o.third);
    // The texts in full: what the field kept, and a stand-in for what it lost
    // (X, or blanks for a second text of blanks only).
    bool blankSecond = o.flags & openid::kFlagBlankSecond;
    bool ok = true;
    auto full = [&](std::string_view kept, int32_t length, char filler) {
      // No line holds a text longer than a line.
      if (length < static_cast<int32_t>(kept.size()) || length > static_cast<int32_t>(reading::kLongestLine) ||
          (kept.size() < openid::kTextBytes && length != static_cast<int32_t>(kept.size())))
        ok = false;
      std::string t(kept);
      if (ok && length > static_cast<int32_t>(kept.size())) t.append(static_cast<size_t>(length) - kept.size(), filler);
      return t;
    };
    std::string lead = full(o.lead, o.leadLength, 'X');
    std::string second = full(o.second, o.secondLength, blankSecond ? ' ' : 'X');
    std::string third = full(o.third, o.thirdLength, 'X');
    bool rescan = o.flags & openid::kFlagRescan;
    // The settings after the pattern, in each order, in every combination of
    // the forms of their values; only the last may leave its quote open.
    // WORDNUM may also take a double quote behind its number (its reading
    // stops before it), which may keep a "/*" before it from starting a comment.
    std::vector<OpenFileSetting> parts{{" WORDNUM=", {{o.wordNum == -1 ? std::string("LAST") : Num(o.wordNum), Num(o.wordNum) + "\""}, {}}}};
    bool pathSearch = o.flags & openid::kFlagPathSearch;
    if (o.path != 0) {
      parts.push_back({pathSearch ? " PATHSEARCH=" : " PATH=", OpenFileValues(StringOf(e, o.path), pathSearch, false)});
    } else if (pathSearch) {
      ok = false;
    }
    if (!o.defaultExt.empty())
      parts.push_back({" DEFAULT_EXT=", OpenFileValues(o.defaultExt, false, o.defaultExt.size() == openid::kDefaultExtBytes)});
    if (o.flags & openid::kFlagNoBlanks) parts.push_back({" NO_BLANKS", {{""}, {}}});
    auto search = [&](const std::string& lead, const std::string& third) {
      // Patterns that may give the texts; the pattern's own reading picks.
      // The second text follows the last \F; a \R takes the text before it
      // as the second text (and marks the pattern), and a \C the text before
      // it as the third.  Texts the pattern gives and drops again may stand
      // between them, as the third text before the second, or as a "/*" or a
      // double quote where a comment needs one between the line's first two
      // quotes.
      std::vector<std::string> fronts{lead};
      for (const char* junk : {"", "/*", "\"", "\"/*"}) {
        if (*junk != '\0') fronts.push_back(lead + "\\F" + junk);
        fronts.push_back(lead + "\\C" + junk);
      }
      if (!third.empty()) fronts.push_back(lead + "\\F" + third + "\\C");
      std::vector<std::string> heads;
      for (const std::string& front : fronts) {
        if (rescan) {
          heads.insert(heads.end(), {front + "\\F" + second + "\\R", front + "\\R\\F" + second});
        } else {
          heads.push_back(front + "\\F" + second);
        }
      }
      if (rescan) heads.push_back(lead + "\\R");
      if (!rescan) heads.push_back(lead);
      std::vector<std::string> tails = third.empty() ? std::vector<std::string>{"", "\\C"}
                                                     : std::vector<std::string>{"", "\\C", "\\C" + third + "\\C", third + "\\C"};
      std::vector<std::string> patterns;
      for (const std::string& head : heads)
        for (const std::string& tail : tails)
          if (std::find(patterns.begin(), patterns.end(), head + tail) == patterns.end()) patterns.push_back(head + tail);
      // The first line, pattern form by pattern form, each with the settings'
      // forms in their order, that reads back; built one at a time, so that a
      // file whose entries have many forms is not held up by building them all.
      std::string line;
      for (const std::string& pattern : patterns) {
        if (!ok || reading::HasLowerCase(pattern)) break;
        reading::PatternTexts t = reading::CutOpenFilePattern(pattern);
        if (t.lead != lead || t.second != second || t.third != third || t.rescan != rescan || t.blankSecond != blankSecond)
          continue;
        for (const std::string& f : ClosedForms(pattern)) {
          bool found = FirstSettingsTail(parts, [&](const std::string& tail) {
            std::string form = f + tail;
            std::string candidate = "OPENFILE_ID = " + form;
            if (!reading::ReadsWhole(candidate) || StripQuotes(Upper(form)).text != pattern) return false;
            line = candidate;
            return true;
          });
          if (found) break;
        }
        if (!line.empty()) break;
      }
      return line;
    };
    std::string line = search(lead, third);
    // A \C after a backslash of the lead makes the third text the lead's own
    // end: where the lead lost characters that the third kept, they are the
    // third's.
    size_t k = lead.size() > third.size() ? lead.size() - third.size() : 0;
    if (line.empty() && ok && !third.empty() && k > 0 && k <= o.lead.size() && lead[k - 1] == '\\') {
      std::string joined(o.lead);
      for (size_t p = joined.size(); p < lead.size(); ++p) joined += p - k < o.third.size() ? o.third[p - k] : 'X';
      std::string end = joined.substr(k);
      if (joined != lead && end.compare(0, o.third.size(), o.third) == 0) line = search(joined, end);
    }
    if (!line.empty() && (o.leadLength > static_cast<int32_t>(o.lead.size()) ||
                          o.secondLength > static_cast<int32_t>(o.second.size()) ||
                          o.thirdLength > static_cast<int32_t>(o.third.size())))
      Put("* The compiled profile keeps 16 characters of a text; the ones after them stand for those it lost.");
    PutLine(line, what);
  }
}

}  // namespace kprodump::printer
