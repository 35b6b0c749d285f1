/*
 * Checks how compiler messages become LSP diagnostics. Hand-made messages pass through
 * DiagnosticsOf and DiagnosticsJson and are compared with literal JSON, which pins the wire
 * format. The second test starts from entries instead and carries one JSON value through
 * successive UpdateDiagnosticsJson calls, with DiagnosticsJson as its reference, so it relies on
 * the first for what the right JSON is. The compiler is not run here, and the /w paths are only
 * names.
 */
#include "diagnostics.h"

#include <gtest/gtest.h>

namespace klsp {
namespace {

using nlohmann::json;

// Line and column count from 1. Leaving column and length at 0 makes the diagnostic cover the
// whole line. The warning class and related place keep their defaults, so tests that need them set
// them afterwards.
Message Made(MessageEvent::Kind kind, const char* format, std::string text, int input, unsigned long line,
             unsigned long column = 0, unsigned long length = 0) {
  Message m;
  m.kind = kind;
  m.format = format;
  m.text = std::move(text);
  m.input = input;
  m.line = line;
  m.column = column;
  m.length = length;
  return m;
}

// The messages of a compilation as diagnostics: the word's range, the
// further lines joined, the other place named, a message about the run on
// the first line, the messages of another input left out.
TEST(Diagnostics, WordsRelatedPlacesAndFurtherLines) {
  Compilation c;
  c.inputs = {{"base.def", "/w/base.def"}, {"my.def", "/w/my.def"}};
  // Column 5 and length 7 are bytes: the word spans bytes 4 to 11 of its line. Ä takes two bytes
  // in UTF-8 but one UTF-16 unit, so the expected characters are 4 to 10.
  c.messages.push_back(Made(MessageEvent::Kind::kError, "Key %s not supported", "Key CTRL-Ä not supported", 1, 2, 5, 7));
  c.messages.push_back(Made(MessageEvent::Kind::kError, "Syntax error in %s line:", "Syntax error in key definition line:", 1, 2));
  // Must directly follow the message it continues: joining goes by whether the previous message
  // was kept, not by this one's own input.
  c.messages.push_back(Made(MessageEvent::Kind::kMore, "  %s", "  KEY CTRL-Ä = TOP", 1, 2));
  c.messages.push_back(Made(MessageEvent::Kind::kError, "Unrecognised keyword %s", "Unrecognised keyword QX", 0, 1));
  // Follows a message of input 0, so it is dropped with it rather than added to the syntax error
  // kept before.
  c.messages.push_back(Made(MessageEvent::Kind::kMore, "  %s", "  not ours", 0, 1));
  Message twice = Made(MessageEvent::Kind::kWarning, nullptr, "KEY F1 is defined twice", 1, 1);
  twice.warningClass = "key";
  twice.relatedInput = 0;
  twice.relatedLine = 4;
  c.messages.push_back(twice);
  // The class selects "the first setting" as the related text, and the related place here lies in
  // the same document.
  Message colour = Made(MessageEvent::Kind::kWarning, nullptr, "COLOUR DATA is set twice", 1, 2, 8, 4);
  colour.warningClass = "colour";
  colour.relatedInput = 1;
  colour.relatedLine = 1;
  c.messages.push_back(colour);
  c.messages.push_back(Made(MessageEvent::Kind::kError, "Profile too large: %s would pass %lu bytes, the most its "
                            "32-bit positions can address; nothing was written", "Profile too large", -1, 0));
  Document doc("KEY F1 = BOTTOM\nKEY CTRL-\xC3\x84 = TOP\n");
  std::vector<DiagnosticEntry> entries = DiagnosticsOf(c, 1, doc, {"file:///w/base.def", "file:///w/my.def"});
  json expected = json::parse(R"j([
    {"range":{"start":{"line":1,"character":4},"end":{"line":1,"character":10}},"severity":1,"source":"kprofile",
     "code":"unknown-key","message":"Key CTRL-Ä not supported"},
    {"range":{"start":{"line":1,"character":0},"end":{"line":1,"character":16}},"severity":1,"source":"kprofile",
     "code":"syntax-error","message":"Syntax error in key definition line:\n  KEY CTRL-Ä = TOP"},
    {"range":{"start":{"line":0,"character":0},"end":{"line":0,"character":15}},"severity":2,"source":"kprofile",
     "code":"warning.key","message":"KEY F1 is defined twice",
     "relatedInformation":[{"location":{"uri":"file:///w/base.def",
       "range":{"start":{"line":3,"character":0},"end":{"line":4,"character":0}}},"message":"the first definition"}]},
    {"range":{"start":{"line":1,"character":7},"end":{"line":1,"character":10}},"severity":2,"source":"kprofile",
     "code":"warning.colour","message":"COLOUR DATA is set twice",
     "relatedInformation":[{"location":{"uri":"file:///w/my.def",
       "range":{"start":{"line":0,"character":0},"end":{"line":1,"character":0}}},"message":"the first setting"}]},
    {"range":{"start":{"line":0,"character":0},"end":{"line":0,"character":15}},"severity":1,"source":"kprofile",
     "code":"profile-too-large","message":"Profile too large"}
  ])j");
  json sent = DiagnosticsJson(entries, doc, Encoding::kUtf16);
  EXPECT_EQ(sent, expected) << sent.dump();
}

// A publish changes the JSON of the last one in place: whatever that held
// (more or fewer diagnostics, a related place gained or lost, other
// texts, anything else), the result is what building it afresh gives.
TEST(Diagnostics, JsonChangedInPlaceIsJsonBuiltAfresh) {
  Document doc("KEY F1 = BOTTOM\nKEY F1 = TOP\nQX\n");
  // Here relatedLine counts from 0, unlike in a Message; an empty related URI gives an entry
  // without relatedInformation.
  auto entry = [](size_t line, size_t start, size_t end, int severity, std::string code, std::string text,
                  std::string related = "", size_t relatedLine = 0) {
    DiagnosticEntry e;
    e.span = {{line, start}, {line, end}};
    e.severity = severity;
    e.code = std::move(code);
    e.text = std::move(text);
    e.relatedUri = std::move(related);
    e.relatedLine = relatedLine;
    return e;
  };
  const std::vector<DiagnosticEntry> a = {
      entry(1, 4, 6, severity::kWarning, "warning.key", "KEY F1 is defined twice (at x:1 and x:2)", "file:///x", 0),
      entry(2, 0, 2, severity::kError, "unknown-keyword", "Unrecognised keyword QX"),
  };
  const std::vector<DiagnosticEntry> b = {
      entry(2, 0, 2, severity::kInformation, "hint", "did you mean QUIT?", "file:///y", 1),
      entry(0, 0, 15, severity::kError, "syntax-error", "Syntax error in key definition line:\n  KEY F1"),
      entry(1, 4, 6, severity::kWarning, "warning.key", "KEY F1 is defined twice (at x:1 and x:3)", "file:///x", 1),
  };
  // Going from a to b updates two objects in place and appends a third; going back cuts the array
  // to two. From b to b[1] alone, the first object loses its related place and is rebuilt, and the
  // last step gives it one again.
  const std::vector<std::vector<DiagnosticEntry>> steps = {a, b, a, {}, b, b, {b[1]}, a};
  json sent;  // null at first, as before the first publish
  for (size_t i = 0; i < steps.size(); ++i) {
    UpdateDiagnosticsJson(sent, steps[i], doc, Encoding::kUtf16);
    EXPECT_EQ(sent.dump(), DiagnosticsJson(steps[i], doc, Encoding::kUtf16).dump()) << "step " << i;
  }
  // The lone "range" member and the string both fail the shape check and are rebuilt, while the 5
  // is cut off because a has two entries.
  sent = json::array({json::object({{"range", 1}}), "text", 5});
  UpdateDiagnosticsJson(sent, a, doc, Encoding::kUtf16);
  EXPECT_EQ(sent.dump(), DiagnosticsJson(a, doc, Encoding::kUtf16).dump());
}

}  // namespace
}  // namespace klsp
