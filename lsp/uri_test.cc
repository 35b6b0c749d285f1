/*
 * Checks the decoding of URIs against a table, then that encoding a path and decoding it again
 * gives the same path.
 */
#include "uri.h"

#include <gtest/gtest.h>

namespace klsp {
namespace {

TEST(Uri, PathsAndBack) {
  struct Row {
    const char* uri;
    const char* path;  // "" : names no file of ours
  } rows[] = {
      {"file:///home/me/kprofile.def", "/home/me/kprofile.def"},
      {"file:///home/me/my%20profile%2B.def", "/home/me/my profile+.def"},
      {"file://localhost/a/./b/../c.def", "/a/c.def"},
      {"file:///a/%C3%A4.def", "/a/\xC3\xA4.def"},
      {"file:///a/b.def?query#part", "/a/b.def"},
      {"file:///a/%00.def", ""},
      {"file://otherhost/a.def", ""},
      {"untitled:Untitled-1", ""},
      {"file:", ""},
  };
  for (const Row& row : rows) EXPECT_EQ(UriToPath(row.uri), row.path) << row.uri;
  // These paths hold characters with a meaning in URIs: an unescaped '#' would cut the path, and a
  // bare '%' could be taken for an escape.
  for (const char* path : {"/home/me/my profile+.def", "/a/\xC3\xA4.def", "/a/100%.def", "/a/#1.def"}) {
    EXPECT_EQ(UriToPath(PathToUri(path)), path);
  }
  EXPECT_EQ(PathToUri("/a b/ä"), "file:///a%20b/%C3%A4");
}

}  // namespace
}  // namespace klsp
