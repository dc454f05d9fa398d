/*
 * Cuts a raw input into image and properties, and supplies one fixed function database.
 */
#include "fuzz/fuzz_input.h"

namespace zelkor::fuzz {

MenuFileInput SplitMenuFileInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const std::size_t marker = all.find(kPropertiesMarker);
    if (marker == std::string_view::npos) return {std::span(data, size), std::nullopt};
    // Both parts are views into `data`, which must outlive them. A marker at the very end gives
    // empty properties, not nullopt.
    return {std::span(data, marker), all.substr(marker + kPropertiesMarker.size())};
}

const FunctionDatabase& FuzzFunctionDatabase() {
    // Built on the first call, then shared. The three lists pair up by position, so they must grow
    // together.
    static const FunctionDatabase database{
        {"ELSE_SATKITMENU", "ELSE_REMOTESATK", "MESG_NEWMESSAGE", "DUP_FIRST", "DUP_SECOND", "112",
         "ЯДРО", "CHAIN_A", "CHAIN_B", "CNCT_PREFRDBOOK"},
        {"SIM toolkit", "Remote SAT", "New message", "Same name", "Same name", "Emergency", "Core",
         "CHAIN_B", "CHAIN_C", "Address book"},
        {"SIM-меню", "Удалённый SAT", "Новое сообщение", "Одно имя", "Одно имя", "Экстренный вызов",
         "Ядро", "CHAIN_B", "CHAIN_C", "Адресн книга"},
    };
    return database;
}

}  // namespace zelkor::fuzz
