#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "FakeFileSystem.h"
#include "ProjectFiles.h"

namespace sweepwell {
namespace {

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
    std::vector<CodeFile> files;
    FindCodeFiles(fs, "/p", files);
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].RelativePath, "A.xojo_code");
    EXPECT_EQ(files[1].RelativePath, "Alias.xojo_code");
    EXPECT_EQ(files[1].Name, "Real.Xojo_Window");  // a link to a file is taken as its target
    EXPECT_EQ(files[2].RelativePath, "Shared/Util.xojo_code");
}

TEST(FindCodeFiles, AFolderThatCannotBeListedIsAnErrorNamingIt) {
    FakeFileSystem fs;
    fs.AddFile("/p/Locked/A.xojo_code");
    fs.MakeUnlistable("/p/Locked");
    std::vector<CodeFile> files;
    try {
        FindCodeFiles(fs, "/p", files);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/p/Locked"), std::string::npos) << e.what();
    }
}

TEST(FindCodeFiles, EndsOnALinkLoopOnTheRealDisk) {
    namespace stdfs = std::filesystem;
    const stdfs::path root =
        stdfs::temp_directory_path() / ("sweepwell-walk-" + std::to_string(::getpid()));
    stdfs::remove_all(root);
    stdfs::create_directories(root / "Sub");
    std::ofstream(root / "Sub" / "A.xojo_code") << "x";
    stdfs::create_directory_symlink(root, root / "Sub" / "Back");
    const auto disk = MakeDiskFileSystem();
    EXPECT_EQ(Walk(*disk, root.string()), std::vector<std::string>{"Sub/A.xojo_code"});
    stdfs::remove_all(root);
}

TEST(ReadFileContent, KeepsTheTextAsItStands) {
    FakeFileSystem fs;
    fs.AddFile("/p/Lf.xojo_code", "#tag Class\nEnd Class\n");
    fs.AddFile("/p/Bom.xojo_code", "\xEF\xBB\xBF#tag Module\r\n");
    fs.AddFile("/p/Latin1.xojo_code", "caf\xE9");
    fs.AddFile("/p/Empty.xojo_code", "");
    fs.AddFile("/p/Locked.xojo_code", "secret");
    fs.MakeUnreadable("/p/Locked.xojo_code");
    const auto read = [&](const std::string& name) {
        return ReadFileContent(fs, CodeFile{"/p/" + name, name, name});
    };
    EXPECT_EQ(read("Lf.xojo_code"), "#tag Class\nEnd Class\n");
    EXPECT_EQ(read("Bom.xojo_code"), "#tag Module\r\n");
    EXPECT_EQ(read("Latin1.xojo_code"), "caf\xEF\xBF\xBD");
    EXPECT_EQ(read("Empty.xojo_code"), "");
    EXPECT_EQ(read("Locked.xojo_code"), "");
    EXPECT_EQ(read("Missing.xojo_code"), "");
}

TEST(ReadFileContent, AFileWhoseReadingFailsGivesTheEmptyTextOnTheRealDisk) {
    // Linux refuses to read this file's first page: open succeeds, read() fails with EIO.
    const std::string path = "/proc/self/mem";
    if (!std::filesystem::exists(path)) {
        GTEST_SKIP() << "no " << path;
    }
    const auto disk = MakeDiskFileSystem();
    EXPECT_EQ(ReadFileContent(*disk, CodeFile{path, "mem", "mem"}), "");
}

TEST(ReadFileContent, APipeNamedLikeAProjectFileGivesTheEmptyTextAtOnce) {
    namespace stdfs = std::filesystem;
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
    EXPECT_EQ(read.get(), "");
    stdfs::remove(pipe);
}

}  // namespace
}  // namespace sweepwell
