/* k2version.h - the version text shared by the compiled profile and the
 * library: the compiler writes it into the header of every K.PRO, and the
 * library's version check compares the editor's version with it. */
#ifndef K2VERSION_H
#define K2VERSION_H

#define K2_VERSION_TEXT "2.01.1"

#endif /* K2VERSION_H */
