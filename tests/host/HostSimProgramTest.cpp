// The host-sim program as the demo and the end-to-end tests run it: options,
// the script, the printed reports and the dump, with the test add-on module.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "HostSimProcess.h"
#include "TestFolder.h"

namespace {

using ProgramRun = testsupport::HostSimRun;

// Each test gets a new test folder named "host-sim-run", and folder holds its path as text for
// building script and module paths. The helpers start the built program HOST_SIM as a child
// process and collect its exit status and both output streams.
class HostSimProgramTest : public ::testing::Test {
protected:
    // Runs host-sim with args, the script text on its standard input.
    static ProgramRun run(const std::vector<std::string>& args, const std::string& input) {
        // Only the program and the args are filled in; the last two members of the launch are left
        // empty.
        return testsupport::runHostSim(testsupport::HostSimLaunch{HOST_SIM, args, {}, {}}, input);
    }

    // more is taken by value so the add-on pair can go in front of the caller's options. For
    // example, {"--script", s} becomes {"--addon", TEST_ADDON_MODULE, "--script", s}.
    ProgramRun runWithAddon(const std::string& script, std::vector<std::string> more = {}) {
        more.insert(more.begin(), {"--addon", TEST_ADDON_MODULE});
        return run(more, script);
    }

    // The dumps in standard output: each from a line "{" to a line "}".
    static std::vector<std::string> dumps(const std::string& out) {
        // Only lines that are exactly "{" or "}" count, so an indented brace inside a dump neither
        // starts nor ends one. A dump with no closing line is dropped. Each kept dump keeps its
        // newlines, so it can be handed to the JSON parser as it is.
        std::vector<std::string> found;
        std::istringstream lines(out);
        std::string line;
        std::string current;
        bool inside = false;
        while (std::getline(lines, line)) {
            // A second "{" while a dump is open starts over and throws away what was gathered.
            if (line == "{") {
                inside = true;
                current.clear();
            }
            if (inside) {
                current += line + "\n";
            }
            // This check comes after the append, so the closing "}" is part of the stored dump.
            if (inside && line == "}") {
                found.push_back(current);
                inside = false;
            }
        }
        return found;
    }

    // testFolder is declared before folder and is therefore built first, so folder can be set from
    // it.
    testsupport::TestFolder testFolder{"host-sim-run"};
    std::string folder = testFolder.string();
};

// Walks the dump's attributes.buildingMaterials array and compares each entry's name to name,
// stopping at the first match.
bool hasMaterial(const rapidjson::Document& dump, const std::string& name) {
    for (const auto& material : dump["attributes"]["buildingMaterials"].GetArray()) {
        if (name == material["name"].GetString()) {
            return true;
        }
    }
    return false;
}

// The script runs two items of menu 32500, clicks item 2 of the palette, closes the palette,
// dumps, undoes and dumps again; the menu line after quit must not run. The checks compare
// positions in standard error: CheckEnvironment, then Initialize, then the click, then FreeData.
TEST_F(HostSimProgramTest, RunsTheScriptBetweenTheEntryPointsAndFreeData) {
    const ProgramRun result = runWithAddon("menu 32500 1\n"
                                           "menu 32500 2\n"
                                           "palette click 2\n"
                                           "palette close\n"
                                           "dump\n"
                                           "undo\n"
                                           "dump\n"
                                           "quit\n"
                                           "menu 32500 1\n");
    ASSERT_EQ(result.status, 0) << result.err;
    // find gives npos, the largest size_t, when the text is absent. So EXPECT_LT(check,
    // initialize) also fails when Initialize is missing.
    const std::size_t check = result.err.find("[debug] entry CheckEnvironment\n");
    const std::size_t initialize = result.err.find("[debug] entry Initialize\n");
    const std::size_t click = result.err.find("message 4 item 2\n");
    const std::size_t freeData = result.err.find("[debug] entry FreeData\n");
    ASSERT_NE(check, std::string::npos) << result.err;
    EXPECT_LT(check, initialize);
    EXPECT_LT(initialize, click);
    EXPECT_LT(click, freeData);
    // This check is needed because npos is larger than any position: EXPECT_LT(click, freeData)
    // would pass even if FreeData never appeared.
    EXPECT_NE(freeData, std::string::npos);
    EXPECT_NE(result.err.find("[dg] DGCreateDockablePalette"), std::string::npos);

    // One dump comes before the undo and one after. Before the undo the depth is 1, even though
    // two menu items ran, and "Menu Material" is present. After the undo the depth is 0 and the
    // material is gone.
    const std::vector<std::string> found = dumps(result.out);
    ASSERT_EQ(found.size(), 2u) << result.out;
    rapidjson::Document before;
    rapidjson::Document after;
    ASSERT_FALSE(before.Parse(found[0].c_str()).HasParseError());
    ASSERT_FALSE(after.Parse(found[1].c_str()).HasParseError());
    EXPECT_EQ(before["undoDepth"].GetInt(), 1);
    EXPECT_TRUE(hasMaterial(before, "Menu Material"));
    EXPECT_EQ(after["undoDepth"].GetInt(), 0);
    EXPECT_FALSE(hasMaterial(after, "Menu Material"));
}

TEST_F(HostSimProgramTest, ScriptErrorsArePrintedAndTheScriptGoesOn) {
    const std::string script = folder + "/script";
    // The temporary stream is flushed and closed at the end of this statement, before the program
    // starts.
    std::ofstream(script) << "fly away\nmenu 1 1\nidle\n";
    const ProgramRun result = runWithAddon("", {"--script", script});
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.err.find("[script] line 1: unknown word \"fly\""), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("[script] line 2: menu 1: no add-on installed a handler for this menu"),
              std::string::npos);
    EXPECT_NE(result.err.find("[debug] entry FreeData"), std::string::npos); // end of script = quit
}

// The program runs with German names, char code 99, and a fault injected into
// ACAPI_Attribute_Create. The menu step therefore fails and its material is missing from the dump,
// while the fill types carry German names such as "Verputz".
TEST_F(HostSimProgramTest, SettingsAndFaultsFromTheCommandLine) {
    const ProgramRun result =
        runWithAddon("menu 32500 1\ndump\n", {"--lang", "GER", "--charcode", "99", "--fault",
                                              "ACAPI_Attribute_Create=APIERR_GENERAL"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.err.find("[host] menu 32500 1 answered -2130313215"), std::string::npos) << result.err;
    const std::vector<std::string> found = dumps(result.out);
    ASSERT_EQ(found.size(), 1u);
    rapidjson::Document dump;
    ASSERT_FALSE(dump.Parse(found[0].c_str()).HasParseError());
    EXPECT_STREQ(dump["language"].GetString(), "GER");
    EXPECT_FALSE(hasMaterial(dump, "Menu Material"));
    bool german = false;
    for (const auto& fill : dump["attributes"]["fillTypes"].GetArray()) {
        // The || keeps german true once one name matches; the rest of the loop changes nothing.
        german = german || std::string(fill["name"].GetString()) == "Verputz";
    }
    EXPECT_TRUE(german);
}

// Nothing of the add-on ran: a refused command line or script is refused before the module is loaded.
bool addonLoaded(const ProgramRun& result) {
    // Either marker means the run got as far as the module: the loader's line or the first entry
    // point.
    return result.err.find("[host] loaded ") != std::string::npos ||
           result.err.find("[debug] entry CheckEnvironment") != std::string::npos;
}

// Every case must end with status 2, print an error containing says, show no sign of the module
// and print nothing on standard output. The stdin script would run a menu item if the add-on had
// loaded. Some says texts are only a start: the --fault list is checked only up to its first name.
TEST_F(HostSimProgramTest, BadCommandLinesAndUnreadableScriptsAreRefusedBeforeTheAddonIsLoaded) {
    const std::string addon = TEST_ADDON_MODULE;
    const std::string fault = "ACAPI_Attribute_Create=";
    // The cases cover bounds and odd values: undo levels 0 and 1000000000 outside 1 to 999999999,
    // a code outside -2147483648 to 4294967295, empty paths, lowercase "ger", and script paths
    // that are missing, a folder, or treat the module file as a folder.
    const struct {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"--addon", addon, "--colour", "red"}, "host-sim: unknown option \"--colour\"\n"},
        {{"--addon", addon, "--bogus"}, "host-sim: unknown option \"--bogus\"\n"},
        {{"--addon", addon, "--lang"}, "host-sim: --lang needs a value\n"},
        {{"--addon", addon, "--lang", "GER", "--lang", "INT"}, "host-sim: --lang is given more than once\n"},
        {{"--addon", addon, "--addon", addon}, "host-sim: --addon is given more than once\n"},
        {{"--addon", addon, "--lang", "XYZ"}, "host-sim: --lang takes INT or GER, not \"XYZ\"\n"},
        {{"--addon", addon, "--lang", ""}, "host-sim: --lang takes INT or GER, not \"\"\n"},
        {{"--addon", addon, "--lang", "ger"}, "host-sim: --lang takes INT or GER, not \"ger\"\n"},
        {{"--addon", addon, "--charcode", "7"}, "host-sim: --charcode takes 1 or 99, not \"7\"\n"},
        {{"--addon", addon, "--undo-levels", "0"}, "--undo-levels takes a whole number from 1 to 999999999"},
        {{"--addon", addon, "--undo-levels", "1000000000"}, "from 1 to 999999999, not \"1000000000\"\n"},
        {{"--addon", addon, "--fault", "NoSuchFunction=1"},
         "host-sim: --fault \"NoSuchFunction\" is no API function of the host; these are: "
         "ACAPI_KeepInMemory,"},
        {{"--addon", addon, "--fault", fault + "99999999999"},
         "host-sim: --fault \"99999999999\" is no error code: a whole number from -2147483648 to 4294967295"},
        {{"--addon", addon, "--fault", fault + "APIERR_NOPE"},
         "host-sim: --fault \"APIERR_NOPE\" is no error code: a whole number"},
        {{"--addon", addon, "--fault", "ACAPI_Attribute_Create"},
         "host-sim: --fault takes NAME=CODE, not \"ACAPI_Attribute_Create\"\n"},
        {{"--addon", ""}, "host-sim: --addon takes the path of the add-on module"},
        {{"--addon", addon, "--script", ""}, "host-sim: --script takes the path of a script file"},
        {{"--addon", addon, "--script", folder + "/none"},
         "host-sim: cannot read the script " + folder + "/none: No such file or directory\n"},
        {{"--addon", addon, "--script", folder},
         "host-sim: cannot read the script " + folder + ": it is a folder\n"},
        {{"--addon", addon, "--script", addon + "/script"},
         "host-sim: cannot read the script " + addon + "/script: Not a directory\n"},
    };
    for (const auto& c : cases) {
        const ProgramRun result = run(c.args, "menu 32500 1\nquit\n");
        // The whole standard error is attached to any failure in this pass of the loop.
        SCOPED_TRACE(result.err);
        EXPECT_EQ(result.status, 2);
        EXPECT_NE(result.err.find(c.says), std::string::npos) << c.says;
        EXPECT_FALSE(addonLoaded(result));
        EXPECT_EQ(result.out, "");
    }
}

// --help wins over the later unknown --bogus: the status is 0, the usage goes to standard output
// and standard error stays empty.
TEST_F(HostSimProgramTest, HelpPrintsTheUsageAndLoadsNothing) {
    const ProgramRun result = run({"--addon", TEST_ADDON_MODULE, "--help", "--bogus"}, "menu 32500 1\n");
    EXPECT_EQ(result.status, 0);
    // rfind from position 0 only finds the text at the very start, where it answers 0.
    EXPECT_EQ(result.out.rfind("usage: host-sim [--lang CODE]", 0), 0u) << result.out;
    EXPECT_EQ(result.err, "");
}

// A path that does not exist gets past the option checks but fails at load. That ends with status
// 1, not the 2 of a refused command line.
TEST_F(HostSimProgramTest, AModuleThatCannotBeLoadedEndsWithOne) {
    const ProgramRun missing = run({"--addon", folder + "/none"}, "");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("[host] cannot load the add-on"), std::string::npos);
}

TEST_F(HostSimProgramTest, ARelativeAddonPathIsTheFileFromTheWorkingFolder) {
    // canonical gives an absolute path with links resolved, so the "[host] loaded" line can be
    // compared to it exactly.
    const std::filesystem::path module = std::filesystem::canonical(TEST_ADDON_MODULE);
    const std::string name = module.filename().string();
    // A bare name would otherwise be looked up on the library path, and "./NAME" would make "." the bundle.
    for (const std::string& given : {name, "./" + name, "../MacOS/" + name}) {
        SCOPED_TRACE(given);
        // sh gets "sh" as $0 and then the module folder, the program and the given path as $1 to
        // $3. It changes into that folder and execs host-sim, so the relative path is taken from
        // there. The quotes keep paths with spaces whole.
        const testsupport::HostSimLaunch fromInsideTheBundle{"/bin/sh",
                                                             {"-c", "cd \"$1\" && exec \"$2\" --addon \"$3\"",
                                                              "sh", module.parent_path().string(), HOST_SIM,
                                                              given},
                                                             {},
                                                             {}};
        const ProgramRun result = testsupport::runHostSim(fromInsideTheBundle, "menu 32500 1\n");
        EXPECT_EQ(result.status, 0) << result.err;
        // Every form must be reported as the same absolute module path.
        EXPECT_NE(result.err.find("[host] loaded " + module.string() + "\n"), std::string::npos)
            << result.err;
        // Its menu comes from the resources in the bundle around it.
        EXPECT_NE(result.err.find("[host] menu 32500 1 answered 0\n"), std::string::npos) << result.err;
    }
}

// With no --addon option, the program copied into Host.app/Contents/MacOS looks for the add-on
// under an Add-Ons folder beside Host.app. It finds nothing there, ends with status 1 and names
// the path it tried on standard error.
TEST_F(HostSimProgramTest, WithoutAddonItLooksAtTheInstallPlace) {
    // A host folder laid out as installed, but without the add-on.
    const std::string macos = folder + "/Host.app/Contents/MacOS";
    std::filesystem::create_directories(macos);
    // The test folder is new for each test, so the target does not exist yet; copy_file would
    // throw if it did.
    std::filesystem::copy_file(HOST_SIM, macos + "/host-sim");
    const std::string program = macos + "/host-sim";
    const ProgramRun result = testsupport::runHostSim(testsupport::HostSimLaunch{program, {}, {}, {}}, "");
    EXPECT_EQ(result.status, 1);
    const std::string expected = folder +
                                 "/Add-Ons/Kavrel-Uston/Kavrel-Uston-Archicad-23-Addon.bundle/Contents/MacOS/"
                                 "Kavrel-Uston-Archicad-23-Addon";
    EXPECT_NE(result.err.find(expected), std::string::npos) << result.err;
}

} // namespace
