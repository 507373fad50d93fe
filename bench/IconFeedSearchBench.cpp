// Search over a 4,000-icon catalogue in the Material Symbols and Phosphor sources, as the browser
// asks for it while the user types: each iteration runs a mix of queries (common and rare words,
// tags, a category, no text, later pages) and reports the median and the 99th percentile of one
// search. The catalogue is made here and served from memory, so only the search is measured.
#include "MaterialSymbolsSource/MaterialSymbolsClient.h"
#include "MaterialSymbolsSource/MaterialSymbolsProvider.h"
#include "PhosphorSource/PhosphorClient.h"
#include "PhosphorSource/PhosphorProvider.h"
#include "icon-feed-kit/CatalogHTTP.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int feedBenchIcons = 4000;

const char* const feedBenchWords[] = {"arrow", "home", "file", "user", "cloud", "star", "heart", "lock",
    "chart", "camera", "mail", "phone", "map", "pin", "edit", "trash", "gear", "bell", "book", "cart"};

class FeedBenchHTTP final : public KQIconFeedKit::CatalogHTTP {
public:
    explicit FeedBenchHTTP(std::string body)
        : m_body(body.begin(), body.end())
    {
    }
    platform::Data get(const std::string&, bool, const platform::CancellationToken&) override
    {
        return m_body;
    }

private:
    platform::Data m_body;
};

std::string feedBenchMaterialFeed()
{
    std::string feed = ")]}'\n{\"icons\": [";
    for (int index = 0; index < feedBenchIcons; ++index) {
        const std::string word = feedBenchWords[index % 20];
        const std::string other = feedBenchWords[(index * 7 + 3) % 20];
        feed += std::string(index ? "," : "") + "{\"name\": \"" + word + "_" + other + "_"
            + std::to_string(index)
            + "\", \"version\": 1, \"popularity\": " + std::to_string((index * 7919) % 5000)
            + ", \"categories\": [\"Category " + std::to_string(index % 17) + "\"], \"tags\": [\"" + other
            + "\", \"Tag" + std::to_string(index % 50) + "\", \"" + word + " symbol\"]"
            + (index % 5 == 0 ? ", \"unsupported_families\": [\"Material Symbols Sharp\"]" : "") + "}";
    }
    return feed + "]}";
}

std::string feedBenchPhosphorList()
{
    std::string list = "export const icons = [\n";
    for (int index = 0; index < feedBenchIcons; ++index) {
        const std::string word = feedBenchWords[index % 20];
        const std::string other = feedBenchWords[(index * 7 + 3) % 20];
        list += "  {\n    name: \"" + word + "-" + other + "-" + std::to_string(index)
            + "\",\n    pascal_name: \"X\",\n"
            + "    categories: [IconCategory.OFFICE, IconCategory.ARROWS],\n    tags: [\"" + other
            + "\", \"Tag" + std::to_string(index % 50) + "\", \"*new*\"],\n    codepoint: 1,\n  },\n";
    }
    return list + "];\n";
}

std::vector<KQIconSourceContract::IconQuery> feedBenchQueries(const std::string& category)
{
    std::vector<KQIconSourceContract::IconQuery> queries;
    const auto add
        = [&](std::optional<std::string> text, std::optional<std::string> categoryID, const char* cursor) {
              KQIconSourceContract::IconQuery query;
              query.text = std::move(text);
              if (categoryID)
                  query.categoryID = KQIconSourceContract::IconCategoryID {*categoryID};
              if (cursor)
                  query.cursor = KQIconSourceContract::IconPageCursor {cursor};
              query.pageSize = 120;
              queries.push_back(std::move(query));
          };
    for (const char* word : feedBenchWords)
        add(std::string(word), std::nullopt, nullptr);
    add(std::string("a"), std::nullopt, nullptr);
    add(std::string("ho"), std::nullopt, nullptr);
    add(std::string("TAG4"), std::nullopt, nullptr);
    add(std::string("nothing-matches-this"), std::nullopt, nullptr);
    add(std::nullopt, std::nullopt, nullptr);
    add(std::nullopt, std::nullopt, "3600");
    add(std::nullopt, category, nullptr);
    add(std::string("arrow"), category, "120");
    return queries;
}

void feedBenchRun(benchmark::State& state, KQIconSourceContract::IconSourceProvider& provider,
    const std::vector<KQIconSourceContract::IconQuery>& queries)
{
    provider.icons(queries.front(), {}); // the catalogue is decoded once, outside the measure
    std::vector<double> microseconds;
    for (auto _ : state) {
        for (const auto& query : queries) {
            const auto begin = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(provider.icons(query, {}));
            microseconds.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count());
        }
    }
    std::sort(microseconds.begin(), microseconds.end());
    const auto at = [&](double fraction) {
        return microseconds[std::min(
            microseconds.size() - 1, static_cast<std::size_t>(fraction * microseconds.size()))];
    };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["searches"] = static_cast<double>(microseconds.size());
}

void BM_MaterialSymbolsSearch(benchmark::State& state)
{
    const auto folder = std::filesystem::temp_directory_path() / "orvane-feed-bench-material";
    std::filesystem::remove_all(folder);
    auto client = std::make_shared<MaterialSymbolsSource::MaterialSymbolsClient>(
        MaterialSymbolsSource::MaterialSymbolsEndpoints {},
        std::make_shared<FeedBenchHTTP>(feedBenchMaterialFeed()), folder, [] { return 0.0; });
    MaterialSymbolsSource::MaterialSymbolsProvider provider(client);
    feedBenchRun(state, provider, feedBenchQueries("Category 3"));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_MaterialSymbolsSearch)->Unit(benchmark::kMicrosecond);

void BM_PhosphorSearch(benchmark::State& state)
{
    const auto folder = std::filesystem::temp_directory_path() / "orvane-feed-bench-phosphor";
    std::filesystem::remove_all(folder);
    auto client = std::make_shared<PhosphorSource::PhosphorClient>(
        PhosphorSource::PhosphorClient::defaultRawFilesBaseURL,
        std::make_shared<FeedBenchHTTP>(feedBenchPhosphorList()), folder, [] { return 0.0; });
    PhosphorSource::PhosphorProvider provider(client);
    feedBenchRun(state, provider, feedBenchQueries("Arrows"));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PhosphorSearch)->Unit(benchmark::kMicrosecond);

void BM_PhosphorListParse(benchmark::State& state)
{
    const std::string list = feedBenchPhosphorList();
    const platform::Data bytes(list.begin(), list.end());
    for (auto _ : state)
        benchmark::DoNotOptimize(PhosphorSource::PhosphorCatalog::decode(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_PhosphorListParse)->Unit(benchmark::kMillisecond);

} // namespace
