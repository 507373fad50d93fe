/*
 * Checks the names proposed for exported files and folders, using the one symbol name "star" for
 * each kind of export.
 */
#include "OrvaneAppKit/Document/ExportNames.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

using OrvaneAppKit::ExportKind;
using OrvaneAppKit::ExportNames;

TEST(ExportNames, EveryKindProposesANameOfItsOwnAndTheTemplateKeepsTheSymbolsName)
{
    std::set<std::string> names;
    for (const auto kind :
        {ExportKind::symbolTemplate, ExportKind::plainSVG, ExportKind::pdf, ExportKind::png}) {
        names.insert(ExportNames::fileName("star", kind));
        names.insert(ExportNames::folderName("star", kind));
    }
    // Four kinds with two names each make eight. A set drops duplicates, so one shared name would
    // leave seven.
    EXPECT_EQ(names.size(), 8u);
    EXPECT_EQ(ExportNames::fileName("star", ExportKind::symbolTemplate), "star.svg");
    EXPECT_EQ(ExportNames::folderName("star", ExportKind::symbolTemplate), "star");
    EXPECT_EQ(ExportNames::fileName("star", ExportKind::plainSVG), "star-plain.svg");
}

} // namespace
