// The state of one compiler run, passed explicitly to every function that
// reads a profile line or writes the image.
#ifndef COMPILER_COMPILER_H_
#define COMPILER_COMPILER_H_

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "format.h"
#include "image.h"
#include "line_state.h"
#include "klist.h"
#include "message_out.h"
#include "message_sink.h"

struct ProfileKeyword;  // dispatch.h

// The first tokens of the last lines that had a keyword, as written
// (zeros after them), and those keywords: the lines of a list repeat
// their keyword, which is then not upper-cased and looked up again.
// Tokens longer than a memo holds are not kept.
struct KeywordMemos {
  struct KeywordMemo {
    uint64_t words[3] = {};
    size_t length = 0;  // 0: none
    const ProfileKeyword* keyword = nullptr;
  };
  static constexpr size_t kMemos = 3;
  KeywordMemo lastKeywords[kMemos];
  size_t nextMemo = 0;  // the memo replaced next
};

// Hash of std::string keys that a lookup can name by a string_view (or a
// C string) without making a std::string of it first.
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};
template <typename T>
using TextMap = std::unordered_map<std::string, T, TextHash, std::equal_to<>>;

// Payload of the extension name list.
struct ExtensionEntry;
struct ExtensionName {
  char name[kformat::kNameFieldSize];
  uint32_t patternFlag;
  uint32_t position;  // image position of the write position / of the owner's record
  ExtensionEntry* owner;
};

// Payload of the extension list.
struct ExtensionEntry {
  uint32_t used;
  uint32_t position;  // file offset where the section began; image position at output
  uint8_t record[kformat::kExtensionRecordSize];
};

struct SectionState {
  ListChunk* names = nullptr;       // of ExtensionName
  ListChunk* extensions = nullptr;  // of ExtensionEntry
  ListElement* currentElement = nullptr;
  ExtensionEntry* current = nullptr;
  bool allExtensions = false;
  size_t nameCount = 0;
  // The names by text, so that looking a name up does not walk the list
  // (names are unique in the list: a name given again is found, not added).
  TextMap<ExtensionName*> nameIndex;
  // The current section's lists (none until first needed).
  ListChunk* expansions = nullptr;   // 44-byte ExpandEntry payloads
  ListChunk* functionIds = nullptr;  // 40-byte entries
  ListChunk* openFileIds = nullptr;  // 80-byte entries
  // Counts every release and reload of the lists, so a structure built over
  // a list can tell whether it still describes the current one.
  uint32_t listGeneration = 0;
};

// An open HIGHLIGHT_KEYWORD (index 0) or ALT_HIGHLIGHT_KW (index 1) run.
struct KeywordRun {
  bool open = false;     // set by the dispatcher when it dispatches the list's keyword
  uint32_t runPos = 0;   // file offset of the list's final NUL; 0 when no run is open
};

struct MenuState {
  uint32_t last = 0;     // file offset of the chain's last menu record, 0 none
  uint32_t current = 0;  // file offset of the current MENU record, 0 none
};

struct Compiler {
  MessageOut out;  // messages; the image and the lists report running out of memory here too
  // When set, every message, warning and hint goes here instead of out
  // (message_sink.h).  The image's and the lists' "Out of memory" still
  // go to out.
  MessageSink* sink = nullptr;
  ProfileImage image;
  LineState line;
  KeywordMemos memos;  // of ProcessLine
  SectionState sections;

  // Blocks created on first use (file offsets of their tag byte, 0 none).
  uint32_t stringKeywordBlock = 0;
  uint32_t globalFlags = 0;     // tag-14 record
  uint32_t globalSettings = 0;  // tag-15 record
  uint32_t diskTable = 0;       // first entry of the disk table
  bool endMarkerWritten = false;

  KeywordRun runs[2];
  uint32_t latestInputKeyword = 0;  // of the current section
  MenuState menu;

  // Expansion keyword texts, kept for the whole run.
  std::vector<char> expansionStore;
  bool expansionStoreCreated = false;

  // KEY chains of extension records: first record -> last record (file
  // offsets).  Records copied from another extension share its chain, and a
  // chain is named by its first record, so the tail is exact for every copy.
  std::unordered_map<uint32_t, uint32_t> keyChainTails;
  // The section that latestInputKeyword belongs to (a new section has none).
  const ExtensionEntry* latestInputKeywordSection = nullptr;
  // The style-word run being built: its section, first record and the end
  // of its last record; and the end of the last style-word record written.
  const ExtensionEntry* styleRunSection = nullptr;
  uint32_t styleRunStart = 0;
  uint32_t styleRunEnd = 0;
  uint32_t lastStyleWordEnd = 0;
  // Over the section's expansion list: each keyword's element, and the
  // elements of the latest EXPAND_KEYWORD line (those with the 0x02 mark).
  struct ExpansionIndex {
    const ListChunk* list = nullptr;
    uint32_t generation = 0;
    // The elements by keyword text: open addressing over a power of two
    // of slots (nullptr: free), with each element's text hash beside it.
    std::vector<ListElement*> slots;
    std::vector<uint32_t> hashes;
    size_t count = 0;
    std::vector<ListElement*> latest;
  } expansionIndex;

  // Where the line being compiled comes from: the input file as named on
  // the command line and the physical line number from 1 (the rest of an
  // over-long line keeps its line's number); file is nullptr between lines.
  struct Location {
    const char* file = nullptr;
    unsigned long line = 0;
    bool reported = false;  // a message was printed for this line
  } where;
  bool showLocations = false;     // messages about a line start with "FILE:LINE: "
  unsigned long reportedLines = 0;  // lines that printed a message

  // -W: warnings about lines that compile but probably not as meant, and
  // hints for rejected names (warnings.h).  A warning is no message: it
  // never marks a line as reported.
  bool warnings = false;
  unsigned long warningCount = 0;
  std::shared_ptr<struct WarningState> warningState;

  // Test hooks; a release run never sets them.
  struct Hooks {
    void (*whileWriting)() = nullptr;  // called once the image part is in the new file
    void (*beforeRename)() = nullptr;  // called once the complete new file has its temporary name
    bool namedTemporary = false;       // as where the file system has no unnamed temporary files
  } hooks;

  // Prints one message line; a message printed while a line is compiled
  // reports that line.
  void Message(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // The same for a message about one word or value of the line: `word` is
  // that text in the line or in its message copy (a view, or a C string
  // cut from the line).  Under --locations the message then starts with
  // "FILE:LINE:COL: ", the word's column; the sink gets its column and
  // length.  A text elsewhere gives the message without a column.
  void MessageAbout(std::string_view word, const char* format, ...) __attribute__((format(printf, 3, 4)));
  // Prints a further line of the message just printed (the line's text
  // after "Syntax error in ... line:"): never starts with a location.
  void MessageMore(const char* format, ...) __attribute__((format(printf, 2, 3)));

  // Where a word of the line stands: its column from 1 and its length in
  // columns (0 and 0: the whole line).
  struct Word {
    unsigned long column = 0;
    unsigned long length = 0;
  };
  Word WordAt(std::string_view word) const;

 private:
  void Report(const Word& word, const char* format, va_list args);
};

#endif  // COMPILER_COMPILER_H_
