#pragma once
// The alerts answered in this process (KU_ALERT_ANSWER), as recorded through KU_ALERT_RECORD.

#include "ScopedVariable.h"
#include "TestFolder.h"

#include <string>
#include <vector>

struct ShownAlert {
    std::string style;
    std::string messageText;
    std::string informativeText;
    std::vector<std::string> buttons;
    std::string answer;
};

// Parses the record file: one alert a line.
std::vector<ShownAlert> readAlertRecord(const std::filesystem::path& record);

// Sets KU_ALERT_ANSWER and KU_ALERT_RECORD for its lifetime.
class AlertAnswer {
public:
    explicit AlertAnswer(const std::string& answer);
    AlertAnswer(const AlertAnswer&) = delete;
    AlertAnswer& operator=(const AlertAnswer&) = delete;
    std::vector<ShownAlert> shown() const { return readAlertRecord(record()); }
    std::filesystem::path record() const { return folder_ / "alerts"; }

private:
    testsupport::TestFolder folder_;
    testsupport::ScopedVariable answer_;
    testsupport::ScopedVariable record_;
};
