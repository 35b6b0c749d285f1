// The server at the protocol level: messages in, the whole JSON of every
// response and notification out.
#include "server.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include <gtest/gtest.h>

#include "protocol_rows.h"
#include "scratch.h"

namespace klsp {
namespace {

using nlohmann::json;
using testing::Framed;
using testing::kFresh;
using testing::kOpen;
using testing::kOpenUtf8;
using testing::kProfile;
using testing::kProfileText;
using testing::kText;
using testing::kUri;
using testing::Row;
using testing::Unframed;

struct Session {
  std::vector<json> messages;
  std::string log;
  int status = -1;
};

// Runs a server over the given input to its end.
Session RunServer(const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out, log;
  Server server(in, out, log);
  Session s;
  s.status = server.Run();
  s.messages = Unframed(out.str());
  s.log = log.str();
  return s;
}

// An input message: JSON, framed here; or, after "raw:", the bytes as they are.
std::string Input(const std::string& message) {
  if (message.rfind("raw:", 0) == 0) return message.substr(4);
  return Framed(message);
}

std::string Preamble(const char* encodings, const char* text) {
  json init = {{"jsonrpc", "2.0"}, {"id", 0}, {"method", "initialize"},
               {"params", {{"rootUri", nullptr}, {"capabilities", json::object()}}}};
  if (encodings != nullptr) init["params"]["capabilities"]["general"]["positionEncodings"] = json::parse(encodings);
  json open = {{"jsonrpc", "2.0"}, {"method", "textDocument/didOpen"},
               {"params", {{"textDocument", {{"uri", kUri}, {"languageId", "kprofile"}, {"version", 1}, {"text", text}}}}}};
  return Framed(init) + Framed(json{{"jsonrpc", "2.0"}, {"method", "initialized"}, {"params", json::object()}}) +
         Framed(open);
}

const Row kRows[] = {
#include "server_rows.inc"
};

TEST(ServerProtocol, Table) {
  for (const Row& row : kRows) {
    std::string start = row.start == kFresh ? ""
                        : Preamble(row.start == kOpenUtf8 ? R"(["utf-8"])" : nullptr,
                                   row.start == kProfile ? kProfileText : kText);
    size_t skipped = row.start == kFresh ? 0 : RunServer(start).messages.size();
    std::string input = start;
    for (const std::string& message : row.in) input += Input(message);
    Session s = RunServer(input);
    ASSERT_GE(s.messages.size(), skipped) << row.name;
    json out = json::array();
    for (size_t i = skipped; i < s.messages.size(); ++i) out.push_back(s.messages[i]);
    // KLSP_PRINT_ROWS=1: each row's answer, to write a new row's from.
    if (std::getenv("KLSP_PRINT_ROWS") != nullptr) std::printf("ROW\t%s\t%s\t%d\n", row.name, out.dump().c_str(), s.status);
    json expected = json::parse(row.out);
    EXPECT_EQ(out, expected) << row.name << "\nsent:     " << out.dump() << "\nexpected: " << expected.dump()
                             << "\nlog:\n" << s.log;
    EXPECT_EQ(s.status, row.status) << row.name;
  }
}

}  // namespace
}  // namespace klsp
