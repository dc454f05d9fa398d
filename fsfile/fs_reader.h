#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>

#include "fsfile/document_header.h"
#include "fsfile/properties_store.h"
#include "model/row_list.h"
#include "vocab/function_database.h"
#include "vocab/language.h"

namespace zelkor {

// What the reader needs besides the image: the translations of the interface
// language and the properties loaded for the file.
struct FsReadContext {
    const FunctionDatabase& database;
    Language language;
    PropertiesStore& properties;
    PropertiesNotice notice;  // receives the properties notice; may be empty
};

// Where and why an image is not an FS menu file.
struct FsReadError {
    std::size_t offset = 0;  // of the offending byte, or of a field that does not fit
    std::string field;       // e.g. "item 2 animated icon record"
    std::string found;       // e.g. "type byte 0x05, expected 0x00 or 0x01"
    // "offset 0x1f: item 2 animated icon record: type byte 0x05, expected 0x00 or 0x01"
    std::string Describe() const;
};

using FsReadResult = std::variant<DocumentHeader, FsReadError>;

// Reads an FS menu file. The reader sees `image` followed by zero bytes up to
// kMaxImageSize (bytes beyond that bound do not count); a field reaching past
// the bound is an error; bytes after the last item are not read.
// Both lists are emptied, then every softkey and item is appended as a row
// (WriteSoftkeyRow, WriteItemRow): names and addresses stored as property
// keys are resolved, inline UTF-8 passes unchanged, 8-bit fields are
// converted from Windows-1251, function texts of phone functions (function
// kind 0) become display names, and in menu documents the animated and
// static icons of kind 1 become standard menu names. On an error both lists
// are left empty.
FsReadResult ReadFsMenu(std::span<const std::uint8_t> image, const FsReadContext& context,
                        RowList& softkeys, RowList& items);

}  // namespace zelkor
