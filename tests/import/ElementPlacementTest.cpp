/*
 * Checks createElement on a simulated host holding one composite named "Wall 1". A wall, floor or
 * roof is placed at fixed coordinates with that composite index, and the test reads back the
 * stored record, contour polygon and debug log lines. The kind must be exactly "wall", "floor" or
 * "roof"; anything else places nothing. Failure cases show that unreadable defaults stop slabs and
 * roofs but not walls, and that a composite index the host refuses is logged with the host's error
 * code.
 */
#include "ImportHostFixture.h"

#include "ElementPlacement.h"
#include "Memory.hpp"

namespace {

class ElementPlacementTest : public ImportHostTest {
protected:
    void SetUp() override {
        // The base SetUp runs first so project() exists before the composite is added to it.
        ImportHostTest::SetUp();
        hostsim::StoredAttribute composite;
        composite.type = API_CompWallID;
        composite.name = "Wall 1";
        composite.totalThickness = 0.2;
        compositeIndex = static_cast<short>(project().attributes.add(composite).index);
    }

    API_Guid place(const std::string& kind, short index) {
        API_Guid guid = APINULLGuid;
        inStep([&] { guid = createElement(index, kind); });
        return guid;
    }
    API_Guid place(const std::string& kind) { return place(kind, compositeIndex); }

    const hostsim::StoredElement& only() {
        // Checks there is exactly one stored element before handing it back.
        EXPECT_EQ(elements().size(), 1u);
        return elements().front();
    }

    // Expects six coordinates: index 0 held at zero, then five points in slots 1 to 5 whose last
    // repeats the first to close the ring. pends[1] of 5 marks the single sub-polygon ending at
    // point 5, and no arcs are stored.
    void expectContour(const hostsim::StoredElement& element, const std::vector<API_Coord>& points) {
        ASSERT_EQ(element.coords.size(), 6u);
        EXPECT_EQ(element.coords[0].x, 0.0);
        EXPECT_EQ(element.coords[0].y, 0.0);
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_EQ(element.coords[i + 1].x, points[i].x) << "point " << i + 1;
            EXPECT_EQ(element.coords[i + 1].y, points[i].y) << "point " << i + 1;
        }
        ASSERT_EQ(element.pends.size(), 2u);
        EXPECT_EQ(element.pends[1], 5);
        EXPECT_TRUE(element.arcs.empty());
    }

    std::string guidLine(const API_Guid& guid) {
        return "Guid of the created ELEMENT IS: " + APIGuid2GSGuid(guid).ToUniString().ToUTF8();
    }

    short compositeIndex = 0;
};

TEST_F(ElementPlacementTest, AWallRunsFromOneOneToTwoOneWithTheComposite) {
    const API_Guid guid = place("wall");
    ASSERT_NE(guid, APINULLGuid);
    const API_WallType& wall = only().record.wall;
    EXPECT_EQ(only().guid(), guid);
    EXPECT_EQ(wall.head.typeID, API_WallID);
    EXPECT_EQ(wall.begC.x, 1.0);
    EXPECT_EQ(wall.begC.y, 1.0);
    EXPECT_EQ(wall.endC.x, 2.0);
    EXPECT_EQ(wall.endC.y, 1.0);
    EXPECT_EQ(wall.modelElemStructureType, API_CompositeStructure);
    EXPECT_EQ(wall.composite, compositeIndex);
    // The wall is stored flipped, with its composite skins reversed relative to the begin-to-end
    // direction.
    EXPECT_TRUE(wall.flipped);
    EXPECT_EQ(wall.height, 3.0); // the host's default
    const std::vector<std::string> tail = debugLinesFrom("creating wall");
    ASSERT_EQ(tail.size(), 4u);
    EXPECT_EQ(tail[1], "Wall created successfully");
    EXPECT_EQ(tail[2], guidLine(guid));
    // The last log line starts with guid.time_low cast to Int32 and quoted, followed by the label.
    EXPECT_EQ(tail[3],
              "\"" + std::to_string(static_cast<Int32>(guid.time_low)) + "\" GUID ELEMENT CREATE IS: ");
}

TEST_F(ElementPlacementTest, AFloorIsTheSquareFromZeroOneToTwoThree) {
    const API_Guid guid = place("floor");
    ASSERT_NE(guid, APINULLGuid);
    const hostsim::StoredElement& slab = only();
    EXPECT_EQ(slab.type(), API_SlabID);
    EXPECT_EQ(slab.record.slab.modelElemStructureType, API_CompositeStructure);
    EXPECT_EQ(slab.record.slab.composite, compositeIndex);
    EXPECT_EQ(slab.record.slab.poly.nCoords, 5);
    EXPECT_EQ(slab.record.slab.poly.nSubPolys, 1);
    EXPECT_EQ(slab.record.slab.poly.nArcs, 0);
    // Five points with the first repeated at the end give nCoords 5 for a square spanning x 0 to 2
    // and y 1 to 3.
    expectContour(slab, {{2.0, 3.0}, {2.0, 1.0}, {0.0, 1.0}, {0.0, 3.0}, {2.0, 3.0}});
    const std::vector<std::string> tail = debugLinesFrom("Creating floor");
    ASSERT_EQ(tail.size(), 5u);
    EXPECT_EQ(tail[1], "floor comp id is " + std::to_string(compositeIndex));
    EXPECT_EQ(tail[2], "Floor created successfully");
    EXPECT_EQ(tail[3], guidLine(guid));
}

TEST_F(ElementPlacementTest, ARoofIsAPlaneRoofWithTheDiagonalAsBaseLine) {
    const API_Guid guid = place("roof");
    ASSERT_NE(guid, APINULLGuid);
    const hostsim::StoredElement& roof = only();
    EXPECT_EQ(roof.type(), API_RoofID);
    EXPECT_EQ(roof.record.roof.roofClass, API_PlaneRoofID);
    EXPECT_EQ(roof.record.roof.shellBase.modelElemStructureType, API_CompositeStructure);
    EXPECT_EQ(roof.record.roof.shellBase.composite, compositeIndex);
    const API_PlaneRoofData& plane = roof.record.roof.u.planeRoof;
    EXPECT_EQ(plane.baseLine.c1.x, 2.0);
    EXPECT_EQ(plane.baseLine.c1.y, 2.0);
    EXPECT_EQ(plane.baseLine.c2.x, 0.0);
    EXPECT_EQ(plane.baseLine.c2.y, 0.0);
    // The expected angle is one degree in radians, pi divided by 180 in double.
    EXPECT_EQ(plane.angle, 0.017453292519943295);
    // The contour is the 2 by 2 square from the origin, while the base line is its diagonal from
    // (2,2) to (0,0).
    expectContour(roof, {{2.0, 2.0}, {2.0, 0.0}, {0.0, 0.0}, {0.0, 2.0}, {2.0, 2.0}});
    EXPECT_TRUE(logged("Roof created successfully"));
    EXPECT_TRUE(logged("Creating roof!"));
}

TEST_F(ElementPlacementTest, AKindThatIsNotExactlyOneOfTheThreePlacesNothing) {
    // Capitals, a trailing space, a plural and the empty string all fail, so the kind match is
    // exact.
    for (const char* kind : {"Wall", "FLOOR", "roof ", "walls", ""}) {
        EXPECT_EQ(place(kind), APINULLGuid) << '"' << kind << '"';
    }
    EXPECT_TRUE(elements().empty());
    // Even when nothing is placed, the final log line still reports a guid, printed as 0.
    EXPECT_EQ(debugLines().back(), "\"0\" GUID ELEMENT CREATE IS: ");
}

TEST_F(ElementPlacementTest, UnreadableSlabOrRoofDefaultsPlaceNothing) {
    // The fault makes every defaults read fail, for every element type.
    host().injectFault("ACAPI_Element_GetDefaults", APIERR_GENERAL);
    EXPECT_EQ(place("floor"), APINULLGuid);
    EXPECT_EQ(place("roof"), APINULLGuid);
    EXPECT_TRUE(elements().empty());
    const std::vector<std::string> lines = debugLines();
    // The third line after "Creating floor" names the failed call and the slab.
    EXPECT_EQ(debugLinesFrom("Creating floor").at(2), "ACAPI_Element_GetDefaults (slab)");
    EXPECT_EQ(lines.back(), "ACAPI_Element_GetDefaults (roof)");
}

TEST_F(ElementPlacementTest, UnreadableWallDefaultsStillPlaceTheWall) {
    host().injectFault("ACAPI_Element_GetDefaults", APIERR_GENERAL);
    EXPECT_NE(place("wall"), APINULLGuid);
    // The wall is still created, but its height is 0.0 instead of the host's default of 3.0.
    EXPECT_EQ(only().record.wall.height, 0.0);
}

TEST_F(ElementPlacementTest, ARefusedElementIsLoggedWithTheHostsCode) {
    // One past the only composite, so the host refuses each kind with APIERR_BADINDEX, which is
    // appended to that kind's error line.
    const short missing = static_cast<short>(compositeIndex + 1);
    struct Case {
        const char* kind;
        const char* line;
    };
    for (const Case& c : {Case{"wall", "Wall create error "}, Case{"floor", "floor create error "},
                          Case{"roof", "Roof create error "}}) {
        EXPECT_EQ(place(c.kind, missing), APINULLGuid) << c.kind;
        EXPECT_EQ(debugLines().back(), c.line + std::to_string(APIERR_BADINDEX)) << c.kind;
    }
    EXPECT_TRUE(elements().empty());
}

} // namespace
