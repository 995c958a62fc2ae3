// Attributes: look-up by index or name, creation with the host's name rule
// (unique within a type), modification, definitions, counts.
#include <cmath>
#include <cstring>

#include "ApiCall.h"
#include "ApiSlots.h"
#include "AttributeRecords.h"
#include "Memory.hpp"
#include "RawEnum.h"

namespace hostsim {
namespace api {
namespace {

// A type outside API_PenID..API_BuildingMaterialID gets APIERR_BADID; a type inside that range
// which the project does not model gets APIERR_NOTSUPPORTED.
GSErrCode checkType(Int32 type) {
    if (type < API_PenID || type > API_BuildingMaterialID) {
        return APIERR_BADID;
    }
    return isModelledAttributeType(static_cast<API_AttrTypeID>(type)) ? NoError : APIERR_NOTSUPPORTED;
}

// The entries of a handle the caller filled, or false when it holds fewer
// than count of them.
template <typename T> bool readTable(T** handle, std::size_t count, std::vector<T>& entries) {
    // Clearing first means a zero count, or a failure, leaves no stale entries behind.
    entries.clear();
    // A zero count succeeds even when the handle is null.
    if (count == 0) {
        return true;
    }
    // The handle may hold more than count entries, and only the first count are copied. For
    // example, count 3 of a 16-byte T needs at least 48 bytes.
    if (handle == nullptr || *handle == nullptr ||
        static_cast<std::size_t>(BMGetHandleSize(reinterpret_cast<GSConstHandle>(handle))) <
            count * sizeof(T)) {
        return false;
    }
    entries.assign(*handle, *handle + count);
    return true;
}

// The number of whole API_FillLine entries the handle's size allows, leaving out a partial
// trailing entry; 0 for a null handle.
std::size_t entriesIn(API_FillLine** handle) {
    if (handle == nullptr || *handle == nullptr) {
        return 0;
    }
    return static_cast<std::size_t>(BMGetHandleSize(reinterpret_cast<GSConstHandle>(handle))) /
           sizeof(API_FillLine);
}

// The composite's skins and lines: at least one skin, each of an existing
// building material and of a real thickness, and one line more than skins.
GSErrCode takeComposite(const API_Attribute& record, const API_AttributeDefExt* defs,
                        const AttributeSet& attributes, StoredAttribute& stored) {
    // nComps is a short, and a zero or negative count is refused just below.
    const short skinCount = record.compWall.nComps;
    if (defs == nullptr || skinCount < 1) {
        return APIERR_BADPARS;
    }
    const std::size_t count = static_cast<std::size_t>(skinCount);
    if (!readTable(defs->cwallSkinItems, count, stored.skins) ||
        !readTable(defs->cwallLineItems, count + 1, stored.lines)) {
        return APIERR_BADPARS;
    }
    for (const API_CWallSkinType& skin : stored.skins) {
        // Each skin must name a building material that is already in the attribute set.
        if (attributes.find(API_BuildingMaterialID, skin.buildingMaterial) == nullptr) {
            return APIERR_BADINDEX;
        }
        // A thickness that is nan, infinite, zero or negative is refused.
        if (!std::isfinite(skin.fillThick) || skin.fillThick <= 0.0) {
            return APIERR_BADPARS;
        }
    }
    return NoError;
}

GSErrCode create(API_Attribute* attribute, API_FillLine** fillLines, const API_AttributeDefExt* compositeDefs,
                 bool extended, const char* function) {
    // The call status covers a missing host, an injected fault and a call made off the main
    // thread.
    const ApiCall call(function);
    if (call.status() != NoError) {
        return call.status();
    }
    if (attribute == nullptr) {
        return APIERR_BADPARS;
    }
    if (const GSErrCode typeError = checkType(rawValue(attribute->header.typeID))) {
        return typeError;
    }
    // The type is checked before the step, so a bad type is answered without a report, while a
    // missing step also adds a Host report.
    if (const GSErrCode stepError = call.requireStep()) {
        return stepError;
    }
    Project& project = call.host().project();
    StoredAttribute stored;
    stored.type = attribute->header.typeID;
    stored.name = headerName(attribute->header);
    if (stored.name.empty()) {
        return APIERR_BADNAME;
    }
    // A name already used within the same type is refused, and the existing attribute's index is
    // written back to the caller.
    if (const StoredAttribute* existing = project.attributes.findByName(stored.type, stored.name)) {
        attribute->header.index = existing->index;
        return APIERR_ATTREXIST;
    }
    // takeFields fills only the local copy, so a failure in the composite or fill checks below
    // leaves the project as it was.
    takeFields(*attribute, stored);
    if (stored.type == API_CompWallID) {
        // Only attributeCreateExt passes extended as true, so a composite sent through the plain
        // create always fails.
        if (!extended) {
            return APIERR_BADPARS; // a composite needs its skin and line tables
        }
        if (const GSErrCode compositeError =
                takeComposite(*attribute, compositeDefs, project.attributes, stored)) {
            return compositeError;
        }
    }
    // A fill type takes as many lines as the handle holds; a null handle gives zero lines and
    // still succeeds.
    if (stored.type == API_FilltypeID && !readTable(fillLines, entriesIn(fillLines), stored.fillLines)) {
        return APIERR_BADPARS;
    }
    // The guid is drawn and the attribute added only after every check has passed, so no failing
    // path takes a guid or calls touch.
    stored.guid = call.host().guids().next();
    const StoredAttribute& created = project.attributes.add(stored);
    project.touch();
    attribute->header.index = created.index;
    attribute->header.guid = created.guid;
    return NoError;
}

} // namespace

GSErrCode attributeCreate(API_Attribute* attribute, API_AttributeDef* defs) {
    // The plain create passes only the fill lines and no composite tables.
    return create(attribute, defs != nullptr ? defs->fillLineItems : nullptr, nullptr, false,
                  "ACAPI_Attribute_Create");
}

GSErrCode attributeCreateExt(API_Attribute* attribute, API_AttributeDefExt* defs) {
    return create(attribute, defs != nullptr ? defs->fillLineItems : nullptr, defs, true,
                  "ACAPI_Attribute_CreateExt");
}

GSErrCode attributeGet(API_Attribute* attribute) {
    const ApiCall call("ACAPI_Attribute_Get");
    if (call.status() != NoError) {
        return call.status();
    }
    if (attribute == nullptr) {
        return APIERR_BADPARS;
    }
    if (const GSErrCode typeError = checkType(rawValue(attribute->header.typeID))) {
        return typeError;
    }
    const AttributeSet& attributes = call.host().project().attributes;
    const StoredAttribute* stored = nullptr;
    // A nonzero index takes priority. Index 0 means a look-up by name, and an empty name is
    // answered with APIERR_BADNAME.
    if (attribute->header.index != 0) {
        stored = attributes.find(attribute->header.typeID, attribute->header.index);
        if (stored == nullptr) {
            return APIERR_BADINDEX;
        }
    } else {
        const std::string name = headerName(attribute->header);
        stored = name.empty() ? nullptr : attributes.findByName(attribute->header.typeID, name);
        if (stored == nullptr) {
            return APIERR_BADNAME;
        }
    }
    giveRecord(*stored, *attribute);
    return NoError;
}

GSErrCode attributeGetDef(API_AttrTypeID typeID, API_AttributeIndex index, API_AttributeDef* defs) {
    const ApiCall call("ACAPI_Attribute_GetDef");
    if (call.status() != NoError) {
        return call.status();
    }
    if (defs == nullptr) {
        return APIERR_BADPARS;
    }
    if (const GSErrCode typeError = checkType(typeID)) {
        return typeError;
    }
    const StoredAttribute* stored = call.host().project().attributes.find(typeID, index);
    if (stored == nullptr) {
        return APIERR_BADINDEX;
    }
    // The whole record is zeroed, so every table except fillLineItems comes back null, and each
    // call allocates a new handle.
    std::memset(defs, 0, sizeof *defs);
    if (!stored->fillLines.empty()) {
        const GSSize bytes = static_cast<GSSize>(stored->fillLines.size() * sizeof(API_FillLine));
        // Only attributes with stored fill lines get a handle; any other attribute answers NoError
        // with the record all zero.
        GSHandle handle = BMAllocateHandle(bytes, ALLOCATE_CLEAR, 0);
        if (handle == nullptr) {
            return APIERR_MEMFULL;
        }
        std::memcpy(*handle, stored->fillLines.data(), static_cast<std::size_t>(bytes));
        defs->fillLineItems = reinterpret_cast<API_FillLine**>(handle);
    }
    return NoError;
}

GSErrCode attributeModify(API_Attribute* attribute, API_AttributeDef* defs) {
    const ApiCall call("ACAPI_Attribute_Modify");
    if (call.status() != NoError) {
        return call.status();
    }
    if (attribute == nullptr) {
        return APIERR_BADPARS;
    }
    if (const GSErrCode typeError = checkType(rawValue(attribute->header.typeID))) {
        return typeError;
    }
    if (const GSErrCode stepError = call.requireStep()) {
        return stepError;
    }
    Project& project = call.host().project();
    const StoredAttribute* stored =
        project.attributes.find(attribute->header.typeID, attribute->header.index);
    if (stored == nullptr) {
        return APIERR_BADINDEX;
    }
    const std::string name = headerName(attribute->header);
    if (name.empty()) {
        return APIERR_BADNAME;
    }
    // Keeping the attribute's own name is allowed; a name held by another attribute of the same
    // type is refused.
    const StoredAttribute* namesake = project.attributes.findByName(stored->type, name);
    if (namesake != nullptr && namesake->index != stored->index) {
        return APIERR_ATTREXIST;
    }
    StoredAttribute changed = *stored;
    changed.name = name;
    takeFields(*attribute, changed);
    // Unlike create, a null fill-line handle keeps the stored lines instead of clearing them.
    API_FillLine** fillLines = defs != nullptr ? defs->fillLineItems : nullptr;
    if (changed.type == API_FilltypeID && fillLines != nullptr &&
        !readTable(fillLines, entriesIn(fillLines), changed.fillLines)) {
        return APIERR_BADPARS;
    }
    *project.attributes.change(changed.type, changed.index) = changed;
    project.touch();
    return NoError;
}

GSErrCode attributeGetNum(API_AttrTypeID typeID, API_AttributeIndex* count) {
    const ApiCall call("ACAPI_Attribute_GetNum");
    if (call.status() != NoError) {
        return call.status();
    }
    if (count == nullptr) {
        return APIERR_BADPARS;
    }
    if (const GSErrCode typeError = checkType(typeID)) {
        return typeError;
    }
    *count = call.host().project().attributes.count(typeID);
    return NoError;
}

} // namespace api
} // namespace hostsim
