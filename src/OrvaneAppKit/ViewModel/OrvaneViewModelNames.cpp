// Symbol base names and variant suffixes: the rules that turn file names and typed text into
// names or check them, and the renames that apply them.
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKit/ViewModel/UndoActionName.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/BreakIterator.h"
#include "platform/text/UTF16.h"
#include "platform/text/UnicodeProperties.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/PasteboardType.h"

#include <algorithm>
#include <string_view>

namespace OrvaneAppKit {

namespace {

using platform::UnicodeProperties;

// Counts code points, not UTF-16 units: one above 0xFFFF takes two units, so a lone surrogate pair
// has size 2 but counts as 1.
std::size_t scalarCount(std::u16string_view character)
{
    std::size_t count = 0;
    for (std::size_t offset = 0; offset < character.size(); ++count)
        offset += UnicodeProperties::codePointAt(character, offset) > 0xFFFF ? 2 : 1;
    return count;
}

// Lower-case letters of cased scripts, with or without combining marks, and numbers.
bool isNameCharacter(std::u16string_view character)
{
    if (character.empty())
        return false;
    const char32_t first = UnicodeProperties::codePointAt(character, 0);
    const bool single = scalarCount(character) == 1;
    if (single && UnicodeProperties::isLowercase(first))
        return true;
    // Takes letters followed by combining marks, which the single-scalar test above turns away:
    // "e" with a combining acute is unchanged by lowercasing but changed by uppercasing, so it
    // passes. "A" fails because lowercasing alters it.
    if (UnicodeProperties::lowercased(character) == character
        && ((single && UnicodeProperties::isCased(first))
            || UnicodeProperties::uppercased(character) != character))
        return true;
    return UnicodeProperties::hasNumericValue(first);
}

// A full stop, hyphen or underscore, or a character made only of whitespace. A carriage return
// with its line feed is one grapheme of two units, which is why each unit is tested.
bool isSeparator(std::u16string_view character)
{
    if (character.size() == 1
        && (character.front() == u'.' || character.front() == u'-' || character.front() == u'_'))
        return true;
    return !character.empty() && std::ranges::all_of(character, [](char16_t unit) {
        return UnicodeProperties::isWhitespace(unit);
    });
}

// Splits text into graphemes. The views point into the caller's buffer, so that string must
// outlive the result.
std::vector<std::u16string_view> characters(std::u16string_view text)
{
    std::vector<std::u16string_view> result;
    const auto iterator = platform::BreakIterator::make(platform::BreakKind::grapheme, text);
    // Without an iterator the text is cut into single UTF-16 units, so surrogate pairs and
    // combined letters come apart.
    if (!iterator) {
        for (std::size_t offset = 0; offset < text.size(); ++offset)
            result.push_back(text.substr(offset, 1));
        return result;
    }
    const auto& boundaries = iterator->boundaries();
    // Each neighbouring pair of boundaries frames one character: 0, 1, 3 gives units 0 to 1 and 1
    // to 3. Fewer than two boundaries give none.
    for (std::size_t index = 1; index < boundaries.size(); ++index)
        result.push_back(text.substr(boundaries[index - 1], boundaries[index] - boundaries[index - 1]));
    return result;
}

} // namespace

// Keeps ASCII letters and digits and turns each run of anything else into one dot. The dot waits
// for the next kept character, so none leads or trails: "My Icon-2.svg" becomes "my.icon.2".
// Nothing kept gives nullopt.
std::optional<std::string> OrvaneViewModel::sanitisedSymbolName(const std::filesystem::path& fileName)
{
    constexpr std::string_view alphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
    const std::u16string stem = UnicodeProperties::lowercased(platform::toUTF16(fileName.stem().string()));
    std::string result;
    bool pendingSeparator = false;
    for (const char16_t unit : stem) {
        if (unit < 0x80 && alphabet.find(static_cast<char>(unit)) != std::string_view::npos) {
            if (pendingSeparator && !result.empty())
                result += '.';
            result += static_cast<char>(unit);
            pendingSeparator = false;
        } else {
            pendingSeparator = true;
        }
    }
    if (result.empty())
        return std::nullopt;
    return result;
}

// Looser than the file name rule, since letters of other cased scripts survive. A character that
// is neither a name character nor a separator is dropped without leaving a dot: "Foo  Bar!"
// becomes "foo.bar", and "a!b" becomes "ab".
std::optional<std::string> OrvaneViewModel::sanitisedNameText(std::string_view text)
{
    const std::u16string lowered = UnicodeProperties::lowercased(platform::toUTF16(text));
    std::u16string result;
    for (const auto character : characters(lowered)) {
        if (isNameCharacter(character)) {
            result += character;
        } else if (isSeparator(character) && !result.empty() && result.back() != u'.') {
            result += u'.';
        }
    }
    while (!result.empty() && result.back() == u'.')
        result.pop_back();
    if (result.empty())
        return std::nullopt;
    return platform::toUTF8(result);
}

bool OrvaneViewModel::isValidNameComponent(std::string_view component)
{
    if (component.empty())
        return false;
    const std::u16string text = platform::toUTF16(component);
    const auto all = characters(text);
    return std::ranges::all_of(all, [](auto character) { return isNameCharacter(character); });
}

// Checks each part between dots. An empty part fails, so "fill.circle" passes while "", ".fill",
// "fill." and "a..b" do not. After a final dot, start equals the length, where substr still gives
// an empty view.
bool OrvaneViewModel::isValidSuffix(std::string_view suffix)
{
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = suffix.find('.', start);
        if (!isValidNameComponent(suffix.substr(start, dot == std::string_view::npos ? dot : dot - start)))
            return false;
        if (dot == std::string_view::npos)
            return true;
        start = dot + 1;
    }
}

// Joins the two without adding a dot, because renameVariant stores the suffix with its leading
// one: "heart" and ".fill" give "heart.fill".
std::string OrvaneViewModel::fullSymbolName(const OrvaneCore::VariantModel& variant) const
{
    const auto document = m_controller->document();
    std::string name = document ? document->symbolName() : std::string();
    name += variant.nameSuffix();
    return name;
}

void OrvaneViewModel::copySymbolName(
    const OrvaneCore::VariantModel& variant, platform::Pasteboard& pasteboard) const
{
    pasteboard.clearContents();
    pasteboard.setString(std::string(platform::PasteboardType::utf8PlainText), fullSymbolName(variant));
}

// Takes the suffix without its leading dot. The primary variant cannot be renamed here, and a
// suffix that another variant already has is refused.
bool OrvaneViewModel::renameVariant(OrvaneCore::VariantModel& variant, std::string_view suffix)
{
    const auto primary = primaryVariant();
    if ((primary && primary.get() == &variant) || !isValidSuffix(suffix))
        return false;
    std::string stored = ".";
    stored += suffix;
    for (const auto& other : m_controller->variants()->all()) {
        if (other.get() != &variant && other->nameSuffix() == stored)
            return false;
    }
    // An unchanged suffix succeeds without opening a change group or sending a notification.
    if (variant.nameSuffix() == stored)
        return true;
    auto group = m_controller->openChangeGroup();
    variant.setNameSuffix(std::move(stored));
    nameAction(*m_controller, "Rename Variant");
    group.close();
    m_modelDidChange.send();
    return true;
}

// The base name follows the same dotted rules as a suffix but is stored as given. The result tells
// whether a document exists, so an unchanged name also returns true, with no change group opened.
bool OrvaneViewModel::renameBaseName(std::string_view name)
{
    if (!isValidSuffix(name))
        return false;
    const auto document = m_controller->document();
    if (document && document->symbolName() != name) {
        auto group = m_controller->openChangeGroup();
        document->setSymbolName(std::string(name));
        nameAction(*m_controller, "Rename Symbol");
        group.close();
        m_modelDidChange.send();
    }
    return document != nullptr;
}

} // namespace OrvaneAppKit
