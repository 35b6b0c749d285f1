// Writes the seeds of the language server's fuzzer: every row of the
// server's protocol table as an input of that fuzzer (lsp_fuzzer.cc): the
// document text, then each message framed after a byte 0x1e.
//
//   kfuzz_lsp_seeds OUTDIR
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

enum Start { kOpen, kOpenUtf8, kFresh };

struct Row {
  const char* name;
  Start start;
  std::vector<std::string> in;
  const char* out;
  int status = 1;
};

const Row kRows[] = {
#include "server_rows.inc"
};

constexpr const char* kText = "INSRT = ON\nEXTENSION = C\nTABS = 4\n";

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
    std::string seed = kText;
    for (const std::string& message : row.in) {
      seed += '\x1e';
      seed += message.rfind("raw:", 0) == 0 ? message.substr(4)
                                             : "Content-Length: " + std::to_string(message.size()) + "\r\n\r\n" + message;
    }
    char name[32];
    std::snprintf(name, sizeof name, "/row-%03d", ++n);
    std::ofstream(dir + name, std::ios::binary) << seed;
  }
  std::printf("kfuzz_lsp_seeds: %d seeds\n", n);
  return 0;
}
