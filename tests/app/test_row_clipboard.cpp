/*
 * Sends softkey and item rows through their JSON text and back, and checks which other texts are
 * taken as rows and which are refused. RowsToJson writes the text and RowsFromJson reads it into a
 * variant of either the rows or an error with a code and a path. The tests that expect rows unwrap
 * that variant through one helper, which reports an error as a test failure. TextHoldsRows is the
 * cheaper question, whether a text has the shape of rows, and it can say yes to rows the reader
 * then refuses.
 */
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "app/editor/row_clipboard.h"
#include "app/json/json_document.h"
#include "app/texts/json_messages.h"
#include "twin_names_database.h"

namespace zelkor {
namespace {

// The function's id is the one that "Messages" names in English, so the same row can also be
// expected from JSON that gives only the shown name.
SoftkeyRow Softkey() {
    return {{NameKind::InlineText, "Back"}, {FunctionKind::PhoneFunction, "MESG_MESSGEMENU"}};
}

ItemRow ItemWithStandardIcons() {
    ItemRow item;
    item.name = {NameKind::PropertyKey, "Camera"};
    item.function = {FunctionKind::JarFile, "0:\\Java\\camera.jar"};
    item.animIcon = {IconKind::Standard, "A_MM_Camera_TMO"};
    item.staticIcon = {IconKind::Standard, "I_MM_Camera_TMO"};
    item.hasSubmenuIcon = true;
    item.submenuIcon = {IconKind::Standard, "I_HL_Setup"};
    item.portalControl = true;
    item.hide = true;
    return item;
}

// Shown as "Phonebook", which names the first function of that name.
ItemRow ItemOfSecondFunctionOfOneName() {
    ItemRow item;
    item.name = {NameKind::FunctionId, "CNCT_OTHERBOOK"};
    item.function = {FunctionKind::PhoneFunction, "CNCT_OTHERBOOK"};
    item.animIcon = {IconKind::Other, "book.png"};
    return item;
}

// Unwraps a result, or records the error as a failure and returns null, so callers must test the
// pointer before they read it. The pointer refers into `result`, which therefore has to be a named
// variable that outlives its use.
const ClipboardRows* Rows(const ClipboardRowsResult& result) {
    if (const auto* error = std::get_if<JsonDocumentError>(&result)) {
        ADD_FAILURE() << DescribeJsonError(*error, Language::English);
        return nullptr;
    }
    return &std::get<ClipboardRows>(result);
}

TEST(RowClipboard, RowsSurviveTheirJsonInEitherLanguage) {
    const FunctionDatabase db = testing::TwinNamesDatabase();
    struct Case {
        const char* what;
        DocumentKind kind;
        ClipboardRows rows;
    };
    // Each case is a shape that could get lost on the way: empty lists, a function whose shown
    // name belongs to another id too, and bytes that are not valid UTF-8, which must come back
    // unchanged.
    const std::vector<Case> cases = {
        {"no rows", DocumentKind::List, {}},
        {"a softkey", DocumentKind::List, {{Softkey()}, {}}},
        {"an item of a menu with standard icons",
         DocumentKind::Menu,
         {{}, {ItemWithStandardIcons()}}},
        {"the second function of one name",
         DocumentKind::List,
         {{}, {ItemOfSecondFunctionOfOneName()}}},
        {"texts that are not UTF-8",
         DocumentKind::Menu,
         {{{{NameKind::TitleKey, "A\xFF"}, {FunctionKind::PhoneFunction, "\xFF"}}},
          {{{NameKind::FunctionId, "\xC3"},
            {FunctionKind::FsFile, "B\xFF"},
            {IconKind::Standard, "\xFF\xFE"},
            {IconKind::Other, "s\x80.png"}}}}},
        {"both lists",
         DocumentKind::Menu,
         {{Softkey(), Softkey()}, {ItemOfSecondFunctionOfOneName(), ItemWithStandardIcons()}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string json =
            RowsToJson(c.rows.softkeys, c.rows.items, c.kind, db, Language::English);
        // A list is written only when it has rows.
        EXPECT_EQ(json.find("\"softkeys\"") != std::string::npos, !c.rows.softkeys.empty());
        EXPECT_EQ(json.find("\"items\"") != std::string::npos, !c.rows.items.empty());
        // The text was written in English, so the Russian pass proves that reading does not depend
        // on the language it was written in.
        for (const Language language : {Language::English, Language::Russian}) {
            const ClipboardRowsResult back = RowsFromJson(json, c.kind, db, language);
            if (const ClipboardRows* rows = Rows(back)) {
                EXPECT_EQ(rows->softkeys, c.rows.softkeys) << json;
                EXPECT_EQ(rows->items, c.rows.items) << json;
                // Holds for the cases without items too: the kind passed to the reader comes back
                // even when there is no item to apply it to.
                EXPECT_EQ(rows->itemsKind, c.kind);
            }
        }
    }
}

TEST(RowClipboard, TakesADumpAnArrayOfRowsOrOneRow) {
    const FunctionDatabase db = testing::TwinNamesDatabase();
    MenuDocument document;
    // A kind other than the List that the reader is given below, so the dump case shows that a
    // dump's own kind wins while bare rows take the caller's.
    document.header.documentKind = DocumentKind::Menu;
    document.header.name = "Main";
    document.softkeys = {Softkey()};
    document.items = {ItemWithStandardIcons()};
    SoftkeyRow link;
    link.name.text = "Site";
    link.function = {FunctionKind::Bookmark, "http://example.org/"};
    ItemRow hidden;
    hidden.name.text = "Secret";
    hidden.hide = true;
    struct Case {
        const char* what;
        std::string text;
        ClipboardRows rows;
    };
    // Besides the shape of the text, the cases cover looser values: "functionKind" 5 reads as
    // Bookmark, "hide" may be "Yes" or true, and "Messages" without a kind resolves to its
    // function id. The dump is written in Russian and read in English.
    const std::vector<Case> cases = {
        {"a whole dump",
         DocumentToJson(document, db, Language::Russian),
         {document.softkeys, document.items, DocumentKind::Menu}},  // the items' own kind
        {"an array of rows, told apart by their members",
         R"([{"name": "Site", "function": "http://example.org/", "functionKind": 5},
             {"name": "Secret", "hide": "Yes"}])",
         {{link}, {hidden}, DocumentKind::List}},
        {"one softkey",
         R"({"name": "Back", "function": "Messages"})",
         {{Softkey()}, {}, DocumentKind::List}},
        {"one item, told by a member only items have",
         R"({"name": "Secret", "hide": true})",
         {{}, {hidden}, DocumentKind::List}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ClipboardRowsResult result =
            RowsFromJson(c.text, DocumentKind::List, db, Language::English);
        if (const ClipboardRows* rows = Rows(result)) {
            EXPECT_EQ(*rows, c.rows);
        }
    }
}

TEST(RowClipboard, RefusesAsTheDocumentReaderDoes) {
    const FunctionDatabase db = testing::TwinNamesDatabase();
    struct Case {
        const char* text;
        JsonErrorCode code;
        const char* path;
    };
    // The path counts array elements from 0, so the bad kind in the second row is at
    // "[1].animIconKind". Text that is no JSON at all has no place to point to, and its path is
    // empty.
    const std::vector<Case> cases = {
        {"Back\tMessages", JsonErrorCode::NotJson, ""},
        {R"([{"name": "A"}, {"name": "B", "animIconKind": 7}])", JsonErrorCode::KindOutOfRange,
         "[1].animIconKind"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ClipboardRowsResult result =
            RowsFromJson(c.text, DocumentKind::Menu, db, Language::English);
        const auto* error = std::get_if<JsonDocumentError>(&result);
        // Stops here when rows came back, since the next lines read through the pointer.
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->code, c.code);
        EXPECT_EQ(error->path, c.path);
    }
}

TEST(RowClipboard, OnlyJsonObjectsAndArraysHoldRows) {
    const FunctionDatabase db = testing::TwinNamesDatabase();
    const std::string rows = RowsToJson({Softkey()}, {}, DocumentKind::Menu, db, Language::English);
    EXPECT_TRUE(TextHoldsRows(rows));
    EXPECT_TRUE(TextHoldsRows(R"([{"name": "Back"}])"));
    EXPECT_TRUE(TextHoldsRows(R"({"name": 1})"));  // rows refused with a message
    // A string and a number are valid JSON but hold no rows, and an object that breaks off before
    // its value is not JSON.
    for (const char* text : {"", "Hello, world", "\"text\"", "42", "{\"name\": "}) {
        EXPECT_FALSE(TextHoldsRows(text)) << text;
    }
}

}  // namespace
}  // namespace zelkor
