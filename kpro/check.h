// Validation of a compiled profile: everything a reader of the file relies on.
#ifndef KPRO_CHECK_H_
#define KPRO_CHECK_H_

#include <string_view>
#include <vector>

#include "profile.h"

namespace kpro {

// What a position field must point at.
enum class Target {
  kStringText,      // the text of a string record (tag 17)
  kExpansionText,   // the text of an expansion text record (tag 10)
  kIndentItems,     // the items of a tag-25 record
  kTagItems,        // the items of a tag-20 record
  kTextBlockText,   // the text of a tag-5 record
  kTemplateData,    // the data of a field template (tag 26)
  kStyleWord,       // a style word record (tag 19)
  kInputKeywords,   // an input keyword record (tag 24)
  kExtensionKey,    // an extension key record (tag 12)
  kMenu,            // a menu record (tag 23)
  kExpansionList,   // the first entry of a list of 44-byte entries
  kFunctionIdList,  // the first entry of a list of 40-byte entries
  kOpenFileIdList,  // the first entry of a list of 80-byte entries
  kExtension,       // an extension record (tag 11)
};

// Whether `target` is a position of that kind in the walked profile.
bool IsTarget(const Profile& profile, uint32_t target, Target kind);
// "string text", "menu record", ... for messages.
const char* TargetName(Target kind);

// Checks the records of a walked profile (the walk's own problems are not
// repeated).  Problems are sorted by offset.
std::vector<Problem> Check(const Profile& profile);

// Walks and checks a whole file; the problems of both, sorted by offset.
std::vector<Problem> CheckFile(std::string_view data);

}  // namespace kpro

#endif  // KPRO_CHECK_H_
