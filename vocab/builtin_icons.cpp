/*
 * Keeps the fixed list of built-in icon names and looks names up in it. One lookup takes the
 * beginning of a name in either case and returns a whole entry; the other needs the exact name and
 * returns its position. Both go through the table entry by entry, so its order decides their
 * results.
 */
#include "vocab/builtin_icons.h"

namespace zelkor {

// A new entry shifts the index of those after it. A name stands before longer ones that begin with
// it, as "I_HL_Camera" before "I_HL_Camera_ORG", so that the search by beginning finds the shorter
// one first.
const std::array<std::string_view, 65> kBuiltinIconTable = {
    "I_HL_Calculator",
    "I_HL_Camera",
    "I_HL_Camera_ORG",
    "I_HL_Camera_TMO",
    "I_HL_Currency_Converter",
    "I_HL_Explorer",
    "I_HL_Explorer_ORG",
    "I_HL_Explorer_TMO",
    "I_HL_Extras",
    "I_HL_Extras_ORG",
    "I_HL_Extras_TMO",
    "I_HL_First_Start",
    "I_HL_IMS_Accounts",
    "I_HL_IMS_Folder",
    "I_HL_IMS_mood_angry",
    "I_HL_IMS_mood_anxious",
    "I_HL_IMS_mood_ashamed",
    "I_HL_IMS_mood_bored",
    "I_HL_IMS_mood_excited",
    "I_HL_IMS_mood_happy",
    "I_HL_IMS_mood_inLove",
    "I_HL_IMS_mood_invincible",
    "I_HL_IMS_mood_jealous",
    "I_HL_IMS_mood_sad",
    "I_HL_IMS_mood_sleepy",
    "I_HL_IMS_others_blocklist",
    "I_HL_IMS_others_contact",
    "I_HL_IMS_others_contactlist",
    "I_HL_IMS_Setup",
    "I_HL_IMS_Status_blocked",
    "I_HL_IMS_Status_group",
    "I_HL_IMS_Status_joinedgroup",
    "I_HL_IMS_Status_newmessage",
    "I_HL_IMS_Status_offline",
    "I_HL_IMS_Status_online",
    "I_HL_IMS_WV",
    "I_HL_Main_Menu",
    "I_HL_Main_Menu_ORG",
    "I_HL_Main_Menu_TMO",
    "I_HL_Memory_Assistant",
    "I_HL_Messages",
    "I_HL_Messages_ORG",
    "I_HL_Messages_TMO",
    "I_HL_Organizer",
    "I_HL_Organizer_ORG",
    "I_HL_Organizer_TMO",
    "I_HL_Preferred_Book",
    "I_HL_Preferred_Book_ORG",
    "I_HL_Preferred_Book_TMO",
    "I_HL_Records",
    "I_HL_Records_ORG",
    "I_HL_Records_TMO",
    "I_HL_Setup",
    "I_HL_Setup_ORG",
    "I_HL_Setup_TMO",
    "I_HL_Surf_Fun",
    "I_HL_Surf_Fun_ORG",
    "I_HL_Surf_Fun_TMO",
    "I_HL_TimeZone",
    "I_ML_IMS_others_detailsavailable",
    "I_ML_IMS_Status_available",
    "I_ML_IMS_Status_discreet",
    "I_ML_IMS_Status_group",
    "I_ML_IMS_WVunavailable",
    "I_ML_World_Clock_Dst",
};

namespace {

// Changes A to Z only, whatever the locale; other bytes stay as they are.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool BeginsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (prefix.size() > text.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (LowerAscii(text[i]) != LowerAscii(prefix[i])) return false;
    }
    return true;
}

}  // namespace

// "i_hl_c" gives "I_HL_Camera", as "I_HL_Calculator" is tried last. An empty name or one without a
// match gives an empty view; a match views the table's text, not the argument's.
std::string_view BuiltinIconSelectedBy(std::string_view name) {
    if (name.empty()) return {};
    const std::size_t count = kBuiltinIconTable.size();
    if (name == kBuiltinIconTable[0]) return kBuiltinIconTable[0];
    // The search begins after the first entry and ends with it.
    for (std::size_t step = 1; step <= count; ++step) {
        // The remainder wraps the last step to the start: 65 % 65 = 0.
        const std::string_view entry = kBuiltinIconTable[step % count];
        if (BeginsWithIgnoringCase(entry, name)) return entry;
    }
    return {};
}

// Case counts here, and 0 is a valid index, so a missing name gives nullopt.
std::optional<int> BuiltinIconIndex(std::string_view name) {
    for (std::size_t i = 0; i < kBuiltinIconTable.size(); ++i) {
        if (kBuiltinIconTable[i] == name) return static_cast<int>(i);
    }
    return std::nullopt;
}

}  // namespace zelkor
