/*
 * Implements the shared fixture. Each test starts with no recorded page calls, an empty global
 * property group and a fresh international host bound to the add-on library. The helpers run
 * add-on code as undoable steps, either directly or through the host's command boundary, and read
 * the results back from the simulated project: debug report lines, attributes by name and element
 * property texts. The fixture owns the host through bound: startHost replaces it, and TearDown
 * releases it. Two free helpers build the import text that runImport hands to importFiles.
 */
#include "ImportHostFixture.h"

#include <algorithm>

#include "Globals.h"
#include "ImportRun.h"

namespace {

const char* const bundlePath = "/nonexistent/Kavrel-Uston-Archicad-23-Addon.bundle";

} // namespace

void ImportHostTest::SetUp() {
    // The recorded senders and globalPropGroup are process-wide state shared with the add-on code,
    // so they are reset here to keep one test's calls and group out of the next test.
    recordingSenders::clear();
    globalPropGroup = API_PropertyGroup{};
    startHost("INT");
}

void ImportHostTest::TearDown() {
    bound.reset();
}

void ImportHostTest::startHost(const std::string& language, GSCharCode defaultCharCode) {
    // The old host is released before the new one is built, so the two never exist at the same
    // time.
    bound.reset();
    hostsim::HostSettings settings;
    settings.language = language;
    settings.defaultCharCode = defaultCharCode;
    bound = std::make_unique<testsupport::AddonLibraryHost>(bundlePath, settings);
}

void ImportHostTest::inStep(const std::function<void()>& body) {
    // The lambda captures body by reference. This is enough because the call runs it before
    // returning.
    const GSErrCode err = ACAPI_CallUndoableCommand("importFiles", [&body] {
        body();
        return NoError;
    });
    // A failing ASSERT here only returns from inStep, so the test itself goes on running.
    ASSERT_EQ(err, NoError);
}

bool ImportHostTest::inCommand(const std::function<void()>& body) {
    return bound->host().callAddOn("a test command", [this, &body] { inStep(body); });
}

bool ImportHostTest::runImport(const std::string& text) {
    // importFiles reads its text from currentElementData, so the text must be stored before the
    // command runs.
    currentElementData.store(std::make_shared<const std::string>(text));
    return inCommand([] { importFiles(); });
}

std::vector<std::string> ImportHostTest::debugLines() const {
    // The reports are flushed first, so that lines still held back are included in the list.
    bound->host().reports().flush();
    return bound->host().reports().texts(hostsim::ReportKind::Debug);
}

std::vector<std::string> ImportHostTest::debugLinesFrom(const std::string& from) const {
    const std::vector<std::string> lines = debugLines();
    // When no line equals from, start is the end of the list and the result is empty.
    const auto start = std::find(lines.begin(), lines.end(), from);
    return std::vector<std::string>(start, lines.end());
}

bool ImportHostTest::logged(const std::string& line) const {
    const std::vector<std::string> lines = debugLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

const hostsim::StoredAttribute* ImportHostTest::attribute(API_AttrTypeID type,
                                                          const std::string& name) const {
    return bound->host().project().attributes.findByName(type, name);
}

std::string ImportHostTest::propertyText(const API_Guid& element, const std::string& definitionName) const {
    const hostsim::StoredElement* stored = bound->host().project().elements.find(element);
    if (stored == nullptr) {
        return "<no element>";
    }
    for (const auto& value : stored->propertyValues) {
        const API_PropertyDefinition* definition =
            bound->host().project().properties.findDefinition(value.first);
        if (definition != nullptr && definition->name.ToUTF8() == definitionName) {
            return value.second.singleVariant.variant.uniStringValue.ToUTF8();
        }
    }
    return "<none>";
}

std::string buildupText(const std::string& markerWords, const std::string& composite,
                        const std::vector<std::string>& lines) {
    std::string text = "*cDWB*" + markerWords + "\n/*start\n" + composite + "\n";
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

std::string layerLine(const std::string& name, const std::string& kind, const std::string& thickness,
                      const std::string& description) {
    // The fields are joined by tabs. With the default empty description, the line ends in a tab.
    return name + "\t" + kind + "\t" + thickness + "\t" + description;
}
