/*
 * Checks how the text of a project manifest becomes a name, settings, items and problems, and how
 * several manifests form a set that tells which projects hold a file. Each manifest is passed as a
 * literal together with the path it is taken to come from. That path matters: its stem gives the
 * project's name, and its folder is where relative item paths start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/ProjectManifest.h"
#include "files/ProjectSet.h"

namespace sweepwell {
namespace {

// Joins kind, name and path, so one comparison checks all three and the order of the items. Line
// is left out and needs a check of its own.
std::vector<std::string> Paths(const ProjectManifest& manifest) {
    std::vector<std::string> paths;
    for (const ManifestItem& item : manifest.Items) {
        paths.push_back(item.Kind + " " + item.Name + " " + item.Path);
    }
    return paths;
}

// As the IDE saves one, with CR LF line ends, a blank line and keys the reader has no use for.
TEST(ProjectManifest, ReadsItemsAndSettingsAsTheIdeSavesThem) {
    // Item paths are resolved from Apps/Desktop. "..\..\Shared\Widget.xojo_code" climbs two
    // folders to Shared/Widget.xojo_code, with backslashes turned into slashes.
    const ProjectManifest manifest = ReadProjectManifest(
        "Apps/Desktop/Desktop.xojo_project",
        "Type=Desktop\r\nRBProjectVersion=2023.021\r\n"
        "Class=App;App.xojo_code;&h000000002A1B3C4D;&h0000000000000000;false\r\n"
        "Window=MainWindow;User Interface/MainWindow.xojo_window;&h1;&h6A71A735;false\r\n"
        "Class=Widget;..\\..\\Shared\\Widget.xojo_code;&h3;&h0;false\r\n"
        "Module=Strings;./User Interface/../Strings.xojo_code;&h4;&h0;false\r\n"
        "\r\n"
        "MenuBar=MainMenuBar;User Interface/MainMenuBar.xojo_menu;&h5;&h6A71A735;false\r\n"
        "Picture=SaveIcon;../Graphics/Save.png;&h5E02448A;&h0;false;0;&h0\r\n"
        "DefaultWindow=MainWindow\r\nAppMenuBar=MainMenuBar\r\nMajorVersion=1\r\n");
    EXPECT_EQ(manifest.Name, "Desktop");
    EXPECT_EQ(manifest.DefaultWindow, "MainWindow");
    EXPECT_EQ(manifest.AppMenuBar, "MainMenuBar");
    EXPECT_TRUE(manifest.Problems.empty());
    const std::vector<std::string> expected{
        "Class App Apps/Desktop/App.xojo_code",
        "Window MainWindow Apps/Desktop/User Interface/MainWindow.xojo_window",
        "Class Widget Shared/Widget.xojo_code",
        "Module Strings Apps/Desktop/Strings.xojo_code",
        "MenuBar MainMenuBar Apps/Desktop/User Interface/MainMenuBar.xojo_menu",
        "Picture SaveIcon Apps/Graphics/Save.png"};
    EXPECT_EQ(Paths(manifest), expected);
    EXPECT_EQ(manifest.Items[1].Line, 4);
}

// A line the reader cannot use is a problem named by its line; the lines around it still count.
TEST(ProjectManifest, MalformedLinesAreProblemsNeverTheEnd) {
    const ProjectManifest manifest = ReadProjectManifest(
        "P.xojo_project",
        "just words\nClass=App;App.xojo_code;&h1;&h0;false\nWindow=Lonely\n=nothing\n"
        "Module=;Tools.xojo_code\nUnknownKey=a;b\nDefaultWindow=Main\n");
    // A key the reader does not know still makes an item if a name and a path follow it; the key
    // becomes the Kind.
    const std::vector<std::string> expected{"Class App App.xojo_code", "UnknownKey a b"};
    EXPECT_EQ(Paths(manifest), expected);
    EXPECT_EQ(manifest.DefaultWindow, "Main");
    // An empty key, as in "=nothing", counts as no Key=Value line, while an empty name, as in
    // "Module=;Tools.xojo_code", is reported under its key.
    const std::vector<std::string> warnings{
        "P.xojo_project:1: not a Key=Value line, line passed over",
        "P.xojo_project:3: Window line without an item name and path, line passed over",
        "P.xojo_project:4: not a Key=Value line, line passed over",
        "P.xojo_project:5: Module line without an item name and path, line passed over"};
    EXPECT_EQ(ManifestWarnings(manifest), warnings);
}

TEST(ProjectSet, FindsTheProjectsOfAFileAndChoosesByNameOrPath) {
    // Both W items lead to one file although their letter case differs: "../S/W.xojo_code" from A
    // and "../s/w.XOJO_CODE" from B.
    ProjectSet set({ReadProjectManifest("A/A.xojo_project", "Class=W;../S/W.xojo_code;&h1;&h0\n"),
                    ReadProjectManifest("B/B.xojo_project",
                                        "Class=W;../s/w.XOJO_CODE;&h1;&h0\n"
                                        "Class=X;X.xojo_code;&h2;&h0\n")});
    // The answers are indexes into the set, in the order the manifests were given.
    EXPECT_EQ(set.ProjectsOf("S/W.xojo_code"), (std::vector<std::uint32_t>{0, 1}));
    EXPECT_EQ(set.ProjectsOf("B/X.xojo_code"), (std::vector<std::uint32_t>{1}));
    EXPECT_TRUE(set.ProjectsOf("A/Old.xojo_code").empty());

    // Select narrows the set in place, so this case works on a copy and leaves both projects for
    // the next one.
    ProjectSet byPath = set;
    EXPECT_TRUE(byPath.Select(std::vector<std::string>{"b/B.xojo_project"}).empty());
    ASSERT_EQ(byPath.Count(), 1U);
    EXPECT_EQ(byPath.Project(0).Name, "B");

    // Select returns the choices that matched nothing; "Nope" comes back, yet "a" still selects
    // project A.
    EXPECT_EQ(set.Select(std::vector<std::string>{"a", "Nope"}), std::vector<std::string>{"Nope"});
    ASSERT_EQ(set.Count(), 1U);
    EXPECT_EQ(set.ProjectsOf("S/W.xojo_code"), (std::vector<std::uint32_t>{0}));
    EXPECT_TRUE(set.ProjectsOf("B/X.xojo_code").empty());
}

}  // namespace
}  // namespace sweepwell
