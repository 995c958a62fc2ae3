// The driving script: what a line says, and what the runner makes of lines
// that are wrong or cannot be done now.
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>

#include "InProcessAddon.h"
#include "Memory.hpp"
#include "Script.h"

using namespace hosttest;
using Word = hostsim::ScriptCommand::Word;

namespace {

// Fields the word does not use stay 0. idle without a number gives 10.0 seconds, spaces and tabs
// around words are skipped, blank and "#" lines are Nothing, and 86400 is accepted for both wait
// and idle.
TEST(ScriptParseTest, EachWellFormedLineGivesItsCommandAndArguments) {
    const struct {
        const char* line;
        Word word;
        long menuID;
        long item;
        double seconds;
    } cases[] = {
        {"menu 32500 1", Word::Menu, 32500, 1, 0.0},
        {"  menu   32500\t2  ", Word::Menu, 32500, 2, 0.0},
        {"palette click 2", Word::PaletteClick, 0, 2, 0.0},
        {"palette click -1", Word::PaletteClick, 0, -1, 0.0},
        {"palette close", Word::PaletteClose, 0, 0, 0.0},
        {"idle", Word::Idle, 0, 0, 10.0},
        {"idle 2.5", Word::Idle, 0, 0, 2.5},
        {"wait 0", Word::Wait, 0, 0, 0.0},
        {"wait 86400", Word::Wait, 0, 0, 86400.0},
        {"idle 86400", Word::Idle, 0, 0, 86400.0},
        {"undo", Word::Undo, 0, 0, 0.0},
        {"dump", Word::Dump, 0, 0, 0.0},
        {"quit", Word::Quit, 0, 0, 0.0},
        {"", Word::Nothing, 0, 0, 0.0},
        {"   ", Word::Nothing, 0, 0, 0.0},
        {"# menu 1 1", Word::Nothing, 0, 0, 0.0},
    };
    for (const auto& c : cases) {
        hostsim::ScriptCommand command;
        std::string error;
        // Because this is an ASSERT inside the loop, the first line that fails to parse stops the
        // whole test.
        ASSERT_TRUE(hostsim::parseScriptLine(c.line, command, error)) << c.line << ": " << error;
        EXPECT_EQ(command.word, c.word) << c.line;
        EXPECT_EQ(command.menuID, c.menuID) << c.line;
        EXPECT_EQ(command.item, c.item) << c.line;
        EXPECT_EQ(command.seconds, c.seconds) << c.line;
    }
}

// Words are case sensitive and argument counts are exact. A menu id of 32768 and an item of 0 both
// give a message containing "menu id", and seconds must be a number from 0 to 86400.
TEST(ScriptParseTest, BadLinesSayWhatIsWrong) {
    const struct {
        const char* line;
        const char* says;
    } cases[] = {
        {"jump", "unknown word \"jump\""},
        {"MENU 32500 1", "unknown word"},
        {"menu 32500", "usage: menu <menu id> <item>"},
        {"menu 32500 1 2", "usage: menu"},
        {"menu x 1", "menu id"},
        {"menu 32768 1", "menu id"},
        {"menu 32500 0", "menu id"},
        {"palette", "usage: palette"},
        {"palette open", "usage: palette"},
        {"palette click", "usage: palette click <item>"},
        {"palette click two", "palette click: the item"},
        {"palette close now", "usage: palette close"},
        {"idle -1", "idle: the seconds"},
        {"idle nan", "idle: the seconds"},
        {"wait", "usage: wait <seconds>"},
        {"wait 1s", "wait: the seconds"},
        // The event loop runs a day at the most: a longer wait is refused, not cut short without a word.
        {"wait 86400.5", "wait: the seconds are a number from 0 to 86400 (a day), not 86400.5"},
        {"idle 1e9", "idle: the seconds are a number from 0 to 86400 (a day), not 1e9"},
        {"undo 2", "usage: undo"},
        {"quit now", "usage: quit"},
    };
    for (const auto& c : cases) {
        hostsim::ScriptCommand command;
        std::string error;
        EXPECT_FALSE(hostsim::parseScriptLine(c.line, command, error)) << c.line;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.line << " said: " << error;
    }
}

class ScriptRunnerTest : public BoundHostTest {
protected:
    // Only reports of kind Script are returned, in the order they were made.
    std::vector<std::string> scriptLines() { return host.reports().texts(hostsim::ReportKind::Script); }
};

TEST_F(ScriptRunnerTest, ErrorsAreReportedWithTheirLineAndTheScriptGoesOn) {
    // The temporary file is closed by fclose when the pointer goes away. The runner writes its
    // dump there.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::tmpfile(), std::fclose);
    ASSERT_NE(file, nullptr);
    std::FILE* output = file.get();
    hostsim::ScriptRunner runner(host, output);
    std::istringstream script("bogus\n"
                              "menu 32500 1\n"
                              "palette click 1\n"
                              "palette close\n"
                              "undo\n"
                              "idle 0.1\n"
                              "dump\n"
                              "quit\n"
                              "bogus again\n");
    EXPECT_EQ(runner.run(script), 5);
    EXPECT_EQ(scriptLines(),
              (std::vector<std::string>{
                  "line 1: unknown word \"bogus\" (menu, palette, idle, wait, undo, dump, quit)",
                  "line 2: menu 32500: no add-on installed a handler for this menu",
                  "line 3: palette click: no palette is open", "line 4: palette close: no palette is open",
                  "line 5: undo: there is no step to undo"}));
    // The dump of line 7 was written; nothing after quit ran.
    std::fseek(output, 0, SEEK_SET);
    // The third zeroed byte ends the string after the two bytes read.
    char start[3] = {};
    ASSERT_EQ(std::fread(start, 1, 2, output), 2u);
    EXPECT_EQ(std::string(start), "{\n");
}

// Makes one undoable step named "Menu step" that creates a building material. BNClear zeroes the
// record before the type and name are set.
GSErrCode UndoableMenuHandler(const API_MenuParams*) {
    return ACAPI_CallUndoableCommand("Menu step", [] {
        API_Attribute attribute;
        BNClear(attribute);
        attribute.header.typeID = API_BuildingMaterialID;
        std::strcpy(attribute.header.name, "From the menu");
        return ACAPI_Attribute_Create(&attribute, nullptr);
    });
}

// The menu is registered and then its handler is installed. runLine answers true to go on and
// false at quit, which counts as no error.
TEST_F(ScriptRunnerTest, MenuAndUndoDriveTheProject) {
    ASSERT_EQ(ACAPI_Register_Menu(32500, 0, MenuCode_UserDef, 1), NoError);
    ASSERT_EQ(ACAPI_Install_MenuHandler(32500, UndoableMenuHandler), NoError);
    hostsim::ScriptRunner runner(host, stdout);
    EXPECT_TRUE(runner.runLine("menu 32500 1", 1));
    EXPECT_NE(host.project().attributes.findByName(API_BuildingMaterialID, "From the menu"), nullptr);
    EXPECT_TRUE(runner.runLine("undo", 2));
    EXPECT_EQ(host.project().attributes.findByName(API_BuildingMaterialID, "From the menu"), nullptr);
    EXPECT_FALSE(runner.runLine("quit", 3));
    EXPECT_EQ(runner.errorCount(), 0);
}

// With one level kept, the second step pushes the first out of the history. The first undo removes
// "Second"; the second undo finds no step, reports the level count and leaves "First" in place.
TEST_F(ScriptRunnerTest, UndoPastTheKeptHistoryIsAnErrorThatChangesNothing) {
    host.undoStack().setLevels(1);
    for (const char* name : {"First", "Second"}) {
        ASSERT_EQ(host.runStep(name,
                               [name] {
                                   API_Attribute attribute;
                                   BNClear(attribute);
                                   attribute.header.typeID = API_BuildingMaterialID;
                                   std::strcpy(attribute.header.name, name);
                                   return ACAPI_Attribute_Create(&attribute, nullptr);
                               }),
                  NoError);
    }
    hostsim::ScriptRunner runner(host, stdout);
    runner.runLine("undo", 1);
    runner.runLine("undo", 2);
    EXPECT_EQ(scriptLines(), std::vector<std::string>{"line 2: undo: the history keeps the last 1 steps "
                                                      "and none of them is left"});
    EXPECT_NE(host.project().attributes.findByName(API_BuildingMaterialID, "First"), nullptr);
    EXPECT_EQ(host.project().attributes.findByName(API_BuildingMaterialID, "Second"), nullptr);
}

} // namespace
