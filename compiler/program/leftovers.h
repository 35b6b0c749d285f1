// The temporary files a run makes beside its output, and what killed runs
// left of them.  A run names its temporary file ".NAME.XXXXXX" (NAME the
// output's file name, six letters or digits after it) and holds a lock
// (flock) on it from before it has that name until it is gone, renamed
// over the output or removed.  A file of that name that nobody holds a
// lock on is what a killed run left: the next run that writes NAME in that
// folder removes it.
#ifndef COMPILER_LEFTOVERS_H_
#define COMPILER_LEFTOVERS_H_

#include <string>
#include <string_view>

// Whether entry is a temporary file name of the output base (".BASE." and
// six letters or digits).
bool IsTemporaryNameOf(std::string_view entry, std::string_view base);

enum class TemporaryLock {
  kHeld,         // *lockFd holds the lock (or -1: it lasts while fd stays open)
  kTaken,        // another process holds one: the file is being removed
  kUnsupported,  // the file system has no such locks: nobody can hold one
};
// Takes the lock on the new temporary file fd, without waiting.  *lockFd
// becomes a second descriptor of the same open file that keeps the lock
// once fd is closed (close it when the file is gone); -1 when there is none.
TemporaryLock LockTemporary(int fd, int* lockFd);

// Removes every regular file in directory whose name is a temporary name
// of base and on which no run holds its lock.  Links, folders and other
// kinds of files are left, as is whatever cannot be opened or removed.
void RemoveLeftovers(const std::string& directory, const std::string& base);

#endif  // COMPILER_LEFTOVERS_H_
