/*
 * Answers, from a snapshot of the application's state, whether a menu action can act and what
 * title its item should show, and builds the version text and the support mail link. Validation
 * compares the action string with one known action or group after another, and the first match
 * returns. Nothing is kept between calls, so a title is only as fresh as the state passed in. The
 * mail link takes its version text from the version description and percent-encodes the whole
 * subject.
 */
#include "OrvaneAppKit/Application/ApplicationCommands.h"

#include <array>
#include <cctype>

namespace OrvaneAppKit {

namespace {

std::string showOrHide(bool shown, const char* what)
{
    std::string title = shown ? "Hide " : "Show ";
    title += what;
    return title;
}

// Percent-encodes what a mail address's query may not hold as it is.
std::string encoded(std::string_view text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string result;
    // The bytes are read as unsigned because std::isalnum must not get a negative value, and a
    // negative byte would also index outside the hex table. A space (0x20) becomes "%20" and "("
    // (0x28) becomes "%28".
    for (unsigned char character : text) {
        if (std::isalnum(character) || character == '-' || character == '.' || character == '_'
            || character == '~') {
            result += static_cast<char>(character);
        } else {
            result += '%';
            result += hex[character >> 4];
            result += hex[character & 0x0F];
        }
    }
    return result;
}

} // namespace

ApplicationCommands::Validation ApplicationCommands::validate(std::string_view action, const State& state)
{
    const bool front = state.documentIsFrontmost;
    const bool hideAll = state.hideAllActive;
    if (action == "toggleHideAllPalettes:")
        return {hideAll || state.anyPaletteVisible, hideAll ? "Restore All Palettes" : "Hide All Palettes"};
    // While everything is hidden, open inspectors count as not shown. With two open the title is
    // then "Show Inspector" and a frontmost document is needed; otherwise it is "Hide Inspectors",
    // which works without a document.
    if (action == "toggleInspectors:") {
        const int count = state.openInspectors;
        std::string title = hideAll || count == 0 ? "Show Inspector"
            : count == 1                          ? "Hide Inspector"
                                                  : "Hide Inspectors";
        return {front || (!hideAll && count > 0), std::move(title)};
    }
    if (action == "newInspector:")
        return {front, std::nullopt};
    if (action == "renameSelectedLayer:") {
        std::string title = "Rename ";
        title += state.renameTargetKind.value_or("Layer");
        return {state.renameTargetKind.has_value(), std::move(title)};
    }
    struct Toggle {
        std::string_view action;
        const char* what;
        bool open;
    };
    // An open palette can be hidden without a document, but showing one needs a document in front.
    // Hide-all makes an open palette read "Show" again.
    for (const auto& toggle : std::array {Toggle {"togglePreview:", "Preview", state.previewOpen},
             Toggle {"toggleAnimationPreview:", "Animation Preview", state.animationPreviewOpen},
             Toggle {"toggleLayers:", "Layers", state.layersVisible},
             Toggle {"toggleAlign:", "Align", state.alignVisible}})
        if (action == toggle.action)
            return {front || (!hideAll && toggle.open), showOrHide(!hideAll && toggle.open, toggle.what)};
    if (action == "toggleSymbolLibrary:")
        return {true, showOrHide(state.symbolLibraryVisible, "Symbol Library")};
    for (std::string_view gated : {"placeIntoDocumentGate:", "placeFromSymbolLibrary:", "placeSVG:",
             "placeSFSymbol:", "exportFromDocumentGate:", "arrangePalettesAroundFrontmostDocument:",
             "positionFrontmostDocumentAndPalettes:"})
        if (action == gated)
            return {front, std::nullopt};
    // An action not named above stays enabled and keeps its title.
    return {};
}

std::optional<std::string> ApplicationCommands::versionDescription(
    const std::optional<std::string>& shortVersion, const std::optional<std::string>& build)
{
    if (shortVersion && build)
        return *shortVersion + " (" + *build + ")";
    if (shortVersion)
        return *shortVersion;
    if (build)
        return "build " + *build;
    return std::nullopt;
}

std::optional<std::string> ApplicationCommands::supportMailURL(
    const std::optional<std::string>& shortVersion, const std::optional<std::string>& build)
{
    std::string subject = "Orvane Support";
    // Version "1.2" with build "34" gives the subject "Orvane Support (1.2 (34))"; with neither,
    // the subject has no parentheses.
    if (auto version = versionDescription(shortVersion, build)) {
        subject += " (";
        subject += *version;
        subject += ")";
    }
    std::string url = "mailto:";
    url += supportMailAddress;
    url += "?subject=";
    url += encoded(subject);
    return url;
}

} // namespace OrvaneAppKit
