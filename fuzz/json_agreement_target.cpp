// The two readers of JSON text agree: ParseJson (the plain scanner, and the
// library where the scanner gives up) and ParseJsonWithLibrary (the library
// alone) give the same tree of values for every text, or the same refusal
// with the same code, path and words.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/json/json_parse.h"
#include "app/texts/json_messages.h"
#include "fuzz/fuzz_check.h"

namespace zelkor::fuzz {
namespace {

// The first difference between two values as "path: what", or empty.
std::string Difference(const JsonValue& scanned, const JsonValue& library,
                       const std::string& path) {
    // The path is empty just for the root. Deeper values carry their positions, such as "[2][0]"
    // for the first member of the root's third member.
    const std::string at = path.empty() ? std::string("the root") : path;
    // The types must match before the switch, which looks at the type of one side. Unsigned and
    // Integer count as different here, so a 5 held as Unsigned against a 5 held as Integer is a
    // difference.
    if (scanned.type != library.type) {
        return at + ": types " + std::to_string(static_cast<int>(scanned.type)) + " and " +
               std::to_string(static_cast<int>(library.type));
    }
    switch (scanned.type) {
        case JsonValueType::Null:
            return {};
        case JsonValueType::Boolean:
            return scanned.boolean == library.boolean ? std::string() : at + ": booleans";
        case JsonValueType::Unsigned:
        case JsonValueType::Integer:
            return scanned.number == library.number
                       ? std::string()
                       : at + ": numbers " + std::to_string(scanned.number) + " and " +
                             std::to_string(library.number);
        case JsonValueType::Float:
            // Bit for bit, so that -0 and 0 differ.
            return std::bit_cast<std::uint64_t>(scanned.floatNumber) ==
                           std::bit_cast<std::uint64_t>(library.floatNumber)
                       ? std::string()
                       : at + ": numbers " + std::to_string(scanned.floatNumber) + " and " +
                             std::to_string(library.floatNumber);
        case JsonValueType::String:
            return scanned.text == library.text ? std::string()
                                                : at + ": strings " + ShownText(scanned.text) +
                                                      " and " + ShownText(library.text);
        // Both kinds keep their contents in members, so they leave the switch for the shared loop
        // below.
        case JsonValueType::Array:
        case JsonValueType::Object:
            break;
    }
    // Equal counts keep library.members[i] in range in the loop.
    if (scanned.members.size() != library.members.size()) {
        return at + ": " + std::to_string(scanned.members.size()) + " and " +
               std::to_string(library.members.size()) + " members";
    }
    // Members are compared by position, so two objects with the same keys in another order differ,
    // and repeated keys must stand at the same places.
    for (std::size_t i = 0; i < scanned.members.size(); ++i) {
        const JsonMember& a = scanned.members[i];
        const JsonMember& b = library.members[i];
        if (a.key != b.key) {
            return at + ": keys " + ShownText(a.key) + " and " + ShownText(b.key);
        }
        const std::string inner = path + "[" + std::to_string(i) + "]";
        // Goes depth first and passes the innermost message up unchanged, so the report names the
        // deepest place reached.
        if (std::string difference = Difference(a.value, b.value, inner); !difference.empty()) {
            return difference;
        }
    }
    return {};
}

std::string Described(const std::optional<JsonDocumentError>& error) {
    return error ? DescribeJsonError(*error, Language::English) : std::string("accepted");
}

// Two empty errors, meaning both readers accepted the text, count as the same.
bool SameError(const std::optional<JsonDocumentError>& a,
               const std::optional<JsonDocumentError>& b) {
    // After this line both errors are present or both are absent, so testing a alone makes reading
    // b safe.
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    // A field added to JsonDocumentError is compared only once it is listed here.
    return a->code == b->code && a->path == b->path && a->found == b->found &&
           a->count == b->count && a->expected == b->expected && a->highest == b->highest &&
           a->onText == b->onText && a->offText == b->offText && a->form == b->form &&
           a->stored == b->stored;
}

void CheckAgreement(std::string_view text) {
    const ParsedJson scanned = ParseJson(text);
    const ParsedJson library = ParseJsonWithLibrary(text);
    // The message is built before the call, so a refused text goes through DescribeJsonError even
    // when the readers agree.
    FuzzCheck(SameError(scanned.error, library.error),
              "the readers disagree: " + Described(scanned.error) + " against the library's " +
                  Described(library.error));
    // Runs for refused texts too: after the same refusal both readers must also leave equal roots.
    const std::string difference = Difference(scanned.root, library.root, "");
    FuzzCheck(difference.empty(), "the readers read different values at " + difference);
}

}  // namespace
}  // namespace zelkor::fuzz

// The bytes go in by length and unfiltered, so NULs and broken UTF-8 reach both readers.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zelkor::fuzz::CheckAgreement(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
