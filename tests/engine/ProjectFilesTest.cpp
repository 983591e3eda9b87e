#include <fcntl.h>
#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <sys/resource.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "FakeFileSystem.h"
#include "Mkdtemp.h"
#include "files/ProjectFiles.h"

namespace sweepwell {
namespace {

namespace stdfs = std::filesystem;
using testing::FakeFileSystem;

std::vector<std::string> Walk(const FileSystem& fs, const std::string& folder) {
    std::vector<CodeFile> files;
    FindCodeFiles(fs, folder, files);
    std::vector<std::string> paths;
    for (const CodeFile& file : files) {
        paths.push_back(file.RelativePath);
    }
    return paths;
}

TEST(FindCodeFiles, WalksDepthFirstWithEachFolderSortedByName) {
    FakeFileSystem fs;
    fs.AddFile("/p/D.xojo_window");
    fs.AddFile("/p/B/C.xojo_code");
    fs.AddFile("/p/A.xojo_code");
    fs.AddFile("/p/b.xojo_code");
    fs.AddFile("/p/B/Deep/E.xojo_code");
    // "b" sorts before "b.xojo_code"; equal lower-cased names would fall back to the bytes.
    const std::vector<std::string> expected{"A.xojo_code", "B/C.xojo_code", "B/Deep/E.xojo_code",
                                            "b.xojo_code", "D.xojo_window"};
    EXPECT_EQ(Walk(fs, "/p"), expected);
}

TEST(FindCodeFiles, TakesOnlyTheTwoExtensionsInAnyLetterCase) {
    FakeFileSystem fs;
    for (const char* name : {"Main.XOJO_CODE", "Window1.Xojo_Window", "Main.xojo_code.bak",
                             "Main.xojo_cod", "Notes.txt", "App.xojo_project"}) {
        fs.AddFile(std::string("/p/") + name);
    }
    fs.AddFile("/p/Old.xojo_code/Inner.xojo_code");  // a folder named like a file
    const std::vector<std::string> expected{"Main.XOJO_CODE", "Old.xojo_code/Inner.xojo_code",
                                            "Window1.Xojo_Window"};
    EXPECT_EQ(Walk(fs, "/p"), expected);
}

TEST(FindCodeFiles, AppendsNothingForAMissingFolderOrAFile) {
    FakeFileSystem fs;
    fs.AddFile("/p/A.xojo_code");
    EXPECT_TRUE(Walk(fs, "/missing").empty());
    EXPECT_TRUE(Walk(fs, "/p/A.xojo_code").empty());
}

TEST(FindCodeFiles, FollowsLinksButWalksEachFolderOnce) {
    FakeFileSystem fs;
    fs.AddFile("/p/A.xojo_code");
    fs.AddLink("/p/Loop", "/p");      // a link to its own ancestor
    fs.AddLink("/p/Shared", "/lib");  // a link to a folder outside
    fs.AddFile("/lib/Util.xojo_code");
    fs.AddLink("/p/Dangling.xojo_code", "/nowhere.xojo_code");
    fs.AddLink("/p/Alias.xojo_code", "/other/Real.Xojo_Window");
    fs.AddFile("/other/Real.Xojo_Window");
    fs.AddLink("/p/Notes.xojo_code", "/other/Notes.txt");  // the target's name decides
    fs.AddFile("/other/Notes.txt");
    fs.AddLink("/p/Readme", "/other/Readme.xojo_code");
    fs.AddFile("/other/Readme.xojo_code");
    std::vector<CodeFile> files;
    FindCodeFiles(fs, "/p", files);
    ASSERT_EQ(files.size(), 4U);
    EXPECT_EQ(files[0].RelativePath, "A.xojo_code");
    EXPECT_EQ(files[1].RelativePath, "Alias.xojo_code");
    EXPECT_EQ(files[1].Path, "/p/Alias.xojo_code");
    EXPECT_EQ(files[1].Name, "Real.Xojo_Window");  // a link to a file is taken as its target
    EXPECT_EQ(files[2].RelativePath, "Readme");
    EXPECT_EQ(files[2].Name, "Readme.xojo_code");
    EXPECT_EQ(files[3].RelativePath, "Shared/Util.xojo_code");
}

// Whichever way a file or a folder is reached again, its first place in walk order counts.
TEST(FindCodeFiles, TakesWhatIsReachedTwiceOnceAtItsFirstPlace) {
    FakeFileSystem fs;
    fs.AddFile("/p/App.xojo_code");
    fs.AddLink("/p/Alias.xojo_code", "/p/App.xojo_code");  // sorts first
    fs.AddLink("/p/Zed.xojo_code", "/p/App.xojo_code");
    fs.AddFile("/p/Lib/Util.xojo_code");
    fs.AddLink("/p/Lib/Up", "/p");      // a cycle
    fs.AddLink("/p/Common", "/p/Lib");  // the same folder, walked first
    fs.AddLink("/p/Lib/Vault.xojo_code", "/p/Lib/Util.xojo_code");
    const std::vector<std::string> expected{"Alias.xojo_code", "Common/Util.xojo_code"};
    EXPECT_EQ(Walk(fs, "/p"), expected);
}

TEST(FindCodeFiles, AFolderThatCannotBeListedIsAnErrorNamingItWithTheReason) {
    FakeFileSystem fs;
    fs.AddFile("/p/Locked/A.xojo_code");
    fs.MakeUnlistable("/p/Locked");
    std::vector<CodeFile> files;
    try {
        FindCodeFiles(fs, "/p", files);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "The folder \"/p/Locked\" cannot be listed: Permission denied");
    }
}

TEST(FindCodeFiles, AProjectFileOfUnknownKindIsStillFoundSoItsReadingCanFail) {
    FakeFileSystem fs;
    fs.AddFile("/p/Hidden.xojo_code");
    fs.AddFile("/p/Hidden.txt");
    fs.MakeUnreachable("/p/Hidden.xojo_code");
    fs.MakeUnreachable("/p/Hidden.txt");
    EXPECT_EQ(Walk(fs, "/p"), std::vector<std::string>{"Hidden.xojo_code"});
}

// A folder of the real disk, removed with the object.
class DiskFolderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = (stdfs::temp_directory_path() / "sweepwell-walk-XXXXXX").string();
        ASSERT_NE(mkdtemp(name.data()), nullptr);
        root_ = name;
    }
#ifdef _WIN32
    // std::filesystem cannot remove past MAX_PATH with mingw-w64; Win32 can, with the prefix.
    static void RemoveTree(const std::wstring& path) {
        WIN32_FIND_DATAW found{};
        const HANDLE search = ::FindFirstFileW((path + L"\\*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                const std::wstring name = found.cFileName;
                if (name == L"." || name == L"..") {
                    continue;
                }
                if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
                    RemoveTree(path + L"\\" + name);
                } else {
                    ::DeleteFileW((path + L"\\" + name).c_str());
                }
            } while (::FindNextFileW(search, &found) != 0);
            ::FindClose(search);
        }
        ::RemoveDirectoryW(path.c_str());
    }
    void TearDown() override {
        RemoveTree(L"\\\\?\\" + root_.wstring());
    }
#else
    void TearDown() override {
        stdfs::remove_all(root_);
    }
#endif

    void Write(const stdfs::path& relative, std::string_view text = "x") const {
        stdfs::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative) << text;
    }

    stdfs::path root_;
    std::unique_ptr<FileSystem> disk_ = MakeDiskFileSystem();
};

using FindCodeFilesOnDisk = DiskFolderFixture;

TEST_F(FindCodeFilesOnDisk, EndsOnLinkLoopsAndTakesALinkedFileOnce) {
#ifdef _WIN32
    GTEST_SKIP() << "std::filesystem cannot make links with mingw-w64";
#endif
    Write("Sub/A.xojo_code");
    Write("Real.xojo_window");
    stdfs::create_directory_symlink(root_, root_ / "Sub" / "Back");
    stdfs::create_symlink("../Sub/A.xojo_code", root_ / "Sub" / "Again.xojo_code");
    stdfs::create_symlink("Hop.txt", root_ / "Chained.txt");  // a link to a link
    stdfs::create_symlink("Real.xojo_window", root_ / "Hop.txt");
    stdfs::create_symlink("Self.xojo_code", root_ / "Self.xojo_code");
    stdfs::create_symlink("Nowhere.xojo_code", root_ / "Dangling.xojo_code");
    std::vector<CodeFile> files;
    FindCodeFiles(*disk_, root_.string(), files);
    ASSERT_EQ(files.size(), 2U);
    // Chained.txt comes first in walk order, so the window is read there and nowhere else.
    EXPECT_EQ(files[0].RelativePath, "Chained.txt");
    EXPECT_EQ(files[0].Name, "Real.xojo_window");
    EXPECT_EQ(files[1].RelativePath, "Sub/A.xojo_code");
}

// A deep tree is walked holding few descriptors: far more levels than files it may open.
TEST_F(FindCodeFilesOnDisk, WalksATreeDeeperThanItMayOpenFiles) {
#ifdef _WIN32
    constexpr int kDepth = 140;  // past MAX_PATH; Windows has no small limit on open handles
#else
    constexpr int kDepth = 300;
#endif
    stdfs::path chain;
    for (int level = 0; level < kDepth; ++level) {
        chain /= "d";
        // Each level holds a folder before the chain, so the walk comes back up through it.
        Write(chain / "a" / (std::to_string(level) + ".xojo_code"));
    }
#ifndef _WIN32
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    const rlimit lowered{64, limit.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
#endif
    std::vector<CodeFile> files;
    EXPECT_NO_THROW(FindCodeFiles(*disk_, root_.string(), files));
#ifndef _WIN32
    ::setrlimit(RLIMIT_NOFILE, &limit);
#endif
    ASSERT_EQ(files.size(), static_cast<std::size_t>(kDepth));
    EXPECT_EQ(files.back().Name, std::to_string(kDepth - 1) + ".xojo_code");
    EXPECT_EQ(ReadFileContent(*disk_, files.back()).Bytes, "x");
}

TEST(ReadFileContent, KeepsTheTextAsItStandsOrSaysWhyNot) {
    FakeFileSystem fs;
    fs.AddFile("/p/Lf.xojo_code", "#tag Class\nEnd Class\n");
    fs.AddFile("/p/Bom.xojo_code", "\xEF\xBB\xBF#tag Module\r\n");
    fs.AddFile("/p/Latin1.xojo_code", "caf\xE9");
    fs.AddFile("/p/Empty.xojo_code", "");
    fs.AddFile("/p/Locked.xojo_code", "secret");
    fs.MakeUnreadable("/p/Locked.xojo_code");
    const auto read = [&](const std::string& name) {
        const FileContent content = ReadFileContent(fs, CodeFile{"/p/" + name, name, name});
        return content.Bytes.value_or("error: " + content.Error);
    };
    EXPECT_EQ(read("Lf.xojo_code"), "#tag Class\nEnd Class\n");
    EXPECT_EQ(read("Bom.xojo_code"), "#tag Module\r\n");
    EXPECT_EQ(read("Latin1.xojo_code"), "caf\xEF\xBF\xBD");
    EXPECT_EQ(read("Empty.xojo_code"), "");
    EXPECT_EQ(read("Locked.xojo_code"), "error: Permission denied");
    EXPECT_EQ(read("Missing.xojo_code"), "error: No such file or directory");
}

// UTF-16 with a byte-order mark is decoded; bytes with a NUL, or more than one in 16 control
// characters, are no text.
TEST(ReadFileContent, DecodesUtf16AndRefusesBytesThatAreNoText) {
    using namespace std::string_literals;
    struct Case {
        std::string Bytes;
        std::string Read;  // the text, or the error
    };
    const std::string fifteenLetters(15, 'a');
    const std::vector<Case> cases = {
        // "Sub é𝄞" (a character past 16 bits takes two units)
        {"\xFF\xFES\0u\0b\0 \0\xE9\0\x34\xD8\x1E\xDD"s, "Sub \xC3\xA9\xF0\x9D\x84\x9E"},
        {"\xFE\xFF\0S\0u\0b\0 \0\xE9\xD8\x34\xDD\x1E"s, "Sub \xC3\xA9\xF0\x9D\x84\x9E"},
        // A surrogate without its pair, a last odd byte: U+FFFD each.
        {"\xFF\xFE\x34\xD8x\0y"s, "\xEF\xBF\xBDx\xEF\xBF\xBD"},
        {"\xFE\xFF"s, ""},
        {"Sub\0"s, "error: not a text file"},
        {"\xFF\xFEx\0\0\0"s, "error: not a text file"},  // UTF-16 holding a NUL
        {fifteenLetters + "\x01", fifteenLetters + "\x01"},
        {fifteenLetters + "\x01\x7F", "error: not a text file"},
        {"\t\n\v\f\r\x1B", "\t\n\v\f\r\x1B"},
    };
    for (const Case& c : cases) {
        FakeFileSystem fs;
        fs.AddFile("/p/F.xojo_code", c.Bytes);
        const FileContent content = ReadFileContent(fs, CodeFile{"/p/F.xojo_code", "F", "F"});
        EXPECT_EQ(content.Bytes.value_or("error: " + content.Error), c.Read) << c.Bytes;
    }
}

TEST(ReadFileContent, AFileWhoseReadingFailsGivesTheSystemsReasonOnTheRealDisk) {
    // Linux refuses to read this file's first page: open succeeds, read() fails with EIO.
#ifdef _WIN32
    GTEST_SKIP() << "Linux's /proc seen through Wine fails otherwise";
#endif
    const std::string path = "/proc/self/mem";
    if (!stdfs::exists(path)) {
        GTEST_SKIP() << "no " << path;
    }
    const auto disk = MakeDiskFileSystem();
    const FileContent content = ReadFileContent(*disk, CodeFile{path, "mem", "mem"});
    EXPECT_FALSE(content.Bytes);
    EXPECT_EQ(content.Error, "Input/output error");
}

TEST(ReadFileContent, APipeNamedLikeAProjectFileIsNotReadAndNotWaitedFor) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no named pipes in folders";
#else
    const stdfs::path pipe = stdfs::temp_directory_path() /
                             ("sweepwell-pipe-" + std::to_string(::getpid()) + ".xojo_code");
    stdfs::remove(pipe);
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const auto disk = MakeDiskFileSystem();
    auto read = std::async(std::launch::async, [&] {
        return ReadFileContent(*disk, CodeFile{pipe.string(), "p.xojo_code", "p.xojo_code"});
    });
    if (read.wait_for(std::chrono::seconds(2)) == std::future_status::timeout) {
        // Let the blocked reader see the end of the pipe, so the test can end.
        ::close(::open(pipe.c_str(), O_WRONLY | O_NONBLOCK));
        ADD_FAILURE() << "reading a pipe waited for a writer";
    }
    const FileContent content = read.get();
    EXPECT_FALSE(content.Bytes);
    EXPECT_EQ(content.Error, "not a regular file");
    stdfs::remove(pipe);
#endif
}

}  // namespace
}  // namespace sweepwell
