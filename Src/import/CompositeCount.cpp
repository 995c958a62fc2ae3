/*
 * Counts how many distinct composites the publisher-marked walls, slabs and roofs use. For each
 * element type it lists the guids, reads each element and looks up its composite's name. It then
 * scans the element's property definitions for a publisher property whose text value names the
 * maker. The first such match whose quantities can be read adds the element's volume to the list
 * entry for that composite name. One list serves all three types, so an entry sums volumes across
 * walls, slabs and roofs, and only the number of entries is sent and printed.
 */
#include "CompositeCount.h"

#include <string>
#include <vector>

#include "ACAPinc.h"
#include "APICommon.h"
#include "Memory.hpp"
#include "Messages.h"
#include "StandardOutput.h"

namespace {

const API_ElemTypeID countedTypes[] = {API_WallID, API_SlabID, API_RoofID};

// The composite setting of the element's own kind, whatever its structure type.
short compositeIndexOf(const API_Element& element) {
    // Roofs keep their composite in the shell base, not in a field of the roof itself.
    switch (element.header.typeID) {
    case API_WallID:
        return static_cast<short>(element.wall.composite);
    case API_SlabID:
        return static_cast<short>(element.slab.composite);
    case API_RoofID:
        return static_cast<short>(element.roof.shellBase.composite);
    default:
        return 0;
    }
}

// The empty name when the host cannot read the composite: the record was cleared before.
std::string compositeNameOf(const API_Element& element) {
    API_Attribute attrib;
    BNFillMemory(&attrib, 0, sizeof(attrib));
    attrib.header.typeID = API_CompWallID;
    attrib.header.index = compositeIndexOf(element);
    (void)ACAPI_Attribute_Get(&attrib);
    // Terminates the fixed name field at its last byte before it is copied into the string.
    attrib.header.name[API_AttrNameLen - 1] = '\0';
    return attrib.header.name;
}

bool isPublisherValue(const API_Guid& elemGuid, const API_PropertyDefinition& definition) {
    if (!definition.name.Contains("Herausgeber")) {
        return false;
    }
    API_Property property;
    if (ACAPI_Element_GetPropertyValue(elemGuid, definition.guid, property) != NoError) {
        return false;
    }
    const API_Variant& value = property.value.singleVariant.variant;
    // The record keeps every kind of value side by side; only a text value is the maker's name.
    if (value.type != API_PropertyStringValueType) {
        return false;
    }
    GS::UniString text = value.uniStringValue;
    // The value is lowered before the search, so the maker's name matches in any letter case.
    return text.ToLowerCase().Contains("kavrel-uston");
}

// Answers false when the host cannot compute the element's quantities.
bool elementAmount(const API_Guid& elemGuid, API_ElemTypeID typeID, double& amount) {
    API_QuantityPar params;
    BNFillMemory(&params, 0, sizeof(params));
    params.minOpeningSize = 0.00001;
    API_ElementQuantity quantity;
    BNFillMemory(&quantity, 0, sizeof(quantity));
    API_Quantities quantities;
    quantities.elements = &quantity;
    quantities.composites = nullptr;
    quantities.elemPartQuantities = nullptr;
    API_QuantitiesMask mask;
    ACAPI_ELEMENT_QUANTITIES_MASK_SETFULL(mask);
    if (ACAPI_Element_GetQuantities(elemGuid, &params, &quantities, &mask) != NoError) {
        return false;
    }
    // Any type other than wall or slab reads the roof volume; countedTypes holds only these three.
    amount = typeID == API_WallID   ? quantity.wall.volume
             : typeID == API_SlabID ? quantity.slab.volume
                                    : quantity.roof.volume;
    return true;
}

void addToList(std::vector<elementsList>& list, const std::string& name, double amount) {
    if (list.empty()) {
        WriteReport("array empty pushing !");
        list.push_back(elementsList{name, amount});
        return;
    }
    // A name is only appended when no entry has it, so entries stay unique and at most one is
    // incremented. Two walls of composite A with volumes 1.5 and 2.0 give one entry of 3.5.
    bool found = false;
    for (elementsList& entry : list) {
        if (entry.name == name) {
            entry.value += amount;
            WriteReport("We already have it in array! Only increment!");
            found = true;
        }
    }
    if (!found) {
        WriteReport("we dont have it in array ! pushing it");
        list.push_back(elementsList{name, amount});
    }
}

// Every matching definition is looked at, but the element counts once.
void countElement(const API_Element& element, std::vector<elementsList>& list) {
    const API_Guid& elemGuid = element.header.guid;
    const std::string compositeName = compositeNameOf(element);
    GS::Array<API_PropertyDefinition> definitions;
    if (ACAPI_Element_GetPropertyDefinitions(elemGuid, API_PropertyDefinitionFilter_All, definitions) !=
            NoError ||
        definitions.IsEmpty()) {
        return;
    }
    bool counted = false;
    for (const API_PropertyDefinition& definition : definitions) {
        double amount = 0.0;
        // The publisher test runs first, so quantities are computed only for matching definitions.
        // Once counted is set, later matches still have their quantities read but are then
        // skipped.
        if (!isPublisherValue(elemGuid, definition) ||
            !elementAmount(elemGuid, element.header.typeID, amount) || counted) {
            continue;
        }
        addToList(list, compositeName, amount);
        counted = true;
    }
}

// Answers false when an element of the type cannot be read.
bool countType(API_ElemTypeID typeID, std::vector<elementsList>& list) {
    GS::Array<API_Guid> guids;
    (void)ACAPI_Element_GetElemList(typeID, &guids, 0, 0, APINULLGuid);
    for (UIndex position = 0; position < guids.GetSize(); ++position) {
        WriteReport("element number %i", static_cast<Int32>(position));
        API_Element element;
        BNFillMemory(&element, 0, sizeof(element));
        element.header.typeID = typeID;
        element.header.guid = guids[position];
        if (ACAPI_Element_Get(&element, 0) != NoError) {
            WriteReport("Unknown element");
            // This stops the whole count: the caller returns before sending, so no number is
            // reported.
            return false;
        }
        countElement(element, list);
    }
    return true;
}

} // namespace

void getNumberOfKUElements() {
    WriteReport("make the calculations!");
    std::vector<elementsList> list;
    for (const API_ElemTypeID typeID : countedTypes) {
        if (!countType(typeID, list)) {
            return;
        }
    }
    // The number sent is the count of distinct composite names; the summed volumes play no part in
    // it.
    const Int32 count = static_cast<Int32>(list.size());
    sendElementCount(count);
    writeLine("Number of KU Elements " + std::to_string(count));
}

void testCount() {
    USize total = 0;
    // Lists every element type number from 0 to 69, counting only elements on visible layers.
    for (Int32 typeNumber = 0; typeNumber < 70; ++typeNumber) {
        GS::Array<API_Guid> guids;
        (void)ACAPI_Element_GetElemList(static_cast<API_ElemTypeID>(typeNumber), &guids, APIFilt_OnVisLayer,
                                        0, APINULLGuid);
        total += guids.GetSize();
    }
    writeLine("Number of Elements =" + std::to_string(total));
}
