/*
 * Parses the alert record file, one JSON object per line, into ShownAlert values. AlertAnswer sets
 * KU_ALERT_ANSWER to the given answer and points KU_ALERT_RECORD at a file in its own test folder,
 * which shown() then reads back.
 */
#include "AlertRecord.h"
#include "Files.h"

#include <rapidjson/document.h>

#include <cstdlib>
#include <sstream>

using testsupport::readFile;

std::vector<ShownAlert> readAlertRecord(const std::filesystem::path& record) {
    std::vector<ShownAlert> alerts;
    std::istringstream lines(readFile(record));
    std::string line;
    while (std::getline(lines, line)) {
        rapidjson::Document json;
        json.Parse(line.c_str());
        // A line that is not valid JSON, or is JSON but not an object, is skipped instead of
        // ending the read.
        if (json.HasParseError() || !json.IsObject()) {
            continue;
        }
        ShownAlert alert;
        alert.style = json["style"].GetString();
        alert.messageText = json["messageText"].GetString();
        alert.informativeText = json["informativeText"].GetString();
        for (const auto& button : json["buttons"].GetArray()) {
            alert.buttons.emplace_back(button.GetString());
        }
        alert.answer = json["answer"].GetString();
        alerts.push_back(alert);
    }
    return alerts;
}

// Members are built in declaration order, so folder_ exists before record() is read for
// KU_ALERT_RECORD.
AlertAnswer::AlertAnswer(const std::string& answer)
    : answer_("KU_ALERT_ANSWER", answer), record_("KU_ALERT_RECORD", record().string()) {}
