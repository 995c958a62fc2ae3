/*
 * Builds the opening project from fixed tables: fill types, surfaces and building materials with
 * German or international names, one classification system with an item per modelled type, and
 * three categories. Every guid is drawn from the given source in a fixed order. The same seed
 * therefore gives the same guids, and reordering any step changes them all.
 */
#include "ProjectSeed.h"

#include <initializer_list>

namespace hostsim {
namespace {

// A fill type's name and the spacing given to both its X and its Y.
struct FillSeed {
    const char* name;
    double spacing;
};

// Fill types of the templates; the four the importer adjusts stand among others.
const std::initializer_list<FillSeed> internationalFills = {
    {"Empty Fill", 0.0},         {"Solid Fill", 0.0},      {"Background", 0.0}, {"Concrete Block", 0.002},
    {"Rigid Insulation", 0.003}, {"Masonry Block", 0.002}, {"Plaster", 0.001},  {"Brick", 0.002},
    {"Gravel", 0.004},           {"Earth", 0.004},
};
const std::initializer_list<FillSeed> germanFills = {
    {"Leere Füllung", 0.0}, {"Vollfüllung", 0.0},  {"Hintergrund", 0.0}, {"Beton, Fertigteil", 0.002},
    {"Verputz", 0.001},     {"Gußasphalt", 0.002}, {"MW Ziegel", 0.002}, {"Ziegel", 0.002},
    {"Kies", 0.004},        {"Erdreich", 0.004},
};

const std::initializer_list<const char*> internationalSurfaces = {"Paint - White", "Concrete - Smooth",
                                                                  "Brick - Red"};
const std::initializer_list<const char*> germanSurfaces = {"Anstrich - Weiß", "Beton - glatt",
                                                           "Ziegel - rot"};

const std::initializer_list<const char*> internationalMaterials = {"Generic", "Concrete - Structural"};
const std::initializer_list<const char*> germanMaterials = {"Allgemein", "Beton - Tragend"};

// Takes the next guid from the source, so each call advances it.
StoredAttribute named(API_AttrTypeID type, const char* name, GuidSource& guids) {
    StoredAttribute attribute;
    attribute.type = type;
    attribute.name = name;
    attribute.guid = guids.next();
    return attribute;
}

void seedAttributes(Project& project, bool german, GuidSource& guids) {
    // The language picks one table in each of the three loops, so both templates add attributes in
    // the same order of kinds: fills, then surfaces, then building materials.
    for (const FillSeed& fill : german ? germanFills : internationalFills) {
        StoredAttribute attribute = named(API_FilltypeID, fill.name, guids);
        attribute.spacingX = fill.spacing;
        attribute.spacingY = fill.spacing;
        project.attributes.add(attribute);
    }
    for (const char* name : german ? germanSurfaces : internationalSurfaces) {
        project.attributes.add(named(API_MaterialID, name, guids));
    }
    for (const char* name : german ? germanMaterials : internationalMaterials) {
        StoredAttribute attribute = named(API_BuildingMaterialID, name, guids);
        // Every building material gets the same cut fill, pen, surface and priority values.
        attribute.cutFill = 2;
        attribute.cutFillPen = 1;
        attribute.cutSurface = 1;
        attribute.connectionPriority = 8;
        attribute.showUncutLines = true;
        project.attributes.add(attribute);
    }
}

void seedClassification(Project& project, GuidSource& guids) {
    ClassificationSystem system;
    system.guid = guids.next();
    system.name = "ARCHICAD Classification";
    system.version = "v 2.0";
    project.classifications.addSystem(system);

    const std::initializer_list<std::pair<API_ElemTypeID, const char*>> items = {
        {API_WallID, "Wall"}, {API_SlabID, "Slab"}, {API_RoofID, "Roof"}};
    for (const auto& entry : items) {
        ClassificationItem item;
        item.guid = guids.next();
        item.system = system.guid;
        item.id = entry.second;
        item.name = entry.second;
        project.classifications.addItem(item);
        // Each item becomes the default for its element type, so new walls, slabs and roofs start
        // classified.
        project.classifications.setDefaultItem(entry.first, item.guid);
    }
}

Category makeCategory(API_ElemCategoryID id, const char* name, std::initializer_list<const char*> values,
                      GuidSource& guids) {
    Category category;
    // The category's guid is drawn before its values' guids.
    category.guid = guids.next();
    category.id = id;
    category.name = name;
    for (const char* value : values) {
        // Values keep table order, and the first is a new element's value: Undefined for the first
        // two categories and New for renovation status.
        category.values.push_back(CategoryValue{guids.next(), value});
    }
    return category;
}

void seedCategories(Project& project, GuidSource& guids) {
    project.categories.add(makeCategory(API_ElemCategory_StructuralFunction, "Structural Function",
                                        {"Undefined", "Load-Bearing Element", "Non-Load-Bearing Element"},
                                        guids));
    project.categories.add(
        makeCategory(API_ElemCategory_Position, "Position", {"Undefined", "Exterior", "Interior"}, guids));
    project.categories.add(makeCategory(API_ElemCategory_RenovationStatus, "Renovation Status",
                                        {"New", "Existing", "To Be Demolished"}, guids));
}

} // namespace

// Only the exact string GER picks the German names; the classification and categories are the same
// for every language.
Project makeSeedProject(const std::string& language, GuidSource& guids) {
    Project project;
    // Attributes, then classification, then categories: this order fixes which guid each one
    // receives.
    seedAttributes(project, language == "GER", guids);
    seedClassification(project, guids);
    seedCategories(project, guids);
    return project;
}

} // namespace hostsim
