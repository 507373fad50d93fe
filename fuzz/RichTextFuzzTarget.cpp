// The libFuzzer entry point for the clipboard's RTF reader, which reads what other programs put on
// the clipboard: any bytes must come back as nothing or as well-formed UTF-8, never crash or run
// away. Text without control characters other than newlines and tabs must also come back unchanged
// through the writer and the reader. scripts/fuzz.sh runs it under libFuzzer; CTest replays its seeds.

#include "KQCanvasAppKit/Clipboard/RichTextFormat.h"
#include "platform/text/UTF16.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

bool isWellFormedUTF8(std::string_view text)
{
    return platform::toUTF8(platform::toUTF16(text)) == text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (const auto text = KQCanvasAppKit::RichTextFormat::plainText(input); text && !isWellFormedUTF8(*text))
        std::abort();

    const bool writable = isWellFormedUTF8(input) && std::none_of(input.begin(), input.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && c != '\n' && c != '\t') || byte == 0x7F;
    });
    if (writable) {
        const auto back
            = KQCanvasAppKit::RichTextFormat::plainText(KQCanvasAppKit::RichTextFormat::document(input));
        if (!back || *back != input)
            std::abort();
    }
    return 0;
}
