/*
 * Answers icon requests from a directory of fixtures, choosing the service by the start of the
 * path. LoopbackHTTPServer calls `answer` on its connection threads; that looks at the failing
 * switch first, sends paths below "/iconify/" to `iconify`, serves the other known paths as files,
 * and last marks the response as held if its path contains the hold text. Both switches can change
 * while requests run, so one is an atomic flag and the other a shared string that is replaced
 * whole.
 */
#include "support/IconSourceFixtureServer.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace OrvaneTestSupport {

namespace {

// Turns "a%3Ab+c" into "a:b c". A '%' with fewer than two characters after it is kept as it
// stands.
std::string fixtureServerDecoded(const std::string& text)
{
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            result.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        } else if (text[i] == '+') {
            result.push_back(' ');
        } else {
            result.push_back(text[i]);
        }
    }
    return result;
}

// A file that cannot be opened reads as an empty string.
std::string fixtureServerRead(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

} // namespace

// The handler captures `this` and can run as soon as the server exists. m_server is declared last,
// so the other members are ready before it starts and outlive its threads.
IconSourceFixtureServer::IconSourceFixtureServer(std::filesystem::path fixtures)
    : m_fixtures(std::move(fixtures))
    , m_server(std::make_unique<LoopbackHTTPServer>(
          [this](const LoopbackRequest& request) { return answer(request); }))
{
}

// Replaces the earlier text; an empty one ends the holding for later requests. Requests already
// held are not released by this.
void IconSourceFixtureServer::holdPathsContaining(std::string text)
{
    auto hold = std::make_shared<std::string>(std::move(text));
    std::atomic_store(&m_hold, hold);
}

// The first item with the name wins: "limit=5&limit=9" gives "5". Names are compared as sent,
// without decoding, and an item without '=' has an empty value.
std::string IconSourceFixtureServer::queryValue(const std::string& query, const std::string& name)
{
    std::size_t start = 0;
    while (start <= query.size()) {
        auto end = query.find('&', start);
        if (end == std::string::npos)
            end = query.size();
        const std::string item = query.substr(start, end - start);
        const auto equals = item.find('=');
        if (item.substr(0, equals) == name)
            return equals == std::string::npos ? std::string {}
                                               : fixtureServerDecoded(item.substr(equals + 1));
        start = end + 1;
    }
    return {};
}

LoopbackResponse IconSourceFixtureServer::answer(const LoopbackRequest& request)
{
    LoopbackResponse response;
    if (m_failing) {
        response = LoopbackResponse::text(503, "<html><body>down for maintenance</body></html>", "text/html");
    } else if (request.path.rfind("/iconify/", 0) == 0) {
        // Drops the 8 characters of "/iconify" and keeps the slash, so "/iconify/search" becomes
        // "/search".
        response = iconify(request, request.path.substr(8));
    } else if (request.path == "/metadata/icons") {
        response = LoopbackHTTPServer::file(m_fixtures / "material-symbols", request, "application/json");
    } else if (request.path.rfind("/google/material-design-icons/", 0) == 0) {
        response = LoopbackHTTPServer::file(m_fixtures / "material-symbols", request, "image/svg+xml");
    } else if (request.path.rfind("/phosphor-icons/core/main/", 0) == 0) {
        const bool list = request.path.ends_with(".ts");
        response = LoopbackHTTPServer::file(
            m_fixtures / "phosphor", request, list ? "text/plain" : "image/svg+xml");
    } else {
        response = LoopbackResponse::text(404, "<html><body>Not found</body></html>", "text/html");
    }
    // The local pointer keeps the string alive if holdPathsContaining replaces it meanwhile. The
    // check for an empty text is needed because an empty string is found in every path. Error
    // answers can be held too.
    const auto hold = std::atomic_load(&m_hold);
    if (!hold->empty() && request.path.find(*hold) != std::string::npos)
        response.hold = true;
    return response;
}

LoopbackResponse IconSourceFixtureServer::iconify(const LoopbackRequest& request, const std::string& path)
{
    const auto root = m_fixtures / "iconify";
    if (path == "/collections")
        return LoopbackResponse::text(200, fixtureServerRead(root / "collections.json"), "application/json");
    if (path == "/collection") {
        const std::string prefix = queryValue(request.query, "prefix");
        const auto file = root / "collection" / (prefix + ".json");
        if (prefix.empty() || prefix.find('/') != std::string::npos
            || !std::filesystem::is_regular_file(file))
            return LoopbackResponse::text(404, "404", "application/json");
        return LoopbackResponse::text(200, fixtureServerRead(file), "application/json");
    }
    if (path == "/search") {
        const std::string text = queryValue(request.query, "query");
        const std::string prefix = queryValue(request.query, "prefix");
        // A number the query leaves out is 0: its text is read after a leading "0", appended
        // rather than added to a temporary, which GCC 12 takes for an overlapping copy.
        const auto queryNumber = [&](const std::string& name) {
            std::string digits = "0";
            digits += queryValue(request.query, name);
            // Read in base 10, so "032" is 32 and not octal. A value of "-5" is read from "0-5"
            // and gives 0.
            return std::stol(digits);
        };
        const long limit = queryNumber("limit");
        const long start = queryNumber("start");
        const auto collections = nlohmann::json::parse(fixtureServerRead(root / "collections.json"));
        std::vector<std::string> hits;
        // Sets come in the order of their keys and names are sorted within each set, so the hits
        // keep the same order from one page to the next.
        for (const auto& [setPrefix, info] : collections.items()) {
            if (!prefix.empty() && setPrefix != prefix)
                continue;
            const auto contents
                = nlohmann::json::parse(fixtureServerRead(root / "collection" / (setPrefix + ".json")));
            std::vector<std::string> names = contents["uncategorized"].get<std::vector<std::string>>();
            for (const auto& [category, list] : contents["categories"].items())
                for (const auto& name : list)
                    names.push_back(name.get<std::string>());
            std::sort(names.begin(), names.end());
            for (const auto& name : names)
                if (name.find(text) != std::string::npos)
                    hits.push_back(setPrefix + ":" + name);
        }
        nlohmann::json answer;
        answer["icons"] = nlohmann::json::array();
        // With 10 hits, start 8 and limit 5, this sends hits 8 and 9, while "total" still says 10.
        // A missing limit is 0 and sends no icons.
        for (long index = std::max(start, 0L);
             index < static_cast<long>(hits.size()) && index < std::max(start, 0L) + limit; ++index)
            answer["icons"].push_back(hits[static_cast<std::size_t>(index)]);
        answer["total"] = hits.size();
        answer["limit"] = limit;
        answer["start"] = start;
        return LoopbackResponse::text(200, answer.dump(), "application/json");
    }
    // The copy keeps the request's headers, so an If-None-Match still reaches the file lookup
    // under the shortened path.
    LoopbackRequest file = request;
    file.path = path;
    return LoopbackHTTPServer::file(root, file, "image/svg+xml");
}

} // namespace OrvaneTestSupport
