// Element records of the host API: walls, slabs and roofs, the element memo,
// quantities, the selection and element categories. The element records and
// the memo are plain data: clear them with BNClear before use.
#ifndef ACAPI_APIDEFS_ELEMENTS_H
#define ACAPI_APIDEFS_ELEMENTS_H

#include "APIdefs_Base.h"
#include "Array.hpp"
#include "UniString.hpp"

// Fixed to 32 bits: the host numbers many more element types than are named here, and a caller
// may ask for any of them.
enum API_ElemTypeID : Int32 {
    API_ZombieElemID = 0,
    API_WallID = 1,
    API_ColumnID = 2,
    API_BeamID = 3,
    API_WindowID = 4,
    API_DoorID = 5,
    API_ObjectID = 6,
    API_LampID = 7,
    API_SlabID = 8,
    API_RoofID = 9
};

typedef GSType API_ElemVariationID;
constexpr API_ElemVariationID APIVarId_Generic = 0;

// Filter flags of ACAPI_Element_GetElemList; 0 means every element.
typedef GSFlags API_ElemFilterFlags;
constexpr API_ElemFilterFlags APIFilt_None = 0;
constexpr API_ElemFilterFlags APIFilt_OnVisLayer = 0x00000040;

enum API_ModelElemStructureType {
    API_BasicStructure = 0,
    API_CompositeStructure = 1,
    API_ProfileStructure = 2
};

enum API_RoofClassID { API_PlaneRoofID = 0, API_PolyRoofID = 1 };

struct API_Elem_Head {
    API_ElemTypeID typeID;
    API_ElemVariationID variationID;
    API_Guid guid; // set by the host when the element is created
    short floorInd;
    API_AttributeIndex layer;
};

struct API_WallType {
    API_Elem_Head head;
    API_Coord begC;
    API_Coord endC;
    bool flipped; // the Boolean setting that follows the wall's geometry
    double height;
    double thickness;
    API_ModelElemStructureType modelElemStructureType;
    API_AttributeIndex composite;
    API_AttributeIndex buildingMaterial;
};

struct API_SlabType {
    API_Elem_Head head;
    API_ModelElemStructureType modelElemStructureType;
    API_AttributeIndex composite;
    API_AttributeIndex buildingMaterial;
    double thickness;
    double level;
    API_Polygon poly; // its tables travel in the memo
};

// What a roof shares with other shell elements: its structure.
struct API_ShellBaseType {
    API_ModelElemStructureType modelElemStructureType;
    API_AttributeIndex composite;
    API_AttributeIndex buildingMaterial;
    double thickness;
    double level;
};

struct API_PlaneRoofData {
    API_Polygon poly; // its tables travel in the memo
    API_Sector baseLine;
    double angle; // slope, radians
};

struct API_RoofType {
    API_Elem_Head head;
    API_ShellBaseType shellBase;
    API_RoofClassID roofClass;
    union {
        API_PlaneRoofData planeRoof;
    } u;
};

union API_Element {
    API_Elem_Head header;
    API_WallType wall;
    API_SlabType slab;
    API_RoofType roof;
};

// Polygon tables of a slab or roof, as memory handles (see Memory.hpp),
// counted from 1: coords[0] and pends[0] stay zero. Release with
// ACAPI_DisposeElemMemoHdls.
struct API_ElementMemo {
    API_Coord** coords;
    Int32** pends;
    API_PolyArc** parcs;
};

// Quantities.

struct API_QuantityPar {
    double minOpeningSize;
};

struct API_WallQuantity {
    double volume;
    double surface1; // reference-line side
    double surface2; // opposite side
    double length;
};

struct API_SlabQuantity {
    double volume;
    double topSurface;
    double bottomSurface;
    double perimeter;
};

struct API_RoofQuantity {
    double volume;
    double topSurface;
    double bottomSurface;
    double perimeter;
};

union API_ElementQuantity {
    API_WallQuantity wall;
    API_SlabQuantity slab;
    API_RoofQuantity roof;
};

struct API_CompositeQuantity {
    API_AttributeIndex buildMatIndices;
    double volumes;
    double projectedArea;
};

struct API_ElemPartQuantity {
    Int32 partIndex;
    API_ElementQuantity quantity;
};

// Where the host writes the quantities; a null pointer asks for none of that kind.
struct API_Quantities {
    API_ElementQuantity* elements;
    GS::Array<API_CompositeQuantity>* composites;
    GS::Array<API_ElemPartQuantity>* elemPartQuantities;
};

// Which quantities to compute: a set byte asks for the field that lies there.
struct API_QuantitiesMask {
    API_ElementQuantity elements;
    API_CompositeQuantity composites;
    API_ElemPartQuantity elemPartQuantities;
};

#define ACAPI_ELEMENT_QUANTITIES_MASK_SETFULL(mask) std::memset(&(mask), 0xFF, sizeof(mask))
#define ACAPI_ELEMENT_QUANTITIES_MASK_CLEAR(mask) std::memset(&(mask), 0, sizeof(mask))

// Selection.

enum API_SelTypeID {
    API_SelEmpty = 0,
    API_SelOfElements = 1,
    API_MarqueePoly = 2,
    API_MarqueeHorBox = 3,
    API_MarqueeRotBox = 4
};

enum API_NeigID { APINeig_None = 0, APINeig_Wall = 1, APINeig_Slab = 2, APINeig_Roof = 3 };

struct API_Neig {
    API_NeigID neigID;
    API_Guid guid;
    Int32 inIndex;
};

enum API_SelRelativePosID { API_InsidePartially = 0, API_InsideEntirely = 1 };

struct API_Region {
    API_Coord** coords; // memory handle; the caller releases it with BMKillHandle
    Int32 nCoords;
};

struct API_SelectionInfo {
    API_SelTypeID typeID; // API_SelEmpty when nothing is selected
    Int32 sel_nElem;
    Int32 sel_nElemEdit;
    API_Region marquee;
};

// Element categories.

enum API_ElemCategoryID {
    API_ElemCategory_Undefined = 0,
    API_ElemCategory_StructuralFunction = 1,
    API_ElemCategory_Position = 2,
    API_ElemCategory_RenovationStatus = 3,
    API_ElemCategory_BRI = 4
};

struct API_ElemCategory {
    API_Guid guid = APINULLGuid;
    API_ElemCategoryID categoryID = API_ElemCategory_Undefined;
    GS::UniString name;
};

struct API_ElemCategoryValue {
    API_Guid guid = APINULLGuid;
    API_ElemCategory category;
    GS::UniString name;
};

#endif
