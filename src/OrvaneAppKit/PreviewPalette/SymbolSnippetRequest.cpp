/*
 * Writes Swift source text that shows a symbol, and optionally animates it, in SwiftUI, AppKit or
 * UIKit. code() picks the framework; its builder gathers lines, beginning with the import header,
 * and joins them at the end. The effect and its options are turned into text in one place and
 * spliced into all three snippets. SwiftUI wraps them in a view whose shape depends on the kind of
 * animation, while AppKit and UIKit share the code that adds effects to an image view. The
 * builders keep no state, so the same request gives the same text.
 */
#include "OrvaneAppKit/PreviewPalette/SymbolSnippetRequest.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace OrvaneAppKit {

namespace {

using Lines = std::vector<std::string>;
using Kind = AnimationEffectKind;

// Kept as text because it is only spliced into snippets; the SwiftUI font and the symbol
// configurations share it, so the frameworks show the same size.
constexpr std::string_view pointSize = "34";
constexpr std::string_view drawNote
    = "// Draw animations require macOS 26 / iOS 26 (and draw metadata in the symbol).";

std::string inQuotes(std::string_view text)
{
    std::string quoted(1, '"');
    quoted += text;
    quoted += '"';
    return quoted;
}

// Newlines go between lines and not after the last, so "a", "", "b" gives a, a blank line and b,
// and an empty list gives an empty string.
std::string joined(const Lines& lines)
{
    std::string text;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (index > 0)
            text += '\n';
        text += lines[index];
    }
    return text;
}

std::string upDown(const AnimationChoice& animation)
{
    return animation.upDown == AnimationUpDown::up ? ".up" : ".down";
}

std::string layer(const AnimationChoice& animation)
{
    switch (animation.layerMode) {
    case AnimationLayerMode::wholeSymbol:
        return ".wholeSymbol";
    case AnimationLayerMode::byLayer:
        return ".byLayer";
    // Leaves the switch for the return below it, which gives the function a value on every path.
    case AnimationLayerMode::individually:
        break;
    }
    return ".individually";
}

// The automatic direction gives an empty string, so the effect keeps its plain form. A custom
// angle of 45 gives ".custom(angle: 45)".
std::string wiggleDirection(const AnimationChoice& animation)
{
    switch (animation.wiggleDirection) {
    case AnimationWiggleDirection::automatic:
        return "";
    case AnimationWiggleDirection::up:
        return ".up";
    case AnimationWiggleDirection::down:
        return ".down";
    case AnimationWiggleDirection::left:
        return ".left";
    case AnimationWiggleDirection::right:
        return ".right";
    // Swift's spelling differs from the enumerator here, as it does for backwards and
    // anticlockwise, so these names cannot be derived from the enumeration.
    case AnimationWiggleDirection::forwards:
        return ".forward";
    case AnimationWiggleDirection::backwards:
        return ".backward";
    case AnimationWiggleDirection::clockwise:
        return ".clockwise";
    case AnimationWiggleDirection::anticlockwise:
        return ".counterClockwise";
    case AnimationWiggleDirection::custom:
        break;
    }
    return ".custom(angle: " + snippetNumber(animation.wiggleCustomAngle) + ")";
}

// The parts chain in a fixed order: iterative and reversing together give
// ".variableColor.iterative.reversing". A fill rule other than iterative adds nothing.
std::string variableColourEffect(const AnimationChoice& animation)
{
    std::string effect = ".variableColor";
    if (animation.variableFillRule == AnimationVariableFillRule::iterative)
        effect += ".iterative";
    if (animation.variableReversing)
        effect += ".reversing";
    if (animation.variableHideInactive)
        effect += ".hideInactiveLayers";
    return effect;
}

// The kinds whose repeat mode reaches the options; for the others snippetEffectOptions() ignores
// it.
bool repeats(Kind kind)
{
    return kind == Kind::bounce || kind == Kind::wiggle || kind == Kind::rotate || kind == Kind::breathe
        || kind == Kind::pulse || kind == Kind::variableColour;
}

// In SwiftUI these effects run as a view is inserted or removed, so swiftUIBodyLines() writes them
// as transitions rather than as effects on a view that stays.
bool isTransition(Kind kind)
{
    return kind == Kind::appear || kind == Kind::drawOn || kind == Kind::drawOff || kind == Kind::disappear;
}

// The raw value is placed after a dot as a Swift member name, here and in the two overloads below,
// so changing a raw string changes the generated code.
std::string text(PreviewWeight weight)
{
    return std::string(platform::rawValue(weight));
}

std::string text(PreviewScale scale)
{
    return std::string(platform::rawValue(scale));
}

std::string text(PreviewMode mode)
{
    return std::string(platform::rawValue(mode));
}

// The import line, its blank line and, for draw effects, the note.
Lines header(std::string_view framework, const std::optional<AnimationChoice>& animation)
{
    Lines lines {"import " + std::string(framework), ""};
    if (animation && (animation->kind == Kind::drawOn || animation->kind == Kind::drawOff))
        lines.emplace_back(drawNote);
    return lines;
}

// The options begin with their own comma, so the result fits inside an open argument list and more
// arguments may follow it, as in ".bounce.up.byLayer, options: .speed(2)".
std::string effectCall(const AnimationChoice& animation)
{
    return snippetEffectExpression(animation) + snippetEffectOptions(animation);
}

Lines swiftUIModifiers(const SymbolSnippetRequest& request)
{
    Lines lines {".symbolRenderingMode(." + text(request.mode) + ")"};
    // Multicolour gets no foreground style, because such a symbol brings its own colours.
    if (request.mode == PreviewMode::monochrome || request.mode == PreviewMode::hierarchical)
        lines.emplace_back(".foregroundStyle(.tint)");
    else if (request.mode == PreviewMode::palette)
        lines.emplace_back(".foregroundStyle(.tint, .secondary) // your palette colours");
    if (request.scale)
        lines.push_back(".imageScale(." + text(*request.scale) + ")");
    lines.push_back(
        ".font(.system(size: " + std::string(pointSize) + ", weight: ." + text(request.weight) + "))");
    return lines;
}

// The extra lines come after the common modifiers and, like them, sit two spaces deeper than the
// image they belong to.
Lines swiftUIImageLines(const SymbolSnippetRequest& request, const Lines& extra, const std::string& indent)
{
    std::string image = indent + "Image(" + inQuotes(request.symbolName);
    // The argument is written just for variable colour, and left out at 1: a value of 0.5 adds ",
    // variableValue: 0.5" before the closing parenthesis, which is added below.
    if (request.animation && request.animation->kind == Kind::variableColour
        && request.animation->variableValue != 1)
        image += ", variableValue: " + snippetNumber(request.animation->variableValue);
    Lines lines {
        indent + "// " + inQuotes(request.symbolName) + " is the symbol in your asset catalog.", image + ")"};
    for (const auto& modifier : swiftUIModifiers(request))
        lines.push_back(indent + "  " + modifier);
    for (const auto& line : extra)
        lines.push_back(indent + "  " + line);
    return lines;
}

void append(Lines& lines, const Lines& more)
{
    lines.insert(lines.end(), more.begin(), more.end());
}

// Picks the view's shape by how the effect is triggered. Each branch closes the body it opens, and
// swiftUICode() adds the braces of the struct around it.
Lines swiftUIBodyLines(const SymbolSnippetRequest& request)
{
    Lines lines;
    if (!request.animation) {
        lines.emplace_back("  var body: some View {");
        append(lines, swiftUIImageLines(request, {}, "    "));
        lines.emplace_back("  }");
        return lines;
    }
    const AnimationChoice& animation = *request.animation;
    const std::string effect = effectCall(animation);
    if (isTransition(animation.kind)) {
        // The symbol sits under a condition so that it really enters and leaves the view tree. A
        // separate button toggles it, since a hidden symbol could not be tapped, and withAnimation
        // is what makes the transition run.
        append(lines,
            {"  @State private var isShown = true", "", "  var body: some View {", "    VStack {",
                "      if isShown {"});
        append(lines, swiftUIImageLines(request, {".transition(.symbolEffect(" + effect + "))"}, "        "));
        append(lines,
            {"      }", "      Button(\"Toggle\") {", "        withAnimation { isShown.toggle() }", "      }",
                "    }", "  }"});
        return lines;
    }
    if (animation.kind == Kind::scale) {
        // Scale is a held state rather than a single play, so it is bound to a Boolean through
        // isActive instead of a changing value.
        append(lines,
            {"  /// The effect holds while this is true.", "  @State private var isActive = false", "",
                "  var body: some View {"});
        append(lines,
            swiftUIImageLines(request,
                {".symbolEffect(" + effect + ", isActive: isActive)", ".onTapGesture { isActive.toggle() }"},
                "    "));
        lines.emplace_back("  }");
        return lines;
    }
    if (animation.kind == Kind::replace) {
        const std::string replacement = request.replaceWithName.value_or("second.symbol");
        // Writes its own image line instead of using swiftUIImageLines(): a single Image has to
        // stay in place while its name changes for the content transition to play.
        append(lines,
            {"  @State private var isSwapped = false", "", "  var body: some View {",
                "    // Both symbols live in your asset catalog.",
                "    Image(isSwapped ? " + inQuotes(replacement) + " : " + inQuotes(request.symbolName)
                    + ")"});
        // Six spaces match the depth that swiftUIImageLines() gives modifiers at an indent of
        // four.
        for (const auto& modifier : swiftUIModifiers(request))
            lines.push_back("      " + modifier);
        append(lines,
            {"      .contentTransition(.symbolEffect(" + effect + "))", "      .onTapGesture {",
                "        withAnimation { isSwapped.toggle() }", "      }", "  }"});
        return lines;
    }
    // The kinds left are those repeats() lists. They play when the watched value changes, so a
    // counter is used and each tap raises it.
    append(lines,
        {"  /// Changing this value plays the effect.", "  @State private var playCount = 0", "",
            "  var body: some View {"});
    append(lines,
        swiftUIImageLines(request,
            {".symbolEffect(" + effect + ", value: playCount)", ".onTapGesture { playCount += 1 }"}, "    "));
    lines.emplace_back("  }");
    return lines;
}

// The effect lines shared by AppKit and UIKit; `replacement` is the framework's image expression.
Lines effectLines(const SymbolSnippetRequest& request, const std::string& replacement)
{
    // An empty result lets the callers append without a check. The other results open with a blank
    // line that sets the effect apart from the setup.
    if (!request.animation)
        return {};
    const AnimationChoice& animation = *request.animation;
    const std::string add = "imageView.addSymbolEffect(";
    const std::string effect = effectCall(animation);
    switch (animation.kind) {
    // The image view already shows its symbol, so an entrance would have nothing to reveal. The
    // opposite effect hides it first: .disappear before .appear, .drawOff before .drawOn.
    case Kind::appear:
    case Kind::drawOn:
        return {"", "// Hide the symbol, then animate it back in.",
            add + (animation.kind == Kind::drawOn ? ".drawOff" : ".disappear") + ")", add + effect + ")"};
    case Kind::drawOff:
    case Kind::disappear:
        return {"",
            std::string("// Animate the symbol out (bring it back with ")
                + (animation.kind == Kind::drawOff ? ".drawOn" : ".appear") + ").",
            add + effect + ")"};
    case Kind::scale:
        // The effect stays applied until it is removed, so the removing call is included as a
        // commented line.
        return {"", "// Apply the held effect; removing it animates back.", add + effect + ")",
            "// imageView.removeSymbolEffect(ofType: .scale)"};
    case Kind::replace:
        return {"", "// Swap to another symbol with the Replace transition.",
            "let replacement = " + replacement,
            "imageView.setSymbolImage(replacement, contentTransition: " + effect + ")"};
    case Kind::bounce:
    case Kind::wiggle:
    case Kind::rotate:
    case Kind::breathe:
    case Kind::pulse:
    case Kind::variableColour:
        break;
    }
    // Both repeating modes, continuous and with a delay, get the second remark, as neither ends by
    // itself.
    return {"",
        animation.repeatMode == AnimationRepeatMode::once ? "// Play the effect once."
                                                          : "// Play the effect until it's removed.",
        add + effect + ")"};
}

// The statement may go on in the next line: the callers add a line starting with ".applying"
// directly after it, so nothing may come between the two. An absent scale leaves its argument out.
std::string configurationLine(const SymbolSnippetRequest& request, std::string_view type)
{
    const std::string scale = request.scale ? ", scale: ." + text(*request.scale) : "";
    return "let configuration = " + std::string(type) + ".SymbolConfiguration(pointSize: "
        + std::string(pointSize) + ", weight: ." + text(request.weight) + scale + ")";
}

} // namespace

std::string_view rawValue(SnippetFramework framework)
{
    switch (framework) {
    case SnippetFramework::swiftUI:
        return "SwiftUI";
    case SnippetFramework::appKit:
        return "AppKit";
    case SnippetFramework::uiKit:
        break;
    }
    return "UIKit";
}

// The inverse of rawValue(), by exact and case-sensitive comparison: "AppKit" is found and
// "appkit" is not. A new framework has to join this list to be recognised.
std::optional<SnippetFramework> snippetFramework(std::string_view text)
{
    for (const auto framework :
        {SnippetFramework::swiftUI, SnippetFramework::appKit, SnippetFramework::uiKit}) {
        if (rawValue(framework) == text)
            return framework;
    }
    return std::nullopt;
}

std::string snippetNumber(double value)
{
    // Values that are not finite or lie beyond the integers are written in their shortest form.
    if (std::isfinite(value) && std::round(value) == value && std::abs(value) < 9.2e18)
        return std::to_string(static_cast<std::int64_t>(value));
    char buffer[64];
    // The shortest form of a double fits easily in the buffer. It uses a point whatever the
    // locale, as Swift source needs, and has no terminating null, so the end comes from the
    // returned pointer.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The parts follow the order effect, direction or style, then layer mode: a wiggle at a custom
// angle of 30 by layer gives ".wiggle.custom(angle: 30).byLayer".
std::string snippetEffectExpression(const AnimationChoice& animation)
{
    const std::string u = upDown(animation);
    const std::string l = layer(animation);
    switch (animation.kind) {
    case Kind::appear:
        return ".appear" + u + l;
    case Kind::drawOn:
        return ".drawOn" + l;
    case Kind::bounce:
        return ".bounce" + u + l;
    case Kind::scale:
        return ".scale" + u + l;
    case Kind::wiggle:
        return ".wiggle" + wiggleDirection(animation) + l;
    case Kind::rotate:
        return ".rotate"
            + std::string(animation.rotateDirection == AnimationRotateDirection::clockwise ? ".clockwise"
                    : animation.rotateDirection == AnimationRotateDirection::anticlockwise
                    ? ".counterClockwise"
                    : "")
            + l;
    case Kind::breathe:
        return ".breathe"
            + std::string(animation.breatheStyle == AnimationBreatheStyle::pulse ? ".pulse" : ".plain") + l;
    case Kind::pulse:
        return ".pulse" + l;
    case Kind::variableColour:
        return variableColourEffect(animation);
    case Kind::replace:
        switch (animation.replaceStyle) {
        case AnimationReplaceStyle::magic:
            // The magic style names a fixed fallback and takes no layer mode, unlike the other
            // replace styles.
            return ".replace.magic(fallback: .downUp)";
        case AnimationReplaceStyle::downUp:
            return ".replace.downUp" + l;
        case AnimationReplaceStyle::upUp:
            return ".replace.upUp" + l;
        case AnimationReplaceStyle::offUp:
            return ".replace.offUp" + l;
        }
        break;
    case Kind::drawOff:
        return ".drawOff" + l;
    case Kind::disappear:
        return ".disappear" + u + l;
    }
    return "";
}

// A bounce repeating with a delay of 0.5 at speed 2 gives ", options: .repeat(.periodic(delay:
// 0.5)).speed(2)". With nothing to say the result is empty, without a stray comma.
std::string snippetEffectOptions(const AnimationChoice& animation)
{
    std::string options;
    if (repeats(animation.kind)) {
        if (animation.repeatMode == AnimationRepeatMode::withDelay)
            options += ".repeat(.periodic(delay: " + snippetNumber(animation.repeatDelay) + "))";
        else if (animation.repeatMode == AnimationRepeatMode::continuous)
            options += ".repeat(.continuous)";
    }
    // Speed applies to non-repeating kinds too. A speed of 1 is the default and needs no text;
    // zero, negative and NaN values are left out.
    if (animation.speed != 1 && animation.speed > 0)
        options += ".speed(" + snippetNumber(animation.speed) + ")";
    return options.empty() ? std::string() : ", options: " + options;
}

std::string SymbolSnippetRequest::swiftUICode() const
{
    Lines lines = header("SwiftUI", animation);
    lines.emplace_back("struct SymbolView: View {");
    append(lines, swiftUIBodyLines(*this));
    lines.emplace_back("}");
    return joined(lines);
}

std::string SymbolSnippetRequest::appKitCode() const
{
    Lines lines = header("AppKit", animation);
    lines.push_back("// " + inQuotes(symbolName) + " is the symbol in your asset catalog.");
    lines.push_back(configurationLine(*this, "NSImage"));
    // These lines continue the configuration statement just added. Monochrome adds none here and
    // sets a tint on the image view further down.
    switch (mode) {
    case PreviewMode::hierarchical:
        lines.emplace_back(
            "  .applying(NSImage.SymbolConfiguration(hierarchicalColor: .controlAccentColor))");
        break;
    case PreviewMode::palette:
        lines.emplace_back("  .applying(NSImage.SymbolConfiguration(paletteColors: [.controlAccentColor, "
                           ".secondaryLabelColor]))");
        break;
    case PreviewMode::multicolor:
        lines.emplace_back("  .applying(NSImage.SymbolConfiguration.preferringMulticolor())");
        break;
    case PreviewMode::monochrome:
        break;
    }
    // AppKit's snippet configures the image itself, since withSymbolConfiguration returns a new
    // image. The replacement passed to effectLines() therefore repeats the call, or it would
    // appear at another size and weight.
    lines.push_back(
        "let image = NSImage(named: " + inQuotes(symbolName) + ")!.withSymbolConfiguration(configuration)!");
    lines.emplace_back("let imageView = NSImageView(image: image)");
    if (mode == PreviewMode::monochrome)
        lines.emplace_back("imageView.contentTintColor = .labelColor");
    append(lines,
        effectLines(*this,
            "NSImage(named: " + inQuotes(replaceWithName.value_or("second.symbol"))
                + ")!.withSymbolConfiguration(configuration)!"));
    return joined(lines);
}

std::string SymbolSnippetRequest::uiKitCode() const
{
    Lines lines = header("UIKit", animation);
    lines.push_back("// " + inQuotes(symbolName) + " is the symbol in your asset catalog.");
    lines.push_back(configurationLine(*this, "UIImage"));
    switch (mode) {
    case PreviewMode::hierarchical:
        lines.emplace_back("  .applying(UIImage.SymbolConfiguration(hierarchicalColor: .tintColor))");
        break;
    case PreviewMode::palette:
        lines.emplace_back(
            "  .applying(UIImage.SymbolConfiguration(paletteColors: [.tintColor, .secondaryLabel]))");
        break;
    case PreviewMode::multicolor:
        lines.emplace_back("  .applying(UIImage.SymbolConfiguration.preferringMulticolor())");
        break;
    case PreviewMode::monochrome:
        break;
    }
    lines.push_back("let imageView = UIImageView(image: UIImage(named: " + inQuotes(symbolName) + "))");
    // Here the image view holds the configuration and applies it to whichever symbol it shows, so
    // the replacement image below goes without one.
    lines.emplace_back("imageView.preferredSymbolConfiguration = configuration");
    if (mode == PreviewMode::monochrome)
        lines.emplace_back("imageView.tintColor = .label");
    // The replacement is force-unwrapped because setSymbolImage needs an image, whereas the
    // initialiser of UIImageView accepts an optional one.
    append(lines,
        effectLines(*this, "UIImage(named: " + inQuotes(replaceWithName.value_or("second.symbol")) + ")!"));
    return joined(lines);
}

std::string SymbolSnippetRequest::code(SnippetFramework framework) const
{
    switch (framework) {
    case SnippetFramework::swiftUI:
        return swiftUICode();
    case SnippetFramework::appKit:
        return appKitCode();
    case SnippetFramework::uiKit:
        break;
    }
    return uiKitCode();
}

} // namespace OrvaneAppKit
