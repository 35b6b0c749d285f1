// The language server's cost of a change: a session in-process that opens
// one profile and changes it again and again (a blank added at the end of a
// line, then taken away), each change compiled and its diagnostics
// published, as an editor's typing makes the server do.
//
//   kbench_lsp FILE CHANGES [lines]
//       prints the changes made and the peak resident memory after the
//       first 1% of the changes and after all of them.  With "lines" each
//       pair of changes adds an empty first line and takes it away again,
//       so that every diagnostic moves and all are sent again.
//
// bench/lsp.sh counts its instructions under callgrind (only inside
// Server::DidChange) against those of kprofile --check -W on FILE.
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "document.h"
#include "server.h"

namespace {

using nlohmann::json;

// Output that is counted and dropped.
class NullBuffer : public std::streambuf {
 protected:
  int overflow(int ch) override { return ch; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

long PeakKiB() {
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

std::string Body(const json& message) { return message.dump(); }

}  // namespace

int main(int argc, char** argv) {
  bool lines = argc == 4 && std::string(argv[3]) == "lines";
  if (argc != 3 && !lines) {
    std::fprintf(stderr, "usage: kbench_lsp FILE CHANGES [lines]\n");
    return 2;
  }
  std::ifstream file(argv[1], std::ios::binary);
  std::ostringstream all;
  all << file.rdbuf();
  std::string text = all.str();
  long changes = std::atol(argv[2]);
  size_t count = 1;
  for (char ch : text) count += ch == '\n';
  count = count > 1 ? count - 1 : 1;

  NullBuffer null;
  std::ostream out(&null), log(&null);
  std::istringstream in;
  klsp::Server server(in, out, log);
  const std::string uri = "file:///bench/profile.def";
  server.HandleBody(Body({{"jsonrpc", "2.0"}, {"id", 0}, {"method", "initialize"}, {"params", {{"capabilities", json::object()}}}}));
  server.HandleBody(Body({{"jsonrpc", "2.0"}, {"method", "textDocument/didOpen"},
                          {"params", {{"textDocument", {{"uri", uri}, {"languageId", "kprofile"}, {"version", 1}, {"text", text}}}}}}));
  klsp::Document copy(text);
  long early = 0;
  for (long i = 0; i < changes; ++i) {
    // Pairs of changes on one line: a blank added at its end, then taken
    // away (the bench's own copy of the text tells where the end is); or an
    // empty first line added and taken away.
    size_t line = static_cast<size_t>(i / 2) * 7919 % count;
    size_t length = copy.Line(line).size();
    bool add = i % 2 == 0;
    klsp::Span span = add ? klsp::Span{{line, length}, {line, length}} : klsp::Span{{line, length - 1}, {line, length}};
    if (lines) span = add ? klsp::Span{{0, 0}, {0, 0}} : klsp::Span{{0, 0}, {1, 0}};
    std::string inserted = add ? (lines ? "\n" : " ") : "";
    json change = {{"range", copy.RangeJson(span, klsp::Encoding::kUtf16)}, {"text", inserted}};
    copy.Replace(span, inserted);
    server.HandleBody(Body({{"jsonrpc", "2.0"}, {"method", "textDocument/didChange"},
                            {"params", {{"textDocument", {{"uri", uri}, {"version", i + 2}}}, {"contentChanges", {change}}}}}));
    if (i + 1 == std::max(1L, changes / 100)) early = PeakKiB();
  }
  std::printf("changes %ld lines %zu peak_early_kib %ld peak_kib %ld\n", changes, count, early, PeakKiB());
  return 0;
}
