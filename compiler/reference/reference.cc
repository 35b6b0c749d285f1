#include "reference.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "dispatch.h"
#include "format.h"
#include "hints.h"
#include "kcommon.h"
#include "keys.h"
#include "reference_entries.h"
#include "vocabulary.h"
#include "warnings.h"

using namespace kformat;

namespace {

// --- The document -----------------------------------------------------------

// Texts may mark code with {...}; each renderer shows it its own way.
struct Field {
  std::string label;
  std::string text;
  bool code = false;  // the whole text is one profile line
};

struct Block {
  enum Kind { kHeading, kParagraph, kEntry, kNames, kTable } kind = kParagraph;
  std::string title;                              // heading, entry keyword, names caption
  std::string text;                               // paragraph, entry meaning
  std::vector<Field> fields;                      // entry
  std::vector<std::string> names;                 // names
  std::vector<std::pair<std::string, std::string>> rows;  // table
};

Block Make(Block::Kind kind, std::string title, std::string text = "") {
  Block b;
  b.kind = kind;
  b.title = std::move(title);
  b.text = std::move(text);
  return b;
}

std::string Quoted(const char* description) { return std::string("\"") + description + "\""; }

const char* WhereText(Where w) {
  switch (w) {
    case Where::kAnywhere: return "anywhere in the profile; the setting is global, also inside a section";
    case Where::kSection: return "in a section (after EXTENSION or FILE_PATTERN); it sets the section's files";
    case Where::kBoth:
      return "before the first section and in the all-extensions section for every file; in any other section "
             "for the section's files";
    case Where::kDisk: return "after a DISK line; it sets the drives of the last DISK line";
    case Where::kRetired: return "nowhere: the line only prints a message";
  }
  return "";
}

// The text an entry shows when it has no meaning of its own.
std::string DefaultMeaning(const ProfileKeyword& k) {
  if (k.group == ProfileKeyword::kSwitch) return "The switch " + Quoted(k.switchWord->description) + ".";
  if (k.group == ProfileKeyword::kGlobalString) {
    return "The global text " + Quoted(k.slot->description) + "; also written {STRING " + k.keyword + " = text}.";
  }
  if (k.group == ProfileKeyword::kExtensionString) return "The section's text " + Quoted(k.slot->description) + ".";
  return "";
}

std::string SwitchValues(const SwitchWord& w) {
  std::string set = w.setValue;
  const char* opposite = SwitchOpposite(w.setValue);
  std::string other = opposite != nullptr ? opposite : "";
  std::string text = set + " sets the switch; " + (other.empty() ? "" : other + ", or ") +
                     "any other value, clears it";
  return other.empty() ? text : text + " (a misspelt " + set + " means " + other + ")";
}

const KeywordEntry* EntryFor(const char* keyword) {
  for (const KeywordEntry* e = kKeywordEntries; e->keyword != nullptr; ++e) {
    if (std::strcmp(e->keyword, keyword) == 0) return e;
  }
  return nullptr;
}

Block EntryBlock(const ProfileKeyword& k, const KeywordEntry& e) {
  Block b = Make(Block::kEntry, k.keyword);
  std::string values = e.values != nullptr ? e.values
                       : k.group == ProfileKeyword::kSwitch ? SwitchValues(*k.switchWord)
                                                            : "";
  b.fields.push_back(Field{"Values", values, false});
  b.fields.push_back(Field{"Where", WhereText(e.where), false});
  b.fields.push_back(Field{"Example", e.example, true});
  b.text = e.meaning != nullptr ? e.meaning : DefaultMeaning(k);
  return b;
}

std::vector<Block> Document() {
  std::vector<Block> doc;
  auto heading = [&doc](const std::string& title) { doc.push_back(Make(Block::kHeading, title)); };
  auto paragraph = [&doc](const std::string& text) { doc.push_back(Make(Block::kParagraph, "", text)); };
  auto names = [&doc](const std::string& caption, std::vector<std::string> list) {
    Block b = Make(Block::kNames, caption);
    b.names = std::move(list);
    doc.push_back(b);
  };
  auto flagNames = [](const FlagWord* table) {
    std::vector<std::string> list;
    for (const FlagWord* f = table; f->name != nullptr; ++f) list.push_back(f->name);
    return list;
  };

  heading("DESCRIPTION");
  paragraph("kprofile compiles profiles, texts of lines of the form {KEYWORD = value}, into K.PRO, the compiled "
            "profile the editor loads. This is every keyword of the language, what its value may be, where it may "
            "stand and an example line, followed by the names of keys, colours, screen areas and flag words. "
            "{kprofile -W} warns about the lines below that compile but probably not as meant.");
  heading("READING RULES");
  paragraph("Lines: a line holds at most 192 characters (200 once tabs are expanded, to stops every 8 columns). The "
            "keyword is its first word, in any letter case; a line whose first word begins with {*} is a comment, and "
            "blank lines are skipped.");
  paragraph("Comments: {/*} starts a comment up to the end of the line, wherever it stands: also inside a value, "
            "inside a word ({src/*.c} is cut to {src}) and inside single quotes. Only a {/*} between the first two "
            "double quotes of the line is kept, so a comment start as a value is written {\"/*\"}. There is no "
            "closing {*/}.");
  paragraph("Values: the value is the text after the {=} up to the end of the line. Blanks right after the {=} are "
            "dropped, blanks at the end of the line are kept: {INSERT = ON} followed by a blank is not ON. Quotes, "
            "single or double, keep blanks ({EXPAND_REPLACE = '    \\c'}) and are removed; {\\'} stands for a quote "
            "inside single quotes.");
  paragraph("The {=}: write a blank after it. Keywords that read numbers or words as separate tokens do not see a "
            "value written against the {=}: {CMD_WINDOWSIZE=12} is dropped without a message.");
  paragraph("Letter case: the value of most keywords is upper-cased before it is read ({ESCAPE_CHAR = a} stores "
            "A). Texts keep the case as written: the global and per-section texts, STRING and SYNONYM, DEFAULT_EXT, "
            "KEY commands, menus, highlight keywords, style words, EXPAND_REPLACE, EXPAND_MACRO and INPUT_MACRO.");
  paragraph("Switches: each switch has one value that sets it; every other value clears it, so a misspelt "
            "{STATUS = of} (or {0FF} with a zero) shows the status line, the opposite of what was meant.");
  paragraph("Characters: the editor shows text in code page 850. A profile saved as UTF-8 stores each letter "
            "beyond ASCII as two or more bytes, and the editor shows each byte as a character of its own (the two "
            "bytes of a UTF-8 u with diaeresis as two box-drawing characters): save the profile in code page 850.");
  paragraph("Sections: a section runs from its EXTENSION or FILE_PATTERN line to the next one. Sections copied "
            "with BASE_EXTENSION, or a name defined again, share their key chain: a KEY line in the copy binds the "
            "key for the original too.");

  heading("KEYWORDS");
  std::vector<const ProfileKeyword*> keywords;
  std::set<std::string> seen;
  for (const ProfileKeyword* k = ProfileKeywords(); k->keyword != nullptr; ++k) {
    if (seen.insert(k->keyword).second) keywords.push_back(k);
  }
  std::sort(keywords.begin(), keywords.end(),
            [](const ProfileKeyword* a, const ProfileKeyword* b) { return std::strcmp(a->keyword, b->keyword) < 0; });
  for (const ProfileKeyword* k : keywords) {
    const KeywordEntry* e = EntryFor(k->keyword);
    if (e == nullptr) continue;  // the test names it
    doc.push_back(EntryBlock(*k, *e));
  }

  heading("KEY NAMES");
  paragraph("The names KEY takes, in the editor's order, with the command each key runs when no KEY line binds it "
            "(none: the key does nothing). C- is Ctrl, S- Shift, A- Alt; + and S-= are one key. Bytes beyond ASCII "
            "are shown as \\xHH (code page 850).");
  Block keys = Make(Block::kTable, "Key and default command");
  for (const KeyNameEntry* k = KeyNameTable; k->keyCode != 0; ++k) {
    std::string command;
    if (k->defaultCommand == nullptr) {
      command = "(none)";
    } else {
      for (const char* p = k->defaultCommand; *p != '\0'; ++p) {
        unsigned char ch = static_cast<unsigned char>(*p);
        if (ch < 0x80) {
          command += static_cast<char>(ch);
        } else {
          static const char kHex[] = "0123456789abcdef";
          command += std::string("\\x") + kHex[ch >> 4] + kHex[ch & 15];
        }
      }
    }
    keys.rows.emplace_back(k->keyName, command);
  }
  doc.push_back(keys);

  heading("COLOURS AND SCREEN AREAS");
  std::vector<std::string> colours;
  for (const char* c : ColourNames()) colours.push_back(c);
  names("Colours (COLOUR, X-COLOUR)", colours);
  std::vector<std::string> areas;
  for (const char* a : AreaNames()) areas.push_back(a);
  std::sort(areas.begin(), areas.end());
  names("Screen areas (COLOUR)", areas);

  heading("FLAG WORDS AND VALUE WORDS");
  paragraph("Flag words follow each other separated by blanks, commas or |; NONE clears the flags given before it.");
  names("Style flags (STYLEWORD)", flagNames(kStyleWordFlags));
  names("Function flags (FUNCTION_ID)", flagNames(kFunctionIdFlags));
  names("Comment flags (COMMENT_FORMATTING)", flagNames(kCommentFormatFlags));
  names("Keyword translations (KEYWORD_TRANS)",
        std::vector<std::string>(kKeywordTranslationNames, kKeywordTranslationNames + kKeywordTranslationCount));
  names("Cursor sizes (CURSOR_INSERT, CURSOR_REPLACE)",
        {CursorSizeName(kCursorSmall), CursorSizeName(kCursorMedium), CursorSizeName(kCursorLarge)});
  std::vector<std::string> save;
  for (const SaveOption* o = SaveOptionTable; o->name != nullptr; ++o) save.push_back(std::string("/") + o->name);
  names("Save options (SAVE_OPTIONS; longer words match their first letters)", save);

  heading("WARNINGS");
  paragraph("{kprofile -W} warns about lines that compile but probably not as meant, one {warning:} line each, and "
            "adds {hint: did you mean NAME?} to a line rejected for a mistyped name. Warnings change neither K.PRO "
            "nor the other messages. Each warning has a class (the class of a warning about one word names its "
            "column with {--locations}):");
  for (const WarningClass* w = kWarningClasses; w->name != nullptr; ++w) {
    paragraph("{" + std::string(w->name) + "}: " + w->covers + ".");
  }
  std::string lists;
  for (const char* const* k = kSingleWordLists; *k != nullptr; ++k) lists += std::string(lists.empty() ? "" : ", ") + *k;
  paragraph("The keyword lists whose items are single words: " + lists + ". An item of theirs that holds a blank "
            "is one item, blank and all (a comma left out), and gets a warning; CONDITIONALS and the other lists "
            "of texts may hold blanks.");
  return doc;
}

// --- Rendering --------------------------------------------------------------

// The text split at the code marks: even pieces are prose, odd ones code.
std::vector<std::string> Pieces(const std::string& text) {
  std::vector<std::string> pieces(1);
  for (char ch : text) {
    if (ch == '{' && pieces.size() % 2 == 1) {
      pieces.emplace_back();
    } else if (ch == '}' && pieces.size() % 2 == 0) {
      pieces.emplace_back();
    } else {
      pieces.back() += ch;
    }
  }
  return pieces;
}

// The text without its code marks; the blanks of code are kept as \x01 so
// that Wrap neither breaks nor joins them.
std::string Plain(const std::string& text) {
  std::vector<std::string> pieces = Pieces(text);
  std::string out;
  for (size_t i = 0; i < pieces.size(); ++i) {
    std::string piece = pieces[i];
    if (i % 2 == 1) std::replace(piece.begin(), piece.end(), ' ', '\x01');
    out += piece;
  }
  return out;
}

// Words of text filled into lines of at most width columns after indent;
// the first line starts with prefix instead (as long as the indent).
std::string Wrap(const std::string& text, size_t indent, const std::string& prefix = "") {
  const size_t width = 78;
  std::string out, line = prefix.empty() ? std::string(indent, ' ') : prefix;
  bool empty = true;
  size_t i = 0;
  while (i < text.size()) {
    size_t end = text.find(' ', i);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(i, end - i);
    i = end + 1;
    if (word.empty()) continue;
    if (!empty && line.size() + 1 + word.size() > width) {
      out += line + "\n";
      line.assign(indent, ' ');
      empty = true;
    }
    line += (empty ? "" : " ") + word;
    empty = false;
  }
  out += line + "\n";
  std::replace(out.begin(), out.end(), '\x01', ' ');
  return out;
}

std::string RenderText(const std::vector<Block>& doc) {
  std::string out = "THE PROFILE LANGUAGE OF KPROFILE " + std::string(kVersion) + "\n";
  for (const Block& b : doc) {
    switch (b.kind) {
      case Block::kHeading: out += "\n" + b.title + "\n"; break;
      case Block::kParagraph: out += "\n" + Wrap(Plain(b.text), 2); break;
      case Block::kEntry:
        out += "\n  " + b.title + "\n";
        for (const Field& f : b.fields) {
          std::string label = "      " + f.label + ":";
          label.resize(15, ' ');
          out += f.code ? label + f.text + "\n" : Wrap(Plain(f.text), 15, label);
        }
        if (!b.text.empty()) out += Wrap(Plain(b.text), 6);
        break;
      case Block::kNames: {
        std::string list;
        for (const std::string& n : b.names) list += (list.empty() ? "" : ", ") + n;
        out += "\n" + Wrap(b.title + ":", 2) + Wrap(list, 4);
        break;
      }
      case Block::kTable:
        out += "\n";
        for (const auto& [name, command] : b.rows) {
          std::string padded = name;
          padded.resize(std::max<size_t>(padded.size() + 1, 12), ' ');
          out += "  " + padded + command + "\n";
        }
        break;
    }
  }
  return out;
}

// Man page text: backslashes escaped, a line never starting with a control character.
std::string ManEscape(const std::string& text) {
  std::string out;
  for (char ch : text) {
    if (ch == '\\') {
      out += "\\e";
    } else if (ch == '-') {
      out += "\\-";
    } else {
      out += ch;
    }
  }
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
  return out;
}

std::string ManMarked(const std::string& text) {
  std::vector<std::string> pieces = Pieces(text);
  std::string out;
  for (size_t i = 0; i < pieces.size(); ++i) {
    out += i % 2 == 1 ? "\\fB" + ManEscape(pieces[i]) + "\\fR" : ManEscape(pieces[i]);
  }
  if (out.rfind("\\fB", 0) != 0 && !out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
  return out;
}

std::string RenderMan(const std::vector<Block>& doc) {
  std::string out = ".\\\" Generated by kprofile --list-keywords=man; do not edit.\n"
                    ".TH KPROFILE 5 \"\" \"kprofile " + std::string(kVersion) + "\" \"File Formats\"\n"
                    ".SH NAME\nkprofile.def \\- the profile language of kprofile\n";
  for (const Block& b : doc) {
    switch (b.kind) {
      case Block::kHeading: out += ".SH " + b.title + "\n"; break;
      case Block::kParagraph: out += ".PP\n" + ManMarked(b.text) + "\n"; break;
      case Block::kEntry:
        out += ".TP\n.B " + ManEscape(b.title) + "\n";
        for (size_t i = 0; i < b.fields.size(); ++i) {
          const Field& f = b.fields[i];
          if (i > 0) out += ".br\n";
          out += f.label + ": " + (f.code ? "\\fB" + ManEscape(f.text) + "\\fR" : ManMarked(f.text)) + "\n";
        }
        if (!b.text.empty()) out += ".br\n" + ManMarked(b.text) + "\n";
        break;
      case Block::kNames: {
        std::string list;
        for (const std::string& n : b.names) list += (list.empty() ? "" : ", ") + ManEscape(n);
        out += ".TP\n" + ManEscape(b.title) + "\n" + list + "\n";
        break;
      }
      case Block::kTable:
        out += ".PP\n.nf\n";
        for (const auto& [name, command] : b.rows) {
          std::string padded = name;
          padded.resize(std::max<size_t>(padded.size() + 1, 12), ' ');
          out += ManEscape(padded + command) + "\n";
        }
        out += ".fi\n";
        break;
    }
  }
  return out;
}

std::string MarkdownEscape(const std::string& text) {
  std::string out;
  for (char ch : text) {
    if (std::strchr("\\`*_[]<>#|", ch) != nullptr) out += '\\';
    out += ch;
  }
  return out;
}

std::string Code(const std::string& text) {
  std::string fence = text.find('`') == std::string::npos ? "`" : "``";
  std::string pad = fence.size() > 1 || text.front() == ' ' || text.back() == ' ' ? " " : "";
  return fence + pad + text + pad + fence;
}

std::string MarkdownMarked(const std::string& text) {
  std::vector<std::string> pieces = Pieces(text);
  std::string out;
  for (size_t i = 0; i < pieces.size(); ++i) out += i % 2 == 1 ? Code(pieces[i]) : MarkdownEscape(pieces[i]);
  return out;
}

// An entry's fields and text, without its heading.
std::string MarkdownEntryBody(const Block& b) {
  std::string out;
  for (const Field& f : b.fields) out += "- " + f.label + ": " + (f.code ? Code(f.text) : MarkdownMarked(f.text)) + "\n";
  if (!b.text.empty()) out += "\n" + MarkdownMarked(b.text) + "\n";
  return out;
}

std::string RenderMarkdown(const std::vector<Block>& doc) {
  std::string out = "<!-- Generated by kprofile --list-keywords=markdown; do not edit. -->\n"
                    "# The profile language of kprofile " + std::string(kVersion) + "\n";
  for (const Block& b : doc) {
    switch (b.kind) {
      case Block::kHeading: {
        std::string title = b.title;
        for (size_t i = 1; i < title.size(); ++i) {
          if (title[i] >= 'A' && title[i] <= 'Z') title[i] = static_cast<char>(title[i] + 32);
        }
        out += "\n## " + title + "\n";
        break;
      }
      case Block::kParagraph: out += "\n" + MarkdownMarked(b.text) + "\n"; break;
      case Block::kEntry: out += "\n### " + Code(b.title) + "\n\n" + MarkdownEntryBody(b); break;
      case Block::kNames: {
        std::string list;
        for (const std::string& n : b.names) list += (list.empty() ? "" : ", ") + Code(n);
        out += "\n" + MarkdownEscape(b.title) + ": " + list + "\n";
        break;
      }
      case Block::kTable:
        out += "\n| Key | Default command |\n| --- | --- |\n";
        for (const auto& [name, command] : b.rows) {
          auto cell = [](const std::string& text) {
            std::string escaped;
            for (char ch : text) escaped += ch == '|' ? std::string("\\|") : std::string(1, ch);
            return escaped;
          };
          out += "| " + cell(Code(name)) + " | " + (command == "(none)" ? "(none)" : cell(Code(command))) + " |\n";
        }
        break;
    }
  }
  return out;
}

}  // namespace

std::string RenderReference(ReferenceFormat format) {
  std::vector<Block> doc = Document();
  switch (format) {
    case ReferenceFormat::kText: return RenderText(doc);
    case ReferenceFormat::kMan: return RenderMan(doc);
    case ReferenceFormat::kMarkdown: return RenderMarkdown(doc);
  }
  return "";
}

std::string KeywordReference(const char* keyword) {
  const ProfileKeyword* k = FindProfileKeyword(keyword);
  const KeywordEntry* e = k != nullptr ? EntryFor(k->keyword) : nullptr;
  if (e == nullptr) return "";
  return "**" + std::string(k->keyword) + "**\n\n" + MarkdownEntryBody(EntryBlock(*k, *e));
}

std::string KeywordSummary(const char* keyword) {
  const ProfileKeyword* k = FindProfileKeyword(keyword);
  const KeywordEntry* e = k != nullptr ? EntryFor(k->keyword) : nullptr;
  if (e == nullptr) return "";
  Block b = EntryBlock(*k, *e);
  std::string text = b.text.empty() ? b.fields[0].text : b.text;
  // The first sentence, its code marks dropped.
  size_t stop = text.find(". ");
  if (stop != std::string::npos) text.resize(stop + 1);
  std::string plain;
  for (const std::string& piece : Pieces(text)) plain += piece;
  return plain;
}
