#include "vocab/standard_menus.h"

#include <algorithm>

namespace zelkor {

// Entry k in identifier order; positions give each language's list order.
const std::array<StandardMenuEntry, 27> kStandardMenuTable = {{
    {"CNCT_PREFRDBOOK", "CNCT_PREFRDBOOK", "Адресн книга", 0, "Address book", 0},
    {"ELSE_EXTRASMENU", "ELSE_EXTRASMENU", "Еще", 3, "Extras", 9},
    {"ELSE_INTRCAMERA", "ELSE_INTRCAMERA", "Камера", 9, "Camera", 6},
    {"ELSE_SUFFUNUMNU", "ELSE_SUFFUNUMNU", "Интерн/игр", 6, "Surf & Fun", 24},
    {"FLSH_MYOWNSTUFF", "FLSH_MYOWNSTUFF", "Мои файлы", 12, "My stuff", 15},
    {"MESG_MESSGEMENU", "MESG_MESSGEMENU", "Сообщения", 21, "Messages", 12},
    {"ORGZ_ORGANIZMNU", "ORGZ_ORGANIZMNU", "Органайзер", 18, "Organiser", 18},
    {"RECD_RECORDMENU", "RECD_RECORDMENU", "Списки вызов.", 24, "Call records", 3},
    {"STUP_SETPUPMENU", "STUP_SETPUPMENU", "Настройки", 15, "Setup", 21},
    {"I_MM_Camera_TMO", "A_MM_Camera_TMO", "Камера T-Mobile", 11, "Camera T-Mobile", 8},
    {"I_MM_Explorer_TMO", "A_MM_Explorer_TMO", "Мои файлы T-Mobile", 14, "My stuff T-Mobile", 17},
    {"I_MM_Extras_TMO", "A_MM_Extras_TMO", "Еще T-Mobile", 5, "Extras T-Mobile", 11},
    {"I_MM_Messages_TMO", "A_MM_Messages_TMO", "Сообщения T-Mobile", 23, "Messages T-Mobile", 14},
    {"I_MM_Organizer_TMO", "A_MM_Organizer_TMO", "Органайзер T-Mobile", 20, "Organiser T-Mobile",
     20},
    {"I_MM_Preferred_Book_TMO", "A_MM_Preferred_Book_TMO", "Адресн.книга T-Mobile", 2,
     "Addressbook T-Mobile", 2},
    {"I_MM_Records_TMO", "A_MM_Records_TMO", "Списки вызов. T-Mobile", 26, "Call records T-Mobile",
     5},
    {"I_MM_Setup_TMO", "A_MM_Setup_TMO", "Настройки T-Mobile", 17, "Setup T-Mobile", 23},
    {"I_MM_Surf_Fun_TMO", "A_MM_Surf_Fun_TMO", "Интерн/игр T-Mobile", 8, "Surf & Fun T-Mobile", 26},
    {"I_MM_Camera_ORG", "A_MM_Camera_ORG", "Камера Orange", 10, "Camera Orange", 7},
    {"I_MM_Explorer_ORG", "A_MM_Explorer_ORG", "Мои файлы Orange", 13, "My stuff Orange", 16},
    {"I_MM_Extras_ORG", "A_MM_Extras_ORG", "Еще Orange", 4, "Extras Orange", 10},
    {"I_MM_Messages_ORG", "A_MM_Messages_ORG", "Сообщения Orange", 22, "Messages Orange", 13},
    {"I_MM_Organizer_ORG", "A_MM_Organizer_ORG", "Органайзер Orange", 19, "Organiser Orange", 19},
    {"I_MM_Preferred_Book_ORG", "A_MM_Preferred_Book_ORG", "Адресн.книга Orange", 1,
     "Addressbook Orange", 1},
    {"I_MM_Records_ORG", "A_MM_Records_ORG", "Списки вызов. Orange", 25, "Call records Orange", 4},
    {"I_MM_Setup_ORG", "A_MM_Setup_ORG", "Настройки Orange", 16, "Setup Orange", 22},
    {"I_MM_Surf_Fun_ORG", "A_MM_Surf_Fun_ORG", "Интерн/игр Orange", 7, "Surf & Fun Orange", 25},
}};

std::optional<int> StandardMenuIndexByStaticId(std::string_view id) {
    for (std::size_t k = 0; k < kStandardMenuTable.size(); ++k) {
        if (kStandardMenuTable[k].staticId == id) return static_cast<int>(k);
    }
    return std::nullopt;
}

// The first nine entries carry one id in both fields, so either lookup finds them. The others
// differ in their prefix: "A_MM_Camera_TMO" gives 9 here but none from
// StandardMenuIndexByStaticId.
std::optional<int> StandardMenuIndexByAnimatedId(std::string_view id) {
    for (std::size_t k = 0; k < kStandardMenuTable.size(); ++k) {
        if (kStandardMenuTable[k].animatedId == id) return static_cast<int>(k);
    }
    return std::nullopt;
}

std::string_view StandardMenuName(const StandardMenuEntry& entry, Language language) {
    return language == Language::English ? entry.englishName : entry.russianName;
}

// Inverts the table's position fields: slot p of the result receives the k of the entry shown at
// p. "Extras" is k = 1 with English position 9 and Russian position 3, so order[9] is 1 for
// English and order[3] is 1 for Russian.
std::vector<int> StandardMenuOrder(Language language) {
    std::vector<int> order(kStandardMenuTable.size());
    for (std::size_t k = 0; k < kStandardMenuTable.size(); ++k) {
        const StandardMenuEntry& entry = kStandardMenuTable[k];
        const int position =
            language == Language::English ? entry.englishPosition : entry.russianPosition;
        // Needs each language's positions to be 0 to 26 with no repeats. A duplicate would
        // overwrite one entry and leave another slot at 0, which reads as entry 0; a larger
        // position would write outside the vector.
        order[static_cast<std::size_t>(position)] = static_cast<int>(k);
    }
    return order;
}

std::vector<std::string_view> StandardMenuNames(Language language) {
    std::vector<std::string_view> names;
    for (const int k : StandardMenuOrder(language)) {
        names.push_back(
            StandardMenuName(kStandardMenuTable[static_cast<std::size_t>(k)], language));
    }
    return names;
}

// Only names of the given language are compared, byte for byte: "Camera" gives 2 for English and
// none for Russian. Names are unique within a language, so the first match is the only one.
std::optional<int> StandardMenuIndexByName(Language language, std::string_view name) {
    for (std::size_t k = 0; k < kStandardMenuTable.size(); ++k) {
        if (StandardMenuName(kStandardMenuTable[k], language) == name) return static_cast<int>(k);
    }
    return std::nullopt;
}

}  // namespace zelkor
