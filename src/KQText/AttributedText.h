// Text with attributes over ranges of it (our attributed string and text storage). Offsets and
// lengths count UTF-16 code units. Ranges outside the text are clamped to it, so no edit can
// fail; keeping ranges on character boundaries is the editor's concern.
#pragma once

#include "KQText/TextAttributes.h"
#include "platform/graphics/HashCombine.h"
#include "platform/text/TextRange.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KQText {

struct AttributeRun {
    platform::TextRange range;
    TextAttributes attributes;

    friend bool operator==(const AttributeRun&, const AttributeRun&) = default;
};

class AttributedText {
public:
    AttributedText() = default;
    AttributedText(std::u16string string, TextAttributes attributes = {});

    const std::u16string& string() const { return m_string; }
    std::size_t length() const { return m_string.size(); }
    bool isEmpty() const { return m_string.empty(); }

    // The runs of equal attributes in text order, covering the text; none for an empty text.
    const std::vector<AttributeRun>& runs() const { return m_runs; }
    // The run that holds offset; offsets at or past the end give the last run. Must not be called
    // on an empty text.
    const AttributeRun& run(std::size_t offset) const;
    const TextAttributes& attributes(std::size_t offset) const { return run(offset).attributes; }

    // The range clamped to the text.
    platform::TextRange clamped(platform::TextRange range) const;

    // Replaces the (clamped) range by the string carrying the attributes.
    void replace(platform::TextRange range, std::u16string_view string, const TextAttributes& attributes);
    void replace(platform::TextRange range, const AttributedText& text);
    // Sets the key to the value on every character of the range, or removes it when there is
    // no value.
    void setAttribute(
        platform::TextRange range, TextAttributeKey key, const std::optional<TextAttributeValue>& value);
    // Replaces all attributes of the range.
    void setAttributes(platform::TextRange range, const TextAttributes& attributes);

    // A copy of the (clamped) range.
    AttributedText substring(platform::TextRange range) const;

    friend bool operator==(const AttributedText&, const AttributedText&) = default;

private:
    // Splits the run holding offset so that a run starts there; answers that run's index.
    std::size_t splitAt(std::size_t offset);
    // Joins neighbours with equal attributes and drops empty runs.
    void normalise();

    std::u16string m_string;
    std::vector<AttributeRun> m_runs;
};

} // namespace KQText

template<> struct std::hash<KQText::AttributedText> {
    std::size_t operator()(const KQText::AttributedText& text) const noexcept;
};

template<> struct std::hash<KQText::AttributeRun> {
    std::size_t operator()(const KQText::AttributeRun& run) const noexcept
    {
        std::size_t seed = std::hash<platform::TextRange> {}(run.range);
        platform::hashCombine(seed, std::hash<KQText::TextAttributes> {}(run.attributes));
        return seed;
    }
};
