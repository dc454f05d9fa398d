#include "app/json/json_parse.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iterator>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <nlohmann/json.hpp>

#include "app/json/json_string_bytes.h"
#include "base/text_encoding.h"

namespace zelkor {

namespace {

using Json = nlohmann::json;

// The most of an offending text that a message quotes.
constexpr std::size_t kMaxQuotedBytes = 60;

// The parser's own description without its "[json.exception...] " prefix.
// It quotes the input it stopped at; bytes there that are not UTF-8 are
// shown as <XX>, so that the message itself is UTF-8.
std::string ParseDetail(std::string_view what) {
    if (what.starts_with("[json.exception.")) {
        const std::size_t end = what.find("] ");
        if (end != std::string_view::npos) what.remove_prefix(end + 2);
    }
    // The parser's message quotes all it read of the token, which may be a
    // string of megabytes: only its last kMaxQuotedBytes bytes are kept, as
    // they hold the place of the error.
    std::string shortened;
    constexpr std::string_view kLastRead = "last read: '";
    if (const std::size_t quote = what.find(kLastRead); quote != std::string_view::npos) {
        const std::size_t begin = quote + kLastRead.size();
        const std::size_t close = what.rfind('\'');
        if (close != std::string_view::npos && close > begin && close - begin > kMaxQuotedBytes) {
            std::size_t cut = close - kMaxQuotedBytes;
            // Not inside a character.
            while (cut < close && (static_cast<unsigned char>(what[cut]) & 0xC0) == 0x80) ++cut;
            shortened = std::string(what.substr(0, begin)) + "..." + std::string(what.substr(cut));
            what = shortened;
        }
    }
    std::string detail;
    for (std::size_t i = 0; i < what.size();) {
        const auto lead = static_cast<unsigned char>(what[i]);
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x06 ? 2
                                   : (lead >> 4) == 0x0E ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        if (length > 0 && i + length <= what.size() && IsValidUtf8(what.substr(i, length))) {
            detail += what.substr(i, length);
            i += length;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "<%02X>", lead);
            detail += hex;
            ++i;
        }
    }
    return detail;
}

// Takes the events of a parse (as the library's SAX interface gives them,
// or as the plain scanner gives them with views of the text) into a tree of
// JsonValue, and detects a member given twice in one object, of which the
// library would silently keep the last.
class TreeBuilder {
public:
    // The plain scanner's strings and keys: views that live as long as the tree.
    bool StringView(std::string_view text) {
        if (JsonValue* value = Scalar(JsonValueType::String)) value->text = text;
        return true;
    }
    bool KeyView(std::string_view key) {
        const std::size_t first = open_.back() >> 1;
        bool fresh = true;
        const auto many = manyKeys_.find(depth_);
        if (many != manyKeys_.end()) {
            fresh = many->second.insert(key).second;
        } else {
            fresh = std::find(keys_.begin() + static_cast<std::ptrdiff_t>(first), keys_.end(),
                              key) == keys_.end();
        }
        // The last key of an object is the member being read.
        keys_.push_back(key);
        // Objects with many members are looked up by hash.
        if (many == manyKeys_.end() && keys_.size() - first > kMostSearched) {
            manyKeys_.emplace(depth_,
                              std::unordered_set<std::string_view>(
                                  keys_.begin() + static_cast<std::ptrdiff_t>(first), keys_.end()));
        }
        if (!fresh && !repeated_) {
            const std::string path = FramePath(depth_ - 1);
            repeated_ = path.empty() ? std::string(key) : path + "." + std::string(key);
        }
        return true;
    }

    // A text that the views of the tree may refer to.
    std::string_view Keep(std::string&& text) {
        result_.texts.push_back(std::move(text));
        return result_.texts.back();
    }

    ParsedJson& Result() { return result_; }

    // The library's events.
    bool null() {
        Scalar(JsonValueType::Null);
        return true;
    }
    bool boolean(bool boolean) {
        if (JsonValue* value = Scalar(JsonValueType::Boolean)) value->boolean = boolean;
        return true;
    }
    bool number_integer(std::int64_t number) {
        // "-0" is 0, an integer without a sign like any other.
        if (number == 0) return number_unsigned(0);
        if (JsonValue* value = Scalar(JsonValueType::Integer)) {
            value->number = static_cast<std::uint64_t>(number);
        }
        return true;
    }
    bool number_unsigned(std::uint64_t number) {
        if (JsonValue* value = Scalar(JsonValueType::Unsigned)) value->number = number;
        return true;
    }
    bool number_float(double number, const std::string& /*token*/) {
        if (JsonValue* value = Scalar(JsonValueType::Float)) value->floatNumber = number;
        return true;
    }
    bool string(std::string& text) { return StringView(Keep(std::move(text))); }
    bool binary(Json::binary_t& /*bytes*/) { return null(); }  // never in JSON text
    bool start_object(std::size_t /*elements*/ = 0) { return Open(JsonValueType::Object); }
    bool start_array(std::size_t /*elements*/ = 0) { return Open(JsonValueType::Array); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(std::string& key) { return KeyView(Keep(std::move(key))); }
    bool parse_error(std::size_t /*position*/, const std::string& /*lastToken*/,
                     const nlohmann::detail::exception& error) {
        Fail(error.what());
        return false;
    }

    void Fail(std::string_view what) {
        failed_ = true;
        result_.error =
            JsonDocumentError{.code = JsonErrorCode::NotJson, .found = ParseDetail(what)};
    }

    // After a parse without a refusal: the member given twice, if any.
    void Finish() {
        if (!failed_ && repeated_) {
            result_.error =
                JsonDocumentError{.code = JsonErrorCode::RepeatedMember, .path = *repeated_};
        }
    }

private:
    // An open array or object is one word in open_: an array's count of
    // elements begun so far, or where an object's keys begin in keys_,
    // shifted left by one; the lowest bit is set for an array. The keys of
    // the open objects follow one another in keys_, outermost first, so that
    // a nesting of any depth costs a word and a key for each level.
    static constexpr std::size_t kArrayBit = 1;
    static bool IsArray(std::size_t word) { return (word & kArrayBit) != 0; }

    // The arrays and objects down to kJsonKeptDepth: the value each fills
    // (null: its content is not kept) and where its members begin in
    // pending_[its depth].
    struct Kept {
        JsonValue* value = nullptr;
        std::size_t firstPending = 0;
    };
    JsonValue* KeptValue(std::size_t index) const {
        return index <= kJsonKeptDepth ? kept_[index].value : nullptr;
    }

    // The place of the value that begins now: a new member or element of the
    // innermost kept array or object, or the root; null when it is not kept.
    // Members are collected in pending_ until their array or object closes,
    // and are then moved into it at once.
    JsonValue* Place() {
        if (depth_ == 0) return &result_.root;
        std::size_t& word = open_.back();
        const bool array = IsArray(word);
        if (array) word += 2;
        JsonValue* parent = KeptValue(depth_ - 1);
        if (parent == nullptr || depth_ > kJsonKeptDepth + 1) return nullptr;
        JsonMember& member = pending_[depth_ - 1].emplace_back();
        if (!array) member.key = keys_.back();
        return &member.value;
    }

    // A value that is not an array or object: its place with the type set.
    JsonValue* Scalar(JsonValueType type) {
        JsonValue* place = Place();
        if (place != nullptr) place->type = type;
        return place;
    }

    bool Open(JsonValueType type) {
        JsonValue* place = Place();
        if (place != nullptr) place->type = type;
        open_.push_back(type == JsonValueType::Array ? kArrayBit : keys_.size() << 1);
        if (depth_ <= kJsonKeptDepth) {
            kept_[depth_].value = place;
            if (place != nullptr) kept_[depth_].firstPending = pending_[depth_].size();
        }
        ++depth_;
        return true;
    }

    bool Close() {
        --depth_;
        const std::size_t word = open_.back();
        open_.pop_back();
        if (!IsArray(word)) {
            keys_.resize(word >> 1);
            manyKeys_.erase(depth_ + 1);
        }
        if (JsonValue* value = KeptValue(depth_)) {
            std::vector<JsonMember>& pending = pending_[depth_];
            const auto first =
                pending.begin() + static_cast<std::ptrdiff_t>(kept_[depth_].firstPending);
            value->members.assign(std::make_move_iterator(first),
                                  std::make_move_iterator(pending.end()));
            pending.erase(first, pending.end());
        }
        return true;
    }

    // The path of the array or object open at `index`, as messages name it.
    std::string FramePath(std::size_t index) const {
        // The member each open object is reading: the last of its keys,
        // which end where the next object's begin.
        std::vector<std::string_view> members(index);
        std::size_t end = keys_.size();
        for (std::size_t i = open_.size(); i-- > 0;) {
            if (IsArray(open_[i])) continue;
            if (i < index) members[i] = keys_[end - 1];
            end = open_[i] >> 1;
        }
        std::string path;
        for (std::size_t i = 0; i < index; ++i) {
            if (IsArray(open_[i])) {
                path += "[" + std::to_string((open_[i] >> 1) - 1) + "]";
            } else {
                path =
                    path.empty() ? std::string(members[i]) : path + "." + std::string(members[i]);
            }
        }
        return path;
    }

    // Keys of an object up to this many are searched one by one.
    static constexpr std::size_t kMostSearched = 24;

    ParsedJson result_;
    std::vector<std::size_t> open_;       // the open arrays and objects, outermost first
    std::vector<std::string_view> keys_;  // the keys of the open objects so far
    // The keys of the open objects with more than kMostSearched, by depth.
    std::unordered_map<std::size_t, std::unordered_set<std::string_view>> manyKeys_;
    Kept kept_[kJsonKeptDepth + 1];
    std::size_t depth_ = 0;  // how many are open
    std::vector<JsonMember> pending_[kJsonKeptDepth + 1];
    std::optional<std::string> repeated_;
    bool failed_ = false;
};

// The end of the run of bytes of a string from `at` that a JSON text gives
// as they are: the first control character, quote or backslash, or `end`.
const char* PlainRunEnd(const char* at, const char* end) {
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i lastControl = _mm_set1_epi8(0x1F);
    while (end - at >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i control = _mm_cmpeq_epi8(_mm_max_epu8(bytes, lastControl), lastControl);
        const __m128i stops = _mm_or_si128(
            control, _mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)));
        if (const int mask = _mm_movemask_epi8(stops); mask != 0) return at + __builtin_ctz(mask);
        at += 16;
    }
#endif
    while (end - at >= 8 && !AnyJsonSpecialByte(at)) at += 8;
    while (at != end && static_cast<unsigned char>(*at) >= 0x20 && *at != '"' && *at != '\\') {
        ++at;
    }
    return at;
}

// Reads the JSON of plain texts into a TreeBuilder at memory speed: objects,
// arrays, strings of UTF-8 with the escapes of two characters, integers
// without a sign of up to 19 digits, true, false, null. It returns false on
// anything else and on every error; the library then parses the text and
// words the error. What the scanner accepts, it reads exactly as the library.
class PlainScanner {
public:
    PlainScanner(std::string_view text, TreeBuilder& builder)
        : at_(text.data()), end_(text.data() + text.size()), builder_(builder) {}

    bool Scan() {
        // A byte order mark, which the library skips.
        if (at_ != end_ && static_cast<unsigned char>(*at_) == 0xEF) return false;
        std::vector<bool> objects;  // the open arrays and objects, innermost last
        for (;;) {
            // A value.
            SkipBlanks();
            if (at_ == end_) return false;
            bool done = true;  // a value that is whole (not an array or object begun)
            switch (*at_) {
                case '{':
                    ++at_;
                    builder_.start_object();
                    SkipBlanks();
                    if (at_ != end_ && *at_ == '}') {
                        ++at_;
                        builder_.end_object();
                    } else {
                        objects.push_back(true);
                        if (!Key()) return false;
                        done = false;
                    }
                    break;
                case '[':
                    ++at_;
                    builder_.start_array();
                    SkipBlanks();
                    if (at_ != end_ && *at_ == ']') {
                        ++at_;
                        builder_.end_array();
                    } else {
                        objects.push_back(false);
                        done = false;
                    }
                    break;
                case '"': {
                    std::string_view text;
                    if (!String(text)) return false;
                    builder_.StringView(text);
                    break;
                }
                case 't':
                    if (!Literal("true")) return false;
                    builder_.boolean(true);
                    break;
                case 'f':
                    if (!Literal("false")) return false;
                    builder_.boolean(false);
                    break;
                case 'n':
                    if (!Literal("null")) return false;
                    builder_.null();
                    break;
                default:
                    if (!Number()) return false;
            }
            if (!done) continue;
            // What follows a value: a comma, or the ends of arrays and objects.
            for (;;) {
                SkipBlanks();
                if (objects.empty()) return at_ == end_;
                if (at_ == end_) return false;
                const char next = *at_++;
                if (next == ',') {
                    if (objects.back() && !Key()) return false;
                    break;
                }
                if (next != (objects.back() ? '}' : ']')) return false;
                const bool object = objects.back();
                objects.pop_back();
                if (object) {
                    builder_.end_object();
                } else {
                    builder_.end_array();
                }
            }
        }
    }

private:
    void SkipBlanks() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) {
            ++at_;
        }
    }

    // A member's key and its colon.
    bool Key() {
        SkipBlanks();
        std::string_view key;
        if (at_ == end_ || *at_ != '"' || !String(key)) return false;
        builder_.KeyView(key);
        SkipBlanks();
        if (at_ == end_ || *at_ != ':') return false;
        ++at_;
        return true;
    }

    // The string at the quote `at_` points to: a view of the text, or with
    // escapes a text kept by the builder.
    bool String(std::string_view& text) {
        ++at_;
        const char* begin = at_;
        at_ = PlainRunEnd(at_, end_);
        std::string_view plain(begin, static_cast<std::size_t>(at_ - begin));
        if (!IsValidUtf8(plain) || at_ == end_) return false;
        if (*at_ == '"') {
            ++at_;
            text = plain;
            return true;
        }
        std::string escaped(plain);
        for (;;) {
            const char stop = *at_++;
            if (stop == '"') break;
            if (stop != '\\' || at_ == end_) return false;  // a control character
            switch (*at_++) {
                case '"':
                    escaped += '"';
                    break;
                case '\\':
                    escaped += '\\';
                    break;
                case '/':
                    escaped += '/';
                    break;
                case 'b':
                    escaped += '\b';
                    break;
                case 'f':
                    escaped += '\f';
                    break;
                case 'n':
                    escaped += '\n';
                    break;
                case 'r':
                    escaped += '\r';
                    break;
                case 't':
                    escaped += '\t';
                    break;
                default:  // \u and anything wrong
                    return false;
            }
            begin = at_;
            at_ = PlainRunEnd(at_, end_);
            plain = std::string_view(begin, static_cast<std::size_t>(at_ - begin));
            if (!IsValidUtf8(plain) || at_ == end_) return false;
            escaped += plain;
        }
        text = builder_.Keep(std::move(escaped));
        return true;
    }

    bool Literal(std::string_view word) {
        if (static_cast<std::size_t>(end_ - at_) < word.size() ||
            std::string_view(at_, word.size()) != word) {
            return false;
        }
        at_ += word.size();
        return true;
    }

    // An integer without a sign, of at most 19 digits (below 2^64).
    bool Number() {
        constexpr std::size_t kMostDigits = 19;
        const char* begin = at_;
        std::uint64_t value = 0;
        while (at_ != end_ && *at_ >= '0' && *at_ <= '9') {
            value = value * 10 + static_cast<unsigned>(*at_ - '0');
            ++at_;
        }
        const auto digits = static_cast<std::size_t>(at_ - begin);
        if (digits == 0 || digits > kMostDigits || (*begin == '0' && digits > 1)) return false;
        // A fraction or an exponent.
        if (at_ != end_ && (*at_ == '.' || *at_ == 'e' || *at_ == 'E')) return false;
        builder_.number_unsigned(value);
        return true;
    }

    const char* at_;
    const char* end_;
    TreeBuilder& builder_;
};

}  // namespace

const JsonValue* JsonValue::Find(std::string_view key) const {
    for (const JsonMember& member : members) {
        if (member.key == key) return &member.value;
    }
    return nullptr;
}

namespace {

// A NUL byte, which the library would take as the end of the text, leaving
// what follows unread.
std::optional<ParsedJson> RefusedForNul(std::string_view jsonText) {
    const std::size_t nul = jsonText.find('\0');
    if (nul == std::string_view::npos) return std::nullopt;
    ParsedJson parsed;
    parsed.error = JsonDocumentError{.code = JsonErrorCode::NulByte, .count = nul};
    return parsed;
}

ParsedJson ParseWithLibrary(std::string_view jsonText) {
    TreeBuilder builder;
    try {
        Json::sax_parse(jsonText.begin(), jsonText.end(), &builder);
    } catch (const std::exception& e) {
        builder.Fail(e.what());
    }
    builder.Finish();
    return std::move(builder.Result());
}

}  // namespace

ParsedJson ParseJson(std::string_view jsonText) {
    if (std::optional<ParsedJson> refused = RefusedForNul(jsonText)) return std::move(*refused);
    {
        TreeBuilder builder;
        if (PlainScanner(jsonText, builder).Scan()) {
            builder.Finish();
            return std::move(builder.Result());
        }
    }
    return ParseWithLibrary(jsonText);
}

ParsedJson ParseJsonWithLibrary(std::string_view jsonText) {
    if (std::optional<ParsedJson> refused = RefusedForNul(jsonText)) return std::move(*refused);
    return ParseWithLibrary(jsonText);
}

std::string ShownValue(const JsonValue& value) {
    Json shown;
    switch (value.type) {
        case JsonValueType::String:
            shown = std::string(value.text);
            break;
        case JsonValueType::Unsigned:
            shown = value.number;
            break;
        case JsonValueType::Integer:
            shown = static_cast<std::int64_t>(value.number);
            break;
        case JsonValueType::Float:
            shown = value.floatNumber;
            break;
        case JsonValueType::Null:
            return "null";
        case JsonValueType::Boolean:
            return "boolean";
        case JsonValueType::Array:
            return "array";
        case JsonValueType::Object:
            return "object";
    }
    // A stored form given in hex may hold bytes that are no UTF-8: they are
    // shown as U+FFFD, as the dump shows them.
    const std::string text = shown.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    const std::string_view head = Utf8Prefix(text, 40);
    return head.size() == text.size() ? text : std::string(head) + "...";
}

std::string ShownText(std::string_view text) {
    JsonValue value;
    value.type = JsonValueType::String;
    value.text = text;
    return ShownValue(value);
}

}  // namespace zelkor
