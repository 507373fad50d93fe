/*
 * Checks how keyed archives of attributed strings are read, from intact fixtures to cut, foreign
 * and damaged bytes. Unreadable data must give no value, while an archived empty string gives a
 * value that holds an empty text. Fonts are looked up in the test font set, so an archived name
 * that is missing there comes back as a fallback font.
 */
#include "OrvaneAppKit/TextStyling/ArchivedRichText.h"
#include "OrvaneAppKit/TextStyling/tests/ArchivedRichTextFixtures.h"
#include "platform/text/tests/TestFonts.h"

#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

using KQText::TextAttributeKey;

TEST(ArchivedRichTextTest, OneRunKeepsItsFontAndKern)
{
    const auto text = unarchivedAttributedText(Testing::oneRunArchive(), platform::testFonts());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->string(), u"Hello");
    ASSERT_EQ(text->runs().size(), 1u);
    const auto& attributes = text->attributes(0);
    ASSERT_TRUE(attributes.font());
    EXPECT_EQ(attributes.font()->name(), "DejaVuSans-Bold");
    EXPECT_EQ(attributes.font()->pointSize(), 30);
    EXPECT_EQ(attributes.number(TextAttributeKey::kern), 2);
}

TEST(ArchivedRichTextTest, SeveralRunsFollowTheRunTableAndAMissingFontKeepsItsName)
{
    const auto text = unarchivedAttributedText(Testing::twoRunArchive(), platform::testFonts());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->string(), u"H\u00e9llo");
    ASSERT_EQ(text->runs().size(), 2u);
    EXPECT_EQ(text->runs()[0].range, (platform::TextRange {0, 2}));
    EXPECT_EQ(text->attributes(0).font()->name(), "DejaVuSerif");
    EXPECT_FALSE(text->attributes(0).hasLineStyle(TextAttributeKey::underlineStyle));
    // Offset 4 is the last character, inside the second run, which covers offsets 2 to 4.
    const auto& second = text->attributes(4);
    EXPECT_EQ(second.font()->name(), "Helvetica-Bold");
    EXPECT_TRUE(second.font()->isFallback());
    EXPECT_EQ(second.font()->pointSize(), 14);
    EXPECT_TRUE(second.hasLineStyle(TextAttributeKey::underlineStyle));
}

TEST(ArchivedRichTextTest, WhatIsNotAnArchivedAttributedStringReadsAsNothing)
{
    EXPECT_TRUE(unarchivedAttributedText(Testing::emptyArchive(), platform::testFonts())->isEmpty());
    const platform::Data whole = Testing::twoRunArchive();
    // No bytes, a bare signature, the first half of a good archive and 64 bytes of 0xFF. A binary
    // property list keeps its trailer at the end, so the half archive has lost it.
    const std::vector<platform::Data> broken {
        {},
        platform::Data {'b', 'p', 'l', 'i', 's', 't', '0', '0'},
        platform::Data(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2)),
        platform::Data(64, 0xFF),
    };
    for (const auto& data : broken)
        EXPECT_FALSE(unarchivedAttributedText(data, platform::testFonts())) << data.size();
    // A damaged archive must not crash the reader or make it run away, whatever byte is hit.
    for (std::size_t index = 0; index < whole.size(); ++index) {
        // Flipping one bit gives a near value, such as 0x05 to 0x04; flipping all gives a distant
        // one, 0x05 to 0xFA. The result is ignored, since some damaged archives may still be
        // readable.
        for (const std::uint8_t flip : {std::uint8_t {0x01}, std::uint8_t {0xFF}}) {
            platform::Data damaged = whole;
            damaged[index] ^= flip;
            (void)unarchivedAttributedText(damaged, platform::testFonts());
        }
    }
}

} // namespace
} // namespace OrvaneAppKit
