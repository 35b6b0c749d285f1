// The pattern of an OPENFILE_ID line: the texts by which the editor finds a
// file name on a line.
#ifndef LANGUAGE_OPENFILE_PATTERN_H_
#define LANGUAGE_OPENFILE_PATTERN_H_

// The three texts of a pattern (parts of it, "" for a text it does not
// give) and what its escapes ask for.
struct OpenFilePattern {
  const char* lead = "";
  const char* second = "";
  const char* third = "";
  bool rescan = false;       // \R: the second text is searched for again
  bool blankSecond = false;  // the second text is not empty and only blanks
};

// Cuts the pattern in place at its escapes: \C ends the third text, \R the
// second (and asks for the rescan), \F ends the lead and the second text
// follows it; each escape ends the segment before it.  A backslash before
// any other character stays in the text.
OpenFilePattern CutOpenFilePattern(char* pattern);

#endif  // LANGUAGE_OPENFILE_PATTERN_H_
