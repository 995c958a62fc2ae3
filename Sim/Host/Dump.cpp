/*
 * Builds the project dump as a JsonTree by walking the host's project, with one helper per kind of
 * content, each returning a subtree that dumpTree places under a fixed top-level key. Lists are
 * filled in the order the project's sets return them. Property groups, classification systems and
 * their members are nested by matching guids in a scan, not by lookup. Element settings depend on
 * the element type, and each property value is shaped by its definition's collection type.
 */
#include "Dump.h"

#include "model/GuidOrder.h"

namespace hostsim {
namespace {

// Guids appear as the text guidText gives them, the same form elementTree uses for property keys.
JsonTree guidTree(const API_Guid& guid) {
    return guidText(guid);
}

// A coordinate becomes a two-entry array [x, y], so (1.5, 2) dumps as [1.5, 2].
JsonTree coordTree(const API_Coord& coord) {
    JsonTree tree = JsonTree::array();
    tree.push(coord.x);
    tree.push(coord.y);
    return tree;
}

// The fields every attribute has come first. The switch adds the fields of fill types, composites
// and building materials. Any other type, surfaces included, gets only index, name, flags and
// guid.
JsonTree attributeTree(const StoredAttribute& attribute) {
    JsonTree tree = JsonTree::object();
    tree["index"] = attribute.index;
    tree["name"] = attribute.name;
    // Flags are written as an unsigned 32-bit number.
    tree["flags"] = static_cast<std::uint32_t>(attribute.flags);
    tree["guid"] = guidTree(attribute.guid);
    switch (attribute.type) {
    case API_FilltypeID:
        tree["spacingX"] = attribute.spacingX;
        tree["spacingY"] = attribute.spacingY;
        tree["angle"] = attribute.angle;
        // Only the number of fill lines is dumped, not the lines.
        tree["fillLines"] = static_cast<int>(attribute.fillLines.size());
        break;
    // Skins and lines are arrays in stored order; a skin's fillThick appears under the key
    // thickness and a line's ltypeInd under lineType.
    case API_CompWallID: {
        tree["totalThickness"] = attribute.totalThickness;
        JsonTree skins = JsonTree::array();
        for (const API_CWallSkinType& skin : attribute.skins) {
            JsonTree entry = JsonTree::object();
            entry["buildingMaterial"] = skin.buildingMaterial;
            entry["framePen"] = skin.framePen;
            entry["flagBits"] = skin.flagBits;
            entry["thickness"] = skin.fillThick;
            skins.push(entry);
        }
        tree["skins"] = skins;
        JsonTree lines = JsonTree::array();
        for (const API_CWallLineType& line : attribute.lines) {
            JsonTree entry = JsonTree::object();
            entry["lineType"] = line.ltypeInd;
            entry["pen"] = line.linePen;
            lines.push(entry);
        }
        tree["lines"] = lines;
        break;
    }
    case API_BuildingMaterialID:
        tree["description"] = attribute.description;
        tree["connectionPriority"] = attribute.connectionPriority;
        tree["cutFill"] = attribute.cutFill;
        tree["cutFillPen"] = attribute.cutFillPen;
        tree["cutFillBackgroundPen"] = attribute.cutFillBackgroundPen;
        tree["cutSurface"] = attribute.cutSurface;
        tree["thermalConductivity"] = attribute.thermalConductivity;
        tree["density"] = attribute.density;
        tree["heatCapacity"] = attribute.heatCapacity;
        tree["showUncutLines"] = attribute.showUncutLines;
        break;
    default:
        break;
    }
    return tree;
}

const char* attributeTypeName(API_AttrTypeID type) {
    switch (type) {
    case API_FilltypeID:
        return "fillTypes";
    case API_CompWallID:
        return "composites";
    case API_MaterialID:
        return "surfaces";
    case API_BuildingMaterialID:
        return "buildingMaterials";
    default:
        return "other";
    }
}

JsonTree attributesTree(const AttributeSet& attributes) {
    JsonTree tree = JsonTree::object();
    // The four types are listed explicitly, so each key is present even when a type has no
    // attributes, and attributes of any other type never appear.
    for (API_AttrTypeID type : {API_FilltypeID, API_CompWallID, API_MaterialID, API_BuildingMaterialID}) {
        JsonTree list = JsonTree::array();
        for (const StoredAttribute& attribute : attributes.ofType(type)) {
            list.push(attributeTree(attribute));
        }
        tree[attributeTypeName(type)] = list;
    }
    return tree;
}

// Shared by walls, slabs and roofs; any structure value other than composite or profile is written
// as basic.
JsonTree structureTree(API_ModelElemStructureType structure, API_AttributeIndex composite,
                       API_AttributeIndex buildingMaterial, double thickness) {
    JsonTree tree = JsonTree::object();
    tree["structure"] = structure == API_CompositeStructure ? "composite"
                        : structure == API_ProfileStructure ? "profile"
                                                            : "basic";
    tree["composite"] = composite;
    tree["buildingMaterial"] = buildingMaterial;
    tree["thickness"] = thickness;
    return tree;
}

JsonTree polygonTree(const StoredElement& element) {
    JsonTree tree = JsonTree::object();
    JsonTree coords = JsonTree::array();
    // Both loops start at 1 and leave out entry 0; a list that holds only entry 0 dumps as an
    // empty array.
    for (std::size_t i = 1; i < element.coords.size(); ++i) {
        coords.push(coordTree(element.coords[i]));
    }
    tree["coords"] = coords;
    JsonTree ends = JsonTree::array();
    for (std::size_t i = 1; i < element.pends.size(); ++i) {
        ends.push(element.pends[i]);
    }
    tree["subPolygonEnds"] = ends;
    // Arcs are counted, not listed.
    tree["arcs"] = static_cast<int>(element.arcs.size());
    return tree;
}

// Starts from the shared structure fields, adds the type's own geometry, and ends with floor and
// layer for every type.
JsonTree settingsTree(const StoredElement& element) {
    const API_Element& record = element.record;
    JsonTree tree;
    switch (element.type()) {
    case API_WallID:
        tree = structureTree(record.wall.modelElemStructureType, record.wall.composite,
                             record.wall.buildingMaterial, record.wall.thickness);
        tree["begin"] = coordTree(record.wall.begC);
        tree["end"] = coordTree(record.wall.endC);
        tree["height"] = record.wall.height;
        tree["flipped"] = record.wall.flipped;
        break;
    case API_SlabID:
        tree = structureTree(record.slab.modelElemStructureType, record.slab.composite,
                             record.slab.buildingMaterial, record.slab.thickness);
        tree["level"] = record.slab.level;
        tree["polygon"] = polygonTree(element);
        break;
    // Every type other than wall and slab, not only roofs, takes this branch and is read through
    // the roof member of the record.
    default: {
        const API_ShellBaseType& shell = record.roof.shellBase;
        tree = structureTree(shell.modelElemStructureType, shell.composite, shell.buildingMaterial,
                             shell.thickness);
        tree["level"] = shell.level;
        // The value is plane only for API_PlaneRoofID; every other class is written as polygonal.
        tree["roofClass"] = record.roof.roofClass == API_PlaneRoofID ? "plane" : "polygonal";
        tree["slope"] = record.roof.u.planeRoof.angle;
        JsonTree baseLine = JsonTree::array();
        baseLine.push(coordTree(record.roof.u.planeRoof.baseLine.c1));
        baseLine.push(coordTree(record.roof.u.planeRoof.baseLine.c2));
        tree["baseLine"] = baseLine;
        tree["polygon"] = polygonTree(element);
        break;
    }
    }
    tree["floor"] = record.header.floorInd;
    tree["layer"] = record.header.layer;
    return tree;
}

// Anything but a wall, slab or roof is labelled other.
const char* elementTypeName(API_ElemTypeID type) {
    switch (type) {
    case API_WallID:
        return "wall";
    case API_SlabID:
        return "slab";
    case API_RoofID:
        return "roof";
    default:
        return "other";
    }
}

// Maps each variant kind to the matching JSON kind. Integers are narrowed to int, strings are
// converted to UTF-8, and any other kind gives the default JsonTree().
JsonTree variantTree(const API_Variant& variant) {
    switch (variant.type) {
    case API_PropertyIntegerValueType:
        return static_cast<int>(variant.intValue);
    case API_PropertyRealValueType:
        return variant.doubleValue;
    case API_PropertyStringValueType:
        return variant.uniStringValue.ToUTF8();
    case API_PropertyBooleanValueType:
        return variant.boolValue;
    case API_PropertyGuidValueType:
        return guidTree(variant.guidValue);
    default:
        return JsonTree();
    }
}

// A value whose variant status is not normal gives the default JsonTree() whatever its collection
// type. Enumerations dump their display variants, and list and multiple-choice values become
// arrays in their stored order.
JsonTree valueTree(const API_PropertyValue& value, API_PropertyCollectionType collection) {
    if (value.variantStatus != API_VariantStatusNormal) {
        return JsonTree();
    }
    switch (collection) {
    case API_PropertySingleCollectionType:
        return variantTree(value.singleVariant.variant);
    case API_PropertyListCollectionType: {
        JsonTree list = JsonTree::array();
        for (const API_Variant& variant : value.listVariant.variants) {
            list.push(variantTree(variant));
        }
        return list;
    }
    case API_PropertySingleChoiceEnumerationCollectionType:
        return variantTree(value.singleEnumVariant.displayVariant);
    case API_PropertyMultipleChoiceEnumerationCollectionType: {
        JsonTree list = JsonTree::array();
        for (const API_SingleEnumerationVariant& entry : value.multipleEnumVariant.variants) {
            list.push(variantTree(entry.displayVariant));
        }
        return list;
    }
    default:
        return JsonTree();
    }
}

// Needs the project as well as the element, because category and value names and property
// definitions live in the project's sets, while the element holds only their guids.
JsonTree elementTree(const StoredElement& element, const Project& project) {
    JsonTree tree = JsonTree::object();
    tree["guid"] = guidTree(element.guid());
    tree["type"] = elementTypeName(element.type());
    tree["settings"] = settingsTree(element);
    JsonTree classifications = JsonTree::array();
    // Each classification pair becomes an object with system and item, in the element's iteration
    // order.
    for (const auto& pair : element.classifications) {
        JsonTree entry = JsonTree::object();
        entry["system"] = guidTree(pair.first);
        entry["item"] = guidTree(pair.second);
        classifications.push(entry);
    }
    tree["classifications"] = classifications;
    JsonTree categories = JsonTree::object();
    // Walks the project's categories, not the element's, so every category gets a key. When the
    // element has no value for a category, or findValue finds none, the entry is the default
    // JsonTree().
    for (const Category& category : project.categories.all()) {
        const auto assigned = element.categoryValues.find(category.guid);
        const CategoryValue* value = assigned == element.categoryValues.end()
                                         ? nullptr
                                         : project.categories.findValue(category, assigned->second);
        categories[category.name] = value != nullptr ? JsonTree(value->name) : JsonTree();
    }
    tree["categories"] = categories;
    // Properties by definition guid: the values set, and the definitions added.
    JsonTree properties = JsonTree::object();
    // A property without a definition in the project is still dumped, with an empty name and its
    // value read as a single collection.
    for (const auto& entry : element.propertyValues) {
        const API_PropertyDefinition* definition = project.properties.findDefinition(entry.first);
        JsonTree property = JsonTree::object();
        property["name"] = definition != nullptr ? definition->name.ToUTF8() : std::string();
        property["value"] = valueTree(entry.second, definition != nullptr ? definition->collectionType
                                                                          : API_PropertySingleCollectionType);
        // Keyed by the definition guid's text, so the sorted keys follow guid text, not definition
        // names.
        properties[guidText(entry.first)] = property;
    }
    tree["propertyValues"] = properties;
    JsonTree added = JsonTree::array();
    for (const API_Guid& guid : element.addedDefinitions) {
        added.push(guidTree(guid));
    }
    tree["addedDefinitions"] = added;
    return tree;
}

// Enumerated kinds are dumped as their integer values, not as names.
JsonTree definitionTree(const API_PropertyDefinition& definition) {
    JsonTree tree = JsonTree::object();
    tree["guid"] = guidTree(definition.guid);
    tree["name"] = definition.name.ToUTF8();
    tree["description"] = definition.description.ToUTF8();
    tree["definitionType"] = static_cast<int>(definition.definitionType);
    tree["collectionType"] = static_cast<int>(definition.collectionType);
    tree["valueType"] = static_cast<int>(definition.valueType);
    tree["measureType"] = static_cast<int>(definition.measureType);
    // The default value is shaped by the definition's own collection type; expressions are listed
    // beside it as UTF-8 text.
    tree["defaultValue"] = valueTree(definition.defaultValue.basicValue, definition.collectionType);
    JsonTree expressions = JsonTree::array();
    for (const GS::UniString& expression : definition.defaultValue.propertyExpressions) {
        expressions.push(expression.ToUTF8());
    }
    tree["expressions"] = expressions;
    JsonTree availability = JsonTree::array();
    for (const API_Guid& item : definition.availability) {
        availability.push(guidTree(item));
    }
    tree["availability"] = availability;
    return tree;
}

// Each group lists the definitions whose groupGuid equals its guid, found by scanning all
// definitions once per group. A definition whose groupGuid matches no group appears in no group.
JsonTree propertiesTree(const PropertySet& properties) {
    JsonTree groups = JsonTree::array();
    for (const API_PropertyGroup& group : properties.allGroups()) {
        JsonTree tree = JsonTree::object();
        tree["guid"] = guidTree(group.guid);
        tree["name"] = group.name.ToUTF8();
        tree["groupType"] = static_cast<int>(group.groupType);
        JsonTree definitions = JsonTree::array();
        for (const API_PropertyDefinition& definition : properties.allDefinitions()) {
            if (definition.groupGuid == group.guid) {
                definitions.push(definitionTree(definition));
            }
        }
        tree["definitions"] = definitions;
        groups.push(tree);
    }
    return groups;
}

// Items are nested under their system by the same kind of scan; an item whose system matches no
// listed system is left out.
JsonTree classificationTree(const ClassificationSet& classifications) {
    JsonTree systems = JsonTree::array();
    for (const ClassificationSystem& system : classifications.allSystems()) {
        JsonTree tree = JsonTree::object();
        tree["guid"] = guidTree(system.guid);
        tree["name"] = system.name;
        tree["version"] = system.version;
        JsonTree items = JsonTree::array();
        for (const ClassificationItem& item : classifications.allItems()) {
            if (item.system == system.guid) {
                JsonTree entry = JsonTree::object();
                entry["guid"] = guidTree(item.guid);
                entry["id"] = item.id;
                entry["name"] = item.name;
                items.push(entry);
            }
        }
        tree["items"] = items;
        systems.push(tree);
    }
    return systems;
}

JsonTree categoriesTree(const CategorySet& categories) {
    JsonTree list = JsonTree::array();
    for (const Category& category : categories.all()) {
        JsonTree tree = JsonTree::object();
        tree["guid"] = guidTree(category.guid);
        tree["name"] = category.name;
        JsonTree values = JsonTree::array();
        // Values keep the order of category.values.
        for (const CategoryValue& value : category.values) {
            JsonTree entry = JsonTree::object();
            entry["guid"] = guidTree(value.guid);
            entry["name"] = value.name;
            values.push(entry);
        }
        tree["values"] = values;
        list.push(tree);
    }
    return list;
}

} // namespace

// Reads the project through host.project(), then adds host-level state: the language, the
// selection in the host's order, and the undo stack's depth and step names.
JsonTree dumpTree(Host& host) {
    const Project& project = host.project();
    JsonTree tree = JsonTree::object();
    tree["language"] = host.language();
    tree["attributes"] = attributesTree(project.attributes);
    JsonTree elements = JsonTree::array();
    for (const StoredElement& element : project.elements.all()) {
        elements.push(elementTree(element, project));
    }
    tree["elements"] = elements;
    tree["propertyGroups"] = propertiesTree(project.properties);
    tree["classificationSystems"] = classificationTree(project.classifications);
    tree["categories"] = categoriesTree(project.categories);
    JsonTree selection = JsonTree::array();
    for (const API_Guid& guid : host.selection()) {
        selection.push(guidTree(guid));
    }
    tree["selection"] = selection;
    // The depth is widened to a signed 64-bit integer for the JSON number.
    tree["undoDepth"] = static_cast<std::int64_t>(host.undoStack().depth());
    JsonTree steps = JsonTree::array();
    for (const std::string& name : host.undoStack().names()) {
        steps.push(name);
    }
    tree["undoSteps"] = steps;
    return tree;
}

std::string dumpText(Host& host) {
    return dumpTree(host).pretty() + "\n";
}

} // namespace hostsim
