// The reference of the profile language: every keyword with the values it
// takes, where it may stand and an example line, and the names of keys,
// colours, areas and flag words.  The keywords and names come from the
// compiler's tables; the texts written for each keyword are in
// reference.cc, and a test fails when a keyword of the tables has none.
#ifndef COMPILER_REFERENCE_H_
#define COMPILER_REFERENCE_H_

#include <string>

enum class ReferenceFormat { kText, kMan, kMarkdown };

// The whole reference in one of its three forms: the text kprofile
// --list-keywords prints, the section 5 manual page and the Markdown page.
std::string RenderReference(ReferenceFormat format);

// One keyword's entry as Markdown: its values, where it may stand, the
// example and what it does (the pitfalls included); empty for a word that
// is no keyword.
std::string KeywordReference(const char* keyword);
// The entry in one line: the first sentence of what the keyword does, or
// its values when the entry says nothing more.
std::string KeywordSummary(const char* keyword);

#endif  // COMPILER_REFERENCE_H_
