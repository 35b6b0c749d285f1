// The texts of the profile language reference, one entry per keyword.
#ifndef COMPILER_REFERENCE_ENTRIES_H_
#define COMPILER_REFERENCE_ENTRIES_H_

// Where a keyword may stand.
enum class Where {
  kAnywhere,  // before the first section and in any section: a global setting
  kSection,   // only in a section (after EXTENSION or FILE_PATTERN)
  kBoth,      // global before the first section, the section's inside one
  kDisk,      // after a DISK line
  kRetired,   // nowhere: the line only prints a message
};

struct KeywordEntry {
  const char* keyword;
  Where where;
  const char* values;   // nullptr for a switch: its set value comes from the table
  const char* example;  // one profile line
  const char* setup;    // lines the example needs before it, or nullptr
  const char* meaning;  // nullptr: the table's description says it
};

// Ends with an entry whose keyword is nullptr.
extern const KeywordEntry kKeywordEntries[];

#endif  // COMPILER_REFERENCE_ENTRIES_H_
