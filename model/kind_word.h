#pragma once

#include <cstdint>

namespace zelkor {

// The 32-bit word every row carries beside its cells.
//   bits 0-7   row index (equals the row's position in its list)
//   bits 8-11  nameKind        (a NameType of the menu file)
//   bits 16-19 functionKind    (a FunctionKind)
//   bits 20-23 animIconKind    (an IconKind)
//   bits 24-27 staticIconKind
//   bits 28-31 submenuIconKind
using KindWord = std::uint32_t;

constexpr unsigned kNameKindShift = 8;
constexpr unsigned kFunctionKindShift = 16;
constexpr unsigned kAnimIconKindShift = 20;
constexpr unsigned kStaticIconKindShift = 24;
constexpr unsigned kSubmenuIconKindShift = 28;

// `kind` with the four bits at `shift` replaced by the low four bits of `value`.
constexpr KindWord SetKindField(KindWord kind, unsigned value, unsigned shift) {
    return (kind & ~(KindWord{0xF} << shift)) | ((KindWord{value} & 0xF) << shift);
}

// The four bits of `kind` at `shift`.
constexpr unsigned GetKindField(KindWord kind, unsigned shift) {
    return (kind >> shift) & 0xF;
}

// `kind` with its row index (low byte) set to the low byte of `index`.
constexpr KindWord WithRowIndex(KindWord kind, int index) {
    return (kind & ~KindWord{0xFF}) | (static_cast<KindWord>(index) & 0xFF);
}

constexpr unsigned RowIndexOf(KindWord kind) { return kind & 0xFF; }

}  // namespace zelkor
