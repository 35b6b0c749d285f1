// The language server on arbitrary input.  The input is cut at each byte
// 0x1e: the first part is the text of a document the client opens after
// initialize, every further part goes to the server as it is (framed
// messages, or anything else).  An input of one part is followed by a few
// requests at positions taken from the text.  Whatever the input, the
// server must end, and everything it sends must be framed JSON-RPC 2.0:
// no crash, no stray byte on the protocol stream.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "server.h"

namespace {

using nlohmann::json;

constexpr const char* kUri = "file:///nonexistent/fuzz.def";

std::string Framed(const json& message) {
  std::string body = message.dump(-1, ' ', false, json::error_handler_t::replace);
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

json Request(int id, const char* method, json params) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}};
}

json At(size_t line, size_t character) { return {{"line", line}, {"character", character}}; }

// Requests about the document at a place the text chooses.
std::string Requests(std::string_view text) {
  size_t lines = 1, seed = 0;
  for (char ch : text) {
    lines += ch == '\n';
    seed = seed * 31 + static_cast<unsigned char>(ch);
  }
  json doc = {{"uri", kUri}};
  json whole = {{"start", At(0, 0)}, {"end", At(lines, 0)}};
  json here = At(seed % lines, seed % 40);
  std::string all = Framed(Request(1, "textDocument/codeAction",
                                   {{"textDocument", doc}, {"range", whole}, {"context", {{"diagnostics", json::array()}}}}));
  all += Framed(Request(2, "textDocument/hover", {{"textDocument", doc}, {"position", here}}));
  all += Framed(Request(3, "textDocument/completion", {{"textDocument", doc}, {"position", here}}));
  all += Framed({{"jsonrpc", "2.0"}, {"method", "textDocument/didChange"},
                 {"params", {{"textDocument", {{"uri", kUri}, {"version", 2}}},
                             {"contentChanges", {{{"range", {{"start", here}, {"end", At(seed % 7, 3)}}}, {"text", "=\n"}}}}}}});
  return all;
}

[[noreturn]] void Fail(const std::string& what, const std::string& output) {
  std::fprintf(stderr, "lsp fuzzer: %s\n--- output ---\n%.2000s\n", what.c_str(), output.c_str());
  std::abort();
}

void CheckOutput(const std::string& output) {
  size_t at = 0;
  while (at < output.size()) {
    constexpr std::string_view kHeader = "Content-Length: ";
    if (output.compare(at, kHeader.size(), kHeader) != 0) Fail("output without a header", output);
    size_t end = output.find("\r\n\r\n", at);
    if (end == std::string::npos) Fail("a header without its end", output);
    size_t length = std::stoul(output.substr(at + kHeader.size(), end - at - kHeader.size()));
    if (end + 4 + length > output.size()) Fail("a body shorter than its header says", output);
    json message = json::parse(output.substr(end + 4, length), nullptr, false);
    if (message.is_discarded() || !message.is_object() || message.value("jsonrpc", "") != "2.0") {
      Fail("a message that is not JSON-RPC 2.0", output);
    }
    at = end + 4 + length;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  size_t cut = input.find('\x1e');
  std::string_view text = input.substr(0, cut);
  std::string stream =
      Framed(Request(0, "initialize", {{"capabilities", {{"general", {{"positionEncodings", {size % 2 ? "utf-8" : "utf-16"}}}}}}})) +
      Framed({{"jsonrpc", "2.0"}, {"method", "textDocument/didOpen"},
              {"params", {{"textDocument", {{"uri", kUri}, {"languageId", "kprofile"}, {"version", 1},
                                            {"text", std::string(text)}}}}}});
  if (cut == std::string_view::npos) {
    stream += Requests(text);
  } else {
    for (std::string_view rest = input.substr(cut + 1);;) {
      size_t next = rest.find('\x1e');
      stream += rest.substr(0, next);
      if (next == std::string_view::npos) break;
      rest.remove_prefix(next + 1);
    }
  }
  std::istringstream in(stream);
  std::ostringstream out, log;
  klsp::Server server(in, out, log);
  server.Run();
  CheckOutput(out.str());
  return 0;
}
