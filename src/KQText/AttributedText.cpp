#include "KQText/AttributedText.h"

#include "platform/graphics/HashCombine.h"

#include <algorithm>

namespace KQText {

using platform::TextRange;

AttributedText::AttributedText(std::u16string string, TextAttributes attributes)
    : m_string(std::move(string))
{
    if (!m_string.empty())
        m_runs.push_back({{0, m_string.size()}, std::move(attributes)});
}

const AttributeRun& AttributedText::run(std::size_t offset) const
{
    const auto found = std::ranges::upper_bound(
        m_runs, offset, std::less {}, [](const AttributeRun& run) { return run.range.location; });
    return found == m_runs.begin() ? m_runs.front() : *std::prev(found);
}

TextRange AttributedText::clamped(TextRange range) const
{
    const std::size_t location = std::min(range.location, length());
    return {location, std::min(range.length, length() - location)};
}

std::size_t AttributedText::splitAt(std::size_t offset)
{
    for (std::size_t index = 0; index < m_runs.size(); ++index) {
        AttributeRun& run = m_runs[index];
        if (run.range.location == offset)
            return index;
        if (run.range.contains(offset)) {
            AttributeRun tail {{offset, run.range.end() - offset}, run.attributes};
            run.range.length = offset - run.range.location;
            m_runs.insert(m_runs.begin() + static_cast<std::ptrdiff_t>(index) + 1, std::move(tail));
            return index + 1;
        }
    }
    return m_runs.size();
}

void AttributedText::normalise()
{
    std::vector<AttributeRun> runs;
    std::size_t location = 0;
    for (AttributeRun& run : m_runs) {
        if (run.range.isEmpty())
            continue;
        run.range.location = location;
        location += run.range.length;
        if (!runs.empty() && runs.back().attributes == run.attributes)
            runs.back().range.length += run.range.length;
        else
            runs.push_back(std::move(run));
    }
    m_runs = std::move(runs);
}

void AttributedText::replace(TextRange range, std::u16string_view string, const TextAttributes& attributes)
{
    replace(range, AttributedText(std::u16string(string), attributes));
}

void AttributedText::replace(TextRange range, const AttributedText& text)
{
    range = clamped(range);
    const std::size_t first = splitAt(range.location);
    const std::size_t last = splitAt(range.end());
    m_runs.erase(m_runs.begin() + static_cast<std::ptrdiff_t>(first),
        m_runs.begin() + static_cast<std::ptrdiff_t>(last));
    m_runs.insert(
        m_runs.begin() + static_cast<std::ptrdiff_t>(first), text.m_runs.begin(), text.m_runs.end());
    m_string.replace(range.location, range.length, text.m_string);
    normalise();
}

void AttributedText::setAttribute(
    TextRange range, TextAttributeKey key, const std::optional<TextAttributeValue>& value)
{
    range = clamped(range);
    if (range.isEmpty())
        return;
    const std::size_t first = splitAt(range.location);
    const std::size_t last = splitAt(range.end());
    for (std::size_t index = first; index < last; ++index)
        m_runs[index].attributes.set(key, value);
    normalise();
}

void AttributedText::setAttributes(TextRange range, const TextAttributes& attributes)
{
    range = clamped(range);
    if (range.isEmpty())
        return;
    const std::size_t first = splitAt(range.location);
    const std::size_t last = splitAt(range.end());
    for (std::size_t index = first; index < last; ++index)
        m_runs[index].attributes = attributes;
    normalise();
}

AttributedText AttributedText::substring(TextRange range) const
{
    range = clamped(range);
    AttributedText result;
    result.m_string = m_string.substr(range.location, range.length);
    for (const AttributeRun& run : m_runs) {
        const std::size_t start = std::max(run.range.location, range.location);
        const std::size_t end = std::min(run.range.end(), range.end());
        if (start < end)
            result.m_runs.push_back({{start - range.location, end - start}, run.attributes});
    }
    return result;
}

} // namespace KQText

std::size_t std::hash<KQText::AttributedText>::operator()(const KQText::AttributedText& text) const noexcept
{
    std::size_t seed = std::hash<std::u16string> {}(text.string());
    for (const KQText::AttributeRun& run : text.runs()) {
        platform::hashCombine(seed, std::hash<platform::TextRange> {}(run.range));
        platform::hashCombine(seed, std::hash<KQText::TextAttributes> {}(run.attributes));
    }
    return seed;
}
