// Documents whose content would cost far more to lay out and draw than to read are refused as they
// are read, with the figures; what nothing holds is reported, and an over-long name cut short.

#include "PackageTestSupport.h"

#include "OrvaneCore/Geometry/ContentBudget.h"
#include "platform/foundation/JSONSerialization.h"

#include <gtest/gtest.h>

namespace OrvaneCore::PackageTesting {
namespace {

using platform::JSONValue;

// A document of one layer holding the shapes (each a geometry text), plus `groups` empty groups.
std::string documentWith(const std::vector<std::string>& geometries, std::size_t groups = 0,
    const std::string& symbolName = "arrow")
{
    JSONValue objects = JSONValue::object();
    objects["DocumentModel"].push_back({{"_id", id("DocumentModel", 1)}, {"symbolName", symbolName}});
    objects["VariantModel"].push_back({{"_id", id("VariantModel", 1)}});
    objects["AlternateModel"].push_back(
        {{"_id", id("AlternateModel", 1)}, {"parentVariantID", id("VariantModel", 1)}});
    objects["LayerModel"].push_back({{"_id", id("LayerModel", 1)}, {"alternateID", id("AlternateModel", 1)}});
    for (std::size_t index = 0; index < geometries.size(); ++index)
        objects["ShapeModel"].push_back({{"_id", id("ShapeModel", static_cast<unsigned>(index + 1))},
            {"parentLayerID", id("LayerModel", 1)}, {"geometryJSON", geometries[index]}});
    for (std::size_t index = 0; index < groups; ++index)
        objects["GroupModel"].push_back({{"_id", id("GroupModel", static_cast<unsigned>(index + 1))},
            {"parentLayerID", id("LayerModel", 1)}});
    return platform::JSONSerialization::serialize(JSONValue {{"version", 13}, {"objects", objects}});
}

std::string text(const std::string& string)
{
    return platform::JSONSerialization::serialize(
        JSONValue {{"text", {{"_0", {{"baseline", {0, 0}}, {"fontSize", 10}, {"string", string}}}}}});
}

// One path of `subpaths` open subpaths of `nodes` nodes each.
std::string path(std::size_t subpaths, std::size_t nodes)
{
    JSONValue list = JSONValue::array();
    for (std::size_t sub = 0; sub < subpaths; ++sub) {
        JSONValue points = JSONValue::array();
        for (std::size_t node = 0; node < nodes; ++node)
            points.push_back({{"point", {static_cast<double>(node % 100), static_cast<double>(sub % 100)}}});
        list.push_back({{"isClosed", false}, {"nodes", points}});
    }
    return platform::JSONSerialization::serialize(JSONValue {{"path", {{"_0", {{"subpaths", list}}}}}});
}

std::string repeated(std::string_view piece, std::size_t count)
{
    std::string result;
    for (std::size_t index = 0; index < count; ++index)
        result += piece;
    return result;
}

// Each limit is met exactly by one document, which opens, and passed by one more element, which is
// refused with what is too large; the counting is of characters, not bytes.
TEST(ContentBudgetTest, AReadPastTheBudgetIsRefusedWithTheFigures)
{
    struct Case {
        const char* what;
        std::string within;
        std::string past;
        const char* reason;
    };
    const Case cases[] = {
        {"characters", documentWith({text(repeated("W", 6'000)), text(repeated("\u00E9", 4'000))}),
            documentWith({text(repeated("W", 6'000)), text(repeated("\u00E9", 4'001))}),
            "its text has 10,001 characters, more than the 10,000 a document may hold"},
        {"subpaths", documentWith({path(20'000, 1)}), documentWith({path(19'000, 1), path(1'001, 1)}),
            "its outlines have 20,001 subpaths, more than the 20,000 a document may hold"},
        {"nodes", documentWith({path(1, 100'000)}),
            documentWith({path(1, 99'999), R"({"line":{"_0":[0,0],"_1":[1,1]}})"}),
            "its outlines have 100,001 nodes, more than the 100,000 a document may hold"},
        {"objects", documentWith({}, 9'996), documentWith({}, 9'997),
            "it has 10,001 objects, more than the 10,000 a document may hold"},
    };
    for (const auto& test : cases) {
        auto opened = OrvaneModelController::create();
        const auto read = opened->read(packageWithData(test.within), {});
        EXPECT_TRUE(read.has_value()) << test.what << ": " << (read ? "" : read.error().errorDescription());

        auto refused = OrvaneModelController::create();
        const auto failed = refused->read(packageWithData(test.past), {});
        ASSERT_FALSE(failed.has_value()) << test.what;
        EXPECT_EQ(
            failed.error(), (KQFile::ModelReader::Error {KQFile::ModelReader::Error::TooLarge {test.reason}}))
            << test.what << ": " << failed.error().errorDescription();
        EXPECT_EQ(failed.error().errorDescription(),
            std::string("The document can\u2019t be opened: ") + test.reason + ".");
    }
}

std::string shapeIn(unsigned number, std::string_view link, const std::string& container)
{
    return R"({"_id": ")" + id("ShapeModel", number) + R"(", ")" + std::string(link) + R"(": ")" + container
        + R"(", "geometryJSON": "{\"line\":{\"_0\":[0,0],\"_1\":[1,1]}}"})";
}

// Shapes whose links name themselves or nothing the document holds are drawn nowhere: an open says
// so, in one line for each kind, as it does of groups on a loop.
TEST(ContentBudgetTest, ShapesNothingHoldsAreReportedWhenRead)
{
    const std::string data = R"({"version": 13, "objects": {"LayerModel": [{"_id": ")" + id("LayerModel", 1)
        + R"("}], "ShapeModel": [)" + shapeIn(1, "parentGroupID", id("ShapeModel", 1)) + ","
        + shapeIn(2, "clipMaskID", id("ShapeModel", 2)) + ","
        + shapeIn(3, "parentGroupID", id("GroupModel", 9)) + ","
        + shapeIn(4, "parentLayerID", id("LayerModel", 1)) + "]}}";
    auto controller = OrvaneModelController::create();
    const auto messages = controller->read(packageWithData(data), {});
    ASSERT_TRUE(messages.has_value());
    EXPECT_EQ(*messages,
        (std::vector<std::string> {"Some shapes are placed inside themselves (2 in all); they were left out.",
            "Some shapes are placed in a group, clipping group or layer the document doesn\u2019t hold (1 in "
            "all); they were left out."}));
}

// The name becomes file names and titles: one past the most a name may have is cut between
// characters, and the open says so; one within it is kept as stored.
TEST(ContentBudgetTest, AnOverLongSymbolNameIsCutBetweenCharactersWhenRead)
{
    struct Case {
        std::string stored;
        std::string kept;
        std::vector<std::string> messages;
    };
    const std::string most(ContentBudget::maximumNameBytes, 'n');
    const Case cases[] = {
        {most, most, {}},
        {std::string(1'000'000, 'n'), most,
            {"The symbol\u2019s name is 1,000,000 bytes long, more than the 255 a name may have; it was cut "
             "short."}},
        // The last character would straddle the limit.
        {std::string(254, 'n') + "\u00E9", std::string(254, 'n'),
            {"The symbol\u2019s name is 256 bytes long, more than the 255 a name may have; it was cut "
             "short."}},
    };
    for (const auto& test : cases) {
        ControllerWithUndo made;
        const auto messages = made.controller->read(packageWithData(documentWith({}, 0, test.stored)), {});
        ASSERT_TRUE(messages.has_value());
        EXPECT_EQ(*messages, test.messages);
        EXPECT_EQ(made.controller->document()->symbolName(), test.kept);
        EXPECT_FALSE(made.undo->canUndo());
    }
}

} // namespace
} // namespace OrvaneCore::PackageTesting
