// SaveMenuFile: the header rule, the refusals in the order they are checked,
// standard output, the pair written all or nothing, and the examples saved
// back byte for byte.

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/files/header_rule.h"
#include "app/files/open_menu_file.h"
#include "app/files/save_menu_file.h"
#include "tests/app/temp_folder.h"

namespace zelkor::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kExamples = fs::path(ZELKOR_SOURCE_DIR) / "examples";

DocumentHeader Header(std::string name, bool iconEnabled, std::string iconName) {
    DocumentHeader header;
    header.documentKind = DocumentKind::Menu;
    header.name = std::move(name);
    header.iconEnabled = iconEnabled;
    header.iconName = std::move(iconName);
    return header;
}

TEST(HeaderRuleTest, NameAndIcon) {
    using enum HeaderRefusalCode;
    const struct {
        DocumentHeader header;
        std::optional<HeaderRefusalCode> refusal;
    } cases[] = {
        {Header("", false, ""), NeedMenuName},
        {Header("", true, "Nope"), NeedMenuName},  // the name first
        {Header("M", true, ""), NeedMenuIcon},
        {Header("M", true, "No_Such_Icon"), NeedMenuIcon},
        {Header("M", true, "I_HL_Calculator"), std::nullopt},
        // The list selects the first name that begins with it, in any case.
        {Header("M", true, "i_hl_calc"), std::nullopt},
        // With the icon off the file stores no icon name.
        {Header("M", false, ""), std::nullopt},
        {Header("M", false, "No_Such_Icon"), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header.name + " / " + c.header.iconName);
        EXPECT_EQ(HeaderRefusal(c.header), c.refusal);
    }
    DocumentHeader function = Header("", false, "");
    function.nameFromFunction = true;
    EXPECT_EQ(HeaderRefusal(function), NeedMenuName);
}

// One item whose name goes to the properties file unless names are inline.
MenuDocument Document(DocumentHeader header) {
    MenuDocument document{std::move(header), {}, {}};
    ItemRow item;
    item.name.text = "Mine";
    document.items.push_back(item);
    return document;
}

class SaveMenuFileTest : public TempFolderTest {
protected:
    std::string Path(const std::string& name) const { return (root / name).string(); }
};

// Each refusal writes nothing; the checks come in this order.
TEST_F(SaveMenuFileTest, RefusalsInOrder) {
    WriteFile(root / "in.json", "{}");
    WriteFile(root / "out.fs", "old menu");
    WriteFile(root / "out.properties", "old properties");
#ifdef _WIN32
    // Wine makes no symbolic links; a hard link is the input by another name too.
    fs::create_hard_link(root / "in.json", root / "link.fs");
#else
    fs::create_symlink("in.json", root / "link.fs");
#endif
    SaveOptions inline_;
    inline_.build.saveName = true;
    SaveOptions withInput;
    withInput.inputs = {Path("in.json")};
    const std::string longName(300, 'a');
    const struct {
        MenuDocument document;
        SaveOptions options;
        std::string target;
        MenuFileErrorCode code;
        std::string file;
    } cases[] = {
        // The header before the writer, the writer before the target.
        {Document(Header("", true, "")),
         {},
         "out.properties",
         MenuFileErrorCode::HeaderRefused,
         "out.properties"},
        {Document(Header(longName, false, "")), inline_, "out.properties",
         MenuFileErrorCode::BuildRefused, "out.properties"},
        {Document(Header("M", false, "")),
         {},
         "out.properties",
         MenuFileErrorCode::OwnPropertiesFile,
         "out.properties"},
        {Document(Header("M", false, "")), withInput, "in.json", MenuFileErrorCode::OutputIsInput,
         "in.json"},
        {Document(Header("M", false, "")), withInput, "link.fs", MenuFileErrorCode::OutputIsInput,
         "link.fs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target + " " + std::to_string(static_cast<int>(c.code)));
        const SaveResult saved = SaveMenuFile(c.document, c.options, Path(c.target));
        ASSERT_FALSE(saved.ok());
        EXPECT_EQ(saved.error().code, c.code);
        EXPECT_EQ(saved.error().file, Path(c.file));
        EXPECT_EQ(ReadFile(root / "out.fs"), "old menu");
        EXPECT_EQ(ReadFile(root / "out.properties"), "old properties");
        EXPECT_EQ(ReadFile(root / "in.json"), "{}");
    }
    // With every text inline "*.properties" is just a name.
    EXPECT_TRUE(SaveMenuFile(Document(Header("M", false, "")), inline_, Path("x.properties")).ok());
}

TEST_F(SaveMenuFileTest, StandardOutputTakesTheMenuFileAlone) {
    SaveOptions options;
    options.standardOutput = true;
    const BuildFilesResult refused = BuildMenuFiles(Document(Header("M", false, "")), options, "-");
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().code, MenuFileErrorCode::StandardOutputNeedsInlineTexts);
    EXPECT_FALSE(refused.error().options.saveName);

    options.build.saveName = true;
    const BuildFilesResult built = BuildMenuFiles(Document(Header("M", false, "")), options, "-");
    ASSERT_TRUE(built.ok());
    EXPECT_TRUE(built->ToStandardOutput());
    EXPECT_EQ(built->Contents().size(), 1u);
}

// A replacement that fails at the second file leaves both as they were.
TEST_F(SaveMenuFileTest, AFailedReplaceLeavesBothFiles) {
    WriteFile(root / "out.fs", "old menu");
    WriteFile(root / "out.properties", "old properties");
    SaveOptions options;
    options.fault = [](const std::string& path, ReplaceStep step) {
        return step == ReplaceStep::Rename && path.ends_with(".properties") ? EIO : 0;
    };
    const SaveResult saved =
        SaveMenuFile(Document(Header("M", false, "")), options, Path("out.fs"));
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.error().code, MenuFileErrorCode::CannotWrite);
    EXPECT_EQ(saved.error().write.errorNumber, EIO);
    EXPECT_EQ(saved.error().file, Path("out.properties"));
    EXPECT_TRUE(saved.error().write.putBack);
    EXPECT_EQ(ReadFile(root / "out.fs"), "old menu");
    EXPECT_EQ(ReadFile(root / "out.properties"), "old properties");
}

// An example opened and saved again is the same pair of files, byte for
// byte; a menu whose texts are all inline leaves no properties file.
TEST_F(SaveMenuFileTest, ExamplesSaveBackByteForByte) {
    const struct {
        std::string name;
        FsBuildOptions options;
    } cases[] = {{"main", {}}, {"tools", {true, true}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OpenResult opened = OpenMenuFile((kExamples / (c.name + ".fs")).string());
        ASSERT_TRUE(opened.ok());
        SaveOptions options;
        options.build = c.options;
        const SaveResult saved = SaveMenuFile(opened->read.document, options, Path(c.name + ".fs"));
        ASSERT_TRUE(saved.ok());
        EXPECT_EQ(saved->stamp, StampOf(Path(c.name + ".fs")));
        EXPECT_EQ(ReadFile(root / (c.name + ".fs")), ReadFile(kExamples / (c.name + ".fs")));
        const fs::path properties = kExamples / (c.name + ".properties");
        EXPECT_EQ(saved->written.size(), fs::exists(properties) ? 2u : 1u);
        EXPECT_EQ(fs::exists(root / (c.name + ".properties")), fs::exists(properties));
        if (fs::exists(properties)) {
            EXPECT_EQ(ReadFile(root / (c.name + ".properties")), ReadFile(properties));
        }
    }
}

// The document as it would be saved, read back in memory: keys resolved
// from the properties built.
TEST(MenuAsSavedTest, ReadsBackWhatASaveWouldWrite) {
    const OpenResult read = MenuAsSaved(Document(Header("M", false, "")), {});
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read->read.document.items[0].name.text, "Mine");
    EXPECT_EQ(read->read.propertyKeys.size(), 2u);  // the menu name and the item name
    EXPECT_GT(read->imageSize, 0u);

    const OpenResult refused = MenuAsSaved(Document(Header(std::string(300, 'a'), false, "")),
                                           FsBuildOptions{true, false});
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().code, MenuFileErrorCode::BuildRefused);
}

}  // namespace
}  // namespace zelkor::testing
