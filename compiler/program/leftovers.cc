// The large-file interfaces in a 32-bit build too: entries of a folder on a
// file system with inode numbers past 32 bits would end readdir early.
#ifndef _FILE_OFFSET_BITS
#define _FILE_OFFSET_BITS 64
#endif

#include "leftovers.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

constexpr size_t kRandomLetters = 6;

bool IsLetterOrDigit(char ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
}

// Opens name in the folder without following a link and without waiting on
// a FIFO; for reading, or (a file only its writer may open) for writing,
// which changes nothing without O_TRUNC.
int OpenQuietly(int folder, const char* name) {
  const int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int fd = openat(folder, name, O_RDONLY | flags);
  if (fd < 0 && errno == EACCES) fd = openat(folder, name, O_WRONLY | flags);
  return fd;
}

// Removes name when it is a regular file that no run holds.  The lock is
// kept while the name is checked and removed: a run that made the file a
// moment ago and has not locked it yet fails to, and makes another.
void RemoveIfLeft(int folder, const char* name) {
  int fd = OpenQuietly(folder, name);
  if (fd < 0) return;
  struct stat opened;
  if (fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0) {
    // The name must still be the file locked: never remove one made since.
    struct stat named;
    if (fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == opened.st_dev &&
        named.st_ino == opened.st_ino) {
      if (unlinkat(folder, name, 0) != 0) {
        // Not ours to remove (a sticky folder): it stays.
      }
    }
  }
  close(fd);
}

}  // namespace

bool IsTemporaryNameOf(std::string_view entry, std::string_view base) {
  if (entry.size() != base.size() + 2 + kRandomLetters) return false;
  if (entry[0] != '.' || entry.substr(1, base.size()) != base || entry[1 + base.size()] != '.') return false;
  for (char ch : entry.substr(entry.size() - kRandomLetters)) {
    if (!IsLetterOrDigit(ch)) return false;
  }
  return true;
}

TemporaryLock LockTemporary(int fd, int* lockFd) {
  *lockFd = -1;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    return errno == EWOULDBLOCK ? TemporaryLock::kTaken : TemporaryLock::kUnsupported;
  }
  // Without the copy the lock ends when fd is closed, just before the
  // rename: still safe but for that moment.
  *lockFd = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  return TemporaryLock::kHeld;
}

void RemoveLeftovers(const std::string& directory, const std::string& base) {
  int folder = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  int listing = fcntl(folder, F_DUPFD_CLOEXEC, 0);
  DIR* entries = listing >= 0 ? fdopendir(listing) : nullptr;
  if (entries == nullptr) {
    if (listing >= 0) close(listing);
    close(folder);
    return;
  }
  // The names first: the folder is not changed while it is being listed.
  std::vector<std::string> names;
  while (const dirent* entry = readdir(entries)) {
    if (IsTemporaryNameOf(entry->d_name, base)) names.emplace_back(entry->d_name);
  }
  closedir(entries);
  for (const std::string& name : names) RemoveIfLeft(folder, name.c_str());
  close(folder);
}
