// The lines about stored JSON fields that do not read, and the proxy layer override lookup.

#include "PackageTestSupport.h"

#include "OrvaneCore/Document/DecodeCache.h"
#include "OrvaneCore/Package/ProxyLayerOverrideLookup.h"
#include "OrvaneCore/Package/StoredJSONProblem.h"
#include "OrvaneCore/Values/ValueJSON.h"

#include <cctype>
#include <gtest/gtest.h>

namespace OrvaneCore::PackageTesting {
namespace {

// Writes a stored text as a file would hold it, keeping every other field and link.
template<class Model> void setStored(Model& object, const std::string& key, std::string text)
{
    auto record = *object.encode();
    record.insert_or_assign(key, KQFile::ObjectValue(std::move(text)));
    ASSERT_TRUE(object.decode(record).has_value());
}

std::string line(const std::string& label, const std::string& field, const std::string& problem)
{
    return label + ": the " + field + " data is unreadable (" + problem
        + "). It shows defaults; editing it will overwrite the stored data.";
}

TEST(StoredJSONWarnings, ProblemTexts)
{
    EXPECT_EQ(storedJSONProblem<Knockout>(JSONText()), std::nullopt);
    EXPECT_EQ(storedJSONProblem<Knockout>(JSONText(encodeValueJSON(Knockout::none()))), std::nullopt);
    EXPECT_EQ(storedJSONProblem<Knockout>(JSONText("[]")), "wrong type at ");
    EXPECT_EQ(
        storedJSONProblem<Knockout>(JSONText(R"({"enabled": true})")), "missing field \u201Cwidth\u201D");
    EXPECT_EQ(storedJSONProblem<Knockout>(JSONText(R"({"enabled": true, "width": {"isVariable": 1}})")),
        "wrong type at width.isVariable");
    EXPECT_EQ(
        storedJSONProblem<std::vector<std::string>>(JSONText(R"(["a", null])")), "missing value at Index 1");
    EXPECT_EQ(storedJSONProblem<Knockout>(JSONText("\xFF")), "not valid UTF-8");
    const auto corrupted = storedJSONProblem<Knockout>(JSONText("{nope"));
    ASSERT_TRUE(corrupted.has_value());
    EXPECT_TRUE(corrupted->starts_with("corrupted data (")) << *corrupted;
}

TEST(StoredJSONWarnings, EmptyDocumentAndEmptyFieldsGiveNoLines)
{
    auto controller = OrvaneModelController::create();
    EXPECT_TRUE(controller->storedJSONWarnings().empty());
    controller->shapes()->newObject()->setGeometry(ShapeGeometry::ellipse(platform::Rect {{0, 0}, {1, 1}}));
    controller->groups()->newObject();
    controller->alternates()->newObject();
    controller->proxies()->newObject();
    controller->document();
    EXPECT_TRUE(controller->storedJSONWarnings().empty());
}

TEST(StoredJSONWarnings, LinesInScanOrder)
{
    auto controller = OrvaneModelController::create();
    auto shape = controller->shapes()->newObject();
    shape->setName("Base");
    setStored(*shape, "fillJSON", "[]");
    setStored(*shape, "knockoutJSON", R"({"enabled": true})");
    for (int i = 0; i < 2; ++i)
        setStored(*controller->clipMasks()->newObject(), "colourOverrideJSON", "1");
    auto clip = controller->clipMasks()->all().front();
    setStored(*clip, "knockoutJSON", "bad, and not scanned");
    setStored(*controller->document(), "animationPaletteJSON", "bad, and not scanned");
    setStored(*controller->document(), "presentationJSON", "[]");
    auto group = controller->groups()->newObject();
    group->setName("");
    setStored(*group, "weightValuesJSON", "[]");
    auto lonely = controller->alternates()->newObject();
    setStored(*lonely, "localeSetJSON", "{}");

    const std::vector<std::string> expected {
        line("Shape \u201C"
             "Base\u201D",
            "fill", "wrong type at "),
        line("Shape \u201C"
             "Base\u201D",
            "knockout", "missing field \u201Cwidth\u201D"),
        line("Group \u201C\u201D", "per-weight geometry", "wrong type at "),
        line("Clipping Group", "colour override", "wrong type at "),
        line("Clipping Group", "colour override", "wrong type at "),
        line("Variant separate alternate", "locale set", "wrong type at "),
        line("Document settings", "presentation", "wrong type at "),
    };
    EXPECT_EQ(controller->storedJSONWarnings(), expected);
}

// The scan run as a document is opened leaves the values it decoded for the reads that follow
// (the first compile reads every shape's), so that they find them instead of decoding them again.
TEST(StoredJSONWarnings, TheValuesTheScanDecodedAreReadWithoutDecodingAgain)
{
    auto controller = OrvaneModelController::create();
    std::vector<std::shared_ptr<ShapeModel>> shapes;
    for (int index = 0; index < 3; ++index) {
        auto shape = controller->shapes()->newObject();
        const double x = 10.0 * index;
        shape->setMasterGeometries(ShapeGeometry::rectangle(platform::Rect::make(x, 0, 8, 8)),
            ShapeGeometry::rectangle(platform::Rect::make(x, 0, 4, 4)),
            ShapeGeometry::rectangle(platform::Rect::make(x, 0, 16, 16)));
        shape->setFill(Paint::defaultPaint());
        // New text objects, as a read of the file gives them: no memo of the model answers them.
        for (const auto& [key, text] : {std::pair {"geometryJSON", shape->geometryJSON().text()},
                 std::pair {"weightValuesJSON", shape->weightValuesJSON().text()},
                 std::pair {"fillJSON", shape->fillJSON().text()}})
            setStored(*shape, key, text);
        shapes.push_back(shape);
    }
    DecodeCache::shared().removeAll();
    DecodeCache::forgetRecentValuesEverywhere();
    EXPECT_TRUE(controller->storedJSONWarnings().empty());
    const std::size_t decoded = DecodeCache::shared().count();
    for (const auto& shape : shapes) {
        EXPECT_TRUE(shape->overrideGeometry(Weight::black).has_value());
        (void)shape->geometry();
        (void)shape->fill();
    }
    EXPECT_GT(decoded, 0U);
    EXPECT_EQ(DecodeCache::shared().count(), decoded) << "a read decoded a text the scan had decoded";
}

TEST(StoredJSONWarnings, AlternateLabelsFollowTheParentVariantsRole)
{
    auto controller = OrvaneModelController::create();
    const auto labelled = [&](const std::optional<std::string>& roleRaw) {
        auto alternate = controller->alternates()->newObject();
        if (roleRaw) {
            auto variant = controller->variants()->newObject();
            setStored(*variant, "roleRaw", *roleRaw);
            alternate->setParentVariant(variant);
        }
        setStored(*alternate, "leftMarginJSON", "[]");
        auto lines = controller->storedJSONWarnings();
        controller->alternates()->deleteObject(alternate);
        return lines.size() == 1 ? lines[0].substr(0, lines[0].find(':')) : std::string("?");
    };
    EXPECT_EQ(labelled(std::nullopt), "Variant separate alternate");
    EXPECT_EQ(labelled("separate"), "Variant separate alternate");
    EXPECT_EQ(labelled("primary"), "Variant primary alternate");
    EXPECT_EQ(labelled("something else"), "Variant primary alternate");
}

TEST(StoredJSONWarnings, ProxyPlacementIsCheckedAsThePlacementTheProxyReads)
{
    auto controller = OrvaneModelController::create();
    auto proxy = controller->proxies()->newObject();
    proxy->setName("Arrow");
    // The older fit form, without mirror and rotation, reads as a placement: no line.
    proxy->setPlacement(Weighted<InstancePlacement>(InstancePlacement {2, false, 1, 1, 0}));
    auto older = controller->proxies()->newObject();
    older->setName("Fit");
    setStored(*older, "fitJSON", encodeValueJSON(Weighted<ProxyFit>(ProxyFit {2, 1, 1})));
    EXPECT_TRUE(controller->storedJSONWarnings().empty());

    setStored(
        *proxy, "fitJSON", R"({"isVariable": false, "ultralight": {"scale": 1, "offsetX": 0, "offsetY": 0},
        "regular": {"scale": 1, "offsetX": 0, "offsetY": 0, "flippedH": "yes"},
        "black": {"scale": 1, "offsetX": 0, "offsetY": 0}})");
    EXPECT_EQ(controller->storedJSONWarnings(),
        std::vector<std::string> {line("Proxy \u201C"
                                       "Arrow\u201D",
            "placement", "wrong type at regular.flippedH")});
}

TEST(StoredJSONWarnings, ProxyTargetOutsideItsVariant)
{
    auto controller = OrvaneModelController::create();
    auto target = controller->variants()->newObject();
    auto other = controller->variants()->newObject();
    auto own = controller->alternates()->newObject();
    own->setParentVariant(target);
    auto foreign = controller->alternates()->newObject();
    foreign->setParentVariant(other);
    auto orphan = controller->alternates()->newObject();
    const std::string stray
        = "Proxy \u201CArrow\u201D names an alternate outside its target variant; it resolves to the "
          "target's primary alternate instead.";
    struct Case {
        std::shared_ptr<VariantModel> variant;
        std::shared_ptr<AlternateModel> alternate;
        bool reported;
    };
    for (const Case& c : std::vector<Case> {{target, own, false}, {nullptr, foreign, false},
             {target, nullptr, false}, {target, foreign, true}, {target, orphan, true}}) {
        auto proxy = controller->proxies()->newObject();
        proxy->setName("Arrow");
        proxy->setTarget(c.variant);
        proxy->setTargetAlternate(c.alternate);
        // A field line of the first pass comes before the target line of the second.
        setStored(*proxy, "layerOverridesJSON", "[]");
        auto expected = std::vector<std::string> {line("Proxy \u201C"
                                                       "Arrow\u201D",
            "layer overrides", "wrong type at ")};
        if (c.reported)
            expected.push_back(stray);
        EXPECT_EQ(controller->storedJSONWarnings(), expected);
        controller->proxies()->deleteObject(proxy);
    }
}

TEST(StoredJSONWarnings, LayerOverridesKeyedInLowerCaseStillMatch)
{
    const auto layer = modelID("LayerModel", 0xAB);
    const Weighted<ProxyLayerOverride> turned(ProxyLayerOverride {1, 2, 0.5, true, false});
    std::string lower = layer.stringValue();
    for (std::size_t i = lower.find('/'); i < lower.size(); ++i)
        lower[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower[i])));
    ASSERT_NE(lower, layer.stringValue());
    EXPECT_EQ(layerOverride({{lower, turned}}, layer), turned);
    EXPECT_EQ(layerOverride({{layer.stringValue(), turned}}, layer), turned);
    EXPECT_EQ(layerOverride({{lower, turned}}, modelID("LayerModel", 0xAC)), std::nullopt);
    EXPECT_EQ(layerOverride({{"not an identifier", turned}}, layer), std::nullopt);
}

} // namespace
} // namespace OrvaneCore::PackageTesting
