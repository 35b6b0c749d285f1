// kprofile-lsp: the language server for profiles, on standard input and
// output.  Logs go to standard error.
#include <cstdio>
#include <cstring>
#include <iostream>

#include "k2version.h"
#include "server.h"

namespace {

const char kUsage[] =
    "Usage: kprofile-lsp [--stdio]\n"
    "The language server for kprofile profiles: it speaks the Language Server\n"
    "Protocol on standard input and output and logs to standard error.\n"
    "\n"
    "Files that compile together are listed in kprofile.files in the workspace\n"
    "root (one name a line), or in the initialization option \"files\".\n"
    "\n"
    "  --stdio       the only transport (accepted for clients that pass it)\n"
    "  -h, --help    print this help and exit\n"
    "  -V, --version print the version and exit\n";

}  // namespace

int main(int argc, char** argv) {
  // Arguments are read from left to right and the first that ends the run decides: "--bogus
  // --help" returns 2 before the help is reached, while "--help --bogus" prints the help and
  // returns 0.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0 || std::strcmp(argv[i], "-V") == 0) {
      std::printf("kprofile-lsp %s\n", K2_VERSION_TEXT);
      return 0;
    }
    if (std::strcmp(argv[i], "--stdio") != 0) {
      std::fprintf(stderr, "kprofile-lsp: unknown argument %s\nTry 'kprofile-lsp --help' for more information.\n",
                   argv[i]);
      return 2;
    }
  }
  // This must come before the first use of the standard streams; the printing calls above are on
  // paths that have already returned.
  std::ios::sync_with_stdio(false);
  // Reading std::cin no longer flushes std::cout first. Replies still leave at once, since
  // WriteFrame flushes after each message.
  std::cin.tie(nullptr);
  klsp::Server server(std::cin, std::cout, std::cerr);
  return server.Run();
}
