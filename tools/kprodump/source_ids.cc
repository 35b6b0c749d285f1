// The source of a section's function and OpenFile identification lines.
#include "source_writer.h"

#include "dump.h"
#include "openfile_pattern.h"
#include "view.h"

namespace kprodump::printer {

namespace {

// The settings after a FUNCTION_ID pattern's flag words; columns counted
// from 1 (a column below 0 as it is).
std::string FunctionIdSettings(const FunctionIdEntry& f) {
  bool range = f.flags & funcid::kFlagColumnRange;
  std::string settings = "WORDNUM=" + Num(f.wordNum);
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
  return settings;
}

// The forms of a FUNCTION_ID value, with its flag words and settings, in
// the order tried: after " = ", and against the '='.
struct FunctionIdForms {
  std::vector<std::string> spaced, againstEquals;
};
FunctionIdForms FormsOf(std::string_view pattern, const FunctionIdEntry& f) {
  std::string words = FlagsText(f.flags & ~funcid::kFlagColumnRange, kFunctionIdFlags);
  if (words == "0") words = "NONE";
  std::string settings = FunctionIdSettings(f);
  std::string tail = " " + words + ", " + settings;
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
  // A pattern without blanks may also stand against the '=': its first
  // blank ends it, and the flag words follow the blank after that.
  std::vector<std::string> against;
  if (pattern.find(' ') == std::string_view::npos) {
    for (const std::string& form : ValueForms(pattern, {false, true}))
      if (StripQuotes(form).quoted) against.push_back(form + "  " + words + ", " + settings);
  }
  return {forms, against};
}

bool ReadsAs(const reading::FunctionIdLine& read, std::string_view pattern, const FunctionIdEntry& f) {
  return read.pattern == pattern && read.flags == f.flags && read.wordNum == f.wordNum &&
         read.column1 == f.column1 && read.column2 == f.column2 && read.maxLines == f.maxLines &&
         read.startLine == f.startLine && read.nameOffset == f.nameOffset && read.nameLength == f.nameLength &&
         !read.unknownKey;
}

// The FUNCTION_ID line of an entry, or "".
std::string FunctionIdLine(std::string_view pattern, const FunctionIdEntry& f) {
  if (f.patternLength != static_cast<int32_t>(pattern.size()) || reading::HasLowerCase(pattern) ||
      pattern == "_RESET" || pattern == "_RESET;" || f.column1 == INT32_MAX || f.column2 == INT32_MAX)
    return "";
  static const std::vector<std::string> kKeyword{"FUNCTION_ID"};
  FunctionIdForms forms = FormsOf(pattern, f);
  ValueLines lines{kKeyword, forms.spaced, kEverySeparator, &forms.againstEquals};
  return FirstReadBack(lines, [&](const std::string& line, const std::string&) {
    reading::FunctionIdLine read;
    return reading::FunctionIdOfLine(line, &read) && ReadsAs(read, pattern, f);
  });
}

}  // namespace

void SourceWriter::FunctionIds(const Record& r, const ExtensionFields& x) {
  if (x.functionIdList == 0) return;
  uint32_t first = Target(r.offset, x.functionIdList);
  ListRecord l;
  std::string error;
  if (!DecodeList(b_, *p_.At(first - list::kEntries), &l, &error)) return;
  WalkList(b_, l, [&](uint32_t e) {
    FunctionIdEntry f;
    DecodeFunctionIdEntry(b_, e, &f);
    std::string_view pattern = StringOf(e, f.pattern);
    PutLine(FunctionIdLine(pattern, f), "FUNCTION_ID " + Abbreviated(pattern));
  });
}

namespace {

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
      reading::Unquoted u = StripQuotes(asWritten ? f : UpperCased(f));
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

// What an OPENFILE_ID line must give: its three texts in full, its marks,
// and the settings after its pattern.
struct OpenFileWanted {
  std::string lead, second, third;
  bool rescan = false, blankSecond = false;
  bool ok = true;  // false: no line gives the entry
  std::vector<OpenFileSetting> settings;
};

// Patterns that may give the texts; the pattern's own reading picks.  The
// second text follows the last \F; a \R takes the text before it as the
// second text (and marks the pattern), and a \C the text before it as the
// third.  Texts the pattern gives and drops again may stand between them,
// as the third text before the second, or as a "/*" or a double quote where
// a comment needs one between the line's first two quotes.
std::vector<std::string> OpenFilePatterns(const OpenFileWanted& w, const std::string& lead, const std::string& third) {
  std::vector<std::string> fronts{lead};
  for (const char* junk : {"", "/*", "\"", "\"/*"}) {
    if (*junk != '\0') fronts.push_back(lead + "\\F" + junk);
    fronts.push_back(lead + "\\C" + junk);
  }
  if (!third.empty()) fronts.push_back(lead + "\\F" + third + "\\C");
  std::vector<std::string> heads;
  for (const std::string& front : fronts) {
    if (w.rescan) {
      heads.insert(heads.end(), {front + "\\F" + w.second + "\\R", front + "\\R\\F" + w.second});
    } else {
      heads.push_back(front + "\\F" + w.second);
    }
  }
  heads.push_back(w.rescan ? lead + "\\R" : lead);
  std::vector<std::string> tails = third.empty() ? std::vector<std::string>{"", "\\C"}
                                                 : std::vector<std::string>{"", "\\C", "\\C" + third + "\\C", third + "\\C"};
  std::vector<std::string> patterns;
  for (const std::string& head : heads)
    for (const std::string& tail : tails)
      if (std::find(patterns.begin(), patterns.end(), head + tail) == patterns.end()) patterns.push_back(head + tail);
  return patterns;
}

// The lead and third text a pattern gives, for one way of reading the
// entry's texts.
struct OpenFileReading {
  std::string lead, third;
};

// Whether the pattern, cut at its escapes, gives the texts and marks of
// the entry, read one way.
bool GivesEntry(std::string pattern, const OpenFileWanted& w, const OpenFileReading& r) {
  OpenFilePattern t = CutOpenFilePattern(pattern.data());
  return t.lead == r.lead && t.second == w.second && t.third == r.third && t.rescan == w.rescan &&
         t.blankSecond == w.blankSecond;
}

// The generator of the OPENFILE_ID lines: separator by separator (the
// settings are read from the line on, so none against the pattern), reading
// by reading, pattern form by pattern form, each with the settings' forms
// in their order.  Built one at a time, so that a file whose entries have
// many forms is not held up by building them all.
struct OpenFileLines {
  const OpenFileWanted& w;
  const std::vector<OpenFileReading>& readings;

  template <typename Try>
  bool operator()(Try&& offer) const {
    static const std::string kKeyword = "OPENFILE_ID";
    for (const std::string& separator : Separators(kKeyword, kValueRunsOn))
      if (Offer(kKeyword + separator, offer)) return true;
    return false;
  }

  template <typename Try>
  bool Offer(const std::string& head, Try& offer) const {
    for (const OpenFileReading& r : readings) {
      for (const std::string& pattern : OpenFilePatterns(w, r.lead, r.third)) {
        if (reading::HasLowerCase(pattern)) break;
        // The pattern's own reading picks the patterns worth their settings.
        if (!GivesEntry(pattern, w, r)) continue;
        for (const std::string& f : ClosedForms(pattern)) {
          bool found = FirstSettingsTail(w.settings, [&](const std::string& tail) {
            std::string form = f + tail;
            return offer(head + form, form);
          });
          if (found) return true;
        }
      }
    }
    return false;
  }
};

// The texts in full: what the field kept, and a stand-in for what it lost
// (X, or blanks for a second text of blanks only); the settings after the
// pattern, in each order, in every combination of the forms of their
// values, only the last leaving its quote open.
OpenFileWanted WantedOpenFile(const OpenFileIdEntry& o, std::string_view path) {
  OpenFileWanted w;
  w.blankSecond = o.flags & openid::kFlagBlankSecond;
  w.rescan = o.flags & openid::kFlagRescan;
  auto full = [&w](std::string_view kept, int32_t length, char filler) {
    // No line holds a text longer than a line.
    if (length < static_cast<int32_t>(kept.size()) || length > static_cast<int32_t>(reading::kLongestLine) ||
        (kept.size() < openid::kTextBytes && length != static_cast<int32_t>(kept.size())))
      w.ok = false;
    std::string t(kept);
    if (w.ok && length > static_cast<int32_t>(kept.size())) t.append(static_cast<size_t>(length) - kept.size(), filler);
    return t;
  };
  w.lead = full(o.lead, o.leadLength, 'X');
  w.second = full(o.second, o.secondLength, w.blankSecond ? ' ' : 'X');
  w.third = full(o.third, o.thirdLength, 'X');
  // WORDNUM may also take a double quote behind its number (its reading
  // stops before it), which may keep a "/*" before it from starting a comment.
  std::string number = o.wordNum == -1 ? std::string("LAST") : Num(o.wordNum);
  w.settings.push_back({" WORDNUM=", {{number, Num(o.wordNum) + "\""}, {}}});
  bool pathSearch = o.flags & openid::kFlagPathSearch;
  if (o.path != 0) {
    w.settings.push_back({pathSearch ? " PATHSEARCH=" : " PATH=", OpenFileValues(path, pathSearch, false)});
  } else if (pathSearch) {
    w.ok = false;
  }
  if (!o.defaultExt.empty())
    w.settings.push_back(
        {" DEFAULT_EXT=", OpenFileValues(o.defaultExt, false, o.defaultExt.size() == openid::kDefaultExtBytes)});
  if (o.flags & openid::kFlagNoBlanks) w.settings.push_back({" NO_BLANKS", {{""}, {}}});
  return w;
}

// The ways of reading the entry's texts: as they are, then, where the lead
// lost characters that the third kept, with those as the third's: a \C
// after a backslash of the lead makes the third text the lead's own end.
std::vector<OpenFileReading> OpenFileReadings(const OpenFileIdEntry& o, const OpenFileWanted& w) {
  if (!w.ok) return {};
  std::vector<OpenFileReading> readings{{w.lead, w.third}};
  const std::string& lead = w.lead;
  size_t k = lead.size() > w.third.size() ? lead.size() - w.third.size() : 0;
  if (!w.third.empty() && k > 0 && k <= o.lead.size() && lead[k - 1] == '\\') {
    std::string joined(o.lead);
    for (size_t p = joined.size(); p < lead.size(); ++p) joined += p - k < o.third.size() ? o.third[p - k] : 'X';
    std::string end = joined.substr(k);
    if (joined != lead && end.compare(0, o.third.size(), o.third) == 0) readings.push_back({joined, end});
  }
  return readings;
}

// The OPENFILE_ID line of an entry whose PATH or PATHSEARCH value is `path`.
std::string OpenFileIdLine(const OpenFileIdEntry& o, std::string_view path) {
  OpenFileWanted w = WantedOpenFile(o, path);
  std::vector<OpenFileReading> readings = OpenFileReadings(o, w);
  return FirstReadBack(OpenFileLines{w, readings}, [&](const std::string& line, const std::string& form) {
    if (!reading::ReadsWhole(line)) return false;
    std::string read = StripQuotes(UpperCased(form)).text;
    return std::any_of(readings.begin(), readings.end(), [&](const OpenFileReading& r) { return GivesEntry(read, w, r); });
  });
}

}  // namespace

void SourceWriter::OpenFileIds(const Record& r, const ExtensionFields& x) {
  if (x.openFileIdList == 0) return;
  uint32_t first = Target(r.offset, x.openFileIdList);
  ListRecord l;
  std::string error;
  if (!DecodeList(b_, *p_.At(first - list::kEntries), &l, &error)) return;
  WalkList(b_, l, [&](uint32_t e) {
    OpenFileIdEntry o;
    DecodeOpenFileIdEntry(b_, e, &o);
    std::string line = OpenFileIdLine(o, o.path != 0 ? StringOf(e, o.path) : std::string_view());
    if (!line.empty() && (o.leadLength > static_cast<int32_t>(o.lead.size()) ||
                          o.secondLength > static_cast<int32_t>(o.second.size()) ||
                          o.thirdLength > static_cast<int32_t>(o.third.size())))
      Put("* The compiled profile keeps 16 characters of a text; the ones after them stand for those it lost.");
    PutLine(line, "OPENFILE_ID lead " + Abbreviated(o.lead) + " second " + Abbreviated(o.second) + " third " + Abbreviated(o.third));
  });
}

}  // namespace kprodump::printer
