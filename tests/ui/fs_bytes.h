#pragma once

#include <QByteArray>
#include <QList>
#include <utility>

namespace zelkor::testing {

// Builds small FS menu files byte by byte for the interface tests.

inline QByteArray FieldBytes(char lead, char type, const QByteArray& text) {
    QByteArray field;
    field += lead;
    field += type;
    field += '\0';
    field += static_cast<char>(text.size());
    return field + text;
}

// An item whose function is the phone number 112, with no conditions.
struct FsItemBytes {
    FsItemBytes(QByteArray name, QByteArray animIcon = {}, QByteArray staticIcon = {},
                QByteArray submenuIcon = {})
        : name(std::move(name)),
          animIcon(std::move(animIcon)),
          staticIcon(std::move(staticIcon)),
          submenuIcon(std::move(submenuIcon)) {}
    QByteArray name;
    QByteArray animIcon;     // with staticIcon: both or neither
    QByteArray staticIcon;
    QByteArray submenuIcon;  // empty: none
    QByteArray function = "112";
};

// A list named M without icon, softkeys or items, unless set otherwise.
struct FsFileBytes {
    bool menu = false;
    bool namesUnderIcons = false;  // menus: style byte 0x00
    char nameType = 0;             // 0 inline, 1 property key, 2 function id
    QByteArray name = "M";
    QByteArray icon;               // empty: no menu icon record
    QList<QByteArray> softkeys;    // names; each dials 1
    QList<FsItemBytes> items;

    FsFileBytes& Menu(bool namesUnder) { menu = true; namesUnderIcons = namesUnder; return *this; }
    FsFileBytes& Name(char type, QByteArray text) { nameType = type; name = std::move(text); return *this; }
    FsFileBytes& Icon(QByteArray text) { icon = std::move(text); return *this; }
    FsFileBytes& Softkeys(QList<QByteArray> names) { softkeys = std::move(names); return *this; }
    FsFileBytes& Items(QList<FsItemBytes> rows) { items = std::move(rows); return *this; }

    QByteArray Bytes() const {
        QByteArray out;
        out += '\x09';
        out += menu ? '\x02' : '\x01';
        out += FieldBytes(menu && !namesUnderIcons ? '\x01' : '\x00', nameType, name);
        out += QByteArray("\x00\x03" "1.5", 5);
        if (!icon.isEmpty()) {
            out += QByteArray("\x01\x00", 2);
            out += static_cast<char>(icon.size());
            out += icon;
            out += QByteArray("\xFF\x00", 2);
        }
        out += QByteArray("\xFF\xFF\x00", 3);
        for (int i = 0; i < softkeys.size(); ++i) {
            out += FieldBytes(i == 0 ? static_cast<char>(softkeys.size()) : '\0', 0, softkeys[i]);
            out += QByteArray("\x00", 1) + static_cast<char>(i) + QByteArray("\x00\x00", 2);
            out += FieldBytes(3, 'd', "1");
            out += '\0';
        }
        out += QByteArray("\x00\x00", 2);
        out += static_cast<char>(items.size());
        for (const FsItemBytes& item : items) {
            out += FieldBytes(0, 0, item.name);
            if (item.animIcon.isEmpty()) {
                out += QByteArray("\xFF\xFF\xFF\xFF", 4);
            } else {
                out += FieldBytes('\xFF', 1, item.animIcon) + QByteArray("\x01\x00", 2);
                out += FieldBytes('\xFF', 1, item.staticIcon) + QByteArray("\x00\x00", 2);
                if (item.submenuIcon.isEmpty()) {
                    out += QByteArray("\xFF\xFF", 2);
                } else {
                    out += FieldBytes('\xFF', 1, item.submenuIcon) + QByteArray("\xFF\x00\xFF", 3);
                }
            }
            out += FieldBytes(3, 'd', item.function);
            out += QByteArray("\x00\x00", 2);
        }
        return out;
    }
};

}  // namespace zelkor::testing
