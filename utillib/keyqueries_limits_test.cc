// Key queries at the ends of the editor's tables: a file whose 101 key slots
// are all taken (no ending entry), and codes at the end of the key table.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "host.h"
#include "k2utils.h"
#include "keys.h"

namespace {

TEST(KeyQueryLimits, FullFileKeyTableHasNoEndingEntry) {
  khost::Host h;
  FileRecord* f = h.AddFile("a.c", {});
  for (int i = 0; i < FILE_KEY_SLOTS; ++i) {
    f->fileKeys[i].keyCode = 300 + i;
    f->fileKeys[i].command = h.Keep("CMD" + std::to_string(i));
  }
  h.SetKeyChar(65, 'a');
  ASSERT_EQ(h.Call(UTIL_KEY_COMMAND, "400"), 1);  // the last slot
  EXPECT_STREQ(h.state()->resultText, "CMD100");
  ASSERT_EQ(h.Call(UTIL_KEY_COMMAND, "65"), 1);   // in no slot: the walk stops at the table's end
  EXPECT_STREQ(h.state()->resultText, "KEYIN a");
}

TEST(KeyQueryLimits, CodesAtTheEndOfTheKeyTable) {
  khost::Host h;
  h.AddFile("a.c", {});
  const uint32_t last = KEY_CODE_LIMIT - 1;
  h.SetKeyChar(last, 'z');
  ASSERT_EQ(h.Call(UTIL_KEY_COMMAND, std::to_string(last).c_str()), 1);
  EXPECT_STREQ(h.state()->resultText, "KEYIN z");
  // Codes from the limit on have no KeyDefinition: only the key table answers.
  for (uint32_t code : {static_cast<uint32_t>(KEY_CODE_LIMIT), 0xFFFFu}) {
    SCOPED_TRACE(code);
    h.params()->result = 12345;
    ASSERT_EQ(h.Call(UTIL_KEY_COMMAND, std::to_string(code).c_str()), 1);
    const char* name = KeyCodeToText(code, 0);
    if (name == nullptr) {
      EXPECT_EQ(h.state()->resultText, nullptr);
      EXPECT_EQ(h.params()->result, -6);
    } else {
      EXPECT_STREQ(h.state()->resultText, name);
    }
  }
}

}  // namespace
