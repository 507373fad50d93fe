// Ready-to-paste source that shows the symbol as a preview cell or the animation preview does, for
// the three user-interface frameworks: the image from the user's asset catalog at the cell's
// weight, scale and rendering mode, and the chosen symbol effect wired up in each framework's
// idiom. Pure functions of the request.
#pragma once

#include "OrvaneAppKit/PreviewPalette/AnimationChoice.h"
#include "OrvaneAppKit/PreviewPalette/PreviewCellEnumerations.h"

#include <optional>
#include <string>
#include <string_view>

namespace OrvaneAppKit {

enum class SnippetFramework { swiftUI, appKit, uiKit };

// "SwiftUI", "AppKit", "UIKit".
std::string_view rawValue(SnippetFramework framework);
// Exactly those three texts.
std::optional<SnippetFramework> snippetFramework(std::string_view rawValue);

struct SymbolSnippetRequest {
    std::string symbolName;
    PreviewWeight weight = PreviewWeight::regular;
    std::optional<PreviewScale> scale;
    PreviewMode mode = PreviewMode::monochrome;
    std::optional<AnimationChoice> animation;
    // The symbol the replace effect swaps to; "second.symbol" when none.
    std::optional<std::string> replaceWithName;

    std::string swiftUICode() const;
    std::string appKitCode() const;
    std::string uiKitCode() const;
    std::string code(SnippetFramework framework) const;

    friend bool operator==(const SymbolSnippetRequest&, const SymbolSnippetRequest&) = default;
};

// A whole number as an integer ("2"), anything else in its shortest round-trip form ("0.5").
std::string snippetNumber(double value);
// The effect expression (".bounce.up.byLayer") and its options (", options: .repeat(…)").
std::string snippetEffectExpression(const AnimationChoice& animation);
std::string snippetEffectOptions(const AnimationChoice& animation);

} // namespace OrvaneAppKit
