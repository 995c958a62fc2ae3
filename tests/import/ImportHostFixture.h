// Runs the import's code in-process against the simulated host: a fresh host, bound to the add-on
// library, per test.
#ifndef KU_TESTS_IMPORT_IMPORT_HOST_FIXTURE_H
#define KU_TESTS_IMPORT_IMPORT_HOST_FIXTURE_H

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ACAPinc.h"
#include "AddonLibraryHost.h"
#include "Host.h"
#include "RecordingSenders.h"

class ImportHostTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces the host by a fresh one with these settings.
    void startHost(const std::string& language, GSCharCode defaultCharCode = CC_WestEuropean);

    hostsim::Host& host() { return bound->host(); }
    hostsim::Project& project() { return bound->host().project(); }

    // Runs body as one undoable step, as the add-on commands do.
    void inStep(const std::function<void()>& body);
    // The same through the host's command boundary, which stops whatever the body throws;
    // answers false when something was thrown.
    bool inCommand(const std::function<void()>& body);

    // The import command: the text goes where the link leaves it, then importFiles runs.
    bool runImport(const std::string& buildupText);

    std::vector<std::string> debugLines() const;
    // Lines of the debug output between the first line equal to from and the end.
    std::vector<std::string> debugLinesFrom(const std::string& from) const;
    bool logged(const std::string& line) const;

    const hostsim::StoredAttribute* attribute(API_AttrTypeID type, const std::string& name) const;
    const std::vector<hostsim::StoredElement>& elements() const {
        return bound->host().project().elements.all();
    }
    // The element's text value of the definition of that name, "<none>" when it has none.
    std::string propertyText(const API_Guid& element, const std::string& definitionName) const;

private:
    std::unique_ptr<testsupport::AddonLibraryHost> bound;
};

// "*cDWB*<marker words>\n/*start\n<composite>\n" followed by the lines.
std::string buildupText(const std::string& markerWords, const std::string& composite,
                        const std::vector<std::string>& lines);
// A layer line of four fields.
std::string layerLine(const std::string& name, const std::string& kind, const std::string& thickness,
                      const std::string& description = "");

#endif
