#include "SceneBuilding.h"

#include "KQCanvasSVG/SVGSceneWriter.h"
#include "KQCanvasSVG/SVGSerializer.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace KQCanvasSVG;
using namespace KQCanvasSVGTest;

namespace {

constexpr const char* prologue = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
constexpr const char* rootStart = "<svg viewBox=\"0 0 10 10\" xmlns=\"http://www.w3.org/2000/svg\" "
                                  "xmlns:xlink=\"http://www.w3.org/1999/xlink\">";

std::string text(const VectorScene& scene)
{
    return SVGSerializer::serialize(SVGSceneWriter::document(scene));
}

// The text between the root's start and end tags.
std::string body(const VectorScene& scene)
{
    const std::string all = text(scene);
    const std::size_t start = all.find('>', all.find("<svg")) + 1;
    return all.substr(start, all.size() - start - std::string("</svg>").size());
}

VectorGroup clippedGroup(std::vector<VectorGraphic> clip, std::vector<VectorGraphic> children = {})
{
    VectorGroup group = groupOf(std::move(children));
    group.clipPath = std::move(clip);
    return group;
}

} // namespace

TEST(SVGSceneWriter, WritesTheRootAndOneElementPerGraphic)
{
    const VectorScene scene
        = sceneOf({rectShape(0, 0, 10, 20, filled({1, 0, 0, 1}))}, platform::Rect::make(0, 0, 10, 20));
    EXPECT_EQ(text(scene),
        std::string(prologue)
            + "<svg viewBox=\"0 0 10 20\" xmlns=\"http://www.w3.org/2000/svg\" "
              "xmlns:xlink=\"http://www.w3.org/1999/xlink\"><rect height=\"20\" style=\"fill:#ff0000\" "
              "width=\"10\" "
              "x=\"0\" y=\"0\"/></svg>");

    VectorScene sized = scene;
    sized.intrinsicSize = platform::Size {24, 24};
    const VectorDocument document = SVGSceneWriter::document(sized);
    EXPECT_EQ(document.root.attributes["width"], "24");
    EXPECT_EQ(document.root.attributes["height"], "24");

    VectorScene negative = scene;
    negative.viewBox = platform::Rect::make(10, 0, -4, 2);
    EXPECT_EQ(SVGSceneWriter::document(negative).root.attributes["viewBox"], "6 0 4 2");
}

TEST(SVGSceneWriter, CommonAttributesOnlyWhenThereIsSomethingToSay)
{
    VectorGroup moved = groupOf({});
    moved.transform = platform::AffineTransform::translation(5, 0);
    moved.id = "g1";
    moved.style.classes = {"a", "b"};
    EXPECT_EQ(body(sceneOf({groupOf({}), moved})),
        "<g/><g class=\"a b\" id=\"g1\" transform=\"matrix(1 0 0 1 5 0)\"/>");
}

TEST(SVGSceneWriter, ClipPathsAreNumberedInDocumentOrder)
{
    const VectorScene scene
        = sceneOf({clippedGroup({rectShape(0, 0, 1, 1)}), clippedGroup({rectShape(0, 0, 2, 2)})});
    EXPECT_EQ(body(scene),
        "<defs><clipPath id=\"clip1\"><rect height=\"1\" width=\"1\" x=\"0\" y=\"0\"/></clipPath>"
        "<clipPath id=\"clip2\"><rect height=\"2\" width=\"2\" x=\"0\" y=\"0\"/></clipPath></defs>"
        "<g clip-path=\"url(#clip1)\"/><g clip-path=\"url(#clip2)\"/>");

    // A clip inside clip content gets the next number but is defined first; an empty list still
    // gives a clip path.
    const VectorScene nested
        = sceneOf({clippedGroup({clippedGroup({rectShape(0, 0, 1, 1)})}), clippedGroup({})});
    EXPECT_EQ(body(nested),
        "<defs><clipPath id=\"clip2\"><rect height=\"1\" width=\"1\" x=\"0\" y=\"0\"/></clipPath>"
        "<clipPath id=\"clip1\"><g clip-path=\"url(#clip2)\"/></clipPath><clipPath id=\"clip3\"/></defs>"
        "<g clip-path=\"url(#clip1)\"/><g clip-path=\"url(#clip3)\"/>");
}

TEST(SVGSceneWriter, WritesTheClipOfAShape)
{
    VectorShape shape = rectShape(0, 0, 10, 10);
    shape.clipPath = std::vector<VectorGraphic> {rectShape(0, 0, 5, 5)};
    // A kept clip-path attribute or declaration must not compete with the modelled clip.
    shape.source.attributes.set("clip-path", "url(#old)");
    shape.style.custom["clip-path"] = "url(#old)";
    EXPECT_EQ(body(sceneOf({shape})),
        "<defs><clipPath id=\"clip1\"><rect height=\"5\" width=\"5\" x=\"0\" y=\"0\"/></clipPath></defs>"
        "<rect clip-path=\"url(#clip1)\" height=\"10\" width=\"10\" x=\"0\" y=\"0\"/>");
}

TEST(SVGSceneWriter, GeneratedClipNamesAvoidIdentifiersInUse)
{
    VectorShape named = rectShape(0, 0, 1, 1);
    named.id = "clip1";
    const std::string written = body(sceneOf({named, clippedGroup({})}));
    EXPECT_NE(written.find("<clipPath id=\"clip2\"/>"), std::string::npos) << written;
    EXPECT_NE(written.find("<g clip-path=\"url(#clip2)\"/>"), std::string::npos) << written;
}

TEST(SVGSceneWriter, WritesGradientsAfterClipsInKeyOrder)
{
    VectorDefs defs;
    VectorGradient a;
    a.id = "a";
    a.stops = {{0, {1, 0, 0, 1}, 1.0}, {1, {0, 0, 1, 0.5}, 0.25}};
    VectorGradient b;
    b.id = "b";
    b.kind = VectorGradientKind::radial;
    b.units = VectorGradientUnits::userSpaceOnUse;
    b.spread = VectorSpreadMethod::reflect;
    b.cx = 0.5;
    b.fr = 0.25;
    b.x1 = 3;
    b.transform = platform::AffineTransform::scale(2, 2);
    defs.gradients.emplace("b", b);
    defs.gradients.emplace("a", a);
    EXPECT_EQ(body(sceneOf({clippedGroup({})}, platform::Rect::make(0, 0, 10, 10), defs)),
        "<defs><clipPath id=\"clip1\"/>"
        "<linearGradient id=\"a\"><stop offset=\"0\" stop-color=\"#ff0000\"/>"
        "<stop offset=\"1\" stop-color=\"#0000ff80\" stop-opacity=\"0.25\"/></linearGradient>"
        "<radialGradient cx=\"0.5\" fr=\"0.25\" gradientTransform=\"matrix(2 0 0 2 0 0)\" "
        "gradientUnits=\"userSpaceOnUse\" "
        "id=\"b\" spreadMethod=\"reflect\"/></defs><g clip-path=\"url(#clip1)\"/>");
}

TEST(SVGSceneWriter, PassesThroughOnlyWhatTheSceneDoesNotModel)
{
    VectorGroup group
        = groupOf({}, {"g", {{"fill", "blue"}, {"transform", "rotate(3)"}, {"data-name", "x"}}, {}});
    group.style = filled({0, 0, 1, 1});
    EXPECT_EQ(body(sceneOf({group})), "<g data-name=\"x\" style=\"fill:#0000ff\"/>");

    VectorImage image;
    image.href = "a.png";
    image.rect = platform::Rect::make(1, 2, 3, 4);
    image.source = {"image", {{"x", "9"}, {"xlink:href", "b.png"}, {"opacity", "0.5"}}, {}};
    EXPECT_EQ(
        body(sceneOf({image})), "<image height=\"4\" width=\"3\" x=\"1\" xlink:href=\"a.png\" y=\"2\"/>");

    // The primitive decides the element, whatever the source was.
    VectorShape shape = shapeOf(VectorPrimitive {VectorPrimitive::PathData {rectShape(0, 0, 1, 1).path}}, {},
        {"rect", {{"width", "1"}}, {}});
    EXPECT_EQ(body(sceneOf({shape})), "<path d=\"M0 0L1 0L1 1L0 1L0 0Z\"/>");
}

TEST(SVGSceneWriter, TextAndForeignElementsAreWrittenAsRead)
{
    const VectorElement element {"text", {{"x", "1"}}, {VectorNode::text("Hi")}};
    const VectorText read {element, platform::AffineTransform::translation(9, 9), filled({1, 0, 0, 1}), {}};
    EXPECT_EQ(body(sceneOf({read})), "<text x=\"1\">Hi</text>");

    // Prefixed group names are written by their local name; verbatim elements keep theirs.
    const VectorElement root {"svg", {{"xmlns:svg", "http://www.w3.org/2000/svg"}}, {}};
    const VectorForeign foreign {{"svg:foreignObject", {}, {}}, {}, {}};
    const std::string written = text(
        sceneOf({groupOf({}, {"svg:g", {}, {}}), foreign}, platform::Rect::make(0, 0, 10, 10), {}, root));
    EXPECT_NE(written.find("<g/><svg:foreignObject/>"), std::string::npos) << written;
    EXPECT_NE(written.find("xmlns:svg=\"http://www.w3.org/2000/svg\""), std::string::npos) << written;
}

TEST(SVGSceneWriter, WritesReferencedDefinitionsAndDropsUnresolvedReferences)
{
    VectorDefs defs;
    defs.elementsByID.emplace("m",
        VectorElement {"mask", {{"id", "m"}},
            {VectorNode::element({"rect", {{"filter", "url(#f)"}, {"width", "1"}}, {}})}});
    defs.elementsByID.emplace("f", VectorElement {"filter", {{"id", "f"}}, {}});
    defs.elementsByID.emplace("unused", VectorElement {"filter", {{"id", "unused"}}, {}});
    VectorGroup masked = groupOf({}, {"g", {{"mask", "url(#m)"}, {"marker-end", "url(#gone)"}}, {}});
    VectorShape painted = rectShape(0, 0, 1, 1);
    painted.style.fill = VectorPaint::reference("missing", VectorColor {0, 1, 0, 1});
    painted.style.stroke = VectorPaint::reference("missing");
    painted.style.custom["filter"] = "url(#nowhere)";
    const VectorForeign foreign {
        {"use", {{"style", "fill:url('#nope') red;opacity:0.5;filter:url(#x)"}}, {}}, {}, {}};
    EXPECT_EQ(body(sceneOf({masked, painted, foreign}, platform::Rect::make(0, 0, 10, 10), defs)),
        "<defs><mask id=\"m\"><rect filter=\"url(#f)\" width=\"1\"/></mask><filter id=\"f\"/></defs>"
        "<g mask=\"url(#m)\"/><rect height=\"1\" style=\"fill:#00ff00;stroke:none\" width=\"1\" x=\"0\" "
        "y=\"0\"/>"
        "<use style=\"fill:red;opacity:0.5\"/>");
}

TEST(SVGSceneWriter, DeclaresOrDropsForeignNamespacePrefixes)
{
    const VectorElement root {"svg", {{"xmlns:inkscape", "http://www.inkscape.org/namespaces/inkscape"}}, {}};
    VectorGroup group = groupOf({}, {"g", {{"inkscape:label", "Layer"}, {"sodipodi:role", "line"}}, {}});
    const std::string written = text(sceneOf({group}, platform::Rect::make(0, 0, 10, 10), {}, root));
    EXPECT_NE(written.find("<g inkscape:label=\"Layer\"/>"), std::string::npos) << written;
    EXPECT_NE(
        written.find("xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\""), std::string::npos);
    EXPECT_EQ(written.find("sodipodi"), std::string::npos) << written;

    // A foreign element that declares its own prefix keeps it without help from the root.
    const VectorForeign own {{"x:thing", {{"xmlns:x", "urn:x"}, {"x:a", "1"}}, {}}, {}, {}};
    EXPECT_EQ(body(sceneOf({own})), "<x:thing x:a=\"1\" xmlns:x=\"urn:x\"/>");
    const VectorForeign orphan {{"y:thing", {{"y:a", "1"}}, {}}, {}, {}};
    EXPECT_EQ(body(sceneOf({orphan})), "<thing/>");
}

TEST(SVGSceneWriter, LeavesOutValuesThatAreNotFinite)
{
    VectorShape broken = rectShape(0, 0, 1, 1);
    broken.transform.tx = std::nan("");
    const VectorShape huge = shapeOf(VectorPrimitive {VectorPrimitive::Circle {{0, 0}, INFINITY}});
    VectorGroup group = groupOf({rectShape(0, 0, 2, 2)});
    group.transform.a = INFINITY;
    VectorDefs defs;
    VectorGradient gradient;
    gradient.id = "g";
    gradient.x1 = std::nan("");
    gradient.x2 = 1;
    gradient.transform = platform::AffineTransform {NAN, 0, 0, 1, 0, 0};
    gradient.stops = {{NAN, {1, 0, 0, 1}, std::nullopt}, {0.5, {NAN, 0, 0, 1}, NAN}};
    defs.gradients.emplace("g", gradient);
    VectorScene scene
        = sceneOf({broken, huge, group, rectShape(0, 0, 3, 3)}, platform::Rect::make(0, NAN, 1, 1), defs);
    scene.intrinsicSize = platform::Size {INFINITY, 2};
    const std::string written = text(scene);
    EXPECT_EQ(written.find("nan"), std::string::npos);
    EXPECT_EQ(written.find("inf"), std::string::npos);
    EXPECT_EQ(body(scene),
        "<defs><linearGradient id=\"g\" x2=\"1\"><stop offset=\"0.5\" "
        "stop-color=\"#000000\"/></linearGradient></defs>"
        "<rect height=\"3\" width=\"3\" x=\"0\" y=\"0\"/>");
    EXPECT_NE(written.find("viewBox=\"0 0 0 0\""), std::string::npos);
    EXPECT_EQ(written.find("width=\"inf"), std::string::npos);
}
