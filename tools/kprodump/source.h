// The source view: a profile text that kprofile compiles into a file with
// the same effective view as the compiled profile it was printed from.
#ifndef TOOLS_KPRODUMP_SOURCE_H_
#define TOOLS_KPRODUMP_SOURCE_H_

#include <string>
#include <vector>

#include "profile.h"

namespace kprodump {

struct Source {
  std::string text;
  // The values no profile line gives (each also stands in the text, where
  // it belongs, as a comment line that starts with kUnreachableMark).
  std::vector<std::string> unreachable;
};

inline constexpr char kUnreachableMark[] = "* kprodump: no profile line gives ";

// A line the source writes on purpose although kprofile reports it as a
// syntax error: a MENU line that fails, so that the items after it do not
// widen the menu before it (see the menu section of PrintSource).
inline constexpr char kFailingMenuLine[] = "MENU";

// The source of a profile that checks without problems: the global part,
// then one section per extension record that a name refers to, naming every
// extension that shares it.  Sections start from the defaults: when the
// names' order in the name table cannot follow from the sections' order, or
// a section would start from a copy of the all-extensions record, a first
// EXTENSION line names every extension in table order.
Source PrintSource(const kpro::Profile& profile);

}  // namespace kprodump

#endif  // TOOLS_KPRODUMP_SOURCE_H_
