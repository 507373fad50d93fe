#include "OrvaneAppKit/Commands/MultiWeightSVGImporter.h"
#include "OrvaneAppKitWidgets/Shell/ShieldedImport.h"

#include <expected>
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>
#include <string>

namespace OrvaneAppKitWidgets {
namespace {

using Imported = std::expected<int, MultiWeightImportError>;

// What an import returns passes through untouched; what it throws comes back as an unreadable
// input carrying the exception's words, so the window shows it in its alert.
TEST(ShieldedImport, ReturnsWhatTheImportReturnsAndTurnsWhatItThrowsIntoAnUnreadableInput)
{
    const auto run = [](auto import) { return shieldedImport(import, &MultiWeightImportError::unreadable); };

    EXPECT_EQ(run([] { return Imported(3); }), Imported(3));
    const auto refused
        = run([] { return Imported(std::unexpected(MultiWeightImportError::unreadable("bad"))); });
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().kind(), MultiWeightImportError::Kind::unreadable);

    const auto outOfMemory = run([]() -> Imported { throw std::bad_alloc(); });
    ASSERT_FALSE(outOfMemory);
    EXPECT_EQ(outOfMemory.error().kind(), MultiWeightImportError::Kind::unreadable);
    EXPECT_EQ(outOfMemory.error(), MultiWeightImportError::unreadable(std::bad_alloc().what()));

    const auto broken = run([]() -> Imported { throw std::logic_error("a contour without points"); });
    ASSERT_FALSE(broken);
    EXPECT_EQ(broken.error(), MultiWeightImportError::unreadable("a contour without points"));
}

} // namespace
} // namespace OrvaneAppKitWidgets
