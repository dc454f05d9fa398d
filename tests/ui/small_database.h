#pragma once

#include "vocab/function_database.h"

namespace zelkor::testing {

// A function database of three phone functions with their English and
// Russian names, for the window tests.
inline FunctionDatabase SmallDatabase() {
    FunctionDatabase db;
    db.func = {"MESG_MESSGEMENU", "CNCT_PREFRDBOOK", "RECD_RECORDMENU"};
    db.eng = {"Messaging", "Phonebook", "Call log"};
    db.rus = {"Сообщения", "Телефонная книга", "Журнал звонков"};
    return db;
}

}  // namespace zelkor::testing
