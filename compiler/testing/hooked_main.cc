// kprofile_hooked: the kprofile program with the compiler's test hooks set
// from the environment, for tests that need a real process (one to kill in
// the middle of writing, one with a small size limit).  Never installed.
//
//   KPROFILE_TEST_PAUSE_WRITING=1   once the image part is written, print
//                                   "writing" on stderr and wait to be killed
//   KPROFILE_TEST_PAUSE_RENAMING=1  once the complete new file has its
//                                   temporary name, print "renaming" on
//                                   stderr and wait to be killed
//   KPROFILE_TEST_NAMED_TEMPORARY=1 write through a named temporary file
//   KPROFILE_TEST_SIZE_LIMIT=N      the largest profile is N bytes
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "compiler.h"
#include "program.h"

namespace {

void Pause(const char* text) {
  if (write(2, text, std::strlen(text)) < 0) _exit(97);
  for (;;) pause();
}

void PauseWriting() { Pause("writing\n"); }
void PauseRenaming() { Pause("renaming\n"); }

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && std::strcmp(value, "1") == 0;
}

void Prepare(Compiler& c) {
  if (Set("KPROFILE_TEST_PAUSE_WRITING")) c.hooks.whileWriting = PauseWriting;
  if (Set("KPROFILE_TEST_PAUSE_RENAMING")) c.hooks.beforeRename = PauseRenaming;
  c.hooks.namedTemporary = Set("KPROFILE_TEST_NAMED_TEMPORARY");
  if (const char* limit = std::getenv("KPROFILE_TEST_SIZE_LIMIT")) {
    c.image.set_size_limit(static_cast<uint32_t>(std::strtoul(limit, nullptr, 10)));
  }
}

}  // namespace

int main(int argc, char** argv) { return ProgramMain(argc, argv, Prepare); }
