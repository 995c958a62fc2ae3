/*
 * Derives lengths, areas, volumes and per-skin figures of walls, slabs and roofs from their stored
 * geometry and structure. structureOf is the one place that reads, per element type, the composite
 * index and the element's own thickness. polygonFigures walks the contours of slabs and roofs.
 * structureThickness picks between the own thickness and the composite's total, and the quantity
 * functions multiply it into their areas. compositeQuantities splits an element's area over the
 * skins of its composite. All of them only read the element and the attribute set.
 */
#include "Quantities.h"

#include <cmath>

namespace hostsim {
namespace {

// Fills both outputs and returns the structure type for walls, slabs and roofs. Any other element
// type counts as a basic structure with composite 0 and thickness 0, so every later volume for it
// is 0.
API_ModelElemStructureType structureOf(const StoredElement& element, API_AttributeIndex& composite,
                                       double& ownThickness) {
    switch (element.type()) {
    case API_WallID:
        composite = element.record.wall.composite;
        ownThickness = element.record.wall.thickness;
        return element.record.wall.modelElemStructureType;
    case API_SlabID:
        composite = element.record.slab.composite;
        ownThickness = element.record.slab.thickness;
        return element.record.slab.modelElemStructureType;
    case API_RoofID:
        composite = element.record.roof.shellBase.composite;
        ownThickness = element.record.roof.shellBase.thickness;
        return element.record.roof.shellBase.modelElemStructureType;
    default:
        composite = 0;
        ownThickness = 0.0;
        return API_BasicStructure;
    }
}

// Area and perimeter of the contours: the first sub-polygon is the outline,
// the further ones are holes.
void polygonFigures(const StoredElement& element, double& area, double& perimeter) {
    area = 0.0;
    perimeter = 0.0;
    // Coordinates are read from index 1. pends[0] is skipped, and each further entry is the index
    // of the last coordinate of the next sub-polygon.
    Int32 begin = 1;
    for (std::size_t sub = 1; sub < element.pends.size(); ++sub) {
        const Int32 end = element.pends[sub];
        double signedArea = 0.0;
        // Shoelace sum over consecutive coordinates from begin up to the sub-polygon's end. The
        // size check keeps i + 1 inside coords when pends points past them. Example: the square
        // (0,0) (2,0) (2,2) (0,2) (0,0) stored at 1..5 with pends {0,5} sums to 8, so its area is
        // 4 and its perimeter 8.
        for (Int32 i = begin; i < end && static_cast<std::size_t>(i) + 1 < element.coords.size(); ++i) {
            const API_Coord& a = element.coords[static_cast<std::size_t>(i)];
            const API_Coord& b = element.coords[static_cast<std::size_t>(i) + 1];
            signedArea += a.x * b.y - b.x * a.y;
            perimeter += std::hypot(b.x - a.x, b.y - a.y);
        }
        // The absolute value makes the result independent of winding direction. The outline is
        // then added and every hole subtracted.
        area += (sub == 1 ? 1.0 : -1.0) * std::fabs(signedArea) / 2.0;
        begin = end + 1;
    }
}

} // namespace

double structureThickness(const StoredElement& element, const AttributeSet& attributes) {
    API_AttributeIndex composite = 0;
    double ownThickness = 0.0;
    if (structureOf(element, composite, ownThickness) == API_CompositeStructure) {
        // A composite index that matches no stored composite gives thickness 0, not the element's
        // own thickness.
        const StoredAttribute* attribute = attributes.find(API_CompWallID, composite);
        return attribute != nullptr ? attribute->totalThickness : 0.0;
    }
    return ownThickness;
}

API_WallQuantity wallQuantity(const StoredElement& wall, const AttributeSet& attributes) {
    const API_WallType& record = wall.record.wall;
    API_WallQuantity quantity{};
    // The wall's length is the straight distance from its begin point to its end point. Example: 5
    // m long, 3 m high and 0.3 m thick gives surfaces of 15 m² each and a volume of 4.5 m³.
    quantity.length = std::hypot(record.endC.x - record.begC.x, record.endC.y - record.begC.y);
    quantity.surface1 = quantity.length * record.height;
    quantity.surface2 = quantity.surface1;
    quantity.volume = quantity.surface1 * structureThickness(wall, attributes);
    return quantity;
}

API_SlabQuantity slabQuantity(const StoredElement& slab, const AttributeSet& attributes) {
    API_SlabQuantity quantity{};
    double area = 0.0;
    polygonFigures(slab, area, quantity.perimeter);
    quantity.topSurface = area;
    quantity.bottomSurface = area;
    quantity.volume = area * structureThickness(slab, attributes);
    return quantity;
}

API_RoofQuantity roofQuantity(const StoredElement& roof, const AttributeSet& attributes) {
    API_RoofQuantity quantity{};
    double area = 0.0;
    polygonFigures(roof, area, quantity.perimeter);
    // The sloped surface is the plan area divided by the cosine of the roof angle. Example: 10 m²
    // at 30° gives 10 / 0.866 ≈ 11.55 m². Near 90° the cosine falls below 1e-9, and the plan area
    // is used so the division cannot blow up.
    const double slope = std::cos(roof.record.roof.u.planeRoof.angle);
    const double surface = slope > 1e-9 ? area / slope : area;
    quantity.topSurface = surface;
    quantity.bottomSurface = surface;
    quantity.volume = surface * structureThickness(roof, attributes);
    return quantity;
}

std::vector<API_CompositeQuantity> compositeQuantities(const StoredElement& element,
                                                       const AttributeSet& attributes) {
    std::vector<API_CompositeQuantity> result;
    API_AttributeIndex composite = 0;
    double ownThickness = 0.0;
    if (structureOf(element, composite, ownThickness) != API_CompositeStructure) {
        return result;
    }
    const StoredAttribute* attribute = attributes.find(API_CompWallID, composite);
    if (attribute == nullptr) {
        return result;
    }
    double projectedArea = 0.0;
    // Walls spread their skins over their side surface (length × height); slabs and roofs spread
    // them over their plan area.
    if (element.type() == API_WallID) {
        projectedArea = wallQuantity(element, attributes).surface1;
    } else {
        double perimeter = 0.0;
        polygonFigures(element, projectedArea, perimeter);
    }
    for (const API_CWallSkinType& skin : attribute->skins) {
        API_CompositeQuantity quantity{};
        quantity.buildMatIndices = skin.buildingMaterial;
        quantity.projectedArea = projectedArea;
        // Each skin's volume is the shared area times that skin's own fill thickness, in the
        // composite's skin order.
        quantity.volumes = projectedArea * skin.fillThick;
        result.push_back(quantity);
    }
    return result;
}

} // namespace hostsim
