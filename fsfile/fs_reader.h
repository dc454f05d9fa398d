#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/result.h"
#include "fsfile/fs_errors.h"
#include "fsfile/properties_store.h"
#include "model/menu_document.h"

namespace zelkor {

// A key field of the file: the key (its bytes up to the first NUL), where it
// stands, and whether the properties had a value for it.
struct PropertyKeyUse {
    std::string key;
    FsPlace place;
    bool found = false;
};

// A document read from an FS menu file.
struct FsRead {
    MenuDocument document;
    // A property key was met while the store held no data: the properties
    // notice is due (see PropertiesNoticeFileName). The keys stay as texts.
    bool propertiesMissing = false;
    // Every key field, in the order of the file.
    std::vector<PropertyKeyUse> propertyKeys;
    // Where the last item ends: the bytes of the file from there on are not read.
    std::size_t end = 0;
};

// A document read, or why the file does not read.
using FsReadResult = Result<FsRead, FsReadError>;

// Reads an FS menu file into a document that keeps what the file stores.
// The reader sees `image` followed by zero bytes up to kMaxImageSize (bytes
// beyond that bound do not count); a field reaching past the bound is an
// error, reported with its offset and place; bytes after the last item are
// not read. Names and bookmark addresses stored as property keys are resolved
// through `properties`, 8-bit fields converted from Windows-1251, and the two
// title keys become their function ids; function ids and standard-menu ids
// stay as stored.
FsReadResult ReadFsMenu(std::span<const std::uint8_t> image, const PropertiesStore& properties);

// Takes the parts of a file one by one as VisitFsMenu reads them; each is
// valid only during its call.
class FsPartVisitor {
public:
    virtual ~FsPartVisitor() = default;
    // The header once read up to the separator; disableIcons, which a read
    // infers from the items, stays false.
    virtual void Header(const DocumentHeader& header) = 0;
    virtual void Softkey(int row, const SoftkeyRow& softkey) = 0;
    virtual void Item(int row, const ItemRow& item) = 0;
    // The softkeys or the items have all been read; `count` of them.
    virtual void RowsEnd(FsRole role, int count) = 0;
};

// Reads `image` as ReadFsMenu does, with the same texts and the same
// errors, but hands each part to `visitor` instead of keeping a document:
// a file can be checked against a document without a second one. Keys are
// looked up as they are met. Done when the whole file reads, else the error.
Status<FsReadError> VisitFsMenu(std::span<const std::uint8_t> image,
                                const PropertiesStore& properties, FsPartVisitor& visitor);

}  // namespace zelkor
