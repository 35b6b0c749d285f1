#include "names.h"

#include <cstdio>

#include "format.h"

using namespace kformat;

namespace kpro {

const char* TagName(uint8_t tag) {
  switch (tag) {
    case kTagList: return "list record";
    case kTagBracketList: return "bracket list";
    case kTagColour: return "colour";
    case kTagTextBlock: return "text block";
    case kTagDefaultExtList: return "default extension list";
    case kTagDiskTable: return "disk table";
    case kTagExpansion: return "expansion separator";
    case kTagExpansionText: return "expansion text";
    case kTagExtension: return "extension record";
    case kTagExtensionKey: return "extension key";
    case kTagNameTable: return "extension name table";
    case kTagGlobalFlags: return "global switch word";
    case kTagGlobalSettings: return "global settings";
    case kTagKey: return "key definition";
    case kTagString: return "string";
    case kTagStringKeywords: return "string keyword block";
    case kTagStyleWord: return "style word";
    case kTagTagList: return "tag list";
    case kTagXColour: return "X colour";
    case kTagMenu: return "menu record";
    case kTagInputKeywords: return "input keyword record";
    case kTagIndentList: return "keyword items";
    case kTagFieldTemplate: return "field template";
    case kTagEnd: return "end of file";
    default: return nullptr;
  }
}

const SwitchName kGlobalSwitchNames[] = {
    {"RIGHT_ALT_IS_ALTGR", "ON", 1u << 14}, {"CMDLINE", "BOTTOM", 1u << 29},
    {"DEFAULT_NEWLINE", "LF", 1u << 20},    {"EA", "OFF", 1u << 19},
    {"ENTER_INSERT", "ON", 1u << 10},       {"INSERT", "ON", 1u << 16},
    {"INSERT_EOF", "ON", 1u << 5},          {"LINEND", "OFF", 1u << 12},
    {"POPUP_WRAP", "ON", 1u << 13},         {"QUICKMARKS", "ON", 1u << 28},
    {"QUIT_MODRESPONSE", "CHARONLY", 1u << 31}, {"STATUS", "OFF", 1u << 7},
    {"TAB_INSERT", "OFF", 1u << 11},        {"WRAP_BEEP", "ON", 1u << 22},
    {nullptr, nullptr, 0},
};

const SwitchName kExtensionSwitchNames[] = {
    {"END_BLANKS", "ON", 1u << 16},        {"EXPAND_TABS", "OFF", 1u << 15},
    {"FINDWORD_ANYCASE", "ON", 1u << 31},  {"FLOWTONEW", "ON", 1u << 25},
    {"FUNCTION_HEADER", "TRUE", 1u << 29}, {"HIGHLIGHT_QUOTES", "FALSE", 1u << 12},
    {"SINGLE_QUOTES", "TRUE", 1u << 20},   {"KEYWORD_CASE", "EXACT", 1u << 17},
    {"SHADOW", "OFF", 1u << 4},            {"SORT_FUNCLIST", "OFF", 1u << 24},
    {"SYNTAX", "OFF", 1u << 13},           {"WRAP", "OFF", 1u << 3},
    {nullptr, nullptr, 0},
};

const SwitchName kExtensionSwitch2Names[] = {
    {"SPLIT_ALIGN_PAREN", "ON", 1u << 0},
    {nullptr, nullptr, 0},
};

const FieldName kGlobalStringSlots[] = {
    {"HELPFILE", 4},       {"SHELL_PROMPT", 8},  {"XWINDOWS_FONT", 12}, {"DEFAULT_LIST", 16},
    {"NLS_KEYBOARD", 20},  {"PATHS", 24},        {"MSG_ERROR_PARSE", 28}, {"BEEP", 32},
    {"CHANGE", 36},        {"EDIT", 40},         {"ERROR_PARSE", 44},   {"EXIT", 48},
    {"LINE_INSERTED", 52}, {"LOAD", 56},         {"LOCATE", 60},        {"NEWFILE", 64},
    {"QUIT", 68},          {"SAVE", 72},         {"STARTUP", 76},       {nullptr, 0},
};

// String slots of the extension record that hold a plain string record's text.
const FieldName kExtensionStrings[] = {
    {"HELPFILE", kExtHelpFile},         {"PFLINE", kExtPfLine},
    {"S-PFLINE", kExtShiftPfLine},      {"A-PFLINE", kExtAltPfLine},
    {"C-PFLINE", kExtCtrlPfLine},       {"QUICK_COMMENT", kExtQuickComment},
    {"COMMENT_PREFIX", kExtCommentPrefix}, {"COMMENT_SUFFIX", kExtCommentSuffix},
    {"EOF_TEXT", kExtEofText},          {"FUNCNAME_CHARS", kExtFuncNameChars},
    {"TAG_END", kExtTagEnd},            {"APIFILE", kExtApiFile},
    {"STATUSTEXT", kExtStatusText},     {"TOF_TEXT", kExtTofText},
    {"CODE_TYPE", kExtCodeType},        {"FONT DATA", kExtDataFont},
    {nullptr, 0},
};

const FlagName kStyleWordFlags[] = {
    {"INDENTTHIS", 0x0001}, {"INDENTNEXT1", 0x0002}, {"INDENTNEXT2", 0x0004},
    {"INDENTNEXT", 0x0008}, {"UNDENTNEXT", 0x0100},  {"UNDENTTHIS", 0x0200},
    {"UNDENTDBL", 0x0400},  {"PUSH", 0x1000},        {"POP", 0x2000},
    {nullptr, 0},
};

const FlagName kFunctionIdFlags[] = {
    {"ANY", 0x0001},      {"CANCEL", 0x0040},   {"END_OF_WORD", 0x0002},
    {"IGNORE", 0x0008},   {"MATCH", 0x0400},    {"NO_DUPES", 0x0080},
    {"OPTIONAL", 0x0100}, {"PREVIOUS", 0x0800}, {"REQUIRED_SET", 0x0020},
    {"REQUIRED", 0x0010}, {"START_OF_WORD", 0x0004}, {"COLUMN_RANGE", funcid::kFlagColumnRange},
    {nullptr, 0},
};

const FlagName kCommentFormatFlags[] = {
    {"LEFT", 0x0080},         {"RIGHT", 0x0100},           {"C_CONDITIONAL", 0x0200},
    {"KEEP_BLANKS", 0x0002},  {"CPP_CONDITIONAL", 0x0400}, {"ALIGN_QUICK", 0x1000},
    {"CONVERT_QUICK", 0x0020}, {"CONVERT_ALLQUICK", 0x0040}, {"UPPERCASE", 0x0010},
    {"COLSTART", 0x0008},     {"NO_BLOCKS", 0x0004},       {"IF_MODIFIED", 0x0001},
    {"KEEP_TRAILSPACE", 0x0800},
    {nullptr, 0},
};

const FlagName kSaveOptionFlags[] = {
    {"CR", 0x01}, {"LF", 0x02}, {"T", 0x04}, {"NOTABS", 0x08}, {"NOEA", 0x10}, {"CRCRLF", 0x20},
    {nullptr, 0},
};

const FlagName kOpenFileIdFlags[] = {
    {"USED", openid::kFlagUsed},          {"PATHSEARCH", openid::kFlagPathSearch},
    {"BLANK_SECOND", openid::kFlagBlankSecond}, {"RESCAN", openid::kFlagRescan},
    {"NO_BLANKS", openid::kFlagNoBlanks},
    {nullptr, 0},
};

const FlagName kExpandFlags[] = {
    {"MACRO", expand::kFlagMacro}, {"CURRENT", expand::kFlagCurrent},
    {nullptr, 0},
};

const char* ColourName(uint32_t number) {
  static const char* const kNames[16] = {
      "BLACK",     "BLUE",       "GREEN",      "CYAN",          "RED",       "MAGENTA",
      "BROWN",     "LIGHT GREY", "DARK GREY",  "LIGHT BLUE",    "LIGHT GREEN", "LIGHT CYAN",
      "LIGHT RED", "LIGHT MAGENTA", "YELLOW",  "WHITE"};
  return number < 16 ? kNames[number] : nullptr;
}

std::string AttributeText(uint8_t attribute) {
  if (attribute == colour::kReverse) return "REVERSE";
  return std::string(ColourName(attribute & 0x0F)) + " ON " + ColourName(attribute >> 4);
}

const char* ColourAreaName(uint32_t index) {
  static const char* const kAreas[colour::kAreaCount] = {
      "DATA",          "BROWSE_DATA",   "MARK",           "SHADOW_CURSOR",  "POPUP_CURSOR",
      "COMMAND",       "COMMAND_STACK", "STATUS",         "PFLINE",         "MESSAGE",
      "EXIT",          "FILENAME",      "MOD_FILENAME",   "HIGHLIGHT",      "SHADOW",
      "COMMENT",       "QUOTES",        "KEYWORDS",       "ALT_KEYWORDS",   "WINDOW_EMPHASIS",
      "ERROR_LINE",    "WINDOW_BOLD",   "WINDOW_DATA",    "WINDOW_TITLE",   "TOFEOF",
      "PROMPT",        "PROMPT_INPUT",  "FUNCTION_NAME",  "XWINDOWS_CURSOR", "MENU",
      "SUBMENU",       "MENU_EMPHASIS", "SUBMENU_EMPHASIS", "PROTECTED",    "CSR_LINE"};
  return index < colour::kAreaCount ? kAreas[index] : nullptr;
}

const char* KeywordTranslationName(uint32_t value) {
  static const char* const kNames[] = {"ASIS", "UPPER", "LOWER", "MIXED"};
  return value < 4 ? kNames[value] : nullptr;
}

const char* CursorSizeName(uint32_t value) {
  switch (value) {
    case 1: return "SMALL";
    case 2: return "MEDIUM";
    case 3: return "LARGE";
    default: return nullptr;
  }
}

const char* LinendName(uint32_t mode) {
  static const char* const kNames[] = {"ASIS", "CR", "LF", "CRLF"};
  return kNames[mode & disk::kLinendMask];
}

std::string FlagsText(uint32_t bits, const FlagName* table) {
  std::string out;
  uint32_t rest = bits;
  for (const FlagName* row = table; row->name != nullptr; ++row) {
    if ((bits & row->bit) == row->bit && (rest & row->bit) != 0) {
      if (!out.empty()) out += '|';
      out += row->name;
      rest &= ~row->bit;
    }
  }
  if (rest != 0) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%x", rest);
    if (!out.empty()) out += '|';
    out += hex;
  }
  return out.empty() ? "0" : out;
}

std::string SaveOptionsText(uint32_t bits) {
  std::string out;
  auto add = [&out](const char* option) {
    if (!out.empty()) out += ' ';
    out += option;
  };
  switch (bits & 0x03) {
    case 0x01: add("/CR"); break;
    case 0x02: add("/LF"); break;
    case 0x03: add("/CRLF"); break;
    default: break;
  }
  if (bits & 0x20) add("/CRCRLF");
  if (bits & 0x04) add("/T");
  if (bits & 0x08) add("/NOTABS");
  if (bits & 0x10) add("/NOEA");
  uint32_t rest = bits & ~0x3Fu;
  if (rest != 0) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%x", rest);
    add(hex);
  }
  return out.empty() ? "none" : out;
}

}  // namespace kpro
