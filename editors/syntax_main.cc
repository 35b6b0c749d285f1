// kprofile-syntax: writes one of the editor files rendered from kprofile's
// tables to standard output.  The build runs it; it is not installed.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "render.h"

int main(int argc, char** argv) {
  const char* usage = "usage: kprofile-syntax vim-syntax|vim-ftdetect|emacs\n";
  if (argc != 2) {
    std::fputs(usage, stderr);
    return 2;
  }
  std::string out;
  try {
    if (std::strcmp(argv[1], "vim-syntax") == 0) {
      out = editors::RenderVimSyntax(editors::SyntaxFamilies());
    } else if (std::strcmp(argv[1], "vim-ftdetect") == 0) {
      out = editors::RenderVimFiletype();
    } else if (std::strcmp(argv[1], "emacs") == 0) {
      out = editors::RenderEmacsMode(editors::SyntaxFamilies());
    } else {
      std::fputs(usage, stderr);
      return 2;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kprofile-syntax: %s\n", e.what());
    return 1;
  }
  if (std::fputs(out.c_str(), stdout) == EOF || std::fflush(stdout) != 0) {
    std::perror("kprofile-syntax: standard output");
    return 1;
  }
  return 0;
}
