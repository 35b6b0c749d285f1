// The server over whole sessions: files that compile together, quick
// fixes applied, large documents, and the program as a process.
#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "compilation.h"
#include "framing.h"
#include "scratch.h"
#include "server.h"
#include "uri.h"

namespace klsp {
namespace {

using nlohmann::json;
using testing::Framed;
using testing::ScratchDir;
using testing::Unframed;

// Requests carry an id, so the server answers each one. Those answers take places in the output
// that the tests below index by position.
json Request(int id, const std::string& method, json params) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}};
}
// Without an id this is a notification, which gets no response of its own. The tests also use it
// to build the notifications they expect back from the server.
json Note(const std::string& method, json params) {
  return {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
}
// An empty root sends rootUri as null, and null options leave initializationOptions out altogether
// instead of sending it as null. The id is 0, so later requests in a session use other ids.
json Initialize(const std::string& root, json options = nullptr) {
  json params = {{"rootUri", root.empty() ? json(nullptr) : json(PathToUri(root))}, {"capabilities", json::object()}};
  if (!options.is_null()) params["initializationOptions"] = std::move(options);
  return Request(0, "initialize", std::move(params));
}
json Open(const std::string& uri, const std::string& text) {
  return Note("textDocument/didOpen", {{"textDocument", {{"uri", uri}, {"languageId", "kprofile"}, {"version", 1}, {"text", text}}}});
}

// Runs one server over all the messages, framed and queued before it starts. Run returns at the
// end of the input, so no shutdown or exit is needed, and its status is ignored. The first element
// returned is the answer to initialize; the rest follow in the order sent.
std::vector<json> Session(const std::vector<json>& messages) {
  std::string input;
  for (const json& m : messages) input += Framed(m);
  std::istringstream in(input);
  std::ostringstream out, log;
  Server server(in, out, log);
  server.Run();
  return Unframed(out.str());
}

// The last diagnostics published for uri, printed as `kprofile -W -l`
// prints them for the file named name, whose text is text: "FILE:LINE:COL: "
// for a diagnostic about a word (its range starts the column), "FILE:LINE: "
// for one about the whole line.  (A word that fills its line would read as
// the line: the texts here have none.)
std::string Printed(const std::vector<json>& sent, const std::string& uri, const std::string& name,
                    const std::string& text) {
  // A document may be published again when another file of its list is opened, so a later match
  // replaces an earlier one. The pointer refers into sent.
  const json* last = nullptr;
  for (const json& m : sent) {
    if (m.value("method", "") == "textDocument/publishDiagnostics" && m["params"]["uri"] == uri) last = &m;
  }
  // Keeps a document that was never published apart from one published with no diagnostics, which
  // prints as an empty string.
  if (last == nullptr) return "(none published)";
  Document doc(text);
  std::string all;
  for (const json& d : (*last)["params"]["diagnostics"]) {
    const json& start = d["range"]["start"];
    const json& end = d["range"]["end"];
    size_t line = start["line"].get<size_t>();
    // The end of the line is converted from bytes to UTF-16 units, the encoding of the ranges
    // here, because a character such as ä is two bytes but one unit.
    bool wholeLine = start["character"] == 0 && end["line"] == line &&
                     end["character"] == doc.ToClient({line, doc.Line(line).size()}, Encoding::kUtf16);
    std::string where = name + ":" + std::to_string(line + 1);
    if (!wholeLine) where += ":" + std::to_string(start["character"].get<size_t>() + 1);
    std::string prefix = d["severity"] == 2 ? "warning: " : d["severity"] == 3 ? "hint: " : "";
    all += where + ": " + prefix + d["message"].get<std::string>() + "\n";
  }
  return all;
}

// The lines kprofile prints about one file of a run.
std::string LinesAbout(const std::string& printed, const std::string& name) {
  std::istringstream in(printed);
  std::string kept, line;
  bool ours = false;
  while (std::getline(in, line)) {
    // A line indented by two spaces continues the message above it, so it leaves ours as it was.
    // Any other line decides afresh, and the name must stand at its very start: "my.def" does not
    // match "sub/my.def:1:".
    if (line.rfind("  ", 0) != 0) ours = line.rfind(name + ":", 0) == 0;
    if (ours) kept += line + "\n";
  }
  return kept;
}

// kMine is what the disk holds and kUnsaved what the client opens as the same file. Their mistakes
// differ (INSRT against MAGNETA), so diagnostics made from the saved text would not match the
// expected ones.
const char kBase[] = "KEY F1 = TOP\nEXTENSION = C\nTABS = 4\n";
const char kMine[] = "KEY F1 = BOTTOM\nINSRT = ON\nEXTENSION = H\n";
const char kUnsaved[] = "KEY F1 = BOTTOM\nEXTENSION = CPP\nBASE_EXTENSION = C\nTABS = 4 8\nCOLOUR DATA = MAGNETA\n";

// Each file's diagnostics are those kprofile -W -l prints for it when it
// compiles with its list, the open file's unsaved text standing in for it.
TEST(ServerSession, ListedFilesCompileTogether) {
  // kprofile reads files only from disk, so expected holds the unsaved text as a saved file, while
  // ws keeps the older text for the server to pass over.
  ScratchDir ws, expected;
  ws.Write("base.def", kBase);
  ws.Write("sub/my.def", kMine);
  // The comment, the blank line and the indented name check that the list is read past all three.
  ws.Write("kprofile.files", "# the profile\nbase.def\n\n  sub/my.def\n");
  expected.Write("base.def", kBase);
  expected.Write("sub/my.def", kUnsaved);
  std::string printed = testing::KprofileMessages(expected.path(), {"base.def", "sub/my.def"});
  std::string mine = PathToUri(ws.path() + "/sub/my.def"), base = PathToUri(ws.path() + "/base.def");
  std::vector<json> sent = Session({Initialize(ws.path()), Open(mine, kUnsaved), Open(base, kBase)});
  EXPECT_EQ(Printed(sent, mine, "sub/my.def", kUnsaved), LinesAbout(printed, "sub/my.def"));
  EXPECT_EQ(Printed(sent, base, "base.def", kBase), LinesAbout(printed, "base.def"));
  // Guards the comparisons above: two empty strings would be equal as well.
  EXPECT_NE(LinesAbout(printed, "sub/my.def"), "");

  // The initialization option comes before the file: here my.def alone.
  std::string alone = testing::KprofileMessages(expected.path(), {"sub/my.def"});
  // kprofile.files still names both files at this point, so matching the output for my.def alone
  // shows that the option won.
  sent = Session({Initialize(ws.path(), {{"files", {"sub/my.def"}}}), Open(mine, kUnsaved)});
  EXPECT_EQ(Printed(sent, mine, "sub/my.def", kUnsaved), LinesAbout(alone, "sub/my.def"));
  // Without a list a document compiles on its own, named from the root.
  ws.Write("kprofile.files", "");
  sent = Session({Initialize(ws.path()), Open(mine, kUnsaved)});
  EXPECT_EQ(Printed(sent, mine, "sub/my.def", kUnsaved), LinesAbout(alone, "sub/my.def"));
}

// Neither file is on disk, but my.def is open and compiles from its open text, so only gone.def is
// missing.
TEST(ServerSession, AListedFileThatCannotBeReadIsLogged) {
  ScratchDir ws;
  ws.Write("kprofile.files", "gone.def\nmy.def\n");
  std::string mine = PathToUri(ws.path() + "/my.def");
  std::vector<json> sent = Session({Initialize(ws.path()), Open(mine, "INSERT = ON\n")});
  // The answer to initialize, the diagnostics of my.def, then the log message: Refresh publishes
  // while it goes through the inputs and logs what it gathered about unopened files afterwards.
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[1]["params"]["diagnostics"], json::array());
  EXPECT_EQ(sent[2], Note("window/logMessage", {{"type", 2}, {"message", "Unable to find input file gone.def."}}));
}

// Every quick fix, applied, leaves its line without a message.
TEST(ServerSession, AppliedFixesLeaveTheLineClean) {
  // Each case is a text and the line of its mistake, counted from 0. The longer texts put the
  // mistake inside an EXTENSION section, so its line is not the first.
  const std::vector<std::pair<std::string, int>> cases = {
      {"INSRT = ON\n", 0},
      {"insrt = on\n", 0},
      {"KEY CTRL-A = TOP\n", 0},
      {"KEY shift+f1 = TOP\n", 0},
      {"COLOUR COMENT = RED ON BLUE\n", 0},
      {"COLOUR DATA = MAGNETA ON BLUE\n", 0},
      {"COLOUR DATA = LIGHT GRAY ON BLUE\n", 0},
      {"X-COLOUR YELOW = gold\n", 0},
      {"CMDLINE = BOTOM\n", 0},
      {"STRING HELPFIEL = x\n", 0},
      {"SYNONYM qiut = x\n", 0},
      {"* ä\nEXTENSION = C\nTABS = 8\nSTYLEWORD = '{' PUSH INDENTNXT\n", 3},
      {"EXTENSION = C\nTABS = 8\nFUNCTION_ID = '(' ANNY, WORDNUM=1\n", 2},
      {"EXTENSION = C\nTABS = 8\nCOMMENT_FORMATTING = RIGTH\n", 2},
      {"EXTENSION = C\nTABS = 8\nKEYWORD_TRANS = UPER\n", 2},
      {"EXTENSION = PAS\nTABS = 8\nEXTENSION = CMD\nTABS = 8\nBASE_EXTENSION = PASS\n", 4},
      {"EXTENSION = C\nEXPAND_KEYWORD = if\nEXPAND_REPLACE =     \\c  /* the body */\n", 2},
      {"EXTENSION = C\nQUICK_COMMENT = '/*'\n", 1},
      {"EXTENSION = C\nCOMMENT_PREFIX = /*\nCOMMENT_SUFFIX = */\n", 1},
      {"FILE_PATTERN = src/*.c\nTABS = 4\n", 0},
  };
  const std::string uri = "file:///nonexistent/fix.def";
  for (const auto& [text, line] : cases) {
    // The range is empty, yet it covers the whole line: CodeAction looks for fixes by the range's
    // first and last lines and ignores the columns.
    json range = {{"start", {{"line", line}, {"character", 0}}}, {"end", {{"line", line}, {"character", 0}}}};
    std::vector<json> sent = Session({Initialize(""), Open(uri, text),
                                      Request(1, "textDocument/codeAction",
                                              {{"textDocument", {{"uri", uri}}}, {"range", range}, {"context", {{"diagnostics", json::array()}}}})});
    ASSERT_EQ(sent.size(), 3u) << text;
    // The server offers a fix only after compiling it and finding the message gone, so an empty
    // result can mean a fix was found but did not repair the line.
    ASSERT_EQ(sent[2]["result"].size(), 1u) << text << sent[2].dump();
    // Apply the edits from the last to the first, as a client does.
    Document doc(text);
    json edits = sent[2]["result"][0]["edit"]["changes"][uri];
    // An edit shifts the text after it, so going backwards keeps the ranges of the edits still to
    // come valid.
    for (auto e = edits.rbegin(); e != edits.rend(); ++e) {
      const json& r = (*e)["range"];
      doc.Replace({doc.FromClient(r["start"]["line"], r["start"]["character"], Encoding::kUtf16),
                   doc.FromClient(r["end"]["line"], r["end"]["character"], Encoding::kUtf16)},
                  (*e)["newText"].get<std::string>());
    }
    std::string fixed = doc.text();
    // The lambda returns a pointer to fixed, which must therefore outlive the call to Compile.
    Compilation again = Compile({{"fix.def", ""}}, [&](const Input&) { return &fixed; });
    for (const Message& m : again.messages) {
      // Messages count lines from 1, hence line + 1. Messages on other lines are allowed, since a
      // fix answers for its own line only.
      EXPECT_NE(m.line, static_cast<unsigned long>(line + 1)) << text << " -> " << fixed << ": " << m.text;
    }
  }
}

TEST(ServerSession, AMillionLines) {
  std::string text;
  for (int i = 0; i < 1000000; ++i) text += "* a comment line\n";
  text += "INSRT = ON";
  const std::string uri = "file:///nonexistent/big.def";
  // An empty range inserts: Z at character 5 goes right after INSRT and makes it INSRTZ.
  json change = Note("textDocument/didChange",
                     {{"textDocument", {{"uri", uri}, {"version", 2}}},
                      {"contentChanges", {{{"range", {{"start", {{"line", 1000000}, {"character", 5}}},
                                                      {"end", {{"line", 1000000}, {"character", 5}}}}},
                                           {"text", "Z"}}}}});
  std::vector<json> sent = Session({Initialize(""), Open(uri, text), change});
  // The second publish comes only because the message text changed; Publish sends nothing when the
  // diagnostics are the same as before.
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[2]["params"]["diagnostics"][0]["message"], "Unrecognised keyword INSRTZ");
  EXPECT_EQ(sent[2]["params"]["diagnostics"][0]["range"]["start"]["line"], 1000000);
}

TEST(ServerSession, ADocumentOverTheLimitIsNoLongerFollowed) {
  std::istringstream in;
  std::ostringstream out, log;
  Server server(in, out, log);
  server.HandleBody(Initialize("").dump());
  // One byte past the limit, as a text of exactly kMaxMessageSize is still accepted. The body
  // around it is larger still, so it goes straight to HandleBody and not through the stream.
  server.HandleBody(Open("file:///nonexistent/huge.def", std::string(kMaxMessageSize + 1, '*')).dump());
  std::vector<json> sent = Unframed(out.str());
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[1]["method"], "window/showMessage");
  // The empty list clears what the client may still show for the document. It carries no version
  // because the document is already erased when PublishEmpty runs.
  EXPECT_EQ(sent[2], Note("textDocument/publishDiagnostics",
                          {{"uri", "file:///nonexistent/huge.def"}, {"diagnostics", json::array()}}));
}

// The program itself: the protocol on standard output and nothing else,
// the exit status the protocol asks for.
TEST(ServerProcess, SpeaksOnStandardOutput) {
  ScratchDir dir;
  // The quotes keep a path with spaces together as one word of the command line.
  const std::string lsp = std::string("'") + KPROFILE_LSP_BINARY + "'";
  std::string session = Framed(Initialize("")) + Framed(Open("file:///nonexistent/a.def", "INSRT = ON\n")) +
                        Framed(Request(1, "shutdown", nullptr)) + Framed(Note("exit", nullptr));
  testing::ProgramRun run = testing::RunIn(dir.path(), lsp, session);
  EXPECT_EQ(run.status, 0);
  std::vector<json> sent = Unframed(run.output);
  // Initialize, the diagnostics and shutdown each produce one message; exit produces none.
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[1]["params"]["diagnostics"][0]["message"], "Unrecognised keyword INSRT");
  EXPECT_EQ(sent[2], json({{"jsonrpc", "2.0"}, {"id", 1}, {"result", nullptr}}));

  // Exit without a shutdown before it gives status 1.
  EXPECT_EQ(testing::RunIn(dir.path(), lsp, Framed(Initialize("")) + Framed(Note("exit", nullptr))).status, 1);
  // The header promises 5 bytes and only one follows, so the input ends inside a message.
  EXPECT_EQ(testing::RunIn(dir.path(), lsp, "Content-Length: 5\r\n\r\n{").status, 1);  // the client vanished
  EXPECT_EQ(testing::RunIn(dir.path(), lsp + " --version").output, "kprofile-lsp 2.01.1\n");
  EXPECT_EQ(testing::RunIn(dir.path(), lsp + " --help").status, 0);
  EXPECT_EQ(testing::RunIn(dir.path(), lsp + " --port 1").status, 2);
  // Every run above used this directory as its own, so one check at the end covers them all.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "the server wrote a file";
}

}  // namespace
}  // namespace klsp
