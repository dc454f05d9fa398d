/*
 * Implements libFuzzer's custom mutation and crossover hooks on the level of the menu document.
 * Both hooks seed one MutationRandom, read the raw input into a MenuDocument, change that document
 * in memory and let Emit build it and copy the joined image and properties into the output buffer.
 * A size of 0 from Emit or MutateProperties means that nothing usable came out, and control moves
 * on, in the end to plain byte work. The choices made here all come from that one generator, so an
 * added or removed draw shifts the later choices for the same seed.
 */
#include "fuzz/fs_mutator.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <utility>

#include "fsfile/fs_format.h"
#include "fsfile/fs_reader.h"
#include "fsfile/properties_store.h"
#include "fuzz/fuzz_input.h"

// libFuzzer's own byte mutations. Weak, so that the replay programs, which
// never mutate, link without libFuzzer.
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize)
    __attribute__((weak));

namespace zelkor::fuzz {

// The state is a plain counter that moves by a fixed odd step, so it passes through all 2^64
// values before repeating and a seed of 0 works like any other. The mixing below acts on the copy
// z and must not be written back to state_.
std::uint64_t MutationRandom::Next() {
    // splitmix64
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    // The shifts fold high bits into the low ones. Below takes a remainder, so OneIn(2), for
    // example, depends on the lowest bit alone.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

namespace {

// Texts with a special meaning for the reader, the writer or the lists: function
// ids of the fuzz database (and its display names), the title keys, standard
// menu and icon names, property keys, texts that cannot go to the properties
// file, Cyrillic (two UTF-8 bytes, one 8-bit byte), characters that
// Windows-1251 lacks, and bytes that are not UTF-8.
constexpr std::string_view kTexts[] = {
    "",
    "A",
    "Menu",
    "ELSE_SATKITMENU",
    "ELSE_REMOTESATK",
    "MESG_NEWMESSAGE",
    "DUP_FIRST",
    "DUP_SECOND",
    "112",
    "ЯДРО",
    "CHAIN_A",
    "CHAIN_B",
    "CHAIN_C",
    "CNCT_PREFRDBOOK",
    "Same name",
    "Address book",
    "Адресн книга",
    "SIM toolkit",
    "com.siemens.mp.SATTitle",
    "com.siemens.mp.RCTitle",
    "A_MM_Camera_TMO",
    "I_HL_Calculator",
    "PropertiesStr000",
    "PropertiesStr001=",
    "xPropertiesStr002=y",
    "PropertiesStr",
    "a\rb",
    "a\r\nb",
    "line\n",
    "=",
    "http://wap.example/a?b=c",
    "Другое",
    "€ – ©",
    "日本",
    "\xF0\x9F\x98\x80",
    "\xFF\xFE",
    "\xC3",
    "\xED\xA0\x80",
    "\x98",
    std::string_view("a\0b", 3),
    "Enable",
    "TRUE",
    "Yes",
};

// The length comes from the view, so the entry with a NUL in the middle keeps its three bytes.
std::string PickText(MutationRandom& random) {
    return std::string(kTexts[random.Below(std::size(kTexts))]);
}

// `unit` repeated up to `bytes` bytes (whole units only).
std::string Repeated(std::string_view unit, std::size_t bytes) {
    // An empty unit never makes the string longer, so without the early return the loop below
    // would not end.
    std::string out;
    if (unit.empty()) return out;
    while (out.size() + unit.size() <= bytes) out += unit;
    return out;
}

// Of the seven draws, two replace the text, one gives it a limit length, one appends and one cuts.
// The remaining two, 5 and 6, leave the switch for the byte mutation after it.
void MutateText(std::string& text, MutationRandom& random) {
    switch (random.Below(7)) {
        case 0:
        case 1:
            text = PickText(random);
            return;
        case 2: {
            // Texts at the length limits: 255 and 256 bytes, 127 and 128 Cyrillic letters.
            constexpr std::pair<std::string_view, std::size_t> kLimits[] = {
                {"x", 255}, {"x", 256}, {"Я", 254}, {"Я", 256}, {"Я", 510}, {"\xFF", 256}};
            // "Я" takes two bytes, so 510 bytes are 255 letters: still within a limit of 255
            // characters, but over a limit of 255 UTF-8 bytes such as the one StoreAsProperty
            // applies. The last pair is 256 bytes that are not UTF-8.
            const auto& [unit, bytes] = kLimits[random.Below(std::size(kLimits))];
            text = Repeated(unit, bytes);
            return;
        }
        case 3:
            text += PickText(random);
            return;
        case 4:
            // The cut counts bytes, from 0 up to the whole length, so it can split a two-byte
            // letter and leave malformed UTF-8 behind.
            text.resize(random.Below(text.size() + 1));
            return;
        default:
            break;
    }
    // The weak symbol has a null address when libFuzzer is not linked. One random byte is appended
    // then, which works for an empty text too.
    if (!LLVMFuzzerMutate) {
        text.push_back(static_cast<char>(random.Below(256)));
        return;
    }
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    // The buffer is larger than a short text so that the mutation can insert bytes as well as
    // change them: a text of 10 bytes may grow to 300, while one of 400 cannot grow here. It also
    // means the pointer passed on is a real one when the text is empty.
    const std::size_t room = std::max<std::size_t>(300, text.size());
    bytes.resize(room);
    const std::size_t size = LLVMFuzzerMutate(bytes.data(), text.size(), room);
    text.assign(bytes.begin(),
                bytes.begin() + static_cast<std::ptrdiff_t>(std::min(size, bytes.size())));
}

// Returns the new value, not the old one; callers use it to tidy up the fields that depend on the
// switch.
bool Flip(bool& value) { return value = !value; }

void MutateIcon(Icon& icon, MutationRandom& random) {
    if (random.OneIn(3)) {
        icon.kind = icon.kind == IconKind::Other ? IconKind::Standard : IconKind::Other;
    } else {
        MutateText(icon.text, random);
    }
}

// The + 1 makes the highest kind reachable, since Below excludes its bound.
NameKind AnyNameKind(MutationRandom& random) {
    return static_cast<NameKind>(random.Below(kHighestNameKind + 1));
}

FunctionKind AnyFunctionKind(MutationRandom& random) {
    // Mostly the listed kinds and the two bookmark kinds; any four bits now and then.
    constexpr FunctionKind kListed[] = {
        FunctionKind::PhoneFunction, FunctionKind::JarFile,  FunctionKind::FsFile,
        FunctionKind::PhoneNumber,   FunctionKind::Bookmark, FunctionKind::BookmarkFromProperties};
    if (random.OneIn(4)) return static_cast<FunctionKind>(random.Below(kHighestFunctionKind + 1));
    return kListed[random.Below(std::size(kListed))];
}

// One call changes the kind or the text, not both, so a kind can end up with a text picked for
// another one, such as a function id kind with a web address. MutateFunction works the same way.
void MutateName(RowName& name, MutationRandom& random) {
    if (random.OneIn(3)) {
        name.kind = AnyNameKind(random);
    } else {
        MutateText(name.text, random);
    }
}

void MutateFunction(RowFunction& function, MutationRandom& random) {
    if (random.OneIn(3)) {
        function.kind = AnyFunctionKind(random);
    } else {
        MutateText(function.text, random);
    }
}

// Draws inside braces run from left to right, so the kind is drawn before its text and a seed
// gives the same row each time.
SoftkeyRow NewSoftkey(MutationRandom& random) {
    SoftkeyRow row;
    row.name = {AnyNameKind(random), PickText(random)};
    row.function = {AnyFunctionKind(random), PickText(random)};
    return row;
}

// Keeps the rules that documents from the reader follow: a submenu icon is filled in only together
// with hasSubmenuIcon, and activeIfPortal can be set only under portalControl.
ItemRow NewItem(MutationRandom& random) {
    ItemRow row;
    row.name = {AnyNameKind(random), PickText(random)};
    row.function = {AnyFunctionKind(random), PickText(random)};
    if (random.OneIn(2)) {
        row.animIcon = {random.OneIn(2) ? IconKind::Standard : IconKind::Other, PickText(random)};
        row.staticIcon = {random.OneIn(2) ? IconKind::Standard : IconKind::Other, PickText(random)};
    }
    if (random.OneIn(3)) {
        row.hasSubmenuIcon = true;
        row.submenuIcon = {random.OneIn(2) ? IconKind::Standard : IconKind::Other,
                           PickText(random)};
    }
    row.portalControl = random.OneIn(3);
    row.activeIfPortal = row.portalControl && random.OneIn(2);
    row.hide = random.OneIn(3);
    return row;
}

// Adds, removes, moves or copies a row of `rows`.
template <typename Row, typename Make>
void ChangeRows(std::vector<Row>& rows, MutationRandom& random, Make make) {
    // The count is taken before any change. With no rows the only possible draw is 0, an
    // insertion, because the other cases need an existing row to pick.
    const std::size_t count = rows.size();
    switch (random.Below(count == 0 ? 1 : 5)) {
        case 0:
            if (count < kMaxRows)
                rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(random.Below(count + 1)),
                            make());
            return;
        case 1:
            rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(random.Below(count)));
            return;
        case 2: {
            const std::size_t from = random.Below(count);
            Row row = std::move(rows[from]);
            rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(from));
            // After the erase count - 1 rows remain, so count positions are open, the end
            // included. With 3 rows, 2 remain and the row goes to position 0, 1 or 2, possibly
            // back where it was.
            rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(random.Below(count)),
                        std::move(row));
            return;
        }
        case 3:
            if (count < kMaxRows) {
                const Row copy = rows[random.Below(count)];
                rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(random.Below(count + 1)),
                            copy);
            }
            return;
        // The limit is drawn again on each turn, but the draw matters only at exactly kMaxRows
        // rows: half the time the loop stops there, otherwise one more row is added. The index
        // uses the old count, so the added rows are all copies of the original ones.
        default:
            // Up to the row limit and one past it: the count is one byte.
            while (rows.size() < (random.OneIn(2) ? kMaxRows : kMaxRows + 1))
                rows.push_back(rows[random.Below(count)]);
            return;
    }
}

void MutateSoftkey(SoftkeyRow& softkey, MutationRandom& random) {
    if (random.OneIn(2)) {
        MutateName(softkey.name, random);
    } else {
        MutateFunction(softkey.function, random);
    }
}

void MutateItem(ItemRow& item, MutationRandom& random) {
    switch (random.Below(10)) {
        case 0:
        case 1:
            MutateName(item.name, random);
            return;
        case 2:
        case 3:
            MutateFunction(item.function, random);
            return;
        case 4:
            MutateIcon(item.animIcon, random);
            return;
        case 5:
            MutateIcon(item.staticIcon, random);
            return;
        case 6:
            // A missing submenu icon can only be switched on. A present one is switched off one
            // time in three, and its contents are then cleared, since a row without the submenu
            // record must hold a default Icon.
            if (!item.hasSubmenuIcon || random.OneIn(3)) {
                Flip(item.hasSubmenuIcon);
                if (!item.hasSubmenuIcon) item.submenuIcon = Icon{};
            } else {
                MutateIcon(item.submenuIcon, random);
            }
            return;
        case 7:
            // Flip has already stored the new value when it is compared. Switching portal control
            // off must also clear activeIfPortal, which has no meaning without it.
            if (Flip(item.portalControl) == false) item.activeIfPortal = false;
            return;
        case 8:
            if (item.portalControl) {
                Flip(item.activeIfPortal);
            } else {
                Flip(item.hide);
            }
            return;
        default:
            Flip(item.hide);
            return;
    }
}

void MutateHeader(MenuDocument& document, MutationRandom& random) {
    DocumentHeader& header = document.header;
    switch (random.Below(8)) {
        case 0:
            header.documentKind =
                header.documentKind == DocumentKind::Menu ? DocumentKind::List : DocumentKind::Menu;
            // Each switch belongs to one document kind: disableIcons to lists, itemsNameUnderIcon
            // to menus. The one that the new kind lacks is cleared.
            if (header.documentKind == DocumentKind::Menu) {
                header.disableIcons = false;
            } else {
                header.itemsNameUnderIcon = false;
            }
            return;
        case 1:
            if (header.documentKind == DocumentKind::Menu) {
                Flip(header.itemsNameUnderIcon);
            } else {
                // The rows are passed along with the new value because the reader has no separate
                // record of this switch: it follows from whether the last item's animated icon is
                // empty.
                ApplyDisableIcons(document.items, Flip(header.disableIcons));
            }
            return;
        case 2:
            Flip(header.nameFromFunction);
            return;
        case 3:
        case 4:
            MutateText(header.name, random);
            return;
        case 5:
            // Flip runs first in either case, and a name is picked only if the icon is now on and
            // has none. Switching it off clears the name, as the reader gives no icon name without
            // an enabled icon.
            if (Flip(header.iconEnabled) && header.iconName.empty())
                header.iconName = PickText(random);
            if (!header.iconEnabled) header.iconName.clear();
            return;
        default:
            MutateText(header.iconName, random);
            // Set even if it was off, because a name may not stand beside a disabled icon.
            header.iconEnabled = true;
            return;
    }
}

}  // namespace

// The store must be filled before the read, which resolves property keys through it. An input
// without a properties part gives an empty store and can still read as a document; a format error
// gives none.
std::optional<MenuDocument> DocumentOfInput(const std::uint8_t* data, std::size_t size) {
    const MenuFileInput input = SplitMenuFileInput(data, size);
    PropertiesStore properties;
    properties.SetInput(input.properties.value_or(std::string_view()), "menus/main.properties");
    FsReadResult result = ReadFsMenu(input.image, properties);
    if (result.ok()) return std::move(result->document);
    return std::nullopt;
}

void MutateDocument(MenuDocument& document, MutationRandom& random) {
    // Three times in four a single change is made, otherwise 2 to 4, each drawn independently, so
    // a later one may touch the same field again.
    const std::size_t changes = random.OneIn(4) ? 2 + random.Below(3) : 1;
    for (std::size_t i = 0; i < changes; ++i) {
        switch (random.Below(10)) {
            case 0:
            case 1:
                MutateHeader(document, random);
                break;
            case 2:
                ChangeRows(document.softkeys, random, [&] { return NewSoftkey(random); });
                break;
            case 3:
            case 4:
                ChangeRows(document.items, random, [&] { return NewItem(random); });
                break;
            case 5:
            case 6:
                // An empty list gets a new row instead, because Below(0) returns 0 and there would
                // be no row at that index.
                if (document.softkeys.empty()) {
                    document.softkeys.push_back(NewSoftkey(random));
                } else {
                    MutateSoftkey(document.softkeys[random.Below(document.softkeys.size())],
                                  random);
                }
                break;
            default:
                if (document.items.empty()) {
                    document.items.push_back(NewItem(random));
                } else {
                    MutateItem(document.items[random.Below(document.items.size())], random);
                }
                break;
        }
    }
}

void CrossDocuments(MenuDocument& document, const MenuDocument& other, MutationRandom& random) {
    switch (random.Below(3)) {
        case 0:
            document.header = other.header;
            return;
        case 1:
            // If there is no softkey to take or no room for one, the case falls through and
            // crosses the items instead.
            if (!other.softkeys.empty() && document.softkeys.size() < kMaxRows) {
                const SoftkeyRow& row = other.softkeys[random.Below(other.softkeys.size())];
                document.softkeys.insert(
                    document.softkeys.begin() +
                        static_cast<std::ptrdiff_t>(random.Below(document.softkeys.size() + 1)),
                    row);
                return;
            }
            [[fallthrough]];
        default:
            if (!other.items.empty() && document.items.size() < kMaxRows) {
                const ItemRow& row = other.items[random.Below(other.items.size())];
                document.items.insert(
                    document.items.begin() +
                        static_cast<std::ptrdiff_t>(random.Below(document.items.size() + 1)),
                    row);
            } else {
                // Reached when the other document has no items or this one is full. The whole list
                // is replaced, so it may become empty.
                document.items = other.items;
            }
            return;
    }
}

std::vector<std::uint8_t> InputOfFiles(const FsImage& files) {
    std::vector<std::uint8_t> out(files.image);
    // The marker is written only when there are properties after it; otherwise the input is the
    // image alone. SplitMenuFileInput takes the two parts apart again.
    if (files.propertyCount > 0) {
        out.insert(out.end(), kPropertiesMarker.begin(), kPropertiesMarker.end());
        out.insert(out.end(), files.properties.begin(), files.properties.end());
    }
    return out;
}

namespace {

// Builds `document` with options drawn from `random` into `out` (at most
// `maxSize` bytes); the size written, or 0 when the writer refused or the
// files do not fit.
std::size_t Emit(const MenuDocument& document, MutationRandom& random, std::uint8_t* out,
                 std::size_t maxSize) {
    const FsBuildOptions options{.saveName = random.OneIn(2), .saveUrl = random.OneIn(2)};
    const FsBuildResult built = BuildFsMenu(document, options);
    if (!built.ok()) return 0;
    const std::vector<std::uint8_t> input = InputOfFiles(built.value());
    // The size is checked before the copy, so a return of 0 leaves `out` untouched. The mutator
    // relies on this: it passes its own input buffer and may still need the original bytes for the
    // byte fallback.
    if (input.empty() || input.size() > maxSize) return 0;
    std::memcpy(out, input.data(), input.size());
    return input.size();
}

// Works in place. Without libFuzzer it overwrites one byte and keeps the size, and an empty input
// stays empty.
std::size_t ByteMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                       MutationRandom& random) {
    if (LLVMFuzzerMutate) return LLVMFuzzerMutate(data, size, maxSize);
    if (size == 0) return 0;
    data[random.Below(size)] = static_cast<std::uint8_t>(random.Next());
    return size;
}

// Byte-level mutations of the properties part alone, the image kept.
std::size_t MutateProperties(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                             MutationRandom& random) {
    const MenuFileInput input = SplitMenuFileInput(data, size);
    if (!input.properties) return 0;
    // The properties are the tail of the input, so `start` covers the image and the marker. With
    // 1000 bytes of which 200 are properties, start is 800, and a maxSize of 4096 leaves 3296
    // bytes for the changed properties. The check below keeps that subtraction from wrapping.
    const std::size_t start = size - input.properties->size();
    if (start >= maxSize) return 0;
    return start + ByteMutate(data + start, input.properties->size(), maxSize - start, random);
}

}  // namespace

}  // namespace zelkor::fuzz

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned int seed) {
    using namespace zelkor::fuzz;
    MutationRandom random(seed);
    // A quarter of the time, and always for inputs that do not read, bytes.
    if (random.OneIn(4)) return ByteMutate(data, size, maxSize, random);
    const std::optional<zelkor::MenuDocument> document = DocumentOfInput(data, size);
    if (!document) return ByteMutate(data, size, maxSize, random);
    if (random.OneIn(8)) {
        if (const std::size_t mutated = MutateProperties(data, size, maxSize, random))
            return mutated;
    }
    // Each attempt starts from a fresh copy, so a change that the writer refuses or that makes the
    // files too large does not carry over into the next one.
    for (int attempt = 0; attempt < 4; ++attempt) {
        zelkor::MenuDocument changed = *document;
        MutateDocument(changed, random);
        if (const std::size_t written = Emit(changed, random, data, maxSize)) return written;
    }
    return ByteMutate(data, size, maxSize, random);
}

extern "C" std::size_t LLVMFuzzerCustomCrossOver(const std::uint8_t* data1, std::size_t size1,
                                                 const std::uint8_t* data2, std::size_t size2,
                                                 std::uint8_t* out, std::size_t maxOutSize,
                                                 unsigned int seed) {
    using namespace zelkor::fuzz;
    MutationRandom random(seed);
    // Not const, unlike the second document, because the crossing changes it in place.
    std::optional<zelkor::MenuDocument> first = DocumentOfInput(data1, size1);
    const std::optional<zelkor::MenuDocument> second = DocumentOfInput(data2, size2);
    if (first && second) {
        CrossDocuments(*first, *second, random);
        if (const std::size_t written = Emit(*first, random, out, maxOutSize)) return written;
    }
    // Bytes: the start of the first input and the end of the second.
    const std::size_t head = std::min(random.Below(size1 + 1), maxOutSize);
    // The tail gets only the room left by the head. With two inputs of 10 bytes, a maxOutSize of
    // 12, a head of 8 and a tailStart of 3, 7 bytes remain in the second input but only 4 are
    // copied.
    const std::size_t tailStart = random.Below(size2 + 1);
    const std::size_t tail = std::min(size2 - tailStart, maxOutSize - head);
    // A part of zero length is skipped, since memcpy must not be given a null pointer even for
    // zero bytes.
    if (head > 0) std::memcpy(out, data1, head);
    if (tail > 0) std::memcpy(out + head, data2 + tailStart, tail);
    return head + tail;
}
