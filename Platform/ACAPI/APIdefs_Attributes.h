// Attribute records of the host API: fill types, composites and building
// materials. These records are plain data: clear them with BNClear before
// setting the fields you need. Texts travel as pointers to GS::UniString
// owned by the caller.
#ifndef ACAPI_APIDEFS_ATTRIBUTES_H
#define ACAPI_APIDEFS_ATTRIBUTES_H

#include "APIdefs_Base.h"
#include "UniString.hpp"

enum API_AttrTypeID {
    API_ZombieAttrID = 0,
    API_PenID = 1,
    API_LayerID = 2,
    API_LinetypeID = 3,
    API_FilltypeID = 4,
    API_CompWallID = 5, // composite
    API_MaterialID = 6, // surface
    API_CityID = 7,
    API_LayerCombID = 8,
    API_ZoneCatID = 9,
    API_MEPSystemID = 10,
    API_OperationProfileID = 11,
    API_PenTableID = 12,
    API_DimStandID = 13,
    API_ModelViewOptionsID = 14,
    API_MarkUpStyleID = 15,
    API_ProfileID = 16,
    API_BuildingMaterialID = 17
};

constexpr Int32 API_AttrNameLen = 256;

// Header flags of a fill type.
constexpr GSFlags APIFill_ScaleWithPlan = 0x0002;
// Header flags of a composite: the element kinds that may use it.
constexpr GSFlags APICWall_ForWall = 0x0001;
constexpr GSFlags APICWall_ForSlab = 0x0002;
constexpr GSFlags APICWall_ForRoof = 0x0004;

struct API_Attr_Head {
    API_AttrTypeID typeID;
    API_AttributeIndex index; // 0 with a name: look the attribute up by name
    GSFlags flags;
    char name[API_AttrNameLen]; // 8-bit name, UTF-8
    API_Guid guid;
    GS::UniString* uniStringNamePtr; // the Unicode name, when not null it wins over name
};

struct API_FilltypeType {
    API_Attr_Head head;
    double hXSpac; // spacing values of the fill pattern
    double hYSpac;
    double hAngle;
    Int32 linNumb;
};

struct API_CompWallType {
    API_Attr_Head head;
    double totalThick;
    short nComps; // number of skins
};

struct API_BuildingMaterialType {
    API_Attr_Head head;
    Int32 connPriority;
    API_AttributeIndex cutFill;
    short cutFillPen;
    short cutFillBackgroundPen;
    API_AttributeIndex cutMaterial; // cut surface
    double thermalConductivity;
    double density;
    double heatCapacity;
    bool showUncutLines;
    GS::UniString* description;
};

// A surface; only the header is used.
struct API_MaterialType {
    API_Attr_Head head;
};

union API_Attribute {
    API_Attr_Head header;
    API_FilltypeType filltype;
    API_CompWallType compWall;
    API_MaterialType material;
    API_BuildingMaterialType buildingMaterial;
};

// One line of a fill pattern.
struct API_FillLine {
    double lFreq;
    double lDir;
    double lOffsetLine;
    API_Coord lOffset;
    Int32 lPartNumb;
};

// One skin of a composite (16 bytes).
struct API_CWallSkinType {
    API_AttributeIndex buildingMaterial;
    short framePen;
    short flagBits;
    double fillThick; // metres
};
static_assert(sizeof(API_CWallSkinType) == 16, "a skin record is 16 bytes");

// One separator line of a composite (36 bytes); one more than skins.
struct API_CWallLineType {
    API_AttributeIndex ltypeInd;
    short linePen;
    short filler1;
    Int32 filler2[7];
};
static_assert(sizeof(API_CWallLineType) == 36, "a line record is 36 bytes");

// Definition tables of an attribute, as memory handles (see Memory.hpp).
// Release with ACAPI_DisposeAttrDefsHdls.
struct API_AttributeDef {
    API_FillLine** fillLineItems;
    double** fillLineLength;
};

// Extended definition tables; release with ACAPI_DisposeAttrDefsHdlsExt,
// which also releases the composite's skin and line tables.
struct API_AttributeDefExt {
    API_FillLine** fillLineItems;
    double** fillLineLength;
    API_CWallSkinType** cwallSkinItems;
    API_CWallLineType** cwallLineItems;
};

#endif
