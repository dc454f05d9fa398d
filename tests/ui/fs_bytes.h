#pragma once

#include <utility>

#include <QByteArray>
#include <QList>

namespace zelkor::testing {

// Builds small FS menu files byte by byte for the interface tests, laid out
// as the writer lays them out (a file built here and saved unchanged comes
// back byte for byte).

inline QByteArray FieldBytes(char lead, char type, const QByteArray& text) {
    QByteArray field;
    field += lead;
    field += type;
    field += '\0';
    field += static_cast<char>(text.size());
    return field + text;
}

// Name types and function kinds of the fields built here.
inline constexpr char kInlineName = 0;
inline constexpr char kFunctionIdName = 2;
inline constexpr char kPhoneFunction = 0;
inline constexpr char kPhoneNumber = 3;
// Icon record types.
inline constexpr char kOtherIcon = 0;
inline constexpr char kStandardIcon = 1;

// A softkey named inline that dials 1, unless set otherwise.
struct FsSoftkeyBytes {
    FsSoftkeyBytes(const char* text) : name(text) {}
    FsSoftkeyBytes(char type, QByteArray text, char kind, QByteArray id)
        : nameType(type), name(std::move(text)), functionKind(kind), function(std::move(id)) {}
    char nameType = kInlineName;
    QByteArray name;
    char functionKind = kPhoneNumber;
    QByteArray function = "1";
};

// An item named inline whose function is the phone number 112, with no
// conditions, unless set otherwise.
struct FsItemBytes {
    FsItemBytes(QByteArray text, QByteArray anim = {}, QByteArray still = {},
                QByteArray submenu = {})
        : name(std::move(text)),
          animIcon(std::move(anim)),
          staticIcon(std::move(still)),
          submenuIcon(std::move(submenu)) {}
    char nameType = kInlineName;
    QByteArray name;
    QByteArray animIcon;  // with staticIcon: both or neither
    QByteArray staticIcon;
    QByteArray submenuIcon;  // empty: none
    char animType = kStandardIcon;
    char staticType = kStandardIcon;
    char submenuType = kStandardIcon;
    char functionKind = kPhoneNumber;
    QByteArray function = "112";

    FsItemBytes& Name(char type, QByteArray text) {
        nameType = type;
        name = std::move(text);
        return *this;
    }
    FsItemBytes& Function(char kind, QByteArray text) {
        functionKind = kind;
        function = std::move(text);
        return *this;
    }
    FsItemBytes& IconTypes(char anim, char stat, char submenu = kStandardIcon) {
        animType = anim;
        staticType = stat;
        submenuType = submenu;
        return *this;
    }
};

// A list named M without icon, softkeys or items, unless set otherwise.
struct FsFileBytes {
    bool menu = false;
    bool namesUnderIcons = false;  // menus: style byte 0x00
    char nameType = 0;             // 0 inline, 1 property key, 2 function id
    QByteArray name = "M";
    QByteArray icon;  // empty: no menu icon record
    QList<FsSoftkeyBytes> softkeys;
    QList<FsItemBytes> items;

    FsFileBytes& Menu(bool namesUnder) {
        menu = true;
        namesUnderIcons = namesUnder;
        return *this;
    }
    FsFileBytes& Name(char type, QByteArray text) {
        nameType = type;
        name = std::move(text);
        return *this;
    }
    FsFileBytes& Icon(QByteArray text) {
        icon = std::move(text);
        return *this;
    }
    FsFileBytes& Softkeys(QList<FsSoftkeyBytes> rows) {
        softkeys = std::move(rows);
        return *this;
    }
    FsFileBytes& Items(QList<FsItemBytes> rows) {
        items = std::move(rows);
        return *this;
    }

    QByteArray Bytes() const {
        QByteArray out;
        out += '\x09';
        out += menu ? '\x02' : '\x01';
        out += FieldBytes(menu && !namesUnderIcons ? '\x01' : '\x00', nameType, name);
        out += QByteArray(
            "\x00\x03"
            "1.5",
            5);
        if (!icon.isEmpty()) {
            out += QByteArray("\x01\x00", 2);
            out += static_cast<char>(icon.size());
            out += icon;
            out += QByteArray("\xFF\x00", 2);
        }
        out += QByteArray("\xFF\xFF\x00", 3);
        for (int i = 0; i < softkeys.size(); ++i) {
            const FsSoftkeyBytes& softkey = softkeys[i];
            out += FieldBytes(i == 0 ? static_cast<char>(softkeys.size()) : '\0', softkey.nameType,
                              softkey.name);
            out += QByteArray("\x00", 1) + static_cast<char>(i) + QByteArray("\x00\x00", 2);
            out += FieldBytes(softkey.functionKind, 'd', softkey.function);
            out += '\0';
        }
        out += QByteArray("\x00\x00", 2);
        out += static_cast<char>(items.size());
        for (const FsItemBytes& item : items) {
            out += FieldBytes(0, item.nameType, item.name);
            if (item.animIcon.isEmpty()) {
                out += QByteArray("\xFF\xFF\xFF\xFF", 4);
            } else {
                out += FieldBytes('\xFF', item.animType, item.animIcon) + QByteArray("\x01\x00", 2);
                out += FieldBytes('\xFF', item.staticType, item.staticIcon) +
                       QByteArray("\x00\x00", 2);
                if (item.submenuIcon.isEmpty()) {
                    out += QByteArray("\xFF\xFF", 2);
                } else {
                    out += FieldBytes('\xFF', item.submenuType, item.submenuIcon) +
                           QByteArray("\xFF\x00\xFF", 3);
                }
            }
            out += FieldBytes(item.functionKind, 'd', item.function);
            out += QByteArray("\x00\x00", 2);
        }
        return out;
    }
};

}  // namespace zelkor::testing
