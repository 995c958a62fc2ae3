#ifndef KU_IMPORT_BUILDUP_TEXT_H
#define KU_IMPORT_BUILDUP_TEXT_H

#include <string>
#include <vector>

// One layer line of a buildup text.
struct buildingMaterial {
    std::string name;
    float thickness = 0.0f; // metres
    std::string description;
    std::string kind;
};

// One key/value line of a buildup text.
struct compositeProperties {
    std::string key;
    std::string value;
};

enum class buildupStatus { empty, unsupported, wellFormed };

// Everything one buildup text holds. All texts are the text's bytes as read (UTF-8 as the web
// service sends them, carriage returns included).
struct buildupContent {
    buildupStatus status = buildupStatus::empty;
    bool markerAccepted = false;
    std::string constructionName = "Innenwand";
    std::string elementKind = "wall";
    std::string compositeName;
    std::vector<buildingMaterial> layers;
    std::vector<compositeProperties> properties;
};

// Reads one buildup text. Never fails: format errors are answered in status.
buildupContent readBuildupText(const std::string& text);

#endif
