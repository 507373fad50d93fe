/*
 * Describes the command line and turns it into checked options. The platform's parser splits the
 * arguments by the grammar and its exits are passed on as they are; the size and the number of
 * files are checked here, and mistakes in them are reported with the same grammar.
 */
#include "PeekThumbnail/ThumbnailerOptions.h"

#include <charconv>
#include <string>

namespace PeekThumbnail {

platform::CommandLineGrammar ThumbnailerOptions::grammar()
{
    platform::CommandLineGrammar grammar;
    grammar.program = "orvane-thumbnailer";
    grammar.usage = "usage: orvane-thumbnailer -s SIZE INPUT OUTPUT";
    grammar.description = "Draws the symbol of the document INPUT into a SIZE by SIZE PNG image written to\n"
                          "OUTPUT, as file managers ask through the thumbnailer entry. Needs no display.";
    // The limit in the help text comes from the constant that parse checks against, so the two
    // agree.
    grammar.options = {{{"s", "size"}, "SIZE",
        "the side of the image in pixels, from 1 to " + std::to_string(maximumSize) + " (required)"}};
    return grammar;
}

std::expected<ThumbnailerOptions, platform::CommandLineExit> ThumbnailerOptions::parse(
    std::span<const std::string_view> arguments)
{
    const auto grammar = ThumbnailerOptions::grammar();
    const auto commandLine = platform::CommandLine::parse(grammar, arguments);
    if (!commandLine)
        return std::unexpected(commandLine.error());
    auto mistake = [&](std::string_view message) {
        return std::unexpected(platform::CommandLine::mistake(grammar, message));
    };
    const auto text = commandLine->value("s");
    if (!text)
        return mistake("-s SIZE is required");
    ThumbnailerOptions options;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), options.size);
    // The end is compared because from_chars stops quietly at the first character that does not
    // fit: 12px gives 12 with no error.
    if (error != std::errc {} || end != text->data() + text->size() || options.size < 1
        || options.size > maximumSize)
        return mistake("the size must be a whole number of pixels from 1 to " + std::to_string(maximumSize));
    // Both indexes below rely on this count.
    if (commandLine->arguments.size() != 2)
        return mistake("an input and an output file are required");
    options.input = commandLine->arguments[0];
    options.output = commandLine->arguments[1];
    return options;
}

} // namespace PeekThumbnail
