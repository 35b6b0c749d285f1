/* k2utils.h - public interface of the k2utils editor utility library.
 *
 * Placeholder: only the records the key module needs so far.  The full
 * parameter block and editor records are added with the library itself.
 */
#ifndef K2UTILS_H
#define K2UTILS_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Editor entry that appends a line after the current line of the current file. */
typedef void (*AddLineFn)(const char *text, int32_t a1, int32_t a2, int32_t a3);

/* The editor's per-key state; the table is indexed by key code. 12 bytes. */
typedef struct KeyDefinition {
  uint32_t value;    /* kind -1: offset of the command text in the loaded profile; else the typed character */
  uint8_t keyFlags;  /* 0x10 types the character in value; 0x40 redefined by the profile */
  uint8_t reserved1[3];
  int32_t kind;      /* -1: the key runs a command text from the profile */
} KeyDefinition;

#ifdef __cplusplus
}
#endif

#endif /* K2UTILS_H */
