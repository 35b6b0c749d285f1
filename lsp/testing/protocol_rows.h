// What the rows of the server's protocol table (server_rows.inc) are and
// the documents they start with; the table test (server_test.cc) and the
// fuzzer's seeds (fuzz/lsp_seeds.cc) read the same rows.
#ifndef LSP_TESTING_PROTOCOL_ROWS_H_
#define LSP_TESTING_PROTOCOL_ROWS_H_

#include <string>
#include <vector>

namespace klsp::testing {

constexpr const char* kUri = "file:///nonexistent/doc.def";
// The document the rows marked kOpen and kOpenUtf8 have open.
constexpr const char* kText = "INSRT = ON\nEXTENSION = C\nTABS = 4\n";
// The one the rows marked kProfile have open (as kUri), for the requests
// about a profile: two sections, a key bound twice, a colour line, an
// expansion, a line to format and two warnings with a certain repair.
constexpr const char* kProfileText =
    "INSERT = ON\n"                       // 0
    "KEY F1 = TOP\n"                      // 1
    "KEY F1 = BOTTOM\n"                   // 2
    "COLOUR DATA = LIGHT RED ON BLUE\n"   // 3
    "EXTENSION = C\n"                     // 4
    "tabs =  4\n"                         // 5
    "CURSOR_INSERT = LARGE\n"             // 6
    "EXPAND_KEYWORD = if\n"               // 7
    "EXPAND_REPLACE =     \\c\n"          // 8
    "QUICK_COMMENT = /*\n"                // 9
    "EXTENSION = CPP\n"                   // 10
    "BASE_EXTENSION = C\n";               // 11

// How a row's session starts: kOpen, initialized with kUri open holding
// kText; kOpenUtf8, the same with UTF-8 positions; kProfile, kUri holding
// kProfileText; kFresh, nothing sent yet.
enum Start { kOpen, kOpenUtf8, kProfile, kFresh };

struct Row {
  const char* name;
  Start start;
  std::vector<std::string> in;
  const char* out;  // the JSON array of what the server sends after the start
  int status = 1;   // the exit status (1: the input ended without shutdown and exit)
};

}  // namespace klsp::testing

#endif  // LSP_TESTING_PROTOCOL_ROWS_H_
