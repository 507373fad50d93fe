#pragma once

// For the symbol library benchmarks: an icon source whose first page holds ten thousand icons,
// and a call runner that does the provider's work at once on the calling thread.

#include "OrvaneAppKit/SymbolLibrary/SymbolLibrarySession.h"

#include <exception>
#include <string>

namespace OrvaneBench {

class InlineProviderCallRunner final : public OrvaneAppKit::ProviderCallRunner {
public:
    void run(platform::CancellationToken token, Work work, Completion completion) override
    {
        std::exception_ptr error;
        try {
            work(token);
        } catch (...) {
            error = std::current_exception();
        }
        completion(error);
    }
};

class TenThousandIconSource final : public KQIconSourceContract::IconSourceProvider {
public:
    TenThousandIconSource()
    {
        for (int index = 0; index < 10000; ++index) {
            const std::string name = "icon." + std::to_string(index);
            page.icons.push_back({{name}, name, std::nullopt});
        }
    }
    KQIconSourceContract::IconSourceDescriptor descriptor() const override { return {}; }
    std::vector<KQIconSourceContract::IconCategory> categories(
        const std::optional<KQIconSourceContract::IconCategoryID>&,
        const platform::CancellationToken&) override
    {
        return {};
    }
    KQIconSourceContract::IconPage icons(
        const KQIconSourceContract::IconQuery&, const platform::CancellationToken&) override
    {
        return page;
    }
    KQIconSourceContract::IconRendition thumbnail(const KQIconSourceContract::IconID&,
        const KQIconSourceContract::ThumbnailSpec&, const platform::CancellationToken&) override
    {
        return {};
    }
    KQIconSourceContract::IconDetails details(
        const KQIconSourceContract::IconID&, const platform::CancellationToken&) override
    {
        return {};
    }
    KQIconSourceContract::IconImportResult importData(
        const KQIconSourceContract::IconID&, const platform::CancellationToken&) override
    {
        return {};
    }

    KQIconSourceContract::IconPage page;
};

} // namespace OrvaneBench
