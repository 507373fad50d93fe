// Reading the golden packages of each format version, refusing newer ones, and saving and
// opening a document with every model class.

#include "PackageTestSupport.h"

#include "OrvaneCore/Values/ValueJSON.h"
#include "platform/foundation/JSONSerialization.h"

#include <gtest/gtest.h>

namespace OrvaneCore::PackageTesting {
namespace {

using Messages = std::vector<std::string>;

// A failed read is recorded as a test failure and then returned as an empty list. A caller that
// expects no messages would match that list, but the test has already been marked as failed with
// the golden's name and the error text.
Messages readOK(OrvaneModelController& controller, std::string_view golden)
{
    const auto package = goldenPackage(golden);
    auto messages = controller.read(package, {});
    EXPECT_TRUE(messages.has_value())
        << golden << ": " << (messages ? "" : messages.error().errorDescription());
    return messages ? *messages : Messages {};
}

// A count other than one is recorded without stopping the test. An empty collection then gives
// null, and one with several objects gives the first.
template<class Model> std::shared_ptr<Model> only(const OrvaneModelController::Collection<Model>& collection)
{
    EXPECT_EQ(collection->count(), 1u);
    auto all = collection->all();
    return all.empty() ? nullptr : all.front();
}

// Returns the first object with the name in the collection's order, so a second one of the same
// name goes unnoticed. A miss records a failure and returns null.
template<class Model>
std::shared_ptr<Model> named(
    const OrvaneModelController::Collection<Model>& collection, std::string_view name)
{
    for (auto& object : collection->all()) {
        if (object->name() == name)
            return object;
    }
    ADD_FAILURE() << "nothing named " << name;
    return nullptr;
}

TEST(DocumentPackage, Version1SplitsAlternatesAndMakesProxies)
{
    auto controller = OrvaneModelController::create();
    EXPECT_EQ(readOK(*controller, "v01"), Messages {});
    const auto variant = only(controller->variants());
    const auto alternate = only(controller->alternates());
    // The lines below dereference both objects, so a missing one has to end the test here.
    ASSERT_TRUE(variant && alternate);
    EXPECT_EQ(alternate->parentVariant(), variant);
    EXPECT_EQ(alternate->baseline(), 12);
    EXPECT_EQ(alternate->capline(), 70);
    EXPECT_EQ(alternate->leftMargin(), Weighted<double>(4.0));
    for (const auto& layer : controller->layers()->all())
        EXPECT_EQ(layer->alternate(), alternate) << layer->name();

    const auto proxy = only(controller->proxies());
    ASSERT_TRUE(proxy);
    EXPECT_EQ(proxy->name(), "Arrow");
    EXPECT_EQ(proxy->parentLayer(), named(controller->layers(), "Arrow"));
    EXPECT_EQ(proxy->target(), variant);
    EXPECT_FALSE(proxy->linkedAcrossWeights());
    EXPECT_EQ(proxy->placement(), Weighted<InstancePlacement>(InstancePlacement {0.5, false, 3, 0, 0}));
    // The rectangle got linked corners on the way through version 5.
    EXPECT_TRUE(named(controller->shapes(), "Square")->cornersLinked());
    EXPECT_TRUE(controller->topologyConformNotes().empty());
    EXPECT_TRUE(controller->overrideUnitLiftNotes().empty());
    // The stored version is old enough, but the warning also depends on what the document holds,
    // so an old version alone does not bring it up.
    EXPECT_EQ(controller->overrideBehaviourChangeWarning(1), std::nullopt);
}

TEST(DocumentPackage, Version2TurnsAdornmentLayersIntoGroupsAndAdornments)
{
    auto controller = OrvaneModelController::create();
    EXPECT_EQ(readOK(*controller, "v02"), Messages {});
    const auto slashLayer = named(controller->layers(), "Slash layer");
    const auto badgeLayer = named(controller->layers(), "Badge layer");
    EXPECT_EQ(slashLayer->roleRaw(), "slash");
    EXPECT_EQ(badgeLayer->roleRaw(), "badge");

    const auto slashGroup = named(controller->groups(), "Slash");
    EXPECT_EQ(slashGroup->parentLayer(), slashLayer);
    EXPECT_EQ(slashGroup->adornmentKind(), AdornmentKind::slash);
    EXPECT_EQ(named(controller->shapes(), "Bar")->parentGroup(), slashGroup);
    // The shape is moved rather than linked twice: its layer link is cleared when it goes into the
    // group, while the proxy named "Stays" keeps its link to the layer.
    EXPECT_EQ(named(controller->shapes(), "Bar")->parentLayer(), nullptr);
    EXPECT_EQ(named(controller->proxies(), "Stays")->parentLayer(), slashLayer);

    const auto badge = only(controller->adornments());
    EXPECT_EQ(badge->name(), "Badge");
    EXPECT_EQ(badge->kind(), AdornmentKind::badgePlate);
    EXPECT_EQ(badge->parentLayer(), badgeLayer);
    // The adornment and its group share the name "Badge", which is no conflict because the lookup
    // searches one collection at a time. The chain checked here runs from the layer to the
    // adornment, to the group, to the shape.
    const auto definition = named(controller->groups(), "Badge");
    EXPECT_EQ(definition->parentAdornment(), badge);
    EXPECT_EQ(named(controller->shapes(), "Plate")->parentGroup(), definition);
    // The file has two layers, but they must not end up with an alternate each.
    EXPECT_EQ(controller->alternates()->count(), 1u);
}

TEST(DocumentPackage, Version5LinksRectangleCornersOnly)
{
    auto controller = OrvaneModelController::create();
    EXPECT_EQ(readOK(*controller, "v05"), Messages {});
    EXPECT_TRUE(named(controller->shapes(), "Square")->cornersLinked());
    // The second shape guards the limit of the step: an upgrade that linked the corners of each
    // shape it met would pass the line above and fail here.
    EXPECT_FALSE(named(controller->shapes(), "Round")->cornersLinked());
}

TEST(DocumentPackage, Version8GivesKnockoutsAnErasingFill)
{
    auto controller = OrvaneModelController::create();
    EXPECT_EQ(readOK(*controller, "v08"), Messages {});
    const auto hole = named(controller->shapes(), "Hole");
    // Decodes the stored text itself, so the check covers what the upgrade wrote.
    EXPECT_EQ(decodeCachedJSON<Paint>(hole->fillJSON()), Paint::eraseEverywhere());
    EXPECT_TRUE(hole->hasFill());
    EXPECT_FALSE(hole->isValueDrivenShadingStep());
}

TEST(DocumentPackage, Version9LiftsUnitSettingsAndWarns)
{
    // The undo manager is needed for the later check that the upgrade leaves nothing to undo.
    ControllerWithUndo document;
    auto& controller = *document.controller;
    const Messages messages = readOK(controller, "v09");
    // An unreadable stroke does not fail the read; it is reported in the returned messages, while
    // the notes about lifted settings are kept on the controller and asked for separately.
    EXPECT_EQ(messages,
        Messages {
            "Shape \u201CDot\u201D: the stroke data is unreadable (wrong type at paint). It shows defaults; "
            "editing it will overwrite the stored data."});
    EXPECT_EQ(controller.overrideUnitLiftNotes(),
        Messages {
            "\u201C"
            "Badge\u201D now owns its shapes' knockout and animation settings, and they didn't all agree "
            "on Can Pulse (now on) and Magic Replace tags (it now uses \u201C"
            "Dot\u201D's). Check the group's "
            "settings in the inspector."});
    const auto badge = named(controller.groups(), "Badge");
    // Where the shapes disagree, a flag that is on in one of them turns the group's on, so the
    // group can pulse though Dot cannot. Tags cannot be combined that way, so the group takes
    // Dot's.
    EXPECT_TRUE(badge->canPulse());
    EXPECT_EQ(badge->tags(), std::vector<std::string> {"dot"});
    // The shapes keep their own settings, and the lift is part of the loaded document.
    EXPECT_FALSE(named(controller.shapes(), "Dot")->canPulse());
    EXPECT_FALSE(document.undo->canUndo());
    // The answer depends on the version passed in and on the document as it stands: 9 gives the
    // warning and 10 does not.
    EXPECT_EQ(controller.overrideBehaviourChangeWarning(9),
        "The behaviour of groups that override their children's colour mode has changed. Now, it causes "
        "transparent "
        "shapes to merge into one layer, which is usually the desirable behaviour.");
    EXPECT_EQ(controller.overrideBehaviourChangeWarning(10), std::nullopt);
    // This changes the loaded document, so it has to follow the checks above. Without an override
    // value on the group, version 9 no longer gives the warning.
    badge->setColourOverride(std::nullopt);
    EXPECT_EQ(controller.overrideBehaviourChangeWarning(9), std::nullopt);
}

TEST(DocumentPackage, Version11ConformsOverridesWithOneNotePerShape)
{
    auto controller = OrvaneModelController::create();
    EXPECT_EQ(readOK(*controller, "v11"), Messages {});
    // The read itself returns no messages; the changed path is told only through this list, in one
    // note that covers the count, order and direction of the points together.
    EXPECT_EQ(controller->topologyConformNotes(),
        Messages {
            "\u201CWedge\u201D's path had a different structure at Black than at Regular (a different number "
            "of "
            "points, order, or direction). It now follows Regular's structure, keeping that weight's point "
            "positions; check it at Black."});
    EXPECT_TRUE(controller->overrideUnitLiftNotes().empty());
    const auto wedge = named(controller->shapes(), "Wedge");
    // Stored path overrides keep per-node values; read back onto Regular's path they give the
    // conformed Black path.
    const auto values = wedge->weightValues();
    ASSERT_TRUE(values.black.has_value());
    // The checks below read through this pointer, so a geometry that is not a path has to stop the
    // test.
    const auto* black = values.black->geometry.as<PathGeometry>();
    ASSERT_NE(black, nullptr);
    // Regular's node order with the Black points: (0,0), (12,0), (0,12).
    ASSERT_EQ(black->subpaths.at(0).nodes.size(), 3u);
    EXPECT_EQ(black->subpaths[0].nodes[1].point, (platform::Point {12, 0}));
    EXPECT_EQ(black->subpaths[0].nodes[2].point, (platform::Point {0, 12}));
    // Positions alone would not show which node was matched. The equal identifier shows that
    // Black's second node is the same node as Regular's second.
    EXPECT_EQ(black->subpaths[0].nodes[1].id, wedge->geometry().as<PathGeometry>()->subpaths[0].nodes[1].id);
}

TEST(DocumentPackage, Version12FoldsProxyRotationsIntoTheirFits)
{
    auto controller = OrvaneModelController::create();
    EXPECT_EQ(readOK(*controller, "v12"), Messages {});
    const auto fixed = named(controller->proxies(), "Fixed");
    // The rotation is moved, not copied: the proxy's own value ends at 0 and the 40 is found in
    // the placement, the same at each weight, so the placement does not become variable.
    EXPECT_EQ(fixed->rotation(), 0);
    EXPECT_EQ(fixed->placement(), Weighted<InstancePlacement>(InstancePlacement {1, false, 0, 0, 40}));
    EXPECT_FALSE(fixed->placement().isVariable());
    const auto varied = named(controller->proxies(), "Varied")->placement();
    EXPECT_TRUE(varied.isVariable());
    // A proxy whose placement differs by weight keeps a rotation for each one, here 35, 40 and 45,
    // instead of a single shared angle.
    EXPECT_EQ(varied.ultralight.rotation, 35);
    EXPECT_EQ(varied.regular.rotation, 40);
    EXPECT_EQ(varied.black.rotation, 45);
    const auto still = named(controller->proxies(), "Still");
    EXPECT_EQ(still->placement().regular.rotation, 7);
    EXPECT_TRUE(controller->topologyConformNotes().empty());
}

TEST(DocumentPackage, Version13ReportsInTheReportsOrder)
{
    auto controller = OrvaneModelController::create();
    const Messages messages = readOK(*controller, "v13");
    // Asserted before the list is indexed, since reading past its end is undefined. The order is
    // part of what is tested: a skipped type, a value that was reset, unreadable data, then a link
    // that does not fit.
    ASSERT_EQ(messages.size(), 5u);
    EXPECT_EQ(messages[0], "Unknown object type \u201CMysteryModel\u201D was skipped.");
    // Only the opening words and the field's name are checked, which leaves the rest of the
    // wording free to change.
    EXPECT_TRUE(messages[1].starts_with("A stored value failed to load and was reset: ")) << messages[1];
    EXPECT_NE(messages[1].find("zOrder"), std::string::npos) << messages[1];
    // The place after "at" is empty because the knockout value as a whole has the wrong type; an
    // error deeper down names its path, as "regular.rotation" does in the next message.
    EXPECT_EQ(messages[2],
        "Shape \u201CRing\u201D: the knockout data is unreadable (wrong type at ). It shows defaults; "
        "editing it will overwrite the stored data.");
    // The placement is checked as the proxy reads it, so a rotation of the wrong type is reported.
    EXPECT_EQ(messages[3],
        "Proxy \u201CStray\u201D: the placement data is unreadable (wrong type at regular.rotation). "
        "It shows defaults; editing it will overwrite the stored data.");
    // The same proxy is reported a second time, because its placement and its link are checked
    // separately.
    EXPECT_EQ(messages[4],
        "Proxy \u201CStray\u201D names an alternate outside its target variant; it resolves to the "
        "target's primary alternate instead.");
    EXPECT_EQ(controller->documents()->count(), 1u);
}

TEST(DocumentPackage, NewerVersionIsRefusedAndNothingChanges)
{
    auto controller = OrvaneModelController::create();
    // Something has to be loaded first, or the refused read would have nothing to destroy.
    readOK(*controller, "v11");
    // Kept as a copy taken before the refused read, so the comparison below is with the earlier
    // state and not with the list itself.
    const auto notes = controller->topologyConformNotes();
    const auto result = controller->read(goldenPackage("v14"), {});
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().errorDescription(),
        "This document was created by a newer version of the app and can\u2019t be opened.");
    EXPECT_EQ(result.error().recoverySuggestion(), "Update to the latest version to open it.");
    // The version has to be judged before anything is replaced: the two shapes and the note from
    // the first read are still there.
    EXPECT_EQ(controller->shapes()->count(), 2u);
    EXPECT_EQ(controller->topologyConformNotes(), notes);

    // Version 0 is a well-formed number below the range that can be upgraded, so it gets its own
    // error and not the one for newer documents.
    const auto older = controller->read(packageWithData(R"({"version": 0, "objects": {}})"), {});
    ASSERT_FALSE(older.has_value());
    EXPECT_EQ(older.error().errorDescription(),
        "This document is in an older format that this version can\u2019t upgrade.");
}

TEST(DocumentPackage, StoredFormatVersionProbe)
{
    EXPECT_EQ(OrvaneModelController::storedFormatVersion(goldenPackage("v09")), 9);
    EXPECT_EQ(
        OrvaneModelController::storedFormatVersion(platform::FileWrapper::regularFile({})), std::nullopt);
    EXPECT_EQ(OrvaneModelController::storedFormatVersion(platform::FileWrapper::directory()), std::nullopt);
    // None of these is converted: text holding digits stays text, 13.5 is not rounded and true is
    // not read as 1.
    for (const char* text :
        {"[13]", R"({"version": "13"})", R"({"version": 13.5})", R"({"version": true})", "not json"})
        EXPECT_EQ(OrvaneModelController::storedFormatVersion(packageWithData(text)), std::nullopt) << text;
    // Only the root's own member counts, the last of repeated ones, as the stored tree reads it.
    const std::pair<const char*, std::optional<std::int64_t>> members[] {
        {R"({"meta": {"version": 9}, "version": 13})", 13},
        {R"({"meta": {"version": 9}})", std::nullopt},
        {R"({"objects": [{"version": 3}, [4]], "version": 12})", 12},
        {R"({"version": 9, "version": 13})", 13},
        {R"({"version": {"major": 13}})", std::nullopt},
        {R"({"version": [13]})", std::nullopt},
        {R"({"version": 18446744073709551615})", std::nullopt},
        {R"({"version": -2})", -2},
        {R"({"version": 13)", std::nullopt},
    };
    // 18446744073709551615 is one less than 2 to the power 64, too large for a signed 64-bit
    // number, and must give nothing instead of wrapping to -1. -2 is returned as it is, because
    // the probe reports the version without judging it. The last text lacks its closing brace, so
    // the 13 already seen must be dropped.
    for (const auto& [text, expected] : members)
        EXPECT_EQ(OrvaneModelController::storedFormatVersion(packageWithData(text)), expected) << text;
}

TEST(DocumentPackage, NormalisersRunAfterTheProxyNormaliserWithUndoOff)
{
    ControllerWithUndo document;
    std::vector<std::string> seen;
    // Notes the rotation as it is at the moment of the call, then renames the proxy, which would
    // register an undo step if undo were on.
    const OrvaneModelController::PostReadNormaliser normaliser = [&](OrvaneModelController& controller) {
        seen.push_back(std::to_string(named(controller.proxies(), "Fixed")->rotation()));
        named(controller.proxies(), "Fixed")->setName("Renamed");
    };
    ASSERT_TRUE(document.controller->read(goldenPackage("v12"), {normaliser}).has_value());
    // std::to_string prints a double with six decimals. The 0 shows that the proxy's rotation had
    // already been folded away, and the single entry that the normaliser ran once.
    EXPECT_EQ(seen, std::vector<std::string> {"0.000000"});
    EXPECT_EQ(named(document.controller->proxies(), "Renamed")->rotation(), 0);
    EXPECT_FALSE(document.undo->canUndo());
    // Undo is off only during the read; if it stayed off, later edits could not be undone.
    EXPECT_TRUE(document.undo->isUndoRegistrationEnabled());
}

// Every model class, with values away from their defaults and links between them.
void buildDocument(OrvaneModelController& controller)
{
    // A new controller already has its document object, so this one is changed while the other ten
    // classes each get a new object.
    controller.document()->setSymbolName("bolt");
    auto variant = controller.variants()->newObject();
    variant->setNameSuffix(".fill");
    auto alternate = controller.alternates()->newObject();
    alternate->setParentVariant(variant);
    alternate->setBaseline(11);
    // The three weights differ, so a save that kept only one of them would show up in the
    // comparison.
    alternate->setLeftMargin(Weighted<double>(true, 1, 2, 3));
    auto layer = controller.layers()->newObject();
    layer->setName("Base");
    layer->setAlternate(alternate);
    layer->setCompositePaint(Paint::noneEverywhere());
    auto group = controller.groups()->newObject();
    group->setName("Badge");
    group->setParentLayer(layer);
    group->setOverridesChildColours(true);
    group->setColourOverride(ColorOverride {Paint::defaultPaint(), std::nullopt});
    auto clip = controller.clipMasks()->newObject();
    clip->setParentGroup(group);
    clip->setCanRotate(true);
    auto shape = controller.shapes()->newObject();
    shape->setName("Ring");
    // The start of the chain that the round trip follows back through clip mask, group, layer and
    // alternate to the variant.
    shape->setClipMask(clip);
    shape->setGeometry(ShapeGeometry::ellipse(platform::Rect {{1, 2}, {30, 40}}));
    shape->setKnockout(Knockout {true, Weighted<double>(2.0)});
    shape->setZOrder(4);
    auto image = controller.images()->newObject();
    image->setName("Trace");
    image->setParentLayer(layer);
    auto proxy = controller.proxies()->newObject();
    proxy->setName("Arrow");
    proxy->setTarget(variant);
    proxy->setParentGroup(group);
    proxy->setPlacement(Weighted<InstancePlacement>(InstancePlacement {2, true, 3, 4, 5}));
    auto adornment = controller.adornments()->newObject();
    adornment->setName("Plate");
    adornment->setParentLayer(layer);
    auto slash = controller.slashes()->newObject();
    slash->setName("Cross");
    slash->setParentLayer(layer);
    slash->setKnockout(Knockout {true, Weighted<double>(1.0)});
}

// Every object's record, by identifier text, over all eleven collections.
std::map<std::string, KQFile::ObjectDictionary> records(const OrvaneModelController& controller)
{
    std::map<std::string, KQFile::ObjectDictionary> all;
    for (const auto& [type, collection] : controller.allCollections()) {
        for (const auto& object : collection->all()) {
            // The collections hand out objects of different classes, and this cast reaches the
            // encoding interface they share.
            auto coding = std::dynamic_pointer_cast<KQFile::ModelObjectCoding>(object);
            auto record = coding->encode();
            EXPECT_TRUE(record.has_value());
            // Keyed by identifier, so two controllers compare equal whatever order their
            // collections are in, but only if the identifiers survive too.
            all[object->id().stringValue()] = *record;
        }
    }
    return all;
}

TEST(DocumentPackage, SaveAndOpenRoundTripsEveryModelClass)
{
    auto original = OrvaneModelController::create();
    buildDocument(*original);
    const auto package = original->makeFileWrapper();
    ASSERT_TRUE(package.has_value());
    EXPECT_EQ(OrvaneModelController::storedFormatVersion(*package), 13);

    auto reopened = OrvaneModelController::create();
    const auto messages = reopened->read(*package, {});
    ASSERT_TRUE(messages.has_value());
    EXPECT_EQ(*messages, Messages {});
    const auto before = records(*original);
    // One record for each model class. Two empty maps would also be equal, so the count keeps the
    // comparison below from passing on nothing.
    EXPECT_EQ(before.size(), 11u);
    EXPECT_EQ(records(*reopened), before);
    // Equal records show that the link identifiers were stored; following five links in turn shows
    // that they also lead to objects in the reopened document.
    EXPECT_EQ(named(reopened->shapes(), "Ring")
                  ->clipMask()
                  ->parentGroup()
                  ->parentLayer()
                  ->alternate()
                  ->parentVariant()
                  ->nameSuffix(),
        ".fill");
    EXPECT_EQ(reopened->document()->symbolName(), "bolt");
    EXPECT_TRUE(reopened->topologyConformNotes().empty());
    EXPECT_TRUE(reopened->overrideUnitLiftNotes().empty());
}

} // namespace
} // namespace OrvaneCore::PackageTesting

namespace OrvaneCore::PackageTesting {
namespace {

// A current document whose container links loop, read without any upgrade that could notice:
// two groups in each other, a group in itself, a group and a clip mask in each other, and a
// group inside a loop without being on it. Two images name files outside the document.
TEST(DocumentPackage, CurrentDocumentsReportLoopsAndRefusedAttachments)
{
    // The link's field name is a parameter because a group can sit in another group or in a clip
    // mask, and one of the loops needs both kinds.
    const auto group = [](unsigned number, std::string_view link, std::string_view parent) {
        return R"({"_id": ")" + id("GroupModel", number) + R"(", ")" + std::string(link) + R"(": ")"
            + std::string(parent) + R"("})";
    };
    const auto image = [](unsigned number, std::string_view filename) {
        return R"({"_id": ")" + id("ImageModel", number)
            + R"(", "imageFile": {"__kqfile__": 1, "type": "public.png", "filename": ")"
            + std::string(filename) + R"("}})";
    };
    // Five containers are on loops: groups 1 and 2, group 3 alone, and group 4 with clip mask 5.
    // Group 6 only leads into the first loop, so it must not be counted.
    const std::string data = R"({"version": 13, "objects": {"GroupModel": [)"
        + group(1, "parentGroupID", id("GroupModel", 2)) + ","
        + group(2, "parentGroupID", id("GroupModel", 1)) + ","
        + group(3, "parentGroupID", id("GroupModel", 3)) + ","
        + group(4, "clipMaskID", id("ClipMaskModel", 5)) + ","
        + group(6, "parentGroupID", id("GroupModel", 1)) + R"(], "ClipMaskModel": [{"_id": ")"
        + id("ClipMaskModel", 5) + R"(", "parentGroupID": ")" + id("GroupModel", 4)
        + R"("}], "ImageModel": [)" + image(1, "../../etc/x") + "," + image(2, "a\\u0000b") + ","
        + image(3, "kept.png") + "]}}";
    auto package = packageWithData(data);
    package.setChild("content",
        platform::FileWrapper::directory({{"kept.png", platform::FileWrapper::regularFile({1, 2, 3})}}));

    auto controller = OrvaneModelController::create();
    const auto messages = controller->read(package, {});
    ASSERT_TRUE(messages.has_value());
    // Each refused attachment gets its own message, the loops share one, and the null character is
    // written out as \x00 so that it can be read.
    EXPECT_EQ(*messages,
        (Messages {"An attachment named \u201C../../etc/x\u201D was left out: its name could reach outside "
                   "the document.",
            "An attachment named \u201C"
            "a\\x00b\u201D was left out: its name could reach outside the document.",
            "Some groups or clipping groups are placed inside themselves (5 in all); the loop was left as "
            "stored."}));
    // Refusing two attachments must not cost the third its data: the image with an acceptable name
    // still gets its three bytes.
    EXPECT_EQ(controller->images()->objectWithID(modelID("ImageModel", 3))->imageFile()->data,
        (platform::Data {1, 2, 3}));

    // Without loops or refused names there is nothing to say.
    controller->groups()->objectWithID(modelID("GroupModel", 1))->setParentGroup(nullptr);
    // Clearing one link is enough to open each loop. Group 6 keeps its link to group 1, which is
    // ordinary nesting once that loop is gone.
    controller->groups()->objectWithID(modelID("GroupModel", 3))->setParentGroup(nullptr);
    controller->clipMasks()->objectWithID(modelID("ClipMaskModel", 5))->setParentGroup(nullptr);
    // The image object itself was loaded although its attachment was refused, so only the file
    // reference is cleared here.
    controller->images()->objectWithID(modelID("ImageModel", 1))->setImageFile(std::nullopt);
    controller->images()->objectWithID(modelID("ImageModel", 2))->setImageFile(std::nullopt);
    const auto saved = controller->makeFileWrapper();
    ASSERT_TRUE(saved);
    // Read into a new controller, so an empty list speaks for the saved package alone and not for
    // anything left from the first read.
    EXPECT_EQ(OrvaneModelController::create()->read(*saved, {}), Messages {});
}

} // namespace
} // namespace OrvaneCore::PackageTesting
