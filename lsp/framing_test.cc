#include "framing.h"

#include <sstream>

#include <gtest/gtest.h>

namespace klsp {
namespace {

// The frames of a whole input, one line each: "message BODY", "bad ERROR",
// "too-large ERROR"; the end is not listed.
std::string Frames(const std::string& input, size_t max = kMaxMessageSize) {
  std::istringstream in(input);
  FrameReader reader(in, max);
  std::string all;
  for (;;) {
    Frame f = reader.Next();
    switch (f.kind) {
      case Frame::Kind::kEnd: return all;
      case Frame::Kind::kMessage: all += "message " + f.body + "\n"; break;
      case Frame::Kind::kBadHeader: all += "bad " + f.error + "\n"; break;
      case Frame::Kind::kTooLarge: all += "too-large " + f.error + "\n"; break;
    }
  }
}

TEST(Framing, ReadsWhatTheHeaderSays) {
  struct Row {
    const char* input;
    const char* frames;
  } rows[] = {
      {"Content-Length: 2\r\n\r\n{}", "message {}\n"},
      {"Content-Length: 2\r\nContent-Type: application/vscode-jsonrpc; charset=utf-8\r\n\r\n{}Content-Length: 1\r\n\r\n1",
       "message {}\nmessage 1\n"},
      {"content-length:2\n\n[]", "message []\n"},                   // any case, bare LF, no blank
      {"\r\n\r\nContent-Length: 0\r\n\r\n", "message \n"},          // blank lines between messages
      {"Content-Length: 5\r\n\r\n{}", ""},                          // the input ends inside the body
      {"Content-Length: 2\r\n", ""},                                 // ... or inside the header
      {"", ""},
  };
  for (const Row& row : rows) EXPECT_EQ(Frames(row.input), row.frames) << row.input;
}

TEST(Framing, ABadHeaderCostsOnlyItsMessage) {
  struct Row {
    const char* input;
    const char* frames;
  } rows[] = {
      {"Content-Type: x\r\n\r\nContent-Length: 1\r\n\r\n1",
       "bad a message without a Content-Length header\nmessage 1\n"},
      {"Content-Length: -5\r\n\r\nContent-Length: 1\r\n\r\n1",
       "bad Content-Length is not a number of bytes: \"-5\"\nmessage 1\n"},
      {"Content-Length: 1x\r\n\r\n", "bad Content-Length is not a number of bytes: \"1x\"\n"},
      {"Content-Length: \r\n\r\n", "bad Content-Length is not a number of bytes: \"\"\n"},
      {"Content-Length: 1\r\nContent-Length: 2\r\n\r\n12", "bad two different Content-Length headers\n"},
      {"garbage\r\n\r\n", "bad a header line without a name: it is not a message header\n"},
      // A length too short: the rest of the body runs into the next header,
      // which is found again.
      {"Content-Length: 3\r\n\r\n{\"a\":1}Content-Length: 2\r\n\r\n{}", "message {\"a\nmessage {}\n"},
  };
  for (const Row& row : rows) EXPECT_EQ(Frames(row.input), row.frames) << row.input;
}

TEST(Framing, AMessageOverTheLimitIsSkippedNotHeld) {
  EXPECT_EQ(Frames("Content-Length: 11\r\n\r\n01234567890Content-Length: 2\r\n\r\n{}", 10),
            "too-large a message of 11 bytes is over the limit of 10 bytes: it was skipped\nmessage {}\n");
  // A length no client could send is not waited for: the next header is.
  EXPECT_EQ(Frames("Content-Length: 99999999999999999999\r\n\r\nContent-Length: 2\r\n\r\n{}"),
            "too-large a message of 99999999999999999999 bytes is over the limit of " +
                std::to_string(kMaxMessageSize) + " bytes: it was skipped\nmessage {}\n");
  // An endless line without a header: read through in bounded memory.
  EXPECT_EQ(Frames(std::string(3 * kMaxHeaderLine, 'x') + "Content-Length: 2\r\n\r\n{}"),
            "message {}\n");
}

TEST(Framing, WritesTheHeaderBeforeTheBody) {
  std::ostringstream out;
  WriteFrame(out, "{\"ä\":1}");
  EXPECT_EQ(out.str(), "Content-Length: 8\r\n\r\n{\"ä\":1}");
}

}  // namespace
}  // namespace klsp
