/*
 * Turns the results of check, lint, find and diff into JSON text, one object per result. Each
 * builder gets a writer from BeginLine, adds its members as a Key followed by a value, and closes
 * the object through EndLine; CheckReadJson closes its own because it has no message. The order of
 * calls is the order of members in the output. Parts, read errors and fields become ids by using
 * the enum's value as an index into a table, so a table must change together with its enum.
 */
#include "cli/tool_json_lines.h"

#include <cstddef>
#include <cstdint>

#include "app/json/hex_bytes.h"
#include "app/json/json_format.h"
#include "app/json/json_writer.h"
#include "app/texts/diff_messages.h"
#include "app/texts/lint_messages.h"

namespace zelkor {

namespace {

// The parts of a file by their ids, in the order of FsPart.
constexpr std::string_view kPartIds[] = {
    "menuName",      "versionField",   "menuIconRecord",   "headerSeparator",
    "softkeyCount",  "softkeyBlock",   "softkeyBlockEnd",  "itemCount",
    "name",          "positionField",  "functionField",    "endByte",
    "iconGroup",     "animIconRecord", "staticIconRecord", "submenuIconRecord",
    "conditionTail", "portalRecord",   "hideRecord"};

// The format errors by their ids, in the order of FsReadErrorCode.
constexpr std::string_view kReadErrorIds[] = {"pastImageEnd", "menuNameType",    "headerSeparator",
                                              "nameType",     "functionType",    "iconLeadByte",
                                              "iconType",     "afterStaticIcon", "conditionTail"};

// The fields of a place by their ids, in the order of FsField.
constexpr std::string_view kFieldIds[] = {"name",       "function",    "animIcon",
                                          "staticIcon", "submenuIcon", "iconName"};

// How many of an error's found bytes it reports.
std::size_t FoundByteCount(FsReadErrorCode code) {
    // The count limits how much of the error's `found` array CheckErrorJson turns into hex.
    // PastImageEnd has none because it reports `needed` instead, and a code without its own case
    // reports one byte.
    switch (code) {
        case FsReadErrorCode::PastImageEnd:
            return 0;
        case FsReadErrorCode::HeaderSeparator:
            return 3;
        case FsReadErrorCode::AfterStaticIcon:
        case FsReadErrorCode::ConditionTail:
            return 2;
        default:
            return 1;
    }
}

// Every role but Item gives "softkeys", Header included, so a caller that may hold a header place
// has to sort it out first, as PutListRow does.
std::string_view ListId(FsRole role) { return role == FsRole::Item ? "items" : "softkeys"; }

// "list" and "row" of a place in a list, the row from 1; nothing for the header.
void PutListRow(JsonWriter& out, FsRole role, int row) {
    if (role == FsRole::Header) return;
    out.Key("list");
    out.String(ListId(role));
    out.Key("row");
    // Rows count from 0 in memory, so row 0 is written as 1. The cast to unsigned relies on the
    // row not being negative here.
    out.Unsigned(static_cast<unsigned>(row + 1));
}

// A compact object begun with its format and file.
JsonWriter BeginLine(std::string_view file) {
    JsonWriter out(true);
    out.BeginObject();
    out.Key("format");
    out.Unsigned(kJsonFormat);
    // DiffJsonLines passes an empty name, since its lines concern two files, and so gets no "file"
    // member.
    if (!file.empty()) {
        out.Key("file");
        out.String(file);
    }
    return out;
}

// Has to be the last call on a line: it closes the outermost object and takes the text out of the
// writer. Nested arrays and objects must already be closed.
std::string EndLine(JsonWriter& out, std::string_view message) {
    out.Key("message");
    out.String(message);
    out.EndObject();
    return out.Take();
}

void PutStored(JsonWriter& out, std::string_view member, const StoredSide& side) {
    out.Key(member);
    if (const auto* text = std::get_if<std::string>(&side.value)) {
        out.String(*text);
    } else {
        // Reached when the value is not a string; std::get throws if it is not a bool either.
        out.Bool(std::get<bool>(side.value));
    }
}

// "a" and "b", then their kinds or their flags where the field has them.
void PutSides(JsonWriter& out, const StoredDiffValues& values) {
    PutStored(out, "a", values.a);
    PutStored(out, "b", values.b);
    // Kinds go out as a pair or not at all, so a kind known for one side only is dropped.
    if (values.a.kind && values.b.kind) {
        out.Key("aKind");
        out.Unsigned(*values.a.kind);
        out.Key("bKind");
        out.Unsigned(*values.b.kind);
    }
    if (!values.flagName.empty() && values.a.flag && values.b.flag) {
        std::string name(values.flagName);
        // Raises the first letter to join it to the side's prefix: "iconEnabled" becomes
        // "IconEnabled", then "aIconEnabled" and "bIconEnabled". The arithmetic holds only for a
        // lowercase ASCII letter, and the check for an empty name above guarantees there is a
        // first character.
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
        out.Key("a" + name);
        out.Bool(*values.a.flag);
        out.Key("b" + name);
        out.Bool(*values.b.flag);
    }
}

}  // namespace

std::string CheckReadJson(std::string_view file, const MenuDocument& document) {
    JsonWriter out = BeginLine(file);
    out.Key("ok");
    out.Bool(true);
    out.Key("documentKind");
    // Any kind other than Menu is reported as "list".
    out.String(document.header.documentKind == DocumentKind::Menu ? "menu" : "list");
    out.Key("softkeys");
    out.Unsigned(document.softkeys.size());
    out.Key("items");
    out.Unsigned(document.items.size());
    out.EndObject();
    return out.Take();
}

std::string CheckErrorJson(std::string_view file, const MenuFileError& error,
                           std::string_view message) {
    JsonWriter out = BeginLine(file);
    out.Key("ok");
    out.Bool(false);
    out.Key("error");
    // The details in `error.format` are used only for InvalidFormat; any other code ends the line
    // here with just the message.
    if (error.code != MenuFileErrorCode::InvalidFormat) {
        out.String("cannotRead");
        return EndLine(out, message);
    }
    const FsReadError& format = error.format;
    // A field that lies at or past the end is in the zero bytes read there:
    // the file is cut short, whatever those zeros would have been.
    const bool cutShort = format.offset >= format.fileSize;
    // With a file size of 100, an offset of 100 gives "endOfFile", while an offset of 99 keeps the
    // id of its own error code.
    out.String(cutShort ? "endOfFile" : kReadErrorIds[static_cast<std::size_t>(format.code)]);
    out.Key("offset");
    out.Unsigned(format.offset);
    PutListRow(out, format.role, format.row);
    out.Key("part");
    out.String(kPartIds[static_cast<std::size_t>(format.part)]);
    if (cutShort) {
        // Nothing was found there.
    } else if (format.code == FsReadErrorCode::PastImageEnd) {
        out.Key("needed");
        out.Unsigned(format.needed);
    } else {
        out.Key("found");
        // The length is passed explicitly because the found bytes may include zeros, which would
        // end a plain C string early.
        out.String(HexOfBytes(std::string_view(reinterpret_cast<const char*>(format.found),
                                               FoundByteCount(format.code))));
    }
    return EndLine(out, message);
}

// "place": {["list", "row"], "field"}, the row from 1 (none for the header).
void PutPlace(JsonWriter& out, const FsPlace& place) {
    // Lint and find both write places through this function, which keeps their form the same for a
    // reader of either.
    out.Key("place");
    out.BeginObject();
    PutListRow(out, place.role, place.row);
    out.Key("field");
    out.String(kFieldIds[static_cast<std::size_t>(place.field)]);
    out.EndObject();
}

std::string LintFindingJson(std::string_view file, const LintFinding& finding,
                            std::string_view message) {
    JsonWriter out = BeginLine(file);
    out.Key("code");
    out.String(LintCodeName(finding.code));
    if (finding.place) PutPlace(out, *finding.place);
    if (!finding.text.empty()) {
        out.Key("text");
        out.String(finding.text);
    }
    // The meaning of `number` depends on the code: a line number for one, a byte count for the
    // other. For the remaining codes it is not written.
    if (finding.code == LintCode::UnusedProperty) {
        out.Key("line");
        out.Unsigned(finding.number);
    } else if (finding.code == LintCode::BytesAfterLastItem) {
        out.Key("bytes");
        out.Unsigned(finding.number);
    }
    if (!finding.chain.empty()) {
        out.Key("chain");
        out.BeginArray();
        for (const std::string& link : finding.chain) out.String(link);
        out.EndArray();
    }
    return EndLine(out, message);
}

std::string LintUnreadableJson(std::string_view file, std::string_view message) {
    JsonWriter out = BeginLine(file);
    out.Key("code");
    // Uses the same "code" member as a finding, so a reader can tell the two apart by its value
    // alone.
    out.String("unreadable");
    return EndLine(out, message);
}

std::string FindHitJson(std::string_view file, const FsPlace& place, std::string_view text,
                        std::string_view message) {
    JsonWriter out = BeginLine(file);
    PutPlace(out, place);
    out.Key("text");
    // The text is written even when empty, whereas LintFindingJson leaves an empty one out.
    out.String(text);
    return EndLine(out, message);
}

std::vector<std::string> DiffJsonLines(const MenuDiff& diff, const MenuDocument& a,
                                       const MenuDocument& b,
                                       const std::vector<std::string>& messages) {
    std::vector<std::string> lines;
    // Runs on through both loops, as `messages` holds the header's sentences first and then the
    // rows'. With 2 header differences and 3 rows, the header takes entries 0 and 1 and the rows 2
    // to 4. The index is not checked, so `messages` needs at least one entry per difference.
    std::size_t line = 0;
    for (const HeaderField field : diff.header) {
        JsonWriter out = BeginLine({});
        const StoredDiffValues values = HeaderStoredValues(field, a, b);
        out.Key("header");
        out.String(values.id);
        PutSides(out, values);
        lines.push_back(EndLine(out, messages[line++]));
    }
    for (const RowDifference& row : diff.rows) {
        JsonWriter out = BeginLine({});
        out.Key("list");
        out.String(ListId(row.role));
        out.Key("change");
        out.String(RowChangeName(row.change));
        // A negative index means the row has no counterpart on that side, so its member is left
        // out; index 4 is written as 5.
        if (row.rowA >= 0) {
            out.Key("rowA");
            out.Unsigned(static_cast<unsigned>(row.rowA + 1));
        }
        if (row.rowB >= 0) {
            out.Key("rowB");
            out.Unsigned(static_cast<unsigned>(row.rowB + 1));
        }
        out.Key("fields");
        // The array is written even when no columns differ, so "fields" is present on every row
        // line.
        out.BeginArray();
        for (const int column : row.columns) {
            const StoredDiffValues values = RowStoredValues(row, column, a, b);
            out.BeginObject();
            out.Key("field");
            out.String(values.id);
            PutSides(out, values);
            out.EndObject();
        }
        out.EndArray();
        lines.push_back(EndLine(out, messages[line++]));
    }
    return lines;
}

}  // namespace zelkor
