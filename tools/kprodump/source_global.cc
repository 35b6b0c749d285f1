// The source of the global part: switches, settings, colours, brackets,
// strings, keys and disks.
#include "source_writer.h"

#include <cstring>
#include <set>

#include "dump.h"
#include "effective.h"
#include "keys.h"
#include "view.h"

namespace kprodump::printer {

// --- The global part -------------------------------------------------------

void SourceWriter::Global() {
  // Each part writes its own blank line and heading, and skips both when it holds nothing.
  GlobalSwitches();
  GlobalSettings();
  Colours();
  Strings();
  GlobalKeys();
  Disks();
}

void SourceWriter::GlobalSwitches() {
  // Absent switches and a word of zero are treated alike: no heading.
  if (g_.switches.value_or(0) == 0) return;
  Put("");
  Put("* Global switches");
  for (const SwitchWord* row = kGlobalSwitches; row->keyword != nullptr; ++row)
    if (*g_.switches & row->bit) Put(std::string(row->keyword) + " = " + row->setValue);
}

void SourceWriter::GlobalSettings() {
  if (!g_.settings) return;
  const kpro::GlobalSettings& s = *g_.settings;
  const kpro::GlobalSettings d = DefaultGlobalSettings();
  // The lines are gathered before any is put, so that the heading appears only if some setting
  // differs from its default.
  std::vector<std::string> lines;
  auto character = [&](const char* keyword, uint8_t c, uint8_t byDefault) {
    if (c == byDefault) return;
    // Code 0 is written as an empty value, and the check below reads an empty value back as 0, so
    // the two agree.
    std::string text = c == 0 ? std::string() : std::string(1, static_cast<char>(c));
    lines.push_back(FirstValueLine({keyword}, ValueForms(text, kWholeValue), [&](const std::string& f) {
      std::string v = ValueOf(f, true);
      return (v.empty() ? 0 : static_cast<uint8_t>(v[0])) == c;
    }));
    // An empty line means that no form of the value read back as this character. The mark keeps
    // the report in its place among the other lines until the loop at the end sorts them out.
    if (lines.back().empty()) lines.back() = kUnreachableMark + std::string(keyword) + " " + CharText(c);
  };
  auto number = [&](const char* keyword, int32_t n, int32_t byDefault) {
    if (n != byDefault) lines.push_back(std::string(keyword) + " = " + Num(n));
  };
  auto size = [&](const char* keyword, int32_t n, int32_t byDefault) {
    if (n != byDefault) lines.push_back(std::string(keyword) + " = " + CursorSizeName(static_cast<uint32_t>(n)));
  };
  character("LINEND_CHAR", s.linendChar, d.linendChar);
  character("ESCAPE_CHAR", s.escapeChar, d.escapeChar);
  character("NULL_CHAR", s.nullChar, d.nullChar);
  number("CMD_WINDOWSIZE", s.cmdWindowSize, d.cmdWindowSize);
  number("CMD_WINDOWWIDTH", s.cmdWindowWidth, d.cmdWindowWidth);
  // Zero is caught before the comparison with the default, since a plain number line for it would
  // not compile.
  if (s.bookmarkCount == 0) {
    lines.push_back(kUnreachableMark + std::string("BOOKMARKS 0 (the compiler refuses it)"));
  } else {
    number("BOOKMARKS", s.bookmarkCount, d.bookmarkCount);
  }
  number("FN_COMPLETION", s.completionThreshold, d.completionThreshold);
  size("CURSOR_REPLACE", s.cursorReplace, d.cursorReplace);
  size("CURSOR_INSERT", s.cursorInsert, d.cursorInsert);
  // One line carries both numbers, so a change in either writes both.
  if (s.autoBookmarkFirst != d.autoBookmarkFirst || s.autoBookmarkSecond != d.autoBookmarkSecond)
    lines.push_back("AUTO_BOOKMARKS = " + Num(s.autoBookmarkFirst) + " " + Num(s.autoBookmarkSecond));
  if (lines.empty()) return;
  Put("");
  Put("* Screen, cursor and bookmarks");
  for (const std::string& l : lines) {
    // Only a mark at the very start counts; it is cut off before the rest is reported.
    if (l.rfind(kUnreachableMark, 0) == 0) {
      Unreachable(l.substr(std::strlen(kUnreachableMark)));
    } else {
      Put(l);
    }
  }
}

void SourceWriter::Colours() {
  bool heading = false;
  // Shared by the four groups below: the first one with something to write puts the heading, and
  // later calls do nothing.
  auto head = [&] {
    if (heading) return;
    Put("");
    Put("* Colours");
    heading = true;
  };
  for (int area = 0; area < colour::kAreaCount; ++area) {
    if (!g_.colours[area]) continue;
    head();
    std::string line = "COLOUR " + std::string(kColourAreaNames[area]) + " = " + AttributeText(*g_.colours[area]);
    Put(line);
  }
  for (const auto& [number, text] : g_.xColours) {
    head();
    std::string name = number == colour::kReverse ? kReverseName : ColourName(number);
    // The colour is read as the first name its text starts with, so a double
    // quote may follow it: one that keeps a "/*" of the text from starting a
    // comment, where the text closes it after that.  The text is kept as
    // written, from its first character that is not a blank.
    std::string keyword = "X-COLOUR " + name;
    // An empty text, or one that starts with a blank, is accepted in no form and so is left to the
    // report in PutLine.
    std::string line = FirstValueLine({keyword, keyword + "\""}, {std::string(text)},
                                      [](const std::string& f) { return !f.empty() && f[0] != ' '; }, kSpacedOnly);
    PutLine(line, keyword + " " + Abbreviated(text));
  }
  if (g_.brackets) {
    head();
    const std::vector<std::string> items = Owned(*g_.brackets);
    std::optional<std::string> text = StringListText(items);
    std::string line;
    // A list with no text form, or with lower case in it, leaves the line empty, and its items are
    // then reported instead.
    if (text && !reading::HasLowerCase(*text)) {
      line = FirstValueLine({"BRACKETS"}, ValueForms(*text, kWholeValue), [&](const std::string& f) {
        return reading::StringListItems(ValueOf(f, true), false) == items;
      });
    }
    PutLine(line, "BRACKETS " + Items(*g_.brackets));
  }
  if (g_.defaultExtensions) {
    head();
    const std::vector<std::string> items = Owned(*g_.defaultExtensions);
    std::string line = CommaListLine("DEFAULT_EXT", items);
    PutLine(line, "DEFAULT_EXT " + Items(*g_.defaultExtensions));
  }
}

void SourceWriter::Strings() {
  bool heading = false;
  for (uint32_t i = 0; i < strings::kSlotCount; ++i) {
    if (!g_.strings[i]) continue;
    if (!heading) {
      Put("");
      Put("* Strings and synonyms");
      heading = true;
    }
    // A slot may go by several keywords; any of them may give the line, while the report names the
    // first.
    std::vector<std::string> keywords = GlobalStringKeywords(i);
    PutLine(WholeValueLine(keywords, *g_.strings[i], false), keywords[0] + " = " + Abbreviated(*g_.strings[i]));
  }
}

namespace {

// "KEYIN x" (any case, one character after the blank) is what a global KEY
// line stores as x alone.
bool ShortenedByKey(std::string_view command) {
  // Seven is the six characters of "KEYIN " and one more: "keyin a" matches, "KEYIN ab" does not.
  return command.size() == 7 && UpperCased(command.substr(0, 6)) == "KEYIN ";
}

}  // namespace

std::string KeyLine(const std::string& name, std::string_view command) {
  // The command must come back exactly, case included, once its quotes are stripped.
  return FirstValueLine({"KEY " + name}, ValueForms(command, kWholeValue),
                        [&](const std::string& f) { return StripQuotes(f).text == command; }, kValueRunsOn);
}

void SourceWriter::GlobalKeys() {
  if (g_.keys.empty()) return;
  Put("");
  Put("* Keys");
  // Codes already handled, so that the second pass below skips what the first one wrote or
  // reported.
  std::set<uint32_t> done;
  auto key = [&](uint32_t code, std::string_view command) {
    if (!done.insert(code).second) return;
    std::string name = KeyName(code);
    // This has to come before KeyLine, whose check compares the command's text alone and would
    // accept the line.
    if (ShortenedByKey(command)) {
      Unreachable("KEY " + name + " " + Abbreviated(command) + " (a KEY line stores the character alone)");
      return;
    }
    PutLine(KeyLine(name, command), "KEY " + name + " " + Abbreviated(command));
  };
  // Keys in the order of the name table come first; the loop after this one picks up codes the
  // table lacks.
  for (int i = 0; i < kKeyNameCount; ++i) {
    auto it = g_.keys.find(KeyNameTable[i].keyCode);
    if (it != g_.keys.end()) key(it->first, it->second);
  }
  for (const auto& [code, command] : g_.keys) key(code, command);
}

namespace {

const char* LinendWord(uint32_t flags) { return LinendName(flags & disk::kLinendMask); }

}  // namespace

// The first DISK line names all drives. Then each distinct nonzero flag value gets a DISK line
// selecting its drives, followed by their settings. With C at 0, D and E with tabs on and F with
// EA off, the selections are "C, D, E, F", then "D, E" with DISK_TABS, then "F" with DISK_EA.
void SourceWriter::Disks() {
  if (!g_.disks || g_.disks->empty()) return;
  Put("");
  Put("* Disks");
  const std::vector<DiskEntry>& drives = *g_.disks;
  auto diskLine = [&](const std::vector<char>& chosen) {
    std::vector<std::string> parts;
    for (char d : chosen) parts.emplace_back(1, d);
    std::string text = chosen.empty() ? "," : Join(parts, ", ");
    // Drives must read back in the same order, not just as the same set.
    return FirstValueLine({"DISK"}, ValueForms(text, kWholeValue),
                     [&](const std::string& f) { return DiskDrives(ValueOf(f, true)) == chosen; });
  };
  std::vector<char> all;
  for (const DiskEntry& d : drives) all.push_back(static_cast<char>(d.drive));
  // The first line names every drive, in the table's order.
  if (!PutLine(diskLine(all), "the disk table " + Quote(std::string(all.begin(), all.end())))) return;
  // Distinct values in order of first appearance; drives with flags 0 need no more than the first
  // line.
  std::vector<uint32_t> flagValues;
  for (const DiskEntry& d : drives)
    if (d.flags != 0 && std::find(flagValues.begin(), flagValues.end(), d.flags) == flagValues.end())
      flagValues.push_back(d.flags);
  for (uint32_t flags : flagValues) {
    std::vector<char> chosen;
    // Drives are grouped by their whole flag value, so two that share only one setting get
    // separate lines. Table order is kept, which lets the comparison with the full list work.
    for (const DiskEntry& d : drives)
      if (d.flags == flags) chosen.push_back(static_cast<char>(d.drive));
    // The first line left every drive selected.
    if (chosen != all && !PutLine(diskLine(chosen), "the drives " + Quote(std::string(chosen.begin(), chosen.end()))))
      continue;
    // The settings must follow the DISK line that selects their drives; if that line fails, they
    // are skipped, or they would land on the previous selection.
    if (flags & disk::kLinendMask) Put(std::string("DISK_LINEND = ") + LinendWord(flags));
    if (flags & disk::kTabsOn) Put("DISK_TABS = ON");
    if (flags & disk::kEaOff) Put("DISK_EA = OFF");
  }
}

}  // namespace kprodump::printer
