// Why a multi-weight SVG import refuses its files, in the words the alert shows, and how it tells
// the weights of files apart when their names do not: every refusal found before the import
// leaves the document exactly as it was.
#include "KQCanvasSVG/SVGParser.h"
#include "OrvaneAppKit/Commands/MultiWeightSVGImporter.h"
#include "OrvaneAppKit/Commands/tests/EditCommandTestSupport.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <algorithm>
#include <exception>
#include <expected>
#include <optional>

namespace OrvaneAppKit {
namespace {

using Importer = MultiWeightSVGImporter;
using Kind = MultiWeightImportError::Kind;
using OrvaneCore::Weight;
using Testing::EditCommandTest;

// Every file made here shares one 70 by 70 view box, so files in a test differ only in their
// bodies.
platform::Data svgOf(std::string_view body)
{
    std::string text = R"~(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 70 70">)~";
    text += body;
    text += "</svg>";
    return platform::dataFromString(text);
}

// What the SVG reader says of data it cannot read, in its own words.
std::string readerMessage(std::string_view data)
{
    // The expected text is taken from the parser's own exception, so the test checks that the
    // importer passes the message on unchanged and does not depend on its wording.
    try {
        (void)KQCanvasSVG::SVGParser::parse(data);
    } catch (const std::exception& error) {
        return error.what();
    }
    // Returned only if parsing succeeds. It matches no importer message, so a comparison against
    // it fails and says why.
    return "(the reader read it)";
}

class MultiWeightImportErrorTest : public EditCommandTest {
protected:
    void SetUp() override { open(); }

    std::expected<std::vector<KQFile::ModelID>, MultiWeightImportError> import(
        const std::vector<Importer::File>& files)
    {
        KQFile::ObjectDictionary destination;
        // Names the fixture's layer as the parent for what the import creates.
        destination["parentLayerID"] = layer->id().stringValue();
        // Starts as a success with an empty list and is overwritten inside the event. It is
        // returned only after asOneEvent has finished, so callers see the document with the event
        // closed.
        std::expected<std::vector<KQFile::ModelID>, MultiWeightImportError> created;
        asOneEvent([&] {
            created = Importer::import(files, controller(), destination, engine(), false, true, warnings);
        });
        return created;
    }

    std::vector<std::string> warnings;
};

TEST_F(MultiWeightImportErrorTest, EachRefusalSaysWhyAndLeavesTheDocumentAsItWas)
{
    const auto square = svgOf(R"~(<rect width="10" height="10"/>)~");
    // Description and suggestion are compared in full, so a change to the alert's wording has to
    // be made here too.
    struct Case {
        const char* what;
        std::vector<Importer::File> files;
        Kind kind;
        std::string description;
        std::string suggestion;
    };
    // Breaks off inside a tag, before the attribute has a value, so it is not well-formed XML.
    const char* broken = "<svg><path d=";
    // The unreadable file appears alone and as one of two, because both must give the reader's
    // message. Names in the messages lose their extension, and the lighter weight comes first even
    // where the bold file is listed first. The structure case sets one subpath against two while
    // each file still holds one shape, so the counts agree and only the outlines differ. In the
    // last case both squares hold 100 units of ink but lie in different places, so they tie
    // without being the same artwork.
    const std::vector<Case> cases {
        {"a single file the SVG reader cannot read", {{"broken.svg", platform::dataFromString(broken)}},
            Kind::unreadable, readerMessage(broken), ""},
        {"a weight the SVG reader cannot read",
            {{"arrow-regular.svg", square}, {"arrow-bold.svg", platform::dataFromString(broken)}},
            Kind::unreadable, readerMessage(broken), ""},
        {"four files", {{"a", square}, {"b", square}, {"c", square}, {"d", square}}, Kind::tooManyFiles,
            "A multi-weight import can use at most three SVG files (Orvane symbols carry three weight "
            "masters: Ultralight, Regular, and Black) \u2014 4 were selected.",
            ""},
        {"a file with nothing to import",
            {{"dir/arrow-regular.svg", square}, {"arrow-bold.svg", svgOf(R"~(<text x="1" y="9">a</text>)~")}},
            Kind::nothingImportable, "\u201Carrow-bold\u201D contains nothing Orvane can import.", ""},
        {"three shapes against four",
            {{"arrow-regular.svg",
                 svgOf(R"~(<rect width="5" height="5"/><rect x="10" width="5" height="5"/>)~"
                       R"~(<rect x="20" width="5" height="5"/>)~")},
                {"arrow-bold.svg",
                    svgOf(R"~(<rect width="6" height="6"/><rect x="10" width="6" height="6"/>)~"
                          R"~(<rect x="20" width="6" height="6"/><rect x="30" width="6" height="6"/>)~")}},
            Kind::shapeCountMismatch,
            "These SVGs don't look like weights of the same icon: \u201Carrow-regular\u201D has 3 importable "
            "shapes but \u201Carrow-bold\u201D has 4.",
            ""},
        {"one shape against two, in the singular",
            {{"arrow-bold.svg",
                 svgOf(R"~(<rect width="6" height="6"/><rect x="10" width="6" height="6"/>)~")},
                {"arrow-regular.svg", square}},
            Kind::shapeCountMismatch,
            "These SVGs don't look like weights of the same icon: \u201Carrow-regular\u201D has 1 importable "
            "shape but \u201Carrow-bold\u201D has 2.",
            ""},
        {"outlines of different structure",
            {{"arrow-regular.svg", square},
                {"arrow-bold.svg", svgOf(R"~(<path d="M0 0 H10 V10 H0 Z M20 20 H30 V30 H20 Z"/>)~")}},
            Kind::topologyMismatch,
            "The shapes in \u201Carrow-regular\u201D and \u201Carrow-bold\u201D couldn't be matched up: "
            "their "
            "outlines have different structures (subpaths, points, or curves), so they can't share one "
            "linked "
            "point topology across weights.",
            "Multi-weight import needs every weight drawn with the same structure. You can still import the "
            "files individually."},
        {"no names and as much ink in both",
            {{"left", square}, {"right", svgOf(R"~(<rect x="30" y="30" width="10" height="10"/>)~")}},
            Kind::ambiguousWeightOrder,
            "Couldn't tell which of \u201Cleft\u201D and \u201Cright\u201D is the heavier weight.",
            "Include a weight in each filename (for example \u201C-regular\u201D / \u201C-bold\u201D, or "
            "\u201Cwght400\u201D) and try again."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = Testing::modelSnapshot(controller());
        const auto refused = import(c.files);
        // Asking a successful result for its error is undefined, so the test must stop here if the
        // import went through.
        ASSERT_FALSE(refused) << "the import went through";
        EXPECT_EQ(refused.error().kind(), c.kind);
        EXPECT_EQ(refused.error().description(), c.description);
        EXPECT_EQ(refused.error().recoverySuggestion(), c.suggestion);
        EXPECT_EQ(Testing::modelSnapshot(controller()), before);
        // No change group may stay open after a refusal, or the next edit would join it.
        EXPECT_EQ(controller().changeGroupDepth(), 0);
    }
}

TEST_F(MultiWeightImportErrorTest, ASingleFileWithNothingToImportIsRefusedAndEmptyListsMakeNothing)
{
    // No files at all is a success that creates nothing, unlike one file with nothing in it, which
    // is refused.
    EXPECT_TRUE(import({}).value().empty());
    const auto refused = import({{"empty.svg", svgOf("")}});
    ASSERT_FALSE(refused) << "the import went through";
    // Compares the whole error, including the name, which is the filename without its extension.
    EXPECT_EQ(refused.error(), MultiWeightImportError::nothingImportable("empty"));
    EXPECT_TRUE(controller().shapes()->all().empty());
}

TEST_F(MultiWeightImportErrorTest, FilesWithoutWeightNamesAreOrderedByTheirInk)
{
    // The heavier file first: ink, not the given order, makes it the black weight.
    const auto created = import({{"heavy", svgOf(R"~(<rect x="5" y="5" width="60" height="60"/>)~")},
                                    {"light", svgOf(R"~(<rect x="10" y="10" width="50" height="50"/>)~")}})
                             .value();
    // Two files give one object, because they become weights of the same shape. The check also
    // guards created[0].
    ASSERT_EQ(created.size(), 1u);
    const auto shape = controller().shapes()->objectWithID(created[0]);
    ASSERT_TRUE(shape);
    const auto boundsAt = [&](Weight weight) {
        const OrvaneCore::ShapeGeometry geometry = shape->geometry(weight);
        return geometry.graphicsPath().boundingBox();
    };
    // The light file's 50 by 50 square holds 2,500 units of ink and the heavy one's 60 by 60 holds
    // 3,600, so the widths should be 50 at regular and 60 at black.
    const auto regular = boundsAt(Weight::regular);
    const auto black = boundsAt(Weight::black);
    EXPECT_LT(regular.width(), black.width());
    EXPECT_EQ(boundsAt(Weight::ultralight), regular) << "no file is the ultralight weight";

    // Two identical files tie on ink but are the same artwork: accepted, and nothing varies.
    const auto square = svgOf(R"~(<rect width="10" height="10"/>)~");
    // On a refusal value() throws, which fails the test at this point.
    const auto same = import({{"one", square}, {"two", square}}).value();
    ASSERT_EQ(same.size(), 1u);
    // Linked geometry means one outline serves every weight, which is how a shape without
    // variation is recorded.
    EXPECT_TRUE(controller().shapes()->objectWithID(same[0])->linkGeometryAcrossWeights());
}

TEST_F(MultiWeightImportErrorTest, InkWithinATenthOfAPercentDoesNotTellTheWeightsApart)
{
    // A 20 by 50 rectangle holds 1000 units of ink; the other file's is 0.09 % or 0.11 % more.
    const auto lighter = svgOf(R"~(<rect width="20" height="50"/>)~");
    // With a width of 20, a height of 50.045 gives 1,000.9 units against 1,000 and must tie, while
    // 50.055 gives 1,001.1 and must not.
    struct Case {
        const char* height;
        bool ties;
    };
    for (const Case c : {Case {"50.045", true}, Case {"50.055", false}}) {
        SCOPED_TRACE(c.height);
        const auto heavier
            = svgOf(std::string(R"~(<rect x="30" width="20" height=")~") + c.height + R"~("/>)~");
        // The heavier file comes first and neither name holds a weight, so only the ink can put it
        // at black.
        const auto created = import({{"left", heavier}, {"right", lighter}});
        if (c.ties) {
            ASSERT_FALSE(created);
            EXPECT_EQ(created.error().kind(), Kind::ambiguousWeightOrder);
            // A refused import holds no value, so the checks on the created shape must be skipped.
            continue;
        }
        ASSERT_TRUE(created) << created.error().description();
        ASSERT_EQ(created->size(), 1u);
        const auto shape = controller().shapes()->objectWithID((*created)[0]);
        const auto heightAt = [&](Weight weight) {
            const OrvaneCore::ShapeGeometry geometry = shape->geometry(weight);
            return geometry.graphicsPath().boundingBox().height();
        };
        // The expected heights are 50.055 and 50, close enough that swapped weights would show
        // only in a direct comparison like this one.
        EXPECT_GT(heightAt(Weight::black), heightAt(Weight::regular)) << "the heavier file is black";
    }
}

TEST_F(MultiWeightImportErrorTest, ThinAndBlackFilesInterpolateTheRegularWeight)
{
    // Ordinals 200 and 900: no file is regular, which lies 2/7 of the way from thin to black.
    const auto interpolated = import({{"icon-black.svg", svgOf(R"~(<path d="M0 0 H70 V70 H0 Z"/>)~")},
                                         {"icon-thin.svg", svgOf(R"~(<path d="M0 0 H7 V70 H0 Z"/>)~")}})
                                  .value();
    ASSERT_EQ(interpolated.size(), 1u);
    const auto shape = controller().shapes()->objectWithID(interpolated[0]);
    const OrvaneCore::ShapeGeometry regular = shape->geometry(Weight::regular);
    // Regular is 400, so its share is (400 - 200) / (900 - 200) = 2/7. The width runs from 7 to
    // 70, and 7 + 63 × 2/7 = 25.
    EXPECT_NEAR(regular.graphicsPath().boundingBox().width(), 7 + (70 - 7) * 2.0 / 7, 1e-6);
    // The name is worked out from the filenames alone, so the data can stay empty. Two names that
    // differ only in their weight give the shared stem.
    EXPECT_EQ(Importer::suggestedName({{"icon-thin.svg", {}}, {"icon-black.svg", {}}}), "icon");
    // Here just one of the names carries a weight, and the result keeps it: icon-light, not icon.
    EXPECT_EQ(Importer::suggestedName({{"icon-light.svg", {}}, {"icon.svg", {}}}), "icon-light");
}

TEST_F(MultiWeightImportErrorTest, EachWeightPlacesTheGroupsWhereItsOwnFileDoes)
{
    // The same square inside a group that each weight's file moves and scales differently.
    const auto file = [](const char* transform) {
        std::string body = R"~(<g transform=")~";
        body += transform;
        body += R"~("><rect width="10" height="10"/></g>)~";
        return svgOf(body);
    };
    // The offsets are in the units of the SVG files, so translate(10 0) is expected as an offset
    // of exactly 10.
    struct Case {
        const char* what;
        std::vector<Importer::File> files;
        // The group's offset at ultralight, regular and black.
        std::vector<platform::Point> offsets;
        double blackScale;
    };
    // With three files the weights 100, 400 and 700 fill ultralight, regular and black, so 700
    // counts as black when it is the heaviest given. With thin and black only, regular is worked
    // out: 2/7 of the way from 0 to 70 is 20.
    const std::vector<Case> cases {
        {"three files",
            {{"icon_wght100", file("translate(5 0)")}, {"icon_wght400", file("translate(10 0)")},
                {"icon_wght700", file("translate(20 30) scale(2)")}},
            {{5, 0}, {10, 0}, {20, 30}}, 2},
        {"no regular file: the regular placement lies 2/7 of the way",
            {{"icon-thin", file("translate(0 0)")}, {"icon-black", file("translate(70 0)")}},
            {{0, 0}, {20, 0}, {70, 0}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case made, so that the first shape in the document, read below,
        // belongs to this case.
        for (const auto& shape : controller().shapes()->all())
            controller().shapes()->deleteObject(shape);
        for (const auto& group : controller().groups()->all())
            controller().groups()->deleteObject(group);
        const auto created = import(c.files).value();
        // The list names only the group. The square inside it is created too but is not reported,
        // so it has to be fetched from the document.
        ASSERT_EQ(created.size(), 1u);
        const auto group = controller().groups()->objectWithID(created[0]);
        ASSERT_TRUE(group);
        // Must stay in the order of the offsets in Case, because one index runs through both.
        const Weight weights[] = {Weight::ultralight, Weight::regular, Weight::black};
        for (std::size_t index = 0; index < 3; ++index) {
            // Compared with a tolerance because an interpolated offset need not come out as an
            // exact 20.
            EXPECT_NEAR(group->offset(weights[index]).x, c.offsets[index].x, 1e-9) << index;
            EXPECT_NEAR(group->offset(weights[index]).y, c.offsets[index].y, 1e-9) << index;
        }
        // Only the three-file case scales its black weight, and that scale must not reach regular,
        // which stays at 1.
        EXPECT_EQ(group->scale(Weight::black), (platform::Size {c.blackScale, c.blackScale}));
        EXPECT_EQ(group->scale(Weight::regular), (platform::Size {1, 1}));
        // The square is the same at every weight: only the group moves.
        const auto shape = controller().shapes()->all().front();
        EXPECT_TRUE(shape->linkGeometryAcrossWeights());
    }

    // Files whose groups differ in number cannot be paired: the regular placement holds throughout.
    for (const auto& group : controller().groups()->all())
        controller().groups()->deleteObject(group);
    for (const auto& shape : controller().shapes()->all())
        controller().shapes()->deleteObject(shape);
    // Both files hold the same single square, so shapes and outlines match and the import
    // succeeds. The bold file wraps it in two groups against one, which is what prevents the
    // pairing.
    const auto unpaired = import(
        {{"icon-regular", file("translate(10 0)")},
            {"icon-bold",
                svgOf(R"~(<g transform="translate(40 0)"><g><rect width="10" height="10"/></g></g>)~")}})
                              .value();
    ASSERT_EQ(unpaired.size(), 1u);
    const auto group = controller().groups()->objectWithID(unpaired[0]);
    ASSERT_TRUE(group);
    // Black takes regular's offset, so the bold file's translation of 40 is not used.
    EXPECT_EQ(group->offset(Weight::black), group->offset(Weight::regular));
}

} // namespace
} // namespace OrvaneAppKit
