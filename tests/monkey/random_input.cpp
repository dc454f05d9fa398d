/*
 * Turns draws from one seeded Random into texts, key presses and edited rows. RandomItem and
 * RandomSoftkey put a row together from a name, a function and, for items, icons; the helpers for
 * these take typed texts from RandomText through NonEmptyText, or pick ids from tables. Once the
 * parts are drawn, the two row functions make them agree with each other, so those corrections
 * have to follow the draws. All choices use up values of the same generator, so adding, removing
 * or reordering a draw shifts what a given seed produces afterwards.
 */
#include "tests/monkey/random_input.h"

#include <string>

#include <QStringList>

#include "fsfile/fs_format.h"
#include "ui/edit_dialog_support.h"
#include "ui/force_xml_extension.h"
#include "vocab/builtin_icons.h"
#include "vocab/standard_menus.h"

namespace zelkor::monkey {

namespace {

const QStringList kLatinWords = {"Menu", "Tools", "call", "Games",     "x",       "Settings", "a&b",
                                 "50%",  "Back",  "OK",   "long name", "C:\\dir", "e=mc2"};
const QStringList kCyrillicWords = {"Меню", "Игры", "Звонок", "ёлка", "Настройки",
                                    "Ъ",    "Щит",  "Экран",  "Юла",  "Сообщения"};
// Characters that Windows-1251 has no byte for.
const QStringList kForeign = {
    "\u2603", "\u4e2d\u6587", QString::fromUtf8("\xF0\x9F\x98\x80"), "\u00e9t\u00e9", "\u20ac",
    "\u2116", "\u00a0"};

// Words are picked with replacement, so one can repeat. In three cases of ten they are joined
// without a space, as in "MenuTools". `words` must not be empty, because Below needs a positive
// bound; a count of 0 gives an empty text.
QString Words(Random& random, const QStringList& words, int count) {
    QStringList chosen;
    for (int i = 0; i < count; ++i) chosen << words[random.Below(static_cast<int>(words.size()))];
    return chosen.join(random.Chance(0.7) ? " " : "");
}

// `length` counts UTF-16 units, not bytes: 130 of the Cyrillic letter take 260 bytes in UTF-8,
// while 130 of the Latin one take 130.
QString Repeated(Random& random, int length) {
    const QString unit = random.Chance(0.5) ? QStringLiteral("Ж") : QStringLiteral("w");
    QString text;
    while (text.size() < length) text += unit;
    return text.left(length);
}

std::string Utf8(const QString& text) { return text.toStdString(); }

// RandomText may return an empty text, so up to eight draws are made before the fixed "x" is used;
// the result is therefore never empty. A text of spaces counts as non-empty and is returned as it
// is.
std::string NonEmptyText(Random& random, TextUse use) {
    for (int i = 0; i < 8; ++i) {
        // As a dialog takes it: at most 255 characters.
        QString text = RandomText(random, use).left(255);
        // The cut counts UTF-16 units and could split a surrogate pair; a lone high half has no
        // valid UTF-8 form, so it is dropped. This can empty the text, hence the second test
        // below.
        if (!text.isEmpty() && text.back().isHighSurrogate()) text.chop(1);
        if (!text.isEmpty()) return Utf8(text);
    }
    return "x";
}

std::string FunctionId(Random& random, const RowContext& context) {
    // The emptiness test protects Pick, which cannot draw from an empty vector. Without a usable
    // database, and one time in ten with one, the id is one of the two fixed ones below.
    if (context.db != nullptr && !context.db->func.empty() && random.Chance(0.9)) {
        return random.Pick(context.db->func);
    }
    return random.Chance(0.5) ? std::string(kSatFunctionId) : std::string("UNKNOWN_FUNC");
}

RowName RandomName(Random& random, const RowContext& context) {
    if (random.Chance(0.45)) return {NameKind::FunctionId, FunctionId(random, context)};
    return {kTypedNameKind, NonEmptyText(random, TextUse::Name)};
}

RowFunction RandomFunction(Random& random, const RowContext& context) {
    if (random.Chance(0.45)) return {FunctionKind::PhoneFunction, FunctionId(random, context)};
    static const FunctionKind kLinks[] = {FunctionKind::FsFile, FunctionKind::JarFile,
                                          FunctionKind::Bookmark, FunctionKind::PhoneNumber};
    // The bound is the length of kLinks; the two must change together.
    const FunctionKind kind = kLinks[random.Below(4)];
    std::string text = NonEmptyText(random, TextUse::LinkTarget);
    if (kind == FunctionKind::FsFile) {
        // When ForceXmlExtension gives no result, the fixed name keeps the link non-empty and
        // ending in ".xml".
        if (std::optional<std::string> xml = ForceXmlExtension(text)) {
            text = std::move(*xml);
        } else {
            text = "menu.xml";
        }
    }
    return {kind, text};
}

// `animated` chooses between the two ids of a standard menu entry and has no effect elsewhere.
// Neither table may have fewer entries than the bound used to index it, 27 and 65.
Icon RandomIcon(Random& random, bool standardMenus, bool animated) {
    if (random.Chance(0.2)) return {IconKind::Other, NonEmptyText(random, TextUse::IconFile)};
    if (standardMenus) {
        const StandardMenuEntry& entry =
            kStandardMenuTable[static_cast<std::size_t>(random.Below(27))];
        return {IconKind::Standard, std::string(animated ? entry.animatedId : entry.staticId)};
    }
    return {IconKind::Standard,
            std::string(kBuiltinIconTable[static_cast<std::size_t>(random.Below(65))])};
}

}  // namespace

// Walks the weights, taking each one off the roll until the roll falls inside one. With weights 4,
// 20, 16 and a roll of 25, passing the 4 leaves 21, passing the 20 leaves 1, and 1 is below 16, so
// the index is 2. The total must be positive for Below. As long as no weight is negative, the loop
// itself returns, and a weight of 0 is never chosen.
int Random::Weighted(std::initializer_list<int> weights) {
    int total = 0;
    for (int w : weights) total += w;
    int roll = Below(total);
    int index = 0;
    for (int w : weights) {
        if (roll < w) return index;
        roll -= w;
        ++index;
    }
    return index - 1;
}

QString RandomText(Random& random, TextUse use) {
    // The weights add up to 88, so 4 draws in 88 give an empty text. The eleventh weight, 8, has
    // index 10 and no case of its own: it reaches default and goes on to the switch on `use`. Case
    // numbers are positions in this list, so inserting a weight renumbers those after it.
    switch (random.Weighted({4, 20, 16, 10, 8, 6, 5, 4, 4, 3, 8})) {
        case 0:
            return {};
        case 1:
            return Words(random, kLatinWords, random.Between(1, 3));
        case 2:
            return Words(random, kCyrillicWords, random.Between(1, 3));
        case 3:
            return Words(random, kLatinWords, 1) + " " + Words(random, kCyrillicWords, 1) +
                   QString::number(random.Below(1000));
        case 4:
            // Long texts around the 255-byte limit of a stored text (a Cyrillic
            // letter takes two bytes in UTF-8, one in Windows-1251).
            return Repeated(
                random, random.Chance(0.5) ? random.Between(120, 130) : random.Between(250, 300));
        case 5:
            return Words(random, kLatinWords, 1) +
                   kForeign[random.Below(static_cast<int>(kForeign.size()))];
        // The number is padded to three digits, so 7 gives "PropertiesStr007", and half of these
        // texts also carry "=x".
        case 6:
            // Texts that look like the keys of the properties file.
            return QStringLiteral("PropertiesStr%1%2")
                .arg(random.Below(1000), 3, 10, QLatin1Char('0'))
                .arg(random.Chance(0.5) ? QStringLiteral("=x") : QString());
        case 7:
            return random.Chance(0.5) ? QString::fromUtf8(kSatTitleKey.data(), kSatTitleKey.size())
                                      : QString::fromUtf8(kRcTitleKey.data(), kRcTitleKey.size());
        case 8:
            return random.Chance(0.5) ? QStringLiteral(" ") : QStringLiteral("  lead and trail  ");
        case 9:
            return QString::number(random.Below(1000000));
        default:
            break;
    }
    switch (use) {
        case TextUse::LinkTarget:
            switch (random.Below(5)) {
                case 0:
                    return QStringLiteral("http://example.org/%1").arg(random.Below(100));
                case 1:
                    return QStringLiteral("+7%1").arg(random.Below(1000000000));
                case 2:
                    return QStringLiteral("4:\\Zbin\\menu%1.fs").arg(random.Below(10));
                case 3:
                    return QStringLiteral("game%1.jar").arg(random.Below(10));
                default:
                    return QStringLiteral("Игра.jad");
            }
        case TextUse::IconFile:
            return QStringLiteral("0:\\Misc\\icon%1.png").arg(random.Below(10));
        case TextUse::Name:
            break;
    }
    // Only TextUse::Name gets here; the other uses return inside the switch.
    return Words(random, kLatinWords, 2);
}

ComboKey RandomComboKey(Random& random) {
    static const int kKeys[] = {Qt::Key_Down, Qt::Key_Up,       Qt::Key_Home,
                                Qt::Key_End,  Qt::Key_PageDown, Qt::Key_PageUp};
    if (random.Chance(0.2)) {
        const QString letters = QStringLiteral("acdeimprstzМСИЖ");
        // One UTF-16 unit is enough for each letter listed. The letter travels in `text` beside
        // Key_unknown, while the movement keys leave `text` empty.
        const QString letter = letters.mid(random.Below(static_cast<int>(letters.size())), 1);
        return {Qt::Key_unknown, letter};
    }
    return {kKeys[random.Below(6)], {}};
}

std::optional<ItemRow> RandomItem(Random& random, const ItemRow* existing,
                                  const RowContext& context) {
    if (random.Chance(0.15)) return std::nullopt;
    const bool list = context.kind == DocumentKind::List;
    if (existing != nullptr && random.Chance(0.3)) {
        // Accepted without a change: the row as loaded, a typed name of
        // inline kind taken as a typed name.
        ItemRow same = *existing;
        if (same.name.kind == NameKind::InlineText) same.name.kind = kTypedNameKind;
        return same;
    }
    // An edit starts from the existing row and redraws its parts independently; a new row has
    // nothing to keep, so name, function and icons are all drawn. The null test stands first, so a
    // new row uses up no Chance draw for them.
    ItemRow item = existing != nullptr ? *existing : ItemRow{};
    if (existing == nullptr || random.Chance(0.5)) item.name = RandomName(random, context);
    if (existing == nullptr || random.Chance(0.5)) item.function = RandomFunction(random, context);
    if (existing == nullptr || random.Chance(0.4)) {
        item.animIcon = RandomIcon(random, !list, true);
        item.staticIcon = RandomIcon(random, !list, false);
    }
    // Only the texts are cleared, and the icon kinds stay. This also empties icons carried over
    // from the existing row.
    if (list && context.iconsDisabled) {
        item.animIcon.text.clear();
        item.staticIcon.text.clear();
    }
    // In a menu the submenu icon comes from the built-in table, not the standard menus. The other
    // branch also drops one inherited from the existing row.
    if (!list && random.Chance(0.3)) {
        item.hasSubmenuIcon = true;
        item.submenuIcon = RandomIcon(random, false, false);
    } else {
        item.hasSubmenuIcon = false;
        item.submenuIcon = {};
    }
    // A function's name is the function list's selection: with a phone
    // function, that function.
    if (item.name.kind == NameKind::FunctionId &&
        item.function.kind == FunctionKind::PhoneFunction) {
        // This matters when only one part was redrawn: a name with id A beside a new phone
        // function B becomes B.
        item.name.text = item.function.text;
    }
    item.portalControl = random.Chance(0.3);
    item.activeIfPortal = item.portalControl && random.Chance(0.5);
    // Drawn last because it depends on the final function kind; the existing row's value is not
    // kept.
    item.hide = item.function.kind == FunctionKind::PhoneFunction && random.Chance(0.3);
    return item;
}

std::optional<SoftkeyRow> RandomSoftkey(Random& random, const SoftkeyRow* existing,
                                        const RowContext& context) {
    if (random.Chance(0.15)) return std::nullopt;
    if (existing != nullptr && random.Chance(0.3)) {
        SoftkeyRow same = *existing;
        // An unchanged item converts only inline text, but here each name that is not a function
        // id becomes a typed name, property keys and title keys included.
        if (same.name.kind != NameKind::FunctionId) same.name.kind = kTypedNameKind;
        return same;
    }
    SoftkeyRow softkey = existing != nullptr ? *existing : SoftkeyRow{};
    if (existing == nullptr || random.Chance(0.5)) softkey.name = RandomName(random, context);
    if (existing == nullptr || random.Chance(0.5))
        softkey.function = RandomFunction(random, context);
    if (softkey.name.kind == NameKind::FunctionId &&
        softkey.function.kind == FunctionKind::PhoneFunction) {
        softkey.name.text = softkey.function.text;
    }
    return softkey;
}

}  // namespace zelkor::monkey
