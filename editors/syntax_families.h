// What the editors' syntax files highlight, taken from the compiler's
// tables: the keywords of a line's first word, grouped by what follows
// them (a name before the '=', value words after it), so that a word is
// shown as a value only after a keyword that takes it.  The Vim syntax file
// and the Emacs mode are both rendered from these families.
#ifndef EDITORS_SYNTAX_FAMILIES_H_
#define EDITORS_SYNTAX_FAMILIES_H_

#include <string>
#include <vector>

namespace editors {

// How a piece of a profile line is shown; each editor maps these to its
// own highlight groups or faces.
enum class Face {
  kComment,      // a "*" line, or the text from a "/*" the compiler cuts
  kSection,      // EXTENSION, FILE_PATTERN, DISK: the keywords that start a section
  kSectionName,  // the extension names, patterns and drives after them, and BASE_EXTENSION's
  kKeyword,      // any other keyword
  kRetired,      // a keyword that only prints a message
  kName,         // the word after the keyword: a key, a screen area, a colour, a string keyword
  kValue,        // a word the keyword's value takes: a switch value, a colour, a flag
  kString,       // a quoted text
};

// Words a value is made of.  With `prefix`, a word that begins with one of
// them counts too, as the compiler matches it (PUSHED reads as PUSH).
struct WordSet {
  std::vector<std::string> words;
  bool prefix = false;
  std::string lead;  // written before the word: "/" for save options
};

struct Family {
  std::string id;  // names the family's Vim groups: kprofile<id>...
  Face keywordFace = Face::kKeyword;
  std::vector<std::string> keywords;
  std::vector<std::string> names;  // the words one of which stands after the keyword
  enum Values {
    kNoValues,
    kWords,         // any word after the '=' that is in `values`
    kWhole,         // the whole value is one of `values` (a switch: a blank after ON is not ON)
    kSectionNames,  // every word after the '=' is a section name
  } valueForm = kNoValues;
  std::vector<WordSet> values;
};

// The families in a fixed order: the specific ones first, then one family
// with every other keyword.  Every keyword of the tables is in exactly one.
std::vector<Family> SyntaxFamilies();

// The file names that are profiles whatever their directory, and the
// workspace file that lists the profile files of a workspace.
inline constexpr char kProfileFileName[] = "kprofile.def";
inline constexpr char kWorkspaceFileName[] = "kprofile.files";

}  // namespace editors

#endif  // EDITORS_SYNTAX_FAMILIES_H_
