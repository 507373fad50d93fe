// Laying out and outlining a label (again, and for the first time at its size), and one
// keystroke's re-layout in a long wrapped text.
#include "KQText/TextEngine.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

const platform::FontDatabase& fonts()
{
    static const platform::FontDatabase database = platform::FontDatabase::fromConfigurationFile(
        std::filesystem::path(ORVANE_FIXTURES_DIR) / "fonts" / "fonts.conf")
                                                       .value();
    return database;
}

KQText::TextAttributes attributes()
{
    return KQText::TextAttributes().with(KQText::TextAttributeKey::font, *fonts().font("DejaVuSans", 17));
}

std::u16string sampleText(std::size_t length)
{
    const std::u16string words = u"Symbols carry labels, numbers and letters in badges; ";
    std::u16string text;
    while (text.size() < length)
        text += words;
    text.resize(length);
    return text;
}

void layOutAndOutlineALabel(benchmark::State& state, bool underlined)
{
    const KQText::AttributedText label(sampleText(200), attributes());
    for (auto _ : state) {
        KQText::TextEngine engine(label, attributes(), fonts());
        if (underlined)
            engine.setAttribute(KQText::TextAttributeKey::underlineStyle, std::int64_t {1}, {0, 200});
        benchmark::DoNotOptimize(engine.measuredSize());
        benchmark::DoNotOptimize(engine.glyphPath());
    }
}
BENCHMARK_CAPTURE(layOutAndOutlineALabel, plain, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(layOutAndOutlineALabel, underlined, true)->Unit(benchmark::kMillisecond);

// The first layout of an underlined label: each iteration at a size not laid out for a while, so
// that none of its letters' unions with the underline are known yet.
void layOutAndOutlineAnUnderlinedLabelAtANewSize(benchmark::State& state)
{
    int step = 0;
    for (auto _ : state) {
        const double size = 17 + 0.001 * (step++ % 1000);
        const auto font = KQText::TextAttributes().with(
            KQText::TextAttributeKey::font, *fonts().font("DejaVuSans", size));
        KQText::TextEngine engine(KQText::AttributedText(sampleText(200), font), font, fonts());
        engine.setAttribute(KQText::TextAttributeKey::underlineStyle, std::int64_t {1}, {0, 200});
        benchmark::DoNotOptimize(engine.measuredSize());
        benchmark::DoNotOptimize(engine.glyphPath());
    }
}
BENCHMARK(layOutAndOutlineAnUnderlinedLabelAtANewSize)->Unit(benchmark::kMillisecond);

// Each iteration types one character into the middle and lays the text out again for the caret.
void keystrokeInALongText(benchmark::State& state)
{
    KQText::TextEngine engine(KQText::AttributedText(sampleText(2000), attributes()), attributes(), fonts());
    engine.setContainerSize(platform::Size {400, 4000});
    engine.setSelectedRange({1000, 0});
    bool typing = true;
    for (auto _ : state) {
        if (typing)
            engine.insertText(u"x");
        else
            engine.deleteBackward();
        typing = !typing;
        benchmark::DoNotOptimize(engine.caretRect());
    }
}
BENCHMARK(keystrokeInALongText)->Unit(benchmark::kMicrosecond);

} // namespace
