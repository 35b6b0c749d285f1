// kprofile_hooked: the kprofile program with the compiler's test hooks set
// from the environment, for tests that need a real process (one to kill in
// the middle of writing, one with a small size limit).  Never installed.
//
//   KPROFILE_TEST_PAUSE_WRITING=1   once the image part is written, print
//                                   "writing" on stderr and wait to be killed
//   KPROFILE_TEST_NAMED_TEMPORARY=1 write through a named temporary file
//   KPROFILE_TEST_SIZE_LIMIT=N      the largest profile is N bytes
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "compiler.h"
#include "program.h"

namespace {

void PauseWriting() {
  static const char kText[] = "writing\n";
  if (write(2, kText, sizeof kText - 1) < 0) _exit(97);
  for (;;) pause();
}

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && std::strcmp(value, "1") == 0;
}

void Prepare(Compiler& c) {
  if (Set("KPROFILE_TEST_PAUSE_WRITING")) c.hooks.whileWriting = PauseWriting;
  c.hooks.namedTemporary = Set("KPROFILE_TEST_NAMED_TEMPORARY");
  if (const char* limit = std::getenv("KPROFILE_TEST_SIZE_LIMIT")) {
    c.image.set_size_limit(static_cast<uint32_t>(std::strtoul(limit, nullptr, 10)));
  }
}

}  // namespace

int main(int argc, char** argv) { return ProgramMain(argc, argv, Prepare); }
