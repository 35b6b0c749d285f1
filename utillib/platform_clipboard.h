// Shared text memory and the desktop clipboard, as the clipboard service uses
// them.  This build keeps the clipboard inside the process: what is placed
// there can be read back, and allocation or opening can be made to fail, so
// the service can be exercised without a desktop.  None of this is exported
// from the library.
#ifndef UTILLIB_PLATFORM_CLIPBOARD_H_
#define UTILLIB_PLATFORM_CLIPBOARD_H_

#include <cstddef>
#include <string>

#define K_PLATFORM_HIDDEN __attribute__((visibility("hidden")))

namespace platform K_PLATFORM_HIDDEN {

// Memory of `size` bytes that can be handed to the clipboard; nullptr when
// none is available.  Its contents are undefined.
char* AllocSharedText(size_t size);

// Gives back shared memory that was never handed to the clipboard.
void FreeSharedText(char* text);

// Takes sole access to the clipboard; false when it cannot be opened.
bool OpenClipboard();

// Drops whatever the clipboard holds.  Only while it is open.
void EmptyClipboard();

// Places `text` (memory from AllocSharedText, NUL-terminated) on the clipboard
// as plain text.  From then on the memory belongs to the clipboard.  Only
// while it is open; false otherwise.
bool SetClipboardText(char* text);

// Ends the access taken by OpenClipboard.
void CloseClipboard();

// --- Reading back and fault injection, for tests ---

struct ClipboardFaults {
  bool failAlloc = false;  // AllocSharedText returns nullptr
  bool failOpen = false;   // OpenClipboard returns false
};
void SetClipboardFaults(const ClipboardFaults& faults);

// True when the clipboard holds a text.
bool ClipboardHasText();

// Every byte of the memory block the clipboard holds (its NUL included);
// empty when it holds nothing.
std::string ClipboardBytes();

// Shared memory blocks allocated and neither freed nor given to the clipboard.
int SharedTextsOutstanding();

// Empties the clipboard, frees what it holds, clears the faults.
void ResetClipboard();

}  // namespace platform

#endif  // UTILLIB_PLATFORM_CLIPBOARD_H_
