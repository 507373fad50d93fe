/*
 * Pins the generated Swift source character by character, for a plain symbol and for the different
 * ways an effect is wired up. The helpers build a request, a generator turns it into text, and the
 * tests compare the whole text or just the part an effect changes. Effect expressions and their
 * options also have tables of their own, so the full texts mainly show where these pieces are
 * placed. Indentation and line ends count, and the text ends without a newline.
 */
#include "OrvaneAppKit/PreviewPalette/SymbolSnippetRequest.h"

#include <gtest/gtest.h>

using namespace OrvaneAppKit;
using Kind = AnimationEffectKind;

namespace {

// Everything but the kind keeps its default, which is why many expected expressions contain ".up"
// or end in ".wholeSymbol".
AnimationChoice effect(Kind kind)
{
    AnimationChoice choice;
    choice.kind = kind;
    return choice;
}

// The weight stays regular and the scale stays unset, so a scale appears in the text only where a
// test sets one.
SymbolSnippetRequest request(PreviewMode mode, std::optional<AnimationChoice> animation = std::nullopt)
{
    SymbolSnippetRequest result;
    result.symbolName = "custom.bell";
    result.mode = mode;
    result.animation = animation;
    return result;
}

} // namespace

TEST(SymbolSnippetRequestTest, APlainSymbolInEachFramework)
{
    // An unset scale must leave no trace: there is no .imageScale line, although the weight is
    // written even when it is regular.
    const auto plain = request(PreviewMode::monochrome);
    EXPECT_EQ(plain.swiftUICode(),
        "import SwiftUI\n"
        "\n"
        "struct SymbolView: View {\n"
        "  var body: some View {\n"
        "    // \"custom.bell\" is the symbol in your asset catalog.\n"
        "    Image(\"custom.bell\")\n"
        "      .symbolRenderingMode(.monochrome)\n"
        "      .foregroundStyle(.tint)\n"
        "      .font(.system(size: 34, weight: .regular))\n"
        "  }\n"
        "}");

    auto palette = request(PreviewMode::palette);
    // The raw name of the weight goes into the source as it is, because Swift spells it
    // ".ultraLight" too; the displayed title "Ultralight" would not compile.
    palette.weight = PreviewWeight::ultraLight;
    palette.scale = PreviewScale::large;
    // Palette colours need a second configuration, merged in through applying. They also take the
    // place of the tint, so the contentTintColor line of the monochrome text is absent.
    EXPECT_EQ(palette.appKitCode(),
        "import AppKit\n"
        "\n"
        "// \"custom.bell\" is the symbol in your asset catalog.\n"
        "let configuration = NSImage.SymbolConfiguration(pointSize: 34, weight: .ultraLight, scale: .large)\n"
        "  .applying(NSImage.SymbolConfiguration(paletteColors: [.controlAccentColor, "
        ".secondaryLabelColor]))\n"
        "let image = NSImage(named: \"custom.bell\")!.withSymbolConfiguration(configuration)!\n"
        "let imageView = NSImageView(image: image)");
    // Monochrome has no colour in its configuration, so the colour is set as a tint on the view.
    // The configuration is given to the view as well, not to the image as in AppKit.
    EXPECT_EQ(request(PreviewMode::monochrome).uiKitCode(),
        "import UIKit\n"
        "\n"
        "// \"custom.bell\" is the symbol in your asset catalog.\n"
        "let configuration = UIImage.SymbolConfiguration(pointSize: 34, weight: .regular)\n"
        "let imageView = UIImageView(image: UIImage(named: \"custom.bell\"))\n"
        "imageView.preferredSymbolConfiguration = configuration\n"
        "imageView.tintColor = .label");
}

TEST(SymbolSnippetRequestTest, EffectsInEachFramework)
{
    // Every part of the effect call is given a value that differs from its default, so none can be
    // left out unnoticed: layer mode, repeat, delay and speed.
    auto bounce = effect(Kind::bounce);
    bounce.layerMode = AnimationLayerMode::byLayer;
    bounce.repeatMode = AnimationRepeatMode::withDelay;
    bounce.repeatDelay = 2;
    bounce.speed = 1.5;
    auto hierarchical = request(PreviewMode::hierarchical, bounce);
    hierarchical.scale = PreviewScale::small;
    // A bounce is a single event, so SwiftUI needs a value whose change triggers it; the counter
    // supplies that, and each tap raises it. The options stand between the expression and the
    // value argument, and the delay 2 is written without a fraction.
    EXPECT_EQ(hierarchical.swiftUICode(),
        "import SwiftUI\n"
        "\n"
        "struct SymbolView: View {\n"
        "  /// Changing this value plays the effect.\n"
        "  @State private var playCount = 0\n"
        "\n"
        "  var body: some View {\n"
        "    // \"custom.bell\" is the symbol in your asset catalog.\n"
        "    Image(\"custom.bell\")\n"
        "      .symbolRenderingMode(.hierarchical)\n"
        "      .foregroundStyle(.tint)\n"
        "      .imageScale(.small)\n"
        "      .font(.system(size: 34, weight: .regular))\n"
        "      .symbolEffect(.bounce.up.byLayer, options: .repeat(.periodic(delay: 2)).speed(1.5), value: "
        "playCount)\n"
        "      .onTapGesture { playCount += 1 }\n"
        "  }\n"
        "}");
    // The expression and options are the same as in SwiftUI, but the effect is added to the view
    // directly, so there is no state and no tap handler.
    EXPECT_EQ(hierarchical.appKitCode(),
        "import AppKit\n"
        "\n"
        "// \"custom.bell\" is the symbol in your asset catalog.\n"
        "let configuration = NSImage.SymbolConfiguration(pointSize: 34, weight: .regular, scale: .small)\n"
        "  .applying(NSImage.SymbolConfiguration(hierarchicalColor: .controlAccentColor))\n"
        "let image = NSImage(named: \"custom.bell\")!.withSymbolConfiguration(configuration)!\n"
        "let imageView = NSImageView(image: image)\n"
        "\n"
        "// Play the effect until it's removed.\n"
        "imageView.addSymbolEffect(.bounce.up.byLayer, options: .repeat(.periodic(delay: 2)).speed(1.5))");

    const auto drawOn = request(PreviewMode::multicolor, effect(Kind::drawOn));
    // The symbol is already on screen when the effect is added, so the text first hides it with
    // drawOff for drawOn to bring it back. Multicolour sets no tint, which is why that line is
    // missing.
    EXPECT_EQ(drawOn.uiKitCode(),
        "import UIKit\n"
        "\n"
        "// Draw animations require macOS 26 / iOS 26 (and draw metadata in the symbol).\n"
        "// \"custom.bell\" is the symbol in your asset catalog.\n"
        "let configuration = UIImage.SymbolConfiguration(pointSize: 34, weight: .regular)\n"
        "  .applying(UIImage.SymbolConfiguration.preferringMulticolor())\n"
        "let imageView = UIImageView(image: UIImage(named: \"custom.bell\"))\n"
        "imageView.preferredSymbolConfiguration = configuration\n"
        "\n"
        "// Hide the symbol, then animate it back in.\n"
        "imageView.addSymbolEffect(.drawOff)\n"
        "imageView.addSymbolEffect(.drawOn.wholeSymbol)");
    // A transition runs only when a view enters or leaves the hierarchy. The image therefore sits
    // inside an if, and the button stays outside it, since otherwise nothing would be left to tap
    // once the symbol is gone. The requirement note stands above the struct, and the image lines
    // move in by four more spaces.
    EXPECT_EQ(drawOn.swiftUICode(),
        "import SwiftUI\n"
        "\n"
        "// Draw animations require macOS 26 / iOS 26 (and draw metadata in the symbol).\n"
        "struct SymbolView: View {\n"
        "  @State private var isShown = true\n"
        "\n"
        "  var body: some View {\n"
        "    VStack {\n"
        "      if isShown {\n"
        "        // \"custom.bell\" is the symbol in your asset catalog.\n"
        "        Image(\"custom.bell\")\n"
        "          .symbolRenderingMode(.multicolor)\n"
        "          .font(.system(size: 34, weight: .regular))\n"
        "          .transition(.symbolEffect(.drawOn.wholeSymbol))\n"
        "      }\n"
        "      Button(\"Toggle\") {\n"
        "        withAnimation { isShown.toggle() }\n"
        "      }\n"
        "    }\n"
        "  }\n"
        "}");

    auto magic = effect(Kind::replace);
    magic.replaceStyle = AnimationReplaceStyle::magic;
    // No second name is set yet, so the placeholder "second.symbol" appears in the text.
    auto replace = request(PreviewMode::monochrome, magic);
    // The effect is a content transition between two images, so the state picks the name and the
    // comment speaks of both symbols. The magic style needs a fallback, which is written as
    // downUp, and it carries no layer suffix.
    EXPECT_EQ(replace.swiftUICode(),
        "import SwiftUI\n"
        "\n"
        "struct SymbolView: View {\n"
        "  @State private var isSwapped = false\n"
        "\n"
        "  var body: some View {\n"
        "    // Both symbols live in your asset catalog.\n"
        "    Image(isSwapped ? \"second.symbol\" : \"custom.bell\")\n"
        "      .symbolRenderingMode(.monochrome)\n"
        "      .foregroundStyle(.tint)\n"
        "      .font(.system(size: 34, weight: .regular))\n"
        "      .contentTransition(.symbolEffect(.replace.magic(fallback: .downUp)))\n"
        "      .onTapGesture {\n"
        "        withAnimation { isSwapped.toggle() }\n"
        "      }\n"
        "  }\n"
        "}");
    replace.replaceWithName = "custom.bell.slash";
    const std::string appKit = replace.appKitCode();
    // Only the ending is compared, from the tint line that closes the plain part. In AppKit the
    // configuration belongs to the image, so the replacement must be given it again.
    EXPECT_TRUE(appKit.ends_with(
        "imageView.contentTintColor = .labelColor\n"
        "\n"
        "// Swap to another symbol with the Replace transition.\n"
        "let replacement = NSImage(named: \"custom.bell.slash\")!.withSymbolConfiguration(configuration)!\n"
        "imageView.setSymbolImage(replacement, contentTransition: .replace.magic(fallback: .downUp))"))
        << appKit;
    // Here the configuration sits on the image view and also applies to the new image, so the
    // replacement is used as loaded.
    EXPECT_TRUE(replace.uiKitCode().ends_with(
        "let replacement = UIImage(named: \"custom.bell.slash\")!\n"
        "imageView.setSymbolImage(replacement, contentTransition: .replace.magic(fallback: .downUp))"));

    // Scale holds its state until it is undone. The continuous repeat is set on purpose, to show
    // that it adds no options to the text of such an effect.
    auto held = effect(Kind::scale);
    held.repeatMode = AnimationRepeatMode::continuous;
    const auto scale = request(PreviewMode::monochrome, held);
    // A held effect is switched by a Bool through isActive, not triggered by a counter. Both lines
    // are searched as one piece, so their order and indentation count too.
    EXPECT_NE(scale.swiftUICode().find("      .symbolEffect(.scale.up.wholeSymbol, isActive: isActive)\n"
                                       "      .onTapGesture { isActive.toggle() }\n"),
        std::string::npos);
    // The removal line is commented out in the generated text; as live code it would undo the
    // effect straight after adding it.
    EXPECT_TRUE(scale.appKitCode().ends_with(
        "imageView.addSymbolEffect(.scale.up.wholeSymbol)\n// imageView.removeSymbolEffect(ofType: .scale)"));
    EXPECT_TRUE(scale.uiKitCode().ends_with("// imageView.removeSymbolEffect(ofType: .scale)"));

    // The effect leaves the symbol hidden, so the text names the effect that brings it back.
    const auto disappear = request(PreviewMode::monochrome, effect(Kind::disappear));
    EXPECT_TRUE(
        disappear.appKitCode().ends_with("// Animate the symbol out (bring it back with "
                                         ".appear).\nimageView.addSymbolEffect(.disappear.up.wholeSymbol)"));
}

TEST(SymbolSnippetRequestTest, EffectExpressionsAndOptions)
{
    // Takes a default choice of the given kind and applies one change, so a row names only the
    // fields that matter to it.
    const auto with = [](Kind kind, auto change) {
        auto choice = effect(kind);
        change(choice);
        return choice;
    };
    const auto none = [](AnimationChoice&) {};
    // An expression is the effect, then its variant, then the layer mode. Variants use Swift's
    // names, so anticlockwise becomes counterClockwise and forwards becomes forward. An untouched
    // rotate direction adds nothing, as in ".rotate.individually", while breathe writes its style
    // even when it is plain.
    const std::pair<AnimationChoice, std::string> expressions[] {
        {with(Kind::appear, [](auto& c) { c.upDown = AnimationUpDown::down; }), ".appear.down.wholeSymbol"},
        {with(Kind::wiggle,
             [](auto& c) { c.wiggleDirection = AnimationWiggleDirection::custom, c.wiggleCustomAngle = 15; }),
            ".wiggle.custom(angle: 15).wholeSymbol"},
        {with(Kind::wiggle,
             [](auto& c) {
                 // Together with the row above this covers both number forms inside an expression:
                 // 15 is written as an integer, 12.5 keeps its fraction.
                 c.wiggleDirection = AnimationWiggleDirection::custom, c.wiggleCustomAngle = 12.5;
             }),
            ".wiggle.custom(angle: 12.5).wholeSymbol"},
        {with(Kind::wiggle, [](auto& c) { c.wiggleDirection = AnimationWiggleDirection::anticlockwise; }),
            ".wiggle.counterClockwise.wholeSymbol"},
        {with(Kind::wiggle, [](auto& c) { c.wiggleDirection = AnimationWiggleDirection::forwards; }),
            ".wiggle.forward.wholeSymbol"},
        {with(Kind::rotate, [](auto& c) { c.layerMode = AnimationLayerMode::individually; }),
            ".rotate.individually"},
        {with(Kind::rotate, [](auto& c) { c.rotateDirection = AnimationRotateDirection::clockwise; }),
            ".rotate.clockwise.wholeSymbol"},
        {with(Kind::breathe, [](auto& c) { c.breatheStyle = AnimationBreatheStyle::pulse; }),
            ".breathe.pulse.wholeSymbol"},
        {with(Kind::breathe, none), ".breathe.plain.wholeSymbol"},
        {with(Kind::variableColour,
             [](auto& c) {
                 c.variableFillRule = AnimationVariableFillRule::iterative, c.variableReversing = true;
                 // The layer mode is set here and must not show up: a variable colour expression
                 // ends with its own options and gets no ".byLayer".
                 c.variableHideInactive = true, c.layerMode = AnimationLayerMode::byLayer;
             }),
            ".variableColor.iterative.reversing.hideInactiveLayers"},
        {with(Kind::replace,
             [](auto& c) {
                 // The named replace styles keep the layer suffix, in contrast to the magic style.
                 c.replaceStyle = AnimationReplaceStyle::offUp, c.layerMode = AnimationLayerMode::byLayer;
             }),
            ".replace.offUp.byLayer"},
        {with(Kind::drawOff, none), ".drawOff.wholeSymbol"},
        {with(Kind::pulse, none), ".pulse.wholeSymbol"},
    };
    for (const auto& [choice, expected] : expressions)
        EXPECT_EQ(snippetEffectExpression(choice), expected);

    // Repeat comes before speed, and both share one options label. When neither applies the result
    // is empty, so the call is left without a dangling comma or label.
    const std::pair<AnimationChoice, std::string> options[] {
        {with(Kind::bounce,
             [](auto& c) {
                 // Both fields differ from their default of 1, so neither part can be dropped:
                 // delay 2 and speed 1.5 give the full text below.
                 c.repeatMode = AnimationRepeatMode::withDelay, c.repeatDelay = 2, c.speed = 1.5;
             }),
            ", options: .repeat(.periodic(delay: 2)).speed(1.5)"},
        {with(Kind::pulse, [](auto& c) { c.repeatMode = AnimationRepeatMode::continuous; }),
            ", options: .repeat(.continuous)"},
        // Only the six discrete effects repeat; no speed at 1 or at 0 and below.
        {with(Kind::scale, [](auto& c) { c.repeatMode = AnimationRepeatMode::continuous; }), ""},
        {with(Kind::appear, [](auto& c) { c.speed = 0.25; }), ", options: .speed(0.25)"},
        {with(Kind::appear, [](auto& c) { c.speed = 0; }), ""},
        {with(Kind::appear, [](auto& c) { c.speed = -2; }), ""},
        {with(Kind::bounce, none), ""},
    };
    // The leading comma lets the text be put directly behind the expression, as in
    // ".bounce.up.byLayer" followed by ", options: .speed(1.5)".
    for (const auto& [choice, expected] : options)
        EXPECT_EQ(snippetEffectOptions(choice), expected);
}

TEST(SymbolSnippetRequestTest, VariableValuesNumbersAndFrameworkNames)
{
    auto variable = effect(Kind::variableColour);
    // The default value of 1 is left out of the Image call. The closing bracket and line end are
    // part of the search, so a call with a variableValue argument would not match.
    EXPECT_NE(request(PreviewMode::monochrome, variable).swiftUICode().find("    Image(\"custom.bell\")\n"),
        std::string::npos);
    variable.variableValue = 0.5;
    EXPECT_NE(request(PreviewMode::monochrome, variable)
                  .swiftUICode()
                  .find("    Image(\"custom.bell\", variableValue: 0.5)\n"),
        std::string::npos);

    // 0.1 has no exact binary form, so printing more digits than needed would show
    // 0.10000000000000001. 1e20 is whole, but it lies beyond the range of a 64-bit integer and
    // appears in exponent form.
    const std::pair<double, std::string_view> numbers[] {
        {2, "2"}, {-3, "-3"}, {0.5, "0.5"}, {1.25, "1.25"}, {0.1, "0.1"}, {1e20, "1e+20"}};
    for (const auto& [value, text] : numbers)
        EXPECT_EQ(snippetNumber(value), text);

    EXPECT_EQ(snippetFramework("SwiftUI"), SnippetFramework::swiftUI);
    EXPECT_EQ(snippetFramework("UIKit"), SnippetFramework::uiKit);
    // The comparison is case-sensitive, and a text that names no framework gives an empty result
    // rather than a default.
    EXPECT_EQ(snippetFramework("swiftui"), std::nullopt);
    const auto plain = request(PreviewMode::monochrome);
    // The general entry point must return the same text as the direct call for the chosen
    // framework.
    EXPECT_EQ(plain.code(SnippetFramework::appKit), plain.appKitCode());
}
