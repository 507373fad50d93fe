/*
 * Drives the inspector's text attributes along two routes: string keys on the selection proxy, and
 * functions that take an explicit weight. Tests add text shapes to the model, call openFrontmost,
 * select, write a value, and then check the value shown, the weights stored in the shape and the
 * name of the undo step. Snapshots of the serialized document show that a refused write leaves no
 * trace and that undo restores the earlier state exactly. Texts are added before openFrontmost and
 * selected after it, so a new test should keep that order. The font conversion test stands apart
 * and uses only the test font database.
 */
#include "OrvaneAppKit/Inspection/FontConversion.h"
#include "OrvaneAppKit/Inspection/TextWeightValues.h"
#include "OrvaneAppKit/Inspection/WeightAspectValues.h"
#include "OrvaneAppKit/Inspection/tests/SelectionProxyTestSupport.h"
#include "OrvaneCore/Geometry/TextGeometry.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/text/tests/TestFonts.h"

#include <limits>

namespace OrvaneAppKit::Testing {
namespace {

using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;
using OrvaneCore::TextGeometry;
using OrvaneCore::TextRun;
using OrvaneCore::Weight;
using OrvaneCore::Weighted;

// Adds text shapes to the document that the base fixture sets up. The helpers agree with each
// other: addText stores exactly one run, and sizeOf looks only at the first.
class TextFacetTest : public SelectionProxyTest {
protected:
    // The test framework calls this once, before the first test of the suite, so all its tests
    // share one font configuration. The family and face names expected below, such as "DejaVu
    // Sans" and "Book", depend on it.
    static void SetUpTestSuite()
    {
        (void)platform::FontDatabase::useConfigurationFileForShared(platform::testFontConfiguration());
    }

    // Builds a text with a single run that spans the whole string, so every attribute has one
    // value per weight. Passing false for linked lets a later write through the proxy change one
    // weight and leave the others alone.
    std::shared_ptr<ShapeModel> addText(
        std::string string, Weighted<double> size, std::string font = "DejaVuSans", bool linked = true)
    {
        TextGeometry text;
        text.string = string;
        // The geometry's own size takes just the regular weight, while the run below keeps all of
        // them. For Weighted<double>(true, 10, 12, 14) this line stores 12.
        text.fontSize = size.regular;
        text.baseline = {10, 40};
        OrvaneCore::TextStyling styling;
        TextRun run;
        // The length is counted in bytes, which equals the number of characters only for ASCII
        // strings: "Hello" gives 5. A test with other characters would have to check which unit
        // runs use.
        run.length = std::int64_t(string.size());
        run.fontName = Weighted<std::string>(font);
        run.fontSize = size;
        run.kerning = Weighted<double>(0.0);
        styling.runs = {run};
        text.styling = styling;
        return controller().shapes()->newObject(std::nullopt, [&](ShapeModel& shape) {
            shape.setGeometry(ShapeGeometry::text(text));
            shape.setParentLayerID(layer->id());
            shape.setLinkGeometryAcrossWeightsFlag(linked);
        });
    }
    // Reads the size back from the model and not through the proxy, so a test can tell what was
    // stored from what is shown. It dereferences the geometry and the styling unchecked, so pass
    // it only shapes made by addText.
    static Weighted<double> sizeOf(const ShapeModel& shape)
    {
        return shape.geometry().as<TextGeometry>()->styling->runs.front().fontSize;
    }
};

// Keys fall back in different ways without a selection: most give the no-selection marker, the
// note is empty with its row hidden, and alignment gives -1, a value that the write path refuses
// further down.
TEST_F(TextFacetTest, WithNothingSelectedTheTextKeysShowNoSelection)
{
    openFrontmost();
    const std::pair<const char*, InspectorValue> cases[] {
        {"textEnabled", false},
        {"textVariationFont", InspectorValue::noSelection()},
        {"textVariationTracking", InspectorValue::noSelection()},
        {"textPaneWeightNote", ""},
        {"textPaneWeightNoteRowHidden", true},
        {"textFontFamily", InspectorValue::noSelection()},
        {"textFontSize", InspectorValue::noSelection()},
        {"textStrikethrough", InspectorValue::noSelection()},
        {"textAlignment", std::int64_t {-1}},
    };
    for (const auto& [key, expected] : cases) {
        SCOPED_TRACE(key);
        EXPECT_EQ(read(key), expected) << read(key).description();
    }
    // Both values would be accepted with a text selected. Here there is nothing to apply them to,
    // so they must not leave an empty undo step behind.
    write("textFontSize", 30);
    write("textAlignment", 1);
    EXPECT_FALSE(document.undo->canUndo());
}

// Folding means that a key shows a value only if the selected texts agree on it. The sizes 12 and
// 14 differ and give the multiple-values marker, while family, style and kerning are equal and are
// shown as they are.
TEST_F(TextFacetTest, SeveralTextsFoldTheirValuesAndASizeWriteIsOneUndoStep)
{
    const auto small = addText("Hello", Weighted<double>(12.0));
    const auto large = addText("World", Weighted<double>(14.0));
    openFrontmost();
    select({small->id(), large->id()});
    EXPECT_EQ(read("textEnabled"), InspectorValue(true));
    EXPECT_EQ(read("textFontFamily"), InspectorValue("DejaVu Sans"));
    EXPECT_EQ(read("textFontStyle"), InspectorValue("Book"));
    EXPECT_EQ(read("textFontSize"), InspectorValue::multipleValues());
    EXPECT_EQ(read("textKerning"), InspectorValue(0.0));
    EXPECT_EQ(read("textLigatures"), InspectorValue(true));
    EXPECT_EQ(read("textStrikethrough"), InspectorValue(false));
    EXPECT_EQ(read("textVariationSize"), InspectorValue(std::int64_t {2}));
    EXPECT_EQ(read("textPaneWeightNoteRowHidden"), InspectorValue(true));

    // Taken after both texts exist, so a single undo has to land exactly here. If each text got
    // its own step, one undo would restore only one of them and the comparison would fail.
    const auto before = storedDataJSON();
    write("textFontSize", 18);
    EXPECT_EQ(proxy->value("textFontSize"), InspectorValue(18.0));
    EXPECT_EQ(sizeOf(*small), Weighted<double>(18.0));
    EXPECT_EQ(sizeOf(*large), Weighted<double>(18.0));
    EXPECT_EQ(document.undo->undoActionName(), "Font Size");
    document.undo->undo();
    EXPECT_EQ(storedDataJSON(), before);
}

// The presented weight decides where a write to an unlinked text goes. The text starts at 12 in
// all weights, and writing 30 while black is presented gives 30 at black and leaves 12 at regular
// and ultralight.
TEST_F(TextFacetTest, AnUnlinkedTextChangesAtThePresentedWeightOnly)
{
    const auto text = addText("Hi", Weighted<double>(12.0), "DejaVuSans", false);
    openFrontmost();
    // Has to come before the reads and the write, since both the note's wording and the target
    // weight follow from it.
    present(Weight::black);
    select({text->id()});
    EXPECT_EQ(read("textPaneWeightNote"), InspectorValue("Editing only the Black weight"));
    EXPECT_EQ(read("textPaneWeightNoteRowHidden"), InspectorValue(false));
    for (const char* key :
        {"textVariationFont", "textVariationSize", "textVariationKerning", "textVariationTracking"})
        EXPECT_EQ(read(key), InspectorValue(std::int64_t {0})) << key;
    write("textFontSize", 30);
    const auto size = sizeOf(*text);
    EXPECT_EQ(size.black, 30);
    EXPECT_EQ(size.regular, 12);
    EXPECT_EQ(size.ultralight, 12);
}

// Covers the ways a value can be unusable: out of range (0, -3, alignment 3 and -1), not a number
// ("twelve"), not finite ("inf", "nan"), a leading space (" 5") and the wrong type (7 as a
// family).
TEST_F(TextFacetTest, WritesThatAreNoUsableValueChangeNothingAndPutTheFieldBack)
{
    const auto text = addText("Hello", Weighted<double>(12.0));
    openFrontmost();
    select({text->id()});
    const auto before = storedDataJSON();
    ProxyRecorder recorder(*proxy);
    const std::pair<const char*, InspectorValue> cases[] {
        {"textFontSize", 0},
        {"textFontSize", -3},
        {"textFontSize", "twelve"},
        {"textFontSize", "inf"},
        {"textKerning", "nan"},
        {"textTracking", " 5"},
        {"textAlignment", 3},
        {"textAlignment", -1},
        {"textFontFamily", 7},
    };
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(std::string(key) + " " + value.description());
        // Clearing before each write makes the check below count only notifications caused by that
        // write. Without it, the first textFontSize case would satisfy the three that follow.
        recorder.clear();
        write(key, value);
        // The notification is required even though the model is unchanged: the field still holds
        // what was typed, and only a fresh read brings back the stored value.
        EXPECT_TRUE(recorder.notified(key));
        EXPECT_EQ(storedDataJSON(), before);
    }
    EXPECT_EQ(proxy->value("textFontSize"), InspectorValue(12.0));
    EXPECT_EQ(proxy->value("textAlignment"), InspectorValue(std::int64_t {0}));
}

TEST_F(TextFacetTest, FacesLineStylesAndAlignmentEachWriteOneNamedStep)
{
    const auto text = addText("Hello", Weighted<double>(12.0));
    openFrontmost();
    select({text->id()});
    // Written and shown are kept apart because some values are converted on the way in: 1 is shown
    // as true for the underline, and the string "2" as the number 2.0 for tracking.
    struct Case {
        const char* key;
        InspectorValue written;
        InspectorValue shown;
        const char* undoName;
    };
    const Case cases[] {
        {"textFontStyle", "Bold", "Bold", "Font Style"},
        {"textFontFamily", "DejaVu Serif", "DejaVu Serif", "Font"},
        {"textStrikethrough", true, true, "Strikethrough"},
        {"textUnderline", 1, true, "Underline"},
        {"textLigatures", false, false, "Ligatures"},
        {"textKerning", 1.5, 1.5, "Kerning"},
        {"textTracking", "2", 2.0, "Tracking"},
        {"textAlignment", 1, std::int64_t {1}, "Text Alignment"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.key);
        // Retaken in each round, because the redo at the end of the loop leaves every change in
        // place. The family case therefore starts from a bold text, and each undo must return to
        // the previous case's result.
        const auto before = storedDataJSON();
        write(each.key, each.written);
        EXPECT_EQ(proxy->value(each.key), each.shown) << proxy->value(each.key).description();
        // Guards against a write that merely names an undo step or echoes the value without
        // reaching the stored document.
        EXPECT_NE(storedDataJSON(), before);
        EXPECT_EQ(document.undo->undoActionName(), each.undoName);
        document.undo->undo();
        EXPECT_EQ(storedDataJSON(), before);
        document.undo->redo();
    }
}

// The two kinds of failure differ: changing the face or family of an existing font returns that
// font unchanged, while building one from a family and face name returns nullopt.
TEST(FontConversionTest, FacesAreLookedUpInTheFontsOwnFamilyByTheirExactName)
{
    const auto& fonts = platform::testFonts();
    const auto book = fonts.font("DejaVuSans", 13).value();
    const auto bold = FontConversion::fontWithFaceName(book, "Bold", fonts);
    EXPECT_EQ(bold.faceName(), "Bold");
    EXPECT_EQ(bold.familyName(), "DejaVu Sans");
    EXPECT_EQ(bold.pointSize(), 13);
    // Face names match case-sensitively, so "bold" finds nothing although "Bold" does, and the
    // book font comes back as it was.
    EXPECT_EQ(FontConversion::fontWithFaceName(book, "bold", fonts), book);
    EXPECT_EQ(FontConversion::fontWithFaceName(book, "Black", fonts), book);
    EXPECT_EQ(FontConversion::font("No Such Family", "Book", 12, fonts), std::nullopt);

    // Changing the family carries the face along: bold DejaVu Sans becomes bold DejaVu Serif, not
    // the serif's book face.
    const auto serifBold = FontConversion::convertFont(bold, "DejaVu Serif", fonts);
    EXPECT_EQ(serifBold.familyName(), "DejaVu Serif");
    EXPECT_EQ(serifBold.faceName(), "Bold");
    EXPECT_EQ(FontConversion::convertFont(bold, "No Such Family", fonts), bold);

    const auto larger = FontConversion::fontWithSize(book, 30);
    EXPECT_EQ(larger.name(), book.name());
    EXPECT_EQ(larger.pointSize(), 30);
}

// Uses the explicit-weight functions, which can reach a weight other than the presented one. The
// sizes are given as ultralight, regular and black, so the two texts share 10 at ultralight but
// differ at regular, 12 against 14.
TEST_F(TextFacetTest, SizeKerningAndTrackingAreReadAndWrittenAtOneWeight)
{
    using Aspect = InspectorWeightAspect;
    const auto small = addText("Hi", Weighted<double>(true, 10, 12, 14));
    const auto large = addText("Yo", Weighted<double>(true, 10, 14, 16));
    openFrontmost();
    select({small->id(), large->id()});
    // Hides the fixture's read, which takes a key, for the rest of this test.
    const auto read = [&](Aspect aspect, Weight weight) {
        return WeightAspectValues::read(*viewModel, aspect, 0, weight);
    };
    EXPECT_EQ(read(Aspect::textSize, Weight::regular), std::nullopt) << "12 and 14 differ";
    EXPECT_EQ(read(Aspect::textSize, Weight::ultralight), 10.0);

    const auto before = storedDataJSON();
    asOneEvent([&] { WeightAspectValues::write(*viewModel, Aspect::textSize, 0, Weight::ultralight, 30); });
    EXPECT_EQ(document.undo->undoActionName(), "Font Size");
    for (const auto& text : {small, large}) {
        EXPECT_EQ(sizeOf(*text).ultralight, 30);
        EXPECT_NE(sizeOf(*text).regular, 30) << "the presented weight keeps its size";
    }
    EXPECT_EQ(read(Aspect::textSize, Weight::ultralight), 30.0);
    asOneEvent([&] { WeightAspectValues::write(*viewModel, Aspect::textKerning, 0, Weight::black, 1.5); });
    EXPECT_EQ(document.undo->undoActionName(), "Kerning");
    EXPECT_EQ(read(Aspect::textKerning, Weight::black), 1.5);
    // addText sets kerning to 0 at all weights, so a 0 here shows that the write of 1.5 stayed at
    // black.
    EXPECT_EQ(read(Aspect::textKerning, Weight::regular), 0.0);
    asOneEvent([&] { WeightAspectValues::write(*viewModel, Aspect::textTracking, 0, Weight::black, 20); });
    EXPECT_EQ(document.undo->undoActionName(), "Tracking");
    EXPECT_EQ(read(Aspect::textTracking, Weight::black), 20.0);
    const auto afterWrites = storedDataJSON();
    for (double refused : {0.0, -4.0, std::numeric_limits<double>::infinity()})
        asOneEvent(
            [&] { WeightAspectValues::write(*viewModel, Aspect::textSize, 0, Weight::black, refused); });
    EXPECT_EQ(storedDataJSON(), afterWrites) << "no size at or below 0, nothing infinite";
    // Undoes everything on the stack, so the comparison with the snapshot holds only because
    // adding the texts left no step there to undo.
    while (document.undo->canUndo())
        document.undo->undo();
    EXPECT_EQ(storedDataJSON(), before);
}

// Two kinds of name are in play: the run stores a font name such as "DejaVuSerif-Bold", while
// familyName and styleName resolve it to "DejaVu Serif" and "Bold". Family and style are folded
// separately, so texts that differ in face still share a family.
TEST_F(TextFacetTest, FamilyAndFaceAreReadAndChangedAtOneWeight)
{
    const auto sans = addText("Hi", Weighted<double>(12.0));
    const auto bold = addText("Yo", Weighted<double>(12.0), "DejaVuSans-Bold");
    openFrontmost();
    const auto fontAt = [](const ShapeModel& shape, Weight weight) {
        return shape.geometry().as<TextGeometry>()->styling->runs.front().fontName.value(weight);
    };
    select({sans->id(), bold->id()});
    EXPECT_EQ(TextWeightValues::familyName(*viewModel, Weight::black), "DejaVu Sans");
    EXPECT_EQ(TextWeightValues::styleName(*viewModel, Weight::black), std::nullopt) << "Book and Bold";

    const auto before = storedDataJSON();
    // The family keeps each text's own weight: the bold text becomes the bold serif.
    asOneEvent([&] { TextWeightValues::setFamily(*viewModel, Weight::black, "DejaVu Serif"); });
    EXPECT_EQ(document.undo->undoActionName(), "Font");
    EXPECT_EQ(fontAt(*sans, Weight::black), "DejaVuSerif");
    EXPECT_EQ(fontAt(*bold, Weight::black), "DejaVuSerif-Bold");
    EXPECT_EQ(fontAt(*sans, Weight::regular), "DejaVuSans") << "the other weights keep their font";
    EXPECT_EQ(TextWeightValues::familyName(*viewModel, Weight::black), "DejaVu Serif");
    EXPECT_EQ(TextWeightValues::familyName(*viewModel, Weight::regular), "DejaVu Sans");

    asOneEvent([&] { TextWeightValues::setStyle(*viewModel, Weight::black, "Bold"); });
    EXPECT_EQ(document.undo->undoActionName(), "Font Style");
    EXPECT_EQ(fontAt(*sans, Weight::black), "DejaVuSerif-Bold");
    EXPECT_EQ(TextWeightValues::styleName(*viewModel, Weight::black), "Bold");

    // Neither an unknown family nor a face the family lacks changes anything.
    const auto afterEdits = storedDataJSON();
    asOneEvent([&] { TextWeightValues::setFamily(*viewModel, Weight::black, "No Such Family"); });
    // The face is looked up in the family now stored at black, DejaVu Serif, and not in the DejaVu
    // Sans that both texts began with.
    asOneEvent([&] { TextWeightValues::setStyle(*viewModel, Weight::black, "Oblique"); });
    EXPECT_EQ(storedDataJSON(), afterEdits);
    while (document.undo->canUndo())
        document.undo->undo();
    EXPECT_EQ(storedDataJSON(), before);
}

// A stored font name that can't be resolved reads as nullopt for both family and style. The name
// with a leading dot is the exception and is returned whole as its own family.
TEST_F(TextFacetTest, AFontThatIsNotInstalledHasNoFamilyButAHiddenSystemFontNamesItself)
{
    const auto missing = addText("Hi", Weighted<double>(12.0), "Helvetica-Bold");
    const auto system = addText("Yo", Weighted<double>(12.0), ".SFNS-Regular");
    openFrontmost();
    select({missing->id()});
    EXPECT_EQ(TextWeightValues::familyName(*viewModel, Weight::regular), std::nullopt);
    EXPECT_EQ(TextWeightValues::styleName(*viewModel, Weight::regular), std::nullopt);
    // Choosing a face for it changes nothing; choosing a family starts from the system font.
    const auto before = storedDataJSON();
    asOneEvent([&] { TextWeightValues::setStyle(*viewModel, Weight::regular, "Bold"); });
    EXPECT_EQ(storedDataJSON(), before);
    asOneEvent([&] { TextWeightValues::setFamily(*viewModel, Weight::regular, "DejaVu Serif"); });
    EXPECT_EQ(TextWeightValues::familyName(*viewModel, Weight::regular), "DejaVu Serif");
    select({system->id()});
    EXPECT_EQ(TextWeightValues::familyName(*viewModel, Weight::regular), ".SFNS-Regular");
    // An empty selection also reads as nullopt, so that result alone doesn't tell a missing font
    // from having no text selected.
    select({});
    EXPECT_EQ(TextWeightValues::familyName(*viewModel, Weight::regular), std::nullopt);
}

} // namespace
} // namespace OrvaneAppKit::Testing
