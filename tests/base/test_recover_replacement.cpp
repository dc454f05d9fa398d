// The intent record of a pair replacement: a writer killed at any step
// leaves a pair that the recovery makes whole, old or new, and the next
// replacement leaves no side file.

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "base/read_file.h"
#include "base/recover_replacement.h"
#include "base/replace_files.h"

namespace zelkor {
namespace {

namespace fs = std::filesystem;

class RecoverReplacementTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/zelkor-recover-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder_ = pattern;
        menu_ = (folder_ / "menu.fs").string();
        texts_ = (folder_ / "menu.properties").string();
    }
    void TearDown() override { fs::remove_all(folder_); }

    static void Put(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Content(const std::string& path) {
        return ReadWholeFile(path).value_or("<missing>");
    }
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }
    std::string Pair() const { return Content(menu_) + "|" + Content(texts_); }
    Status<FileError> SavePair(const std::string& menu, const std::string& texts,
                               const ReplaceFault& fault = {}) const {
        return ReplaceFiles({{menu_, menu}, {texts_, texts}}, fault);
    }

    fs::path folder_;
    std::string menu_;
    std::string texts_;
};

// Each step of a pair replacement in turn kills the writer (as SIGKILL or a
// power loss would) just before it is taken; the recovery then leaves the
// old pair or the new one, and the next replacement leaves no side file.
TEST_F(RecoverReplacementTest, AWriterKilledAtAnyStepLeavesOneWholePair) {
    for (const bool menuExisted : {true, false}) {
        // The steps of a fault-free replacement, in order.
        std::vector<std::pair<std::string, ReplaceStep>> steps;
        if (menuExisted) Put(menu_, "old menu");
        Put(texts_, "old texts");
        ASSERT_TRUE(
            SavePair("new menu", "new texts", [&](const std::string& path, ReplaceStep step) {
                steps.emplace_back(path, step);
                return 0;
            }).ok());
        for (std::size_t killedAt = 0; killedAt < steps.size(); ++killedAt) {
            fs::remove(menu_);
            if (menuExisted) Put(menu_, "old menu");
            Put(texts_, "old texts");
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                std::size_t step = 0;
                (void)SavePair("new menu", "new texts", [&](const std::string&, ReplaceStep) {
                    if (step++ == killedAt) ::_exit(0);
                    return 0;
                });
                ::_exit(1);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            // Killed before the second rename only the first is in place:
            // the recovery completes the save from the record.
            const bool secondRename =
                steps[killedAt].first == texts_ && steps[killedAt].second == ReplaceStep::Rename;
            const bool firstRename =
                steps[killedAt].first == menu_ && steps[killedAt].second == ReplaceStep::Rename;
            const RecoveredFiles recovered = RecoverReplacement(menu_);
            const std::string oldPair =
                (menuExisted ? "old menu" : "<missing>") + std::string("|old texts");
            EXPECT_EQ(Pair(), secondRename ? "new menu|new texts" : oldPair) << killedAt;
            EXPECT_EQ(recovered.recovery, secondRename  ? Recovery::Completed
                                          : firstRename ? Recovery::Undone
                                                        : Recovery::None)
                << killedAt;
            EXPECT_EQ(recovered.errorNumber, 0);
            ASSERT_TRUE(SavePair("again", "again").ok());
            EXPECT_EQ(Names(), (std::set<std::string>{"menu.fs", "menu.properties"})) << killedAt;
        }
        fs::remove(menu_);
    }
}

// A writer killed while it put the first file back after the second rename
// failed: the first holds its new content still, and the save is completed.
TEST_F(RecoverReplacementTest, AWriterKilledWhilePuttingBackIsCompleted) {
    Put(menu_, "old menu");
    Put(texts_, "old texts");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        (void)SavePair("new menu", "new texts", [&](const std::string& path, ReplaceStep step) {
            if (step == ReplaceStep::PutBack) ::_exit(0);
            return path == texts_ && step == ReplaceStep::Rename ? EIO : 0;
        });
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(Content(menu_), "new menu");
    EXPECT_EQ(RecoverReplacement(menu_).recovery, Recovery::Completed);
    EXPECT_EQ(Pair(), "new menu|new texts");
    EXPECT_EQ(Names(), (std::set<std::string>{"menu.fs", "menu.properties"}));
}

// A record cut short while it was written means that nothing was renamed.
TEST_F(RecoverReplacementTest, ARecordCutShortIsDropped) {
    Put(menu_, "old menu");
    Put(texts_, "old texts");
    Put((folder_ / ".menu.fs.zelkor-save").string(),
        std::string("zelkor-save 1\0menu.fs\0.me", 25));
    EXPECT_EQ(RecoverReplacement(menu_).recovery, Recovery::Undone);
    EXPECT_EQ(Pair(), "old menu|old texts");
    EXPECT_EQ(Names(), (std::set<std::string>{"menu.fs", "menu.properties"}));
    EXPECT_EQ(RecoverReplacement(menu_).recovery, Recovery::None);
}

// What a killed writer left goes with the next replacement of the same
// files; other files, hidden or not, stay.
TEST_F(RecoverReplacementTest, SideFilesOfEarlierSavesGoWithTheNextSave) {
    const std::set<std::string> others = {".menu.fs.bak", "menu.fs.Ab12Cd", ".other.fs.Ab12Cd",
                                          ".menu.fs.oldAb12C", ".menu.fs.Ab12C"};
    for (const char* name : {".menu.fs.Ab12Cd", ".menu.fs.oldXy12Zz", ".menu.properties.q1w2e3"}) {
        Put((folder_ / name).string(), "left");
    }
    for (const std::string& name : others) Put((folder_ / name).string(), "other");
    ASSERT_TRUE(SavePair("new menu", "new texts").ok());
    std::set<std::string> expected = others;
    expected.insert({"menu.fs", "menu.properties"});
    EXPECT_EQ(Names(), expected);
}

// A replacement still running holds the folder's lock: the recovery waits
// for it and touches none of its files.
TEST_F(RecoverReplacementTest, ALiveSaveIsLeftAlone) {
    Put(menu_, "old menu");
    const std::string record = (folder_ / ".menu.fs.zelkor-save").string();
    const std::string temporary = (folder_ / ".menu.fs.Ab12Cd").string();
    constexpr char kRecord[] = "zelkor-save 1\0menu.fs\0.menu.fs.Ab12Cd\0\0end\0";
    Put(record, std::string(kRecord, sizeof kRecord - 1));
    Put(temporary, "new menu");
    const int held = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    RecoveredFiles recovered;
    recovered.recovery = Recovery::Undone;
    std::thread open([&] { recovered = RecoverReplacement(menu_); });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(fs::exists(temporary));
    // The live save finishes: its file in place, the record gone.
    fs::rename(temporary, menu_);
    fs::remove(record);
    ::close(held);
    open.join();
    EXPECT_EQ(recovered.recovery, Recovery::None);
    EXPECT_EQ(Content(menu_), "new menu");
}

}  // namespace
}  // namespace zelkor
