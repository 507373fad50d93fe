// A provider whose answers are chosen by the icon identifier, for the transport tests and the
// benchmark: "wait-for-cancel" stops only when cancelled, "ignore-cancel" answers anyway once
// cancelled, "sleep-N" answers after N milliseconds, "network", "missing" and "throw" fail,
// "abort" ends the process mid-call, "big-N" imports N bytes of drawings at three weights. Told to,
// it ends the process when first asked for icons, as a program that breaks right after its
// handshake would.
#pragma once

#include "icon-source-contract/IconSourceError.h"
#include "icon-source-contract/IconSourceProvider.h"
#include "icon-source-contract/NetworkError.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>

namespace KQIconSourceContract::testing {

class FakeIconSourceProvider final : public IconSourceProvider {
public:
    IconSourceDescriptor descriptor() const override
    {
        return {"Fake Source", "For tests", std::nullopt, IconSourceLatency::remote, {true, false}, {}};
    }

    std::vector<IconCategory> categories(
        const std::optional<IconCategoryID>& parent, const platform::CancellationToken&) override
    {
        if (parent)
            return {};
        return {{{"all"}, "All", IconRendition::systemSymbol("square.grid.2x2"), false, true, std::nullopt}};
    }

    IconPage icons(const IconQuery& query, const platform::CancellationToken&) override
    {
        if (endsWhenAskedForIcons)
            std::_Exit(9);
        IconPage page;
        for (std::int64_t index = 0; index < query.pageSize; ++index) {
            std::string name = query.text.value_or("icon") + "-" + std::to_string(index);
            page.icons.push_back({{name}, name, std::nullopt});
        }
        page.approximateTotal = query.pageSize;
        return page;
    }

    IconRendition thumbnail(
        const IconID& id, const ThumbnailSpec&, const platform::CancellationToken&) override
    {
        return IconRendition::systemSymbol(id.rawValue);
    }

    IconDetails details(const IconID& id, const platform::CancellationToken& token) override
    {
        ++detailsCalls;
        const std::string& name = id.rawValue;
        if (name == "wait-for-cancel" || name == "ignore-cancel") {
            waitForCancellation(token);
            if (name == "wait-for-cancel")
                token.throwIfCancelled();
        } else if (name.starts_with("sleep-")) {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(name.substr(6))));
        } else if (name == "network") {
            throw NetworkError("The Internet connection appears to be offline.");
        } else if (name == "missing") {
            throw IconSourceFailure(IconSourceError::iconNotFound(id));
        } else if (name == "throw") {
            throw std::runtime_error("boom");
        } else if (name == "abort") {
            std::_Exit(9);
        }
        return {id, name, "Fake Author", std::nullopt, "MIT", "MIT", std::nullopt, std::nullopt, {}};
    }

    IconImportResult importData(const IconID& id, const platform::CancellationToken&) override
    {
        std::size_t size = id.rawValue.starts_with("big-") ? std::stoul(id.rawValue.substr(4)) : 30;
        std::vector<WeightedSVG> weights;
        for (std::int64_t weight : {100, 400, 900})
            weights.push_back(
                {weight, platform::Data(size / 3, static_cast<std::uint8_t>('a' + weight % 26))});
        return {IconImportPayload::multiWeightSVG(std::move(weights)), {}, id.rawValue, std::nullopt};
    }

    std::atomic<int> detailsCalls {0};
    bool endsWhenAskedForIcons = false;

private:
    static void waitForCancellation(const platform::CancellationToken& token)
    {
        // Bounded, so that a test that forgets to cancel fails instead of hanging.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!token.isCancelled() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
};

} // namespace KQIconSourceContract::testing
