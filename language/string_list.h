// String lists: the values of BRACKETS and HIGHLIGHT_TAGS, stored as NUL
// separated items that end at the first empty one.
#ifndef LANGUAGE_STRING_LIST_H_
#define LANGUAGE_STRING_LIST_H_

#include <cstddef>
#include <string>
#include <string_view>

// The items of a value split at ',' and ';', each separator made the NUL
// that ends an item; a backslash before a separator is dropped and the
// separator belongs to the item.  The last item is ended by the string's
// own NUL.  *endsEmpty tells whether that item is empty already (the value
// ends with a separator, or is empty): otherwise the writer adds the empty
// item that ends the list.
std::string StringListItems(std::string_view value, bool* endsEmpty);

// HIGHLIGHT_TAGS: "A-Z" in the first item of the list stands for every
// letter.  Its four bytes from the 'A' on become 0xFF, two blanks and the
// NUL that ends the item there; false when the first item holds no "A-Z".
bool MarkAllLetters(char* list);

// The bytes of the list at `list`, read within `size` bytes, through the NUL
// of its first empty item; `size` when there is none within them.  A
// reader stops there, whatever follows.
size_t StringListSize(const char* list, size_t size);

#endif  // LANGUAGE_STRING_LIST_H_
