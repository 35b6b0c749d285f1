// What a run removes beside its output before it writes: only regular files
// of its own temporary name pattern that nobody holds a lock on.
#include "leftovers.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "program_files.h"

namespace {

namespace fs = std::filesystem;
using testing_kprofile::Describe;
using testing_kprofile::ReadTree;
using testing_kprofile::ScratchDir;
using testing_kprofile::Tree;
using testing_kprofile::WriteFile;

TEST(Leftovers, TemporaryNames) {
  const struct {
    const char* entry;
    bool matches;
  } cases[] = {
      {".K.PRO.a1B2c3", true},   {".K.PRO.XXXXXX", true},   {".K.PRO.abc12", false},
      {".K.PRO.abc1234", false}, {".K.PRO.ab_123", false},  {".K.PRO.ab.123", false},
      {"K.PRO.abc123", false},   {".K.PROXabc123", false},  {".X.PRO.abc123", false},
      {".K.PRO", false},         {".k.pro.abc123", false},  {".K.PRO.abc12\xe9", false},
  };
  for (const auto& t : cases) {
    EXPECT_EQ(IsTemporaryNameOf(t.entry, "K.PRO"), t.matches) << t.entry;
  }
  EXPECT_TRUE(IsTemporaryNameOf(".my.pro.Zz09aa", "my.pro"));
}

// One folder holding every kind of entry a pattern could meet; only the
// unlocked regular files of the pattern go.
TEST(Leftovers, RemovesOnlyUnlockedFilesOfThePattern) {
  ScratchDir scratch;
  const fs::path d = scratch.path();
  WriteFile(d / "K.PRO", "the profile");
  WriteFile(d / ".K.PRO.left01", "a killed run's file");
  WriteFile(d / ".K.PRO.left02", "");
  WriteFile(d / ".K.PRO.held01", "a live run's file");
  WriteFile(d / ".K.PRO.wonly1", "a file only its writer may open");
  chmod((d / ".K.PRO.wonly1").c_str(), 0200);
  WriteFile(d / ".K.PRO.short", "not the pattern");
  WriteFile(d / ".OTHER.left01", "another output's");
  WriteFile(d / "target", "what a link leads to");
  fs::create_symlink("target", d / ".K.PRO.link01");
  fs::create_directory(d / ".K.PRO.fold01");
  mkfifo((d / ".K.PRO.fifo01").c_str(), 0644);
  int held = open((d / ".K.PRO.held01").c_str(), O_RDONLY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(flock(held, LOCK_EX), 0);

  Tree expected = ReadTree(d);
  expected.erase(".K.PRO.left01");
  expected.erase(".K.PRO.left02");
  expected.erase(".K.PRO.wonly1");
  RemoveLeftovers(d.string(), "K.PRO");
  Tree after = ReadTree(d);
  EXPECT_EQ(after, expected) << "after:\n" << Describe(after) << "expected:\n" << Describe(expected);

  // Once its lock is gone, the live run's file is a leftover too.
  close(held);
  RemoveLeftovers(d.string(), "K.PRO");
  EXPECT_EQ(ReadTree(d).count(".K.PRO.held01"), 0u);
}

TEST(Leftovers, LockIsHeldUntilEveryCopyIsClosed) {
  ScratchDir scratch;
  const fs::path path = scratch.path() / ".K.PRO.abcdef";
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  ASSERT_GE(fd, 0);
  int lock = -1;
  ASSERT_EQ(LockTemporary(fd, &lock), TemporaryLock::kHeld);
  ASSERT_GE(lock, 0);
  close(fd);  // as before the rename: the copy keeps the lock
  RemoveLeftovers(scratch.path().string(), "K.PRO");
  EXPECT_TRUE(fs::exists(path));

  int other = open(path.c_str(), O_RDONLY);
  int otherLock = -1;
  EXPECT_EQ(LockTemporary(other, &otherLock), TemporaryLock::kTaken);
  EXPECT_EQ(otherLock, -1);
  close(other);

  close(lock);
  RemoveLeftovers(scratch.path().string(), "K.PRO");
  EXPECT_FALSE(fs::exists(path));
}

}  // namespace
