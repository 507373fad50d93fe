/*
 * Holds the compiled scripting dictionary against the class tables and enumeration tables that the
 * code answers scripts with. Classes are compared in both directions, so a key with a term but no
 * accessor fails just as one with an accessor but no term does. A list of keys written out here is
 * checked as well, since a key absent from both sides would pass the comparison. Enumerations are
 * matched by position, name and code, and text that doesn't have the dictionary's form must be
 * refused.
 */
#include "KQFileScripting/FourCharCode.h"
#include "KQFileScripting/ScriptClass.h"
#include "OrvaneAppKit/Scripting/ScriptingDictionary.h"
#include "OrvaneAppKit/Scripting/ScriptingEnums.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace OrvaneAppKitScriptingTests {

using OrvaneAppKit::ScriptingDictionary;

namespace {

// The keys and elements each scriptable class must answer, as the object model lists them.
const std::map<std::string, std::vector<std::string>>& requiredKeys()
{
    // Properties and elements share one list, because the test accepts a key that is either.
    // Spellings must match the tables exactly, and they aren't uniform: a canvas item has
    // "scriptingStrokeWidthUltralight" where a slash has "scriptingUltralightStrokeWidth". Add a
    // key here when the object model gains one, or its loss from both the table and the dictionary
    // would go unnoticed.
    static const std::map<std::string, std::vector<std::string>> keys {
        {"ORVCanvasItem",
            {"scriptingName", "scriptingLocked", "scriptingVisible", "scriptingXPosition",
                "scriptingYPosition", "scriptingWidth", "scriptingHeight", "scriptingBounds",
                "scriptingRotation", "scriptingXShear", "scriptingYShear", "scriptingMonochromeFill",
                "scriptingHierarchicalFill", "scriptingMulticolorFillKind", "scriptingMulticolorFillColor",
                "scriptingMulticolorFillSystemColor", "scriptingMonochromeStroke",
                "scriptingHierarchicalStroke", "scriptingMulticolorStrokeKind",
                "scriptingMulticolorStrokeColor", "scriptingMulticolorStrokeSystemColor",
                "scriptingStrokeWidth", "scriptingStrokeWidthUltralight", "scriptingStrokeWidthBlack",
                "scriptingStrokeWidthVaries", "scriptingLineCap", "scriptingLineJoin",
                "scriptingStrokeAlignment", "scriptingMiterLimit", "scriptingDashed",
                "scriptingKnockoutEnabled", "scriptingKnockoutWidth", "scriptingKnockoutWidthUltralight",
                "scriptingKnockoutWidthBlack", "scriptingKnockoutWidthVaries", "scriptingPulseAnimation",
                "scriptingRotateAnimation", "scriptingVariableShadingStep", "scriptingTags",
                "scriptingClipRole"}},
        {"ORVShapeItem",
            {"scriptingGeometryLinked", "scriptingHasPerWeightGeometry", "scriptingUltralightBounds",
                "scriptingBlackBounds", "scriptingRoundingStyle", "scriptingDashSegments",
                "scriptingDashPhase"}},
        {"ORVGroup",
            {"scriptingXScale", "scriptingYScale", "scriptingOverridesChildColors", "scriptingCanvasItems",
                "scriptingProxies", "scriptingAdornments", "scriptingSlashes"}},
        {"ORVClipMask", {"scriptingOverridesChildColors", "scriptingCanvasItems"}},
        {"ORVLayer",
            {"scriptingName", "scriptingVisible", "scriptingLocked", "scriptingAnimatesTogether",
                "scriptingAccentColor", "scriptingRole", "scriptingCompositesAsUnit",
                "scriptingCompositeMonochromePaint", "scriptingCompositeHierarchicalPaint",
                "scriptingCompositeMulticolorKind", "scriptingCompositeMulticolorColor",
                "scriptingCompositeMulticolorSystemColor", "scriptingCanvasItems", "scriptingRectangles",
                "scriptingOvals", "scriptingLines", "scriptingPolygons", "scriptingWaves", "scriptingStars",
                "scriptingPathItems", "scriptingTextItems", "scriptingInkItems", "scriptingGroups",
                "scriptingClipMasks", "scriptingProxies", "scriptingAdornments", "scriptingSlashes"}},
        {"ORVAlternateCanvas",
            {"scriptingBaseline", "scriptingCapline", "scriptingLeftMargin", "scriptingLeftMarginUltralight",
                "scriptingLeftMarginBlack", "scriptingLeftMarginVaries", "scriptingRightMargin",
                "scriptingRightMarginUltralight", "scriptingRightMarginBlack", "scriptingRightMarginVaries",
                "scriptingRotationAnchorX", "scriptingRotationAnchorXUltralight",
                "scriptingRotationAnchorXBlack", "scriptingRotationAnchorY",
                "scriptingRotationAnchorYUltralight", "scriptingRotationAnchorYBlack",
                "scriptingRotationAnchorVaries", "scriptingRotationAnchorPlaced", "scriptingLayers"}},
        {"ORVAlternate",
            {"scriptingDirection", "scriptingLocales", "scriptingIsPrimary", "scriptingExportSuffix"}},
        {"ORVVariant",
            {"scriptingName", "scriptingSuffix", "scriptingRole", "scriptingAlternates", "scriptingGuides",
                "scriptingDirectionSetting", "scriptingLocaleSets", "scriptingVariantKind",
                "scriptingPreset"}},
        {"document", {"scriptingVariants"}},
        {"ORVProxy",
            {"scriptingName", "scriptingTarget", "scriptingRotation", "scriptingLinkedAcrossWeights"}},
        {"ORVAdornment",
            {"scriptingName", "scriptingAdornmentKind", "scriptingRotation", "scriptingLinkedAcrossWeights"}},
        {"ORVSlash",
            {"scriptingName", "scriptingLinkedAcrossWeights", "scriptingStrokeWidth",
                "scriptingUltralightStrokeWidth", "scriptingBlackStrokeWidth", "scriptingStrokeWidthVaries",
                "scriptingKnockoutWidth", "scriptingUltralightKnockoutWidth", "scriptingBlackKnockoutWidth",
                "scriptingKnockoutWidthVaries"}},
    };
    return keys;
}

// Finds a table by its exact name and returns null when there is none, which the tests use to tell
// whether an element's class is known.
const KQFileScripting::ScriptClass* tableNamed(const std::string& name)
{
    for (const auto* table : ScriptingDictionary::classTables()) {
        if (table->name() == name)
            return table;
    }
    return nullptr;
}

} // namespace

TEST(ScriptingDictionary, EveryClassKeyAndElementIsBoundBothWays)
{
    const auto& dictionary = ScriptingDictionary::shared();
    // Stops here when the dictionary is empty, since each class lookup below would then fail for
    // that one reason.
    ASSERT_FALSE(dictionary.classes.empty()) << "the compiled dictionary parses";

    for (const auto* table : ScriptingDictionary::classTables()) {
        SCOPED_TRACE(table->name());
        const auto lineage = dictionary.lineage(table->name());
        ASSERT_FALSE(lineage.empty()) << "every class is in the dictionary";
        // Collects what the class and the others in its lineage declare, because the table's lists
        // are compared with the lineage as a whole. The pointers refer to the dictionary's own
        // entries. emplace keeps the first entry for a key, so if two classes in the lineage
        // declare the same one, the earlier decides the access that is compared.
        std::map<std::string, const ScriptingDictionary::Property*> properties;
        std::set<std::string> elements;
        std::set<std::string> terms;
        for (const auto* each : lineage) {
            for (const auto& property : each->properties) {
                properties.emplace(property.key, &property);
                terms.insert(property.term);
            }
            for (const auto& element : each->elements)
                elements.insert(element.key);
        }
        // From table to dictionary: each key needs an entry, and the entry must be writable
        // exactly when the table has a setter. The assertion ends the test before a missing entry
        // could be dereferenced.
        for (const auto& key : table->allPropertyKeys()) {
            const auto found = properties.find(key);
            ASSERT_NE(found, properties.end()) << key << " has a term";
            const auto* property = table->property(key);
            EXPECT_EQ(found->second->writable, static_cast<bool>(property->set)) << key << " access";
        }
        // From dictionary to table: a term that a script can write must lead to a property the
        // table answers.
        for (const auto& [key, property] : properties)
            EXPECT_TRUE(table->property(key)) << key << " is answered";
        for (const auto& key : table->allElementKeys())
            EXPECT_TRUE(elements.contains(key)) << key << " has a term";
        // An element also names the class of its items, and that class needs a table of its own,
        // or the objects listed would have no keys to answer.
        for (const auto& key : elements) {
            const auto* element = table->element(key);
            ASSERT_TRUE(element) << key << " is answered";
            EXPECT_TRUE(tableNamed(element->elementClass)) << key << " lists a known class";
        }
        // Commands are gathered over the lineage and compared both ways like the properties. Their
        // terms join those of the properties, so the prefix check below covers both.
        std::set<std::string> commands;
        for (const auto* each : lineage) {
            for (const auto& command : each->commands) {
                commands.insert(command.key);
                terms.insert(command.term);
            }
        }
        for (const auto& key : table->allCommandKeys())
            EXPECT_TRUE(commands.contains(key)) << key << " has a term";
        for (const auto& key : commands)
            EXPECT_TRUE(table->command(key)) << key << " is handled";
        // Terms become property names in scripts: unique within a class and never a key.
        for (const auto& term : terms)
            EXPECT_EQ(term.rfind("scripting", 0), std::string::npos) << term;
    }

    // Looks each required key up as a property first and then as an element. A class without a
    // table stops the test, because the lookups need the pointer.
    for (const auto& [className, keys] : requiredKeys()) {
        const auto* table = tableNamed(className);
        ASSERT_TRUE(table) << className;
        for (const auto& key : keys)
            EXPECT_TRUE(table->property(key) || table->element(key)) << className << " answers " << key;
    }
}

TEST(ScriptingDictionary, EnumerationsAreTheCodeTables)
{
    const auto& dictionary = ScriptingDictionary::shared();
    const auto tables = OrvaneAppKit::ScriptingEnums::allTables();
    // The loop uses one index for both lists, so the counts must agree before it starts, and the
    // enumerations must stand in the same order in the dictionary as in the code.
    ASSERT_EQ(dictionary.enumerations.size(), tables.size());
    // Codes are collected over all the enumerations, so none may occur twice anywhere. Terms are
    // collected afresh for each enumeration, so two enumerations may share a term but one may not
    // repeat it.
    std::set<std::string> allCodes;
    for (std::size_t index = 0; index < tables.size(); ++index) {
        const auto& enumeration = dictionary.enumerations[index];
        EXPECT_EQ(enumeration.name, tables[index].name);
        std::vector<std::string> codes;
        std::set<std::string> terms;
        for (const auto& enumerator : enumeration.enumerators) {
            codes.push_back(enumerator.code);
            EXPECT_TRUE(terms.insert(enumerator.term).second) << enumeration.name << " " << enumerator.term;
            EXPECT_EQ(enumerator.code.size(), 4u);
            // The object model's codes begin with O, those of commands and the presentation with M.
            EXPECT_TRUE(enumerator.code.front() == 'O' || enumerator.code.front() == 'M') << enumerator.code;
            // insert reports false in second when the code is already in the set, which is how a
            // duplicate shows.
            EXPECT_TRUE(allCodes.insert(enumerator.code).second) << enumerator.code << " is used once";
        }
        // Both are vectors, so the order of the codes counts as well as their values.
        EXPECT_EQ(codes, tables[index].codes) << enumeration.name;
    }
    // The properties name enumerations the dictionary has.
    std::set<std::string> names;
    for (const auto& enumeration : dictionary.enumerations)
        names.insert(enumeration.name);
    // The types that aren't enumerations. A property with a type that is neither here nor among
    // the enumeration names fails, so a new plain type has to be added to this set, and a misspelt
    // enumeration name is caught.
    const std::set<std::string> plainTypes {"text", "boolean", "real", "integer", "variant",
        "guide orientation", "color", "bounds", "point", "list of text", "list of real",
        "list of lists of text", "rich text", "file", "list of canvas items", "list of path points",
        "list of subpaths", "record", "layer", "palette", "symbol library", "animation palette",
        "warnings palette", "application"};
    // Goes through each class's own properties without the lineage, since inherited ones are
    // checked at the class that declares them.
    for (const auto& each : dictionary.classes) {
        for (const auto& property : each.properties)
            EXPECT_TRUE(plainTypes.contains(property.type) || names.contains(property.type))
                << each.name << "." << property.term << ": " << property.type;
    }
}

TEST(ScriptingDictionary, ATextThatIsNoDictionaryIsRefused)
{
    // The first two texts are valid JSON of the wrong shape, a list at the top and a number for a
    // class name; the third breaks off after its opening brace. Each must give an empty result,
    // not a partly filled dictionary.
    EXPECT_FALSE(ScriptingDictionary::parse("[1, 2]"));
    EXPECT_FALSE(ScriptingDictionary::parse("{\"classes\": [{\"name\": 3}]}"));
    EXPECT_FALSE(ScriptingDictionary::parse("{"));
}

} // namespace OrvaneAppKitScriptingTests
