/*
 * Makes uniquely named folders with mkdtemp and deletes them with their contents in the
 * destructor. A failed creation leaves path_ empty, which both the destructor and NewFolder test
 * before they touch the disk.
 */
#include "scratch_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace ktest {

namespace {

// KPROFILE_TEST_TMPDIR wins over both choices of where; a variable set to an empty text counts as
// unset.
std::string Base(ScratchDir::Where where) {
  struct stat st;
  const char* chosen = std::getenv("KPROFILE_TEST_TMPDIR");
  if (chosen != nullptr && *chosen != '\0') return chosen;
  if (where == ScratchDir::Where::kMemory && stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode)) return "/dev/shm";
  const char* tmp = std::getenv("TMPDIR");
  return tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
}

}  // namespace

ScratchDir::ScratchDir(bool anyUser, Where where) {
  std::string name = Base(where) + "/kprofile-test-XXXXXX";
  if (mkdtemp(name.data()) == nullptr) return;
  path_ = name;
  // mkdtemp gives the folder mode 0700, which shuts other users out.
  if (anyUser) chmod(name.c_str(), 0777);
}

ScratchDir::~ScratchDir() {
  if (path_.empty()) return;
  std::error_code ignored;
  // A test may leave folders that only their new owner could enter.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
    // Links are passed over because chmod follows them and would change a target outside the
    // scratch folder.
    if (entry.is_directory(ignored) && !entry.is_symlink(ignored)) chmod(entry.path().c_str(), 0777);
  }
  std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDir::NewFolder(const char* prefix) const {
  if (path_.empty()) return "";
  std::string name = path_.string() + "/" + prefix + "-XXXXXX";
  return mkdtemp(name.data()) != nullptr ? name : "";
}

const ScratchDir& ProcessScratch() {
  static const ScratchDir scratch;
  return scratch;
}

}  // namespace ktest
