/*
 * Pairs the enumerations that scripts exchange with four-character codes, one table per
 * enumeration, and applies such codes to a paint. Each table is a function-local static, built on
 * the first call to its function and shared by reference from then on. Incoming values go through
 * code32() and the table's value() lookup, and only a code that is found changes the paint; a
 * refused one comes back as message text. kindOf() and applyMulticolorKind() translate between the
 * bare kinds of the table and the assignment that carries an actual colour. allTables() gathers
 * names and codes as text, and a new table is listed only once it is added there too.
 */
#include "OrvaneAppKit/Scripting/ScriptingEnums.h"

#include "KQCanvasCore/Geometry/CornerRounding.h"
#include "KQCanvasCore/Layout/ClipRole.h"
#include "KQCanvasCore/Operations/AlignEdge.h"
#include "KQCanvasCore/Render/StrokeAlignment.h"
#include "KQCanvasPaths/PathHandleMode.h"
#include "OrvaneAppKit/PreviewPalette/AnimationChoice.h"
#include "OrvaneAppKit/PreviewPalette/PreviewCellEnumerations.h"
#include "OrvaneCore/Document/AlternateDirection.h"
#include "OrvaneCore/Document/DocumentEnumerations.h"
#include "OrvaneCore/Document/LayerRole.h"
#include "OrvaneCore/Document/VariantEnumerations.h"
#include "OrvaneCore/Geometry/WavePhase.h"
#include "OrvaneCore/Values/Scale.h"
#include "OrvaneCore/Values/StrokeCap.h"
#include "OrvaneCore/Values/StrokeJoin.h"
#include "OrvaneCore/Values/TextAlignment.h"
#include "OrvaneCore/Values/Weight.h"

namespace OrvaneAppKit::ScriptingEnums {

using OrvaneCore::MonoAssignment;
using OrvaneCore::MultiAssignment;
using OrvaneCore::SystemColor;
using OrvaneCore::TierAssignment;

const ScriptCodeTable<MonoAssignment>& monoAssignment()
{
    // Building the table inside the function delays it until the first call, so other static
    // objects can use it during their own start-up without depending on the initialization order
    // of source files.
    static const ScriptCodeTable<MonoAssignment> table("monochrome assignment",
        {{MonoAssignment::solid, "OPm1"}, {MonoAssignment::none, "OPm2"}, {MonoAssignment::erase, "OPm3"}});
    return table;
}

// none and erase end in 4 and 5 here but in 2 and 3 in the monochrome table, so the last digit
// means nothing across tables and the whole code has to be matched.
const ScriptCodeTable<TierAssignment>& tierAssignment()
{
    static const ScriptCodeTable<TierAssignment> table("hierarchical assignment",
        {{TierAssignment::primary, "OPl1"}, {TierAssignment::secondary, "OPl2"},
            {TierAssignment::tertiary, "OPl3"}, {TierAssignment::none, "OPl4"},
            {TierAssignment::erase, "OPl5"}});
    return table;
}

// Names the kind alone, without the colour: OPk2 says that a system colour is used, while which
// one it is has a separate code from systemColour(), such as OSc8 for blue.
const ScriptCodeTable<MulticolorKind>& multicolorKind()
{
    static const ScriptCodeTable<MulticolorKind> table("multicolor kind",
        {{MulticolorKind::customColor, "OPk1"}, {MulticolorKind::systemColor, "OPk2"},
            {MulticolorKind::tint, "OPk3"}, {MulticolorKind::none, "OPk4"}, {MulticolorKind::erase, "OPk5"}});
    return table;
}

// Nineteen colours outrun the digits, so the last character goes on from 9 to letters: indigo is
// OSc9, purple OScA and quaternary OScJ. Reading that character as a decimal digit would fail from
// purple on.
const ScriptCodeTable<SystemColor>& systemColour()
{
    static const ScriptCodeTable<SystemColor> table("system color",
        {{SystemColor::red, "OSc1"}, {SystemColor::orange, "OSc2"}, {SystemColor::yellow, "OSc3"},
            {SystemColor::green, "OSc4"}, {SystemColor::mint, "OSc5"}, {SystemColor::teal, "OSc6"},
            {SystemColor::cyan, "OSc7"}, {SystemColor::blue, "OSc8"}, {SystemColor::indigo, "OSc9"},
            {SystemColor::purple, "OScA"}, {SystemColor::pink, "OScB"}, {SystemColor::brown, "OScC"},
            {SystemColor::white, "OScD"}, {SystemColor::gray, "OScE"}, {SystemColor::black, "OScF"},
            {SystemColor::primary, "OScG"}, {SystemColor::secondary, "OScH"}, {SystemColor::tertiary, "OScI"},
            {SystemColor::quaternary, "OScJ"}});
    return table;
}

// The header only forward-declares StrokeCap, so naming butt, round and square here relies on the
// StrokeCap.h include above. The same holds for the other enumerations that the header
// forward-declares.
const ScriptCodeTable<OrvaneCore::StrokeCap>& strokeCap()
{
    using OrvaneCore::StrokeCap;
    static const ScriptCodeTable<StrokeCap> table(
        "line cap", {{StrokeCap::butt, "OCp1"}, {StrokeCap::round, "OCp2"}, {StrokeCap::square, "OCp3"}});
    return table;
}

// round exists for joins as well as caps, as OJn2 and OCp2; the different prefixes keep a cap code
// from being found as a join.
const ScriptCodeTable<OrvaneCore::StrokeJoin>& strokeJoin()
{
    using OrvaneCore::StrokeJoin;
    static const ScriptCodeTable<StrokeJoin> table(
        "line join", {{StrokeJoin::miter, "OJn1"}, {StrokeJoin::round, "OJn2"}, {StrokeJoin::bevel, "OJn3"}});
    return table;
}

// center has the digit 1 here but 2 in textAlignment(), so the two tables cannot share a mapping
// by digit.
const ScriptCodeTable<KQCanvasCore::StrokeAlignment>& strokeAlignment()
{
    using KQCanvasCore::StrokeAlignment;
    static const ScriptCodeTable<StrokeAlignment> table("stroke alignment",
        {{StrokeAlignment::center, "OSa1"}, {StrokeAlignment::inside, "OSa2"},
            {StrokeAlignment::outside, "OSa3"}});
    return table;
}

const ScriptCodeTable<KQCanvasCore::CornerRounding::Style>& roundingStyle()
{
    using KQCanvasCore::CornerRounding::Style;
    static const ScriptCodeTable<Style> table(
        "rounding style", {{Style::circular, "ORs1"}, {Style::continuous, "ORs2"}});
    return table;
}

const ScriptCodeTable<KQCanvasCore::ClipRole>& clipRole()
{
    using KQCanvasCore::ClipRole;
    static const ScriptCodeTable<ClipRole> table(
        "clip role", {{ClipRole::mask, "OCl1"}, {ClipRole::content, "OCl2"}});
    return table;
}

// The digits follow the order in which a wave passes through its phases: crest 0, falling 1,
// trough 2, rising 3, then crest again. OWp0 is therefore a real value and not a missing one.
const ScriptCodeTable<OrvaneCore::WavePhase>& wavePhase()
{
    using OrvaneCore::WavePhase;
    static const ScriptCodeTable<WavePhase> table("wave phase",
        {{WavePhase::crest, "OWp0"}, {WavePhase::falling, "OWp1"}, {WavePhase::trough, "OWp2"},
            {WavePhase::rising, "OWp3"}});
    return table;
}

const ScriptCodeTable<OrvaneCore::TextAlignment>& textAlignment()
{
    using OrvaneCore::TextAlignment;
    static const ScriptCodeTable<TextAlignment> table("text alignment",
        {{TextAlignment::left, "OTa1"}, {TextAlignment::center, "OTa2"}, {TextAlignment::right, "OTa3"}});
    return table;
}

// none has a code of its own, OLr0, so a script can name the absence of a role like any other
// value.
const ScriptCodeTable<OrvaneCore::LayerRole>& layerRole()
{
    using OrvaneCore::LayerRole;
    static const ScriptCodeTable<LayerRole> table("layer role",
        {{LayerRole::none, "OLr0"}, {LayerRole::badge, "OLr1"}, {LayerRole::slash, "OLr2"},
            {LayerRole::enclosure, "OLr3"}});
    return table;
}

// horizontal and vertical also occur in distributeAxis() and flipAxis(), each with its own prefix:
// OOr1, MDx1 and MFx1 all stand for horizontal, but each belongs to one table only.
const ScriptCodeTable<GuideOrientation>& guideOrientation()
{
    static const ScriptCodeTable<GuideOrientation> table(
        "guide orientation", {{GuideOrientation::horizontal, "OOr1"}, {GuideOrientation::vertical, "OOr2"}});
    return table;
}

const ScriptCodeTable<KQCanvasPaths::PathHandleMode>& handleKind()
{
    using KQCanvasPaths::PathHandleMode;
    static const ScriptCodeTable<PathHandleMode> table("handle kind",
        {{PathHandleMode::corner, "OHk1"}, {PathHandleMode::smooth, "OHk2"},
            {PathHandleMode::symmetric, "OHk3"}});
    return table;
}

// unspecified is a listed value with the code OAd0, which keeps it apart from a script value that
// carries no code at all.
const ScriptCodeTable<OrvaneCore::AlternateDirection>& alternateDirection()
{
    using OrvaneCore::AlternateDirection;
    static const ScriptCodeTable<AlternateDirection> table("alternate direction",
        {{AlternateDirection::unspecified, "OAd0"}, {AlternateDirection::leftToRight, "OAd1"},
            {AlternateDirection::rightToLeft, "OAd2"}});
    return table;
}

// fixed and both exist only here and not in alternateDirection(). The directions they share still
// have different codes, leftToRight being ODs1 here and OAd1 there, so a code from one table
// cannot be passed to the other.
const ScriptCodeTable<OrvaneCore::VariantDirectionSetting>& variantDirectionSetting()
{
    using OrvaneCore::VariantDirectionSetting;
    static const ScriptCodeTable<VariantDirectionSetting> table("direction setting",
        {{VariantDirectionSetting::fixed, "ODs0"}, {VariantDirectionSetting::leftToRight, "ODs1"},
            {VariantDirectionSetting::rightToLeft, "ODs2"}, {VariantDirectionSetting::both, "ODs3"}});
    return table;
}

const ScriptCodeTable<OrvaneCore::VariantRole>& variantRole()
{
    using OrvaneCore::VariantRole;
    static const ScriptCodeTable<VariantRole> table(
        "variant role", {{VariantRole::primary, "OVr1"}, {VariantRole::separate, "OVr2"}});
    return table;
}

// The digit is one more than the enumerator's own number: blank is 0 in the enumeration and OVk1
// as a code, slash is 4 and OVk5. Go through the table rather than computing one from the other.
const ScriptCodeTable<VariantKind>& variantKind()
{
    static const ScriptCodeTable<VariantKind> table("variant kind",
        {{VariantKind::blank, "OVk1"}, {VariantKind::custom, "OVk2"}, {VariantKind::badge, "OVk3"},
            {VariantKind::enclosure, "OVk4"}, {VariantKind::slash, "OVk5"}});
    return table;
}

// Codes 1 to 3 are the horizontal positions from left to right and 4 to 6 the vertical ones from
// top to bottom, which puts centerX at MAe2 and centerY at MAe5.
const ScriptCodeTable<KQCanvasCore::AlignEdge>& alignEdge()
{
    using KQCanvasCore::AlignEdge;
    static const ScriptCodeTable<AlignEdge> table("align edge",
        {{AlignEdge::left, "MAe1"}, {AlignEdge::centerX, "MAe2"}, {AlignEdge::right, "MAe3"},
            {AlignEdge::top, "MAe4"}, {AlignEdge::centerY, "MAe5"}, {AlignEdge::bottom, "MAe6"}});
    return table;
}

const ScriptCodeTable<KQCanvasCore::DistributeAxis>& distributeAxis()
{
    using KQCanvasCore::DistributeAxis;
    static const ScriptCodeTable<DistributeAxis> table(
        "distribute axis", {{DistributeAxis::horizontal, "MDx1"}, {DistributeAxis::vertical, "MDx2"}});
    return table;
}

// The MDp prefix differs only in its third letter from MDx of the distribute axes and MDi of the
// symbol directions, so that letter is what tells the three tables apart.
const ScriptCodeTable<KQCanvasCore::DistributeSpacing>& distributeSpacing()
{
    using KQCanvasCore::DistributeSpacing;
    static const ScriptCodeTable<DistributeSpacing> table(
        "distribute spacing", {{DistributeSpacing::objects, "MDp1"}, {DistributeSpacing::gaps, "MDp2"}});
    return table;
}

const ScriptCodeTable<FlipAxis>& flipAxis()
{
    static const ScriptCodeTable<FlipAxis> table(
        "flip axis", {{FlipAxis::horizontal, "MFx1"}, {FlipAxis::vertical, "MFx2"}});
    return table;
}

// Nine weights stand here against three in canvasWeight(), and shared names have different codes:
// regular is "MW4 " here and MCw2 there. The trailing space is part of the code text and also
// shows in the listing of allTables().
const ScriptCodeTable<PreviewWeight>& previewWeight()
{
    // Three characters and a space each.
    static const ScriptCodeTable<PreviewWeight> table("preview weight",
        {{PreviewWeight::ultraLight, "MW1 "}, {PreviewWeight::thin, "MW2 "}, {PreviewWeight::light, "MW3 "},
            {PreviewWeight::regular, "MW4 "}, {PreviewWeight::medium, "MW5 "},
            {PreviewWeight::semibold, "MW6 "}, {PreviewWeight::bold, "MW7 "}, {PreviewWeight::heavy, "MW8 "},
            {PreviewWeight::black, "MW9 "}});
    return table;
}

const ScriptCodeTable<PreviewMode>& renderingMode()
{
    static const ScriptCodeTable<PreviewMode> table("rendering mode",
        {{PreviewMode::monochrome, "MRm1"}, {PreviewMode::hierarchical, "MRm2"},
            {PreviewMode::palette, "MRm3"}, {PreviewMode::multicolor, "MRm4"}});
    return table;
}

// Only ultralight, regular and black have a code; a preview weight such as semibold has no
// counterpart in this table.
const ScriptCodeTable<OrvaneCore::Weight>& canvasWeight()
{
    using OrvaneCore::Weight;
    static const ScriptCodeTable<Weight> table(
        "canvas weight", {{Weight::ultralight, "MCw1"}, {Weight::regular, "MCw2"}, {Weight::black, "MCw3"}});
    return table;
}

const ScriptCodeTable<OrvaneCore::Scale>& canvasSize()
{
    using OrvaneCore::Scale;
    static const ScriptCodeTable<Scale> table(
        "canvas size", {{Scale::small, "MCs1"}, {Scale::medium, "MCs2"}, {Scale::large, "MCs3"}});
    return table;
}

const ScriptCodeTable<OrvaneCore::AnimationOrder>& animationOrder()
{
    using OrvaneCore::AnimationOrder;
    static const ScriptCodeTable<AnimationOrder> table(
        "animation order", {{AnimationOrder::backToFront, "MAo1"}, {AnimationOrder::frontToBack, "MAo2"}});
    return table;
}

const ScriptCodeTable<OrvaneCore::VariableDefaultStyle>& variableStyle()
{
    using OrvaneCore::VariableDefaultStyle;
    static const ScriptCodeTable<VariableDefaultStyle> table(
        "variable style", {{VariableDefaultStyle::draw, "MVs1"}, {VariableDefaultStyle::colour, "MVs2"}});
    return table;
}

const ScriptCodeTable<OrvaneCore::VariableLayout>& variableLayout()
{
    using OrvaneCore::VariableLayout;
    static const ScriptCodeTable<VariableLayout> table(
        "variable layout", {{VariableLayout::openLoop, "MVl1"}, {VariableLayout::closedLoop, "MVl2"}});
    return table;
}

// none is MDi0 and the nine other values take 1 to 9, which uses up the digits. left and right
// (MDi3, MDi4) are values separate from backwards and forwards (MDi6, MDi5).
const ScriptCodeTable<OrvaneCore::SymbolDirection>& symbolDirection()
{
    using OrvaneCore::SymbolDirection;
    static const ScriptCodeTable<SymbolDirection> table("symbol direction",
        {{SymbolDirection::none, "MDi0"}, {SymbolDirection::up, "MDi1"}, {SymbolDirection::down, "MDi2"},
            {SymbolDirection::left, "MDi3"}, {SymbolDirection::right, "MDi4"},
            {SymbolDirection::forwards, "MDi5"}, {SymbolDirection::backwards, "MDi6"},
            {SymbolDirection::custom, "MDi7"}, {SymbolDirection::clockwise, "MDi8"},
            {SymbolDirection::anticlockwise, "MDi9"}});
    return table;
}

// The entries follow the enumeration and not the codes, so the listing reads MIp3, MIp9, MIp5
// around the stroke pane. Sorting by code would move that pane to the end.
const ScriptCodeTable<InspectorPane>& inspectorPane()
{
    // The stroke pane is 'MIp9' and no pane has 'MIp4': the codes were kept when panes changed.
    static const ScriptCodeTable<InspectorPane> table("inspector pane",
        {{InspectorPane::document, "MIp1"}, {InspectorPane::layer, "MIp2"},
            {InspectorPane::sizeMetrics, "MIp3"}, {InspectorPane::stroke, "MIp9"},
            {InspectorPane::colour, "MIp5"}, {InspectorPane::text, "MIp6"},
            {InspectorPane::animation, "MIp7"}, {InspectorPane::variant, "MIp8"}});
    return table;
}

// These codes end in letters instead of a running number, so the order of effects comes from the
// list alone. drawOn, drawOff and disappear are MEdo, MEdf and MEdi, which differ in the last
// letter only.
const ScriptCodeTable<AnimationEffectKind>& animationEffect()
{
    static const ScriptCodeTable<AnimationEffectKind> table("animation effect",
        {{AnimationEffectKind::appear, "MEap"}, {AnimationEffectKind::drawOn, "MEdo"},
            {AnimationEffectKind::bounce, "MEbo"}, {AnimationEffectKind::scale, "MEsc"},
            {AnimationEffectKind::wiggle, "MEwg"}, {AnimationEffectKind::rotate, "MErt"},
            {AnimationEffectKind::breathe, "MEbr"}, {AnimationEffectKind::pulse, "MEpl"},
            {AnimationEffectKind::variableColour, "MEvc"}, {AnimationEffectKind::replace, "MErp"},
            {AnimationEffectKind::drawOff, "MEdf"}, {AnimationEffectKind::disappear, "MEdi"}});
    return table;
}

namespace {

// Keeps the table's name and its code texts in entry order and drops the enumerator values, which
// lets tables over different enumeration types end up in one list.
template<class Value> TableListing scriptingEnumsListing(const ScriptCodeTable<Value>& table)
{
    TableListing listing {table.name(), {}};
    for (const auto& entry : table.entries())
        listing.codes.push_back(entry.text);
    return listing;
}

} // namespace

// The order is that of the declarations in the header. A call builds any table not used before,
// and the listings it returns are new copies that the caller may change freely.
std::vector<TableListing> allTables()
{
    return {scriptingEnumsListing(monoAssignment()), scriptingEnumsListing(tierAssignment()),
        scriptingEnumsListing(multicolorKind()), scriptingEnumsListing(systemColour()),
        scriptingEnumsListing(strokeCap()), scriptingEnumsListing(strokeJoin()),
        scriptingEnumsListing(strokeAlignment()), scriptingEnumsListing(roundingStyle()),
        scriptingEnumsListing(clipRole()), scriptingEnumsListing(wavePhase()),
        scriptingEnumsListing(textAlignment()), scriptingEnumsListing(layerRole()),
        scriptingEnumsListing(guideOrientation()), scriptingEnumsListing(handleKind()),
        scriptingEnumsListing(alternateDirection()), scriptingEnumsListing(variantDirectionSetting()),
        scriptingEnumsListing(variantRole()), scriptingEnumsListing(variantKind()),
        scriptingEnumsListing(alignEdge()), scriptingEnumsListing(distributeAxis()),
        scriptingEnumsListing(distributeSpacing()), scriptingEnumsListing(flipAxis()),
        scriptingEnumsListing(previewWeight()), scriptingEnumsListing(renderingMode()),
        scriptingEnumsListing(canvasWeight()), scriptingEnumsListing(canvasSize()),
        scriptingEnumsListing(animationOrder()), scriptingEnumsListing(variableStyle()),
        scriptingEnumsListing(variableLayout()), scriptingEnumsListing(symbolDirection()),
        scriptingEnumsListing(inspectorPane()), scriptingEnumsListing(animationEffect())};
}

// Drops the colour an assignment carries: a custom colour gives customColor whatever its
// components, and system blue and system red both give systemColor.
MulticolorKind kindOf(const MultiAssignment& assignment)
{
    switch (assignment.kind()) {
    case MultiAssignment::Kind::colour:
        return MulticolorKind::customColor;
    case MultiAssignment::Kind::system:
        return MulticolorKind::systemColor;
    case MultiAssignment::Kind::tint:
        return MulticolorKind::tint;
    case MultiAssignment::Kind::none:
        return MulticolorKind::none;
    case MultiAssignment::Kind::erase:
        // erase leaves the switch for the final return, so the function ends in a return on every
        // path; a value outside the enumerators would read as erase too.
        break;
    }
    return MulticolorKind::erase;
}

// Looks the code up before touching the paint, and changes its monochrome assignment only, leaving
// the hierarchical and multicolour ones alone. OPm3 sets erase, while OPl5 is refused although it
// means erase in the hierarchical table.
std::optional<std::string> applyMonochromeCode(
    const KQFileScripting::ScriptValue& value, OrvaneCore::Paint& paint, const std::string& role)
{
    const auto code = value.code32();
    // The test on code comes first because a value without a code has nothing to dereference. Both
    // failures, no code and an unknown code, leave found empty and so share one message.
    const auto found = code ? monoAssignment().value(*code) : std::nullopt;
    if (!found)
        return "Monochrome " + role + " must be solid, no paint, or erase.";
    paint.monochrome = *found;
    return std::nullopt;
}

// Works like applyMonochromeCode() on the hierarchical assignment: OPl2 sets secondary. The role
// is only put into the message, so the role "fill" gives "Unknown hierarchical fill level."
std::optional<std::string> applyHierarchicalCode(
    const KQFileScripting::ScriptValue& value, OrvaneCore::Paint& paint, const std::string& role)
{
    const auto code = value.code32();
    const auto found = code ? tierAssignment().value(*code) : std::nullopt;
    if (!found)
        return "Unknown hierarchical " + role + " level.";
    paint.hierarchical = *found;
    return std::nullopt;
}

// Setting the kind an assignment already has must not lose its colour, hence the checks for the
// two kinds that carry one. System blue stays blue under systemColor; under customColor it becomes
// opaque black, and going back to systemColor then gives red, because the blue was not kept
// anywhere.
void applyMulticolorKind(MulticolorKind kind, MultiAssignment& assignment)
{
    switch (kind) {
    case MulticolorKind::customColor:
        if (assignment.kind() != MultiAssignment::Kind::colour)
            assignment = MultiAssignment::colour(OrvaneCore::RGBAColor {0, 0, 0, 1});
        return;
    case MulticolorKind::systemColor:
        if (assignment.kind() != MultiAssignment::Kind::system)
            assignment = MultiAssignment::system(SystemColor::red);
        return;
    case MulticolorKind::tint:
        // tint, none and erase are made without arguments, so there is no chosen colour to keep
        // and they are assigned without a check.
        assignment = MultiAssignment::tint();
        return;
    case MulticolorKind::none:
        assignment = MultiAssignment::none();
        return;
    case MulticolorKind::erase:
        assignment = MultiAssignment::erase();
        return;
    }
}

// The code picks the kind and never a particular colour: OPk2 on a tinted paint gives system red.
// An unknown code returns before applyMulticolorKind() runs, so the existing colour survives a
// refused change.
std::optional<std::string> applyMulticolorCode(
    const KQFileScripting::ScriptValue& value, OrvaneCore::Paint& paint, const std::string& role)
{
    const auto code = value.code32();
    const auto found = code ? multicolorKind().value(*code) : std::nullopt;
    if (!found)
        return "Unknown multicolor " + role + " kind.";
    applyMulticolorKind(*found, paint.multicolour);
    return std::nullopt;
}

} // namespace OrvaneAppKit::ScriptingEnums
