/*
 * Keeps a download and its time as two files, and turns read problems into an empty optional
 * rather than an exception. The store compares the time from readStamp with its maximum age, while
 * readFile supplies the bytes to decode, and also serves readStamp itself. The two files are
 * replaced one after the other, not as a unit, so the order in writeCache decides what a
 * half-finished update looks like.
 */
#include "icon-feed-kit/CatalogStoreFiles.h"

#include "platform/foundation/AtomicFile.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>

namespace KQIconFeedKit::CatalogStoreFiles {

std::filesystem::path stampFile(const std::filesystem::path& cacheFile)
{
    // Only the last extension goes: "a.b.json" gives "a.b.stamp".
    std::filesystem::path stem = cacheFile.filename();
    if (stem.has_extension())
        stem = stem.stem();
    return cacheFile.parent_path() / (stem.string() + ".stamp");
}

std::string stampText(double secondsSince1970)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, secondsSince1970);
    std::string text(buffer, result.ptr);
    // A whole number such as 1234567 becomes "1234567.0". Text that already has an exponent, such
    // as "1.7e+09", is left alone, because digits after the exponent would make it unreadable as a
    // number.
    if (std::isfinite(secondsSince1970) && text.find_first_of(".e") == std::string::npos)
        text += ".0";
    return text;
}

std::optional<double> readStamp(const std::filesystem::path& stampFile)
{
    const auto bytes = readFile(stampFile);
    if (!bytes)
        return std::nullopt;
    std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    const auto isSpace
        = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    // std::from_chars takes a minus sign but no plus sign, so a leading plus is dropped first.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing text, as in "12abc", and the finite check refuses "inf" and
    // "nan", which from_chars accepts.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<platform::Data> readFile(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        return std::nullopt;
    // The extra parentheses around the first iterator keep this line from being parsed as a
    // function declaration.
    platform::Data bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad())
        return std::nullopt;
    return bytes;
}

bool writeCache(const std::filesystem::path& cacheFile, const std::filesystem::path& stampFile,
    const platform::Data& bytes, double nowSecondsSince1970)
{
    // A folder that cannot be created is not reported here; the write that follows then fails and
    // gives false.
    std::error_code ignored;
    std::filesystem::create_directories(cacheFile.parent_path(), ignored);
    try {
        // The bytes go first. If the stamp then fails, new bytes carry an old time and cost one
        // more download; in the reverse order, old bytes could pass as fresh.
        platform::AtomicFile::write(cacheFile, bytes);
    } catch (const std::exception&) {
        return false;
    }
    try {
        platform::AtomicFile::write(stampFile, stampText(nowSecondsSince1970));
    } catch (const std::exception&) {
        // The next process finds an old or no stamp and downloads again.
    }
    return true;
}

} // namespace KQIconFeedKit::CatalogStoreFiles
