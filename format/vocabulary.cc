/*
 * Ties words of the profile language to the bits, slots and numbers of the compiled profile. The
 * switch, slot and flag tables are walked until a row whose first field is nullptr; the colour,
 * area and translation arrays have no such end and are indexed by the stored number. Row order
 * therefore carries meaning in the flag tables, which are matched by prefix, and in the indexed
 * arrays.
 */
#include "vocabulary.h"

#include <cstring>

namespace kformat {

// A set bit does not always mean "on": INSERT sets its bit for ON, but EA and STATUS set theirs
// for OFF. Read a bit through setValue and clearValue rather than as a plain boolean.
const SwitchWord kGlobalSwitches[] = {
    {"RIGHT_ALT_IS_ALTGR", "ON", 1u << 14, "right alt is AltGr", "OFF"},
    {"CMDLINE", "BOTTOM", 1u << 29, "command line", "TOP"},
    {"DEFAULT_NEWLINE", "LF", 1u << 20, "default newline", "CRLF"},
    {"EA", "OFF", 1u << 19, "EA", "ON"},
    {"ENTER_INSERT", "ON", 1u << 10, "enter insert", "OFF"},
    {"INSERT", "ON", 1u << 16, "insert", "OFF"},
    {"INSERT_EOF", "ON", 1u << 5, "insert EOF", "OFF"},
    {"LINEND", "OFF", 1u << 12, "linend", "ON"},
    {"POPUP_WRAP", "ON", 1u << 13, "popup wrap", "OFF"},
    {"QUICKMARKS", "ON", 1u << 28, "quick bookmarks", "OFF"},
    {"QUIT_MODRESPONSE", "CHARONLY", 1u << 31, "quit modify response", "ANY"},
    {"STATUS", "OFF", 1u << 7, "status", "ON"},
    {"TAB_INSERT", "OFF", 1u << 11, "tab insert", "ON"},
    {"WRAP_BEEP", "ON", 1u << 22, "wrap beep", "OFF"},
    {nullptr, nullptr, 0, nullptr, nullptr},
};

// Polarity differs even between related rows: HIGHLIGHT_QUOTES sets bit 12 for FALSE, while
// SINGLE_QUOTES sets bit 20 for TRUE. A new row needs a bit that is free in this table only; bit
// 16 is END_BLANKS here and INSERT in the global word, which is no clash.
const SwitchWord kExtensionSwitches[] = {
    {"END_BLANKS", "ON", 1u << 16, "ending blanks", "OFF"},
    {"EXPAND_TABS", "OFF", 1u << 15, "expand tabs", "ON"},
    {"FINDWORD_ANYCASE", "ON", 1u << 31, "find word in any case", "OFF"},
    {"FLOWTONEW", "ON", 1u << 25, "flow to new line", "OFF"},
    {"FUNCTION_HEADER", "TRUE", 1u << 29, "function header", "FALSE"},
    {"HIGHLIGHT_QUOTES", "FALSE", 1u << 12, "quote highlighting", "TRUE"},
    {"SINGLE_QUOTES", "TRUE", 1u << 20, "single quote highlighting", "FALSE"},
    {"KEYWORD_CASE", "EXACT", 1u << 17, "keyword case matching", "ANY"},
    {"SHADOW", "OFF", 1u << 4, "shadow", "ON"},
    {"SORT_FUNCLIST", "OFF", 1u << 24, "sort function list", "ON"},
    {"SYNTAX", "OFF", 1u << 13, "syntax", "ON"},
    {"WRAP", "OFF", 1u << 3, "wrap", "ON"},
    {nullptr, nullptr, 0, nullptr, nullptr},
};

// These bits belong to a second word, so numbering starts again at 0. Moving a row to the table
// above would change which word its bit lands in.
const SwitchWord kExtensionSwitches2[] = {
    {"SPLIT_ALIGN_PAREN", "ON", 1u << 0, "split align parenthesis", "OFF"},
    {nullptr, nullptr, 0, nullptr, nullptr},
};

// Offsets run from 4 to 76 in steps of 4, so row i, counted from 0, sits at 4 + 4 * i: EDIT is row
// 9 and has offset 40. The tests expect each slot of the block to appear once.
const StringSlot kGlobalStringSlots[] = {
    {"HELPFILE", 4, "help file"},
    {"SHELL_PROMPT", 8, "Shell prompt"},
    {"XWINDOWS_FONT", 12, "X-Windows font"},
    {"DEFAULT_LIST", 16, "default list"},
    {"NLS_KEYBOARD", 20, "NLS keyboard"},
    {"PATHS", 24, "path specification"},
    {"MSG_ERROR_PARSE", 28, "error parsing message"},
    {"BEEP", 32, "beep synonym"},
    {"CHANGE", 36, "change synonym"},
    {"EDIT", 40, "edit synonym"},
    {"ERROR_PARSE", 44, "error parsing synonym"},
    {"EXIT", 48, "exit synonym"},
    {"LINE_INSERTED", 52, "line inserted synonym"},
    {"LOAD", 56, "load synonym"},
    {"LOCATE", 60, "locate synonym"},
    {"NEWFILE", 64, "new file synonym"},
    {"QUIT", 68, "quit synonym"},
    {"SAVE", 72, "save synonym"},
    {"STARTUP", 76, "startup synonym"},
    {nullptr, 0, nullptr},
};

// HELPFILE is also a global keyword with a different slot, so a lookup must be given the table of
// the record being handled.
const StringSlot kExtensionStringSlots[] = {
    {"HELPFILE", kExtHelpFile, "Help file"},
    {"PFLINE", kExtPfLine, "PF line"},
    {"S-PFLINE", kExtShiftPfLine, "Shift PF line"},
    {"A-PFLINE", kExtAltPfLine, "Alt PF line"},
    {"C-PFLINE", kExtCtrlPfLine, "Ctrl PF line"},
    {"QUICK_COMMENT", kExtQuickComment, "quick comment"},
    {"COMMENT_PREFIX", kExtCommentPrefix, "comment prefix"},
    {"COMMENT_SUFFIX", kExtCommentSuffix, "comment suffix"},
    {"EOF_TEXT", kExtEofText, "EOF text"},
    {"FUNCNAME_CHARS", kExtFuncNameChars, "function name characters"},
    {"TAG_END", kExtTagEnd, "tag end"},
    {"APIFILE", kExtApiFile, "function API file"},
    {"STATUSTEXT", kExtStatusText, "status text"},
    {"TOF_TEXT", kExtTofText, "TOF text"},
    {"CODE_TYPE", kExtCodeType, "code type"},
    {nullptr, 0, nullptr},
};

// Compares whole keywords with case, so "PFLINE" does not find "S-PFLINE" and "quit" finds
// nothing. The result points into the table itself, and the keyword must not be null.
const StringSlot* FindStringSlot(const StringSlot* table, const char* keyword) {
  for (const StringSlot* row = table; row->keyword != nullptr; ++row) {
    if (std::strcmp(row->keyword, keyword) == 0) return row;
  }
  return nullptr;
}

// INDENTNEXT1 and INDENTNEXT2 must stand before INDENTNEXT. Otherwise the text INDENTNEXT1 would
// match on its first 10 characters and give 0x0008 instead of 0x0002.
const FlagWord kStyleWordFlags[] = {
    {"INDENTTHIS", 10, kStyleIndentThis}, {"INDENTNEXT1", 11, kStyleIndentNext1},
    {"INDENTNEXT2", 11, kStyleIndentNext2}, {"INDENTNEXT", 10, kStyleIndentNext},
    {"UNDENTNEXT", 10, kStyleUndentNext},  {"UNDENTTHIS", 10, kStyleUndentThis},
    {"UNDENTDBL", 9, kStyleUndentDouble},  {"PUSH", 4, kStylePush},
    {"POP", 3, kStylePop},
    {nullptr, 0, 0},
};

// The bits are literals and do not follow row order. They cover 0x0001 to 0x0800 except 0x0200,
// which no word here sets.
const FlagWord kFunctionIdFlags[] = {
    {"ANY", 3, 0x0001},      {"CANCEL", 6, 0x0040},         {"END_OF_WORD", 11, 0x0002},
    {"IGNORE", 6, 0x0008},   {"MATCH", 5, 0x0400},          {"NO_DUPES", 8, 0x0080},
    {"OPTIONAL", 8, 0x0100}, {"PREVIOUS", 8, 0x0800},       {"REQUIRED_SET", 12, 0x0020},
    {"REQUIRED", 8, 0x0010}, {"START_OF_WORD", 13, 0x0004}, {nullptr, 0, 0},
};

// No word here is a prefix of another; CONVERT_QUICK and CONVERT_ALLQUICK part at the ninth
// character. A new word that begins with an existing one must go above it.
const FlagWord kCommentFormatFlags[] = {
    {"LEFT", 4, kCommentLeft},
    {"RIGHT", 5, kCommentRight},
    {"C_CONDITIONAL", 13, kCommentCConditional},
    {"KEEP_BLANKS", 11, kCommentKeepBlanks},
    {"CPP_CONDITIONAL", 15, kCommentCppConditional},
    {"ALIGN_QUICK", 11, kCommentAlignQuick},
    {"CONVERT_QUICK", 13, kCommentConvertQuick},
    {"CONVERT_ALLQUICK", 16, kCommentConvertAllQuick},
    {"UPPERCASE", 9, kCommentUppercase},
    {"COLSTART", 8, kCommentColStart},
    {"NO_BLOCKS", 9, kCommentNoBlocks},
    {"IF_MODIFIED", 11, kCommentIfModified},
    {"KEEP_TRAILSPACE", 15, kCommentKeepTrailSpace},
    {nullptr, 0, 0},
};

// The index is the colour number, and adding 8 gives the bright form: BLUE is 1 and LIGHT BLUE 9,
// BROWN is 6 and YELLOW 14.
const char* const kColourNames[kColourCount] = {
    "BLACK",     "BLUE",          "GREEN",  "CYAN",       "RED",        "MAGENTA",
    "BROWN",     "LIGHT GREY",    "DARK GREY", "LIGHT BLUE", "LIGHT GREEN", "LIGHT CYAN",
    "LIGHT RED", "LIGHT MAGENTA", "YELLOW", "WHITE"};

// The index is the area number, so COMMENT is 15 and CSR_LINE 34. Inserting a name in the middle
// would rename every later area; a name too few would leave a null pointer at the end.
const char* const kColourAreaNames[colour::kAreaCount] = {
    "DATA",          "BROWSE_DATA",   "MARK",           "SHADOW_CURSOR",    "POPUP_CURSOR",
    "COMMAND",       "COMMAND_STACK", "STATUS",         "PFLINE",           "MESSAGE",
    "EXIT",          "FILENAME",      "MOD_FILENAME",   "HIGHLIGHT",        "SHADOW",
    "COMMENT",       "QUOTES",        "KEYWORDS",       "ALT_KEYWORDS",     "WINDOW_EMPHASIS",
    "ERROR_LINE",    "WINDOW_BOLD",   "WINDOW_DATA",    "WINDOW_TITLE",     "TOFEOF",
    "PROMPT",        "PROMPT_INPUT",  "FUNCTION_NAME",  "XWINDOWS_CURSOR",  "MENU",
    "SUBMENU",       "MENU_EMPHASIS", "SUBMENU_EMPHASIS", "PROTECTED",      "CSR_LINE"};

// Stored numbers run from ASIS at 0 to MIXED at 3.
const char* const kKeywordTranslationNames[kKeywordTranslationCount] = {"ASIS", "UPPER", "LOWER",
                                                                        "MIXED"};

// Sizes start at 1, so a stored 0 has no name, and callers need to test for nullptr before
// printing.
const char* CursorSizeName(uint32_t size) {
  switch (size) {
    case kCursorSmall: return "SMALL";
    case kCursorMedium: return "MEDIUM";
    case kCursorLarge: return "LARGE";
    default: return nullptr;
  }
}

}  // namespace kformat
