// Writes the seeds of the language server's fuzzer: every row of the
// server's protocol table as an input of that fuzzer (lsp_fuzzer.cc): the
// document text, then each message framed after a byte 0x1e.
//
//   kfuzz_lsp_seeds OUTDIR
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "protocol_rows.h"

namespace {

using namespace klsp::testing;

const Row kRows[] = {
#include "server_rows.inc"
};

// The document the fuzzer opens (lsp_fuzzer.cc), named in the rows' messages
// in place of theirs, so that their requests are about it.
constexpr std::string_view kFuzzUri = "file:///nonexistent/fuzz.def";

std::string AboutTheFuzzersDocument(std::string message) {
  const std::string_view uri = kUri;
  for (size_t at = message.find(uri); at != std::string::npos; at = message.find(uri, at + kFuzzUri.size())) {
    message.replace(at, uri.size(), kFuzzUri);
  }
  return message;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kfuzz_lsp_seeds OUTDIR\n");
    return 2;
  }
  std::string dir = argv[1];
  mkdir(dir.c_str(), 0777);
  int n = 0;
  for (const Row& row : kRows) {
    std::string seed = row.start == kProfile ? kProfileText : kText;
    for (const std::string& message : row.in) {
      seed += '\x1e';
      if (message.rfind("raw:", 0) == 0) {
        seed += message.substr(4);
        continue;
      }
      std::string body = AboutTheFuzzersDocument(message);
      seed += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    }
    char name[32];
    std::snprintf(name, sizeof name, "/row-%03d", ++n);
    std::ofstream(dir + name, std::ios::binary) << seed;
  }
  std::printf("kfuzz_lsp_seeds: %d seeds\n", n);
  return 0;
}
