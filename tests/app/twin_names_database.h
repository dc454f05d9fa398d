#pragma once

#include "vocab/function_database.h"

namespace zelkor::testing {

// Two functions with the same names in both languages, as translated
// databases have them, and one with a name of its own.
inline FunctionDatabase TwinNamesDatabase() {
    FunctionDatabase db;
    db.func = {"CNCT_PREFRDBOOK", "CNCT_OTHERBOOK", "MESG_MESSGEMENU"};
    db.eng = {"Phonebook", "Phonebook", "Messages"};
    db.rus = {"Телефонная книга", "Телефонная книга", "Сообщения"};
    return db;
}

}  // namespace zelkor::testing
