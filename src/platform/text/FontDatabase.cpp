#include "platform/text/FontDatabase.h"

#include "platform/text/FontFace.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fontconfig/fontconfig.h>
#include <map>
#include <mutex>
#include <set>
#include <tuple>

namespace platform {

struct FontDatabase::Catalogue {
    // Every face the configuration lists, in a fixed order so that lookups never depend on the
    // order in which fontconfig happened to scan the files.
    std::vector<FontFaceDescription> faces;
    std::string systemFamily;
    std::shared_ptr<const FontFace> systemFace;

    // Faces are loaded on first use and kept; a face that failed to load is remembered as null.
    mutable std::mutex mutex;
    mutable std::map<std::pair<std::string, int>, std::shared_ptr<const FontFace>> loaded;

    std::shared_ptr<const FontFace> load(const FontFaceDescription& description) const
    {
        std::lock_guard lock(mutex);
        auto [position, inserted] = loaded.try_emplace({description.file, description.index});
        if (inserted)
            position->second = FontFace::load(description);
        return position->second;
    }
};

namespace {

struct FontConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
    void operator()(FcObjectSet* objects) const { FcObjectSetDestroy(objects); }
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
template<class T> using FontConfigPointer = std::unique_ptr<T, FontConfigDeleter>;

// fontconfig holds no lock of its own around a configuration while it builds or lists it, and
// several databases may be made at once.
std::mutex& fontConfigMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::vector<std::string> strings(FcPattern* pattern, const char* object)
{
    std::vector<std::string> values;
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(pattern, object, i, &value) == FcResultMatch; ++i)
        values.emplace_back(reinterpret_cast<const char*>(value));
    return values;
}

// The value whose language is English, or the first one.
std::string englishValue(FcPattern* pattern, const char* object, const char* languageObject)
{
    const std::vector<std::string> values = strings(pattern, object);
    if (values.empty())
        return {};
    const std::vector<std::string> languages = strings(pattern, languageObject);
    for (std::size_t i = 0; i < values.size() && i < languages.size(); ++i) {
        if (languages[i] == "en")
            return values[i];
    }
    return values.front();
}

std::optional<FontFaceDescription> describe(FcPattern* pattern)
{
    FcBool variable = FcFalse;
    if (FcPatternGetBool(pattern, FC_VARIABLE, 0, &variable) == FcResultMatch && variable)
        return std::nullopt; // The named instances are listed on their own.
    FcBool outline = FcFalse;
    if (FcPatternGetBool(pattern, FC_OUTLINE, 0, &outline) != FcResultMatch || !outline)
        return std::nullopt;
    const std::vector<std::string> formats = strings(pattern, FC_FONTFORMAT);
    if (formats.empty() || (formats.front() != "TrueType" && formats.front() != "CFF"))
        return std::nullopt;

    FontFaceDescription description;
    const std::vector<std::string> files = strings(pattern, FC_FILE);
    if (files.empty())
        return std::nullopt;
    description.file = files.front();
    if (FcPatternGetInteger(pattern, FC_INDEX, 0, &description.index) != FcResultMatch)
        description.index = 0;
    description.familyNames = strings(pattern, FC_FAMILY);
    if (description.familyNames.empty())
        return std::nullopt;
    description.familyName = englishValue(pattern, FC_FAMILY, FC_FAMILYLANG);
    description.faceName = englishValue(pattern, FC_STYLE, FC_STYLELANG);
    description.fullNames = strings(pattern, FC_FULLNAME);
    const std::vector<std::string> postScriptNames = strings(pattern, FC_POSTSCRIPT_NAME);
    if (!postScriptNames.empty()) {
        description.postScriptName = postScriptNames.front();
    } else {
        description.postScriptName
            = description.fullNames.empty() ? description.familyName : description.fullNames.front();
        std::erase(description.postScriptName, ' ');
    }

    double weight = FC_WEIGHT_REGULAR;
    if (FcPatternGetDouble(pattern, FC_WEIGHT, 0, &weight) == FcResultMatch)
        description.weight = {FcWeightToOpenTypeDouble(weight)};
    int slant = FC_SLANT_ROMAN;
    if (FcPatternGetInteger(pattern, FC_SLANT, 0, &slant) == FcResultMatch)
        description.isItalic = slant != FC_SLANT_ROMAN;
    double width = FC_WIDTH_NORMAL;
    if (FcPatternGetDouble(pattern, FC_WIDTH, 0, &width) == FcResultMatch)
        description.width = width;
    return description;
}

std::vector<FontFaceDescription> listFaces(FcConfig* config)
{
    FontConfigPointer<FcPattern> pattern(FcPatternCreate());
    FontConfigPointer<FcObjectSet> objects(FcObjectSetBuild(FC_FILE, FC_INDEX, FC_FAMILY, FC_FAMILYLANG,
        FC_STYLE, FC_STYLELANG, FC_FULLNAME, FC_POSTSCRIPT_NAME, FC_WEIGHT, FC_SLANT, FC_WIDTH, FC_VARIABLE,
        FC_OUTLINE, FC_FONTFORMAT, nullptr));
    FontConfigPointer<FcFontSet> set(FcFontList(config, pattern.get(), objects.get()));
    std::vector<FontFaceDescription> faces;
    for (int i = 0; set && i < set->nfont; ++i) {
        if (auto description = describe(set->fonts[i]))
            faces.push_back(std::move(*description));
    }
    auto key = [](const FontFaceDescription& face) {
        return std::tie(face.familyName, face.weight.value, face.isItalic, face.width, face.postScriptName,
            face.faceName, face.file, face.index);
    };
    std::ranges::sort(faces, [&](const auto& a, const auto& b) { return key(a) < key(b); });
    return faces;
}

// The family fontconfig substitutes for "sans-serif" under this configuration.
std::string genericSansSerifFamily(FcConfig* config)
{
    FontConfigPointer<FcPattern> pattern(FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif")));
    if (!pattern)
        return {};
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    FontConfigPointer<FcPattern> match(FcFontMatch(config, pattern.get(), &result));
    if (!match)
        return {};
    const std::vector<std::string> families = strings(match.get(), FC_FAMILY);
    return families.empty() ? std::string {} : families.front();
}

bool isMemberOf(const FontFaceDescription& face, std::string_view family)
{
    return std::ranges::find(face.familyNames, family) != face.familyNames.end();
}

std::vector<const FontFaceDescription*> familyFaces(
    const std::vector<FontFaceDescription>& faces, std::string_view family)
{
    std::vector<const FontFaceDescription*> members;
    for (const FontFaceDescription& face : faces) {
        if (isMemberOf(face, family))
            members.push_back(&face);
    }
    auto key = [](const FontFaceDescription* face) {
        return std::tuple(face->weight.value, face->isItalic, std::abs(face->width - FC_WIDTH_NORMAL),
            face->width, std::string_view(face->faceName));
    };
    std::ranges::stable_sort(members, [&](auto* a, auto* b) { return key(a) < key(b); });
    return members;
}

// The CSS font-matching order of weights: a smaller tier wins, then a smaller distance.
std::pair<int, double> weightPreference(double desired, double weight)
{
    if (desired >= 400 && desired <= 500) {
        if (weight >= desired && weight <= 500)
            return {0, weight - desired};
        if (weight < desired)
            return {1, desired - weight};
        return {2, weight - desired};
    }
    if (desired < 400)
        return weight <= desired ? std::pair {0, desired - weight} : std::pair {1, weight - desired};
    return weight >= desired ? std::pair {0, weight - desired} : std::pair {1, desired - weight};
}

const FontFaceDescription* closestFace(
    std::vector<const FontFaceDescription*> candidates, FontWeight weight, FontSlant slant)
{
    const bool wantsItalic = slant == FontSlant::italic;
    if (std::ranges::any_of(candidates, [&](auto* face) { return face->isItalic == wantsItalic; }))
        std::erase_if(candidates, [&](auto* face) { return face->isItalic != wantsItalic; });
    if (candidates.empty())
        return nullptr;
    auto widthDistance
        = [](const FontFaceDescription* face) { return std::abs(face->width - FC_WIDTH_NORMAL); };
    const double nearestWidth = widthDistance(*std::ranges::min_element(candidates, {}, widthDistance));
    std::erase_if(candidates, [&](auto* face) { return widthDistance(face) != nearestWidth; });
    return *std::ranges::min_element(
        candidates, {}, [&](auto* face) { return weightPreference(weight.value, face->weight.value); });
}

std::string lowercased(std::string_view text)
{
    std::string result(text);
    std::ranges::transform(result, result.begin(), [](unsigned char c) { return std::tolower(c); });
    return result;
}

// The weight and slant that the style words of a PostScript name suggest.
std::pair<FontWeight, FontSlant> styleOfName(std::string_view name)
{
    const auto dash = name.rfind('-');
    const std::string style = lowercased(dash == std::string_view::npos ? name : name.substr(dash + 1));
    auto has = [&](std::string_view word) { return style.find(word) != std::string::npos; };
    const FontSlant slant = has("italic") || has("oblique") ? FontSlant::italic : FontSlant::upright;
    // Compound words first, so that "semibold" is not read as "bold" nor "ultralight" as "light".
    static constexpr std::pair<std::string_view, FontWeight> words[] {
        {"ultralight", FontWeight::ultraLight},
        {"extralight", FontWeight::ultraLight},
        {"semibold", FontWeight::semibold},
        {"demibold", FontWeight::semibold},
        {"extrabold", FontWeight::heavy},
        {"ultrabold", FontWeight::heavy},
        {"heavy", FontWeight::heavy},
        {"black", FontWeight::black},
        {"bold", FontWeight::bold},
        {"medium", FontWeight::medium},
        {"light", FontWeight::light},
        {"thin", FontWeight::thin},
    };
    for (const auto& [word, weight] : words) {
        if (has(word))
            return {weight, slant};
    }
    return {FontWeight::regular, slant};
}

// Lists the faces of a built configuration, with the family it substitutes for "sans-serif".
// Callers hold the fontconfig lock.
std::pair<std::vector<FontFaceDescription>, std::string> readConfiguration(FcConfig* config)
{
    return {listFaces(config), genericSansSerifFamily(config)};
}

} // namespace

FontDatabase::FontDatabase(std::shared_ptr<const Catalogue> catalogue)
    : m_catalogue(std::move(catalogue))
{
}

std::expected<FontDatabase, FontError> FontDatabase::fromConfigurationFile(const std::filesystem::path& file)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(file, error);
    if (error || !std::filesystem::is_regular_file(absolute, error))
        return std::unexpected(FontError::configurationUnreadable);

    auto catalogue = std::make_shared<Catalogue>();
    std::string generic;
    {
        std::lock_guard lock(fontConfigMutex());
        FontConfigPointer<FcConfig> config(FcConfigCreate());
        if (!config
            || !FcConfigParseAndLoad(config.get(), reinterpret_cast<const FcChar8*>(absolute.c_str()), FcTrue)
            || !FcConfigBuildFonts(config.get()))
            return std::unexpected(FontError::configurationUnreadable);
        std::tie(catalogue->faces, generic) = readConfiguration(config.get());
    }
    return finish(std::move(catalogue), generic);
}

std::expected<FontDatabase, FontError> FontDatabase::fromDefaultConfiguration()
{
    auto catalogue = std::make_shared<Catalogue>();
    std::string generic;
    {
        std::lock_guard lock(fontConfigMutex());
        FontConfigPointer<FcConfig> config(FcInitLoadConfigAndFonts());
        if (!config)
            return std::unexpected(FontError::configurationUnreadable);
        std::tie(catalogue->faces, generic) = readConfiguration(config.get());
    }
    return finish(std::move(catalogue), generic);
}

std::expected<FontDatabase, FontError> FontDatabase::finish(
    std::shared_ptr<Catalogue> catalogue, const std::string& genericSansSerif)
{
    std::vector<std::string> candidates {std::string(preferredSystemFamily), genericSansSerif};
    for (const FontFaceDescription& face : catalogue->faces)
        candidates.push_back(face.familyName);
    for (const std::string& family : candidates) {
        const FontFaceDescription* face
            = closestFace(familyFaces(catalogue->faces, family), FontWeight::regular, FontSlant::upright);
        if (!face)
            continue;
        if (auto loaded = catalogue->load(*face)) {
            catalogue->systemFamily = family;
            catalogue->systemFace = std::move(loaded);
            return FontDatabase(std::move(catalogue));
        }
    }
    return std::unexpected(FontError::noUsableFonts);
}

namespace {

std::mutex sharedMutex;
std::optional<std::expected<FontDatabase, FontError>> sharedDatabase;

} // namespace

std::expected<FontDatabase, FontError> FontDatabase::shared()
{
    std::lock_guard lock(sharedMutex);
    if (!sharedDatabase)
        sharedDatabase = fromDefaultConfiguration();
    return *sharedDatabase;
}

std::expected<void, FontError> FontDatabase::useConfigurationFileForShared(const std::filesystem::path& file)
{
    std::lock_guard lock(sharedMutex);
    if (sharedDatabase)
        return std::unexpected(FontError::sharedDatabaseInUse);
    auto database = fromConfigurationFile(file);
    if (!database)
        return std::unexpected(database.error());
    sharedDatabase = std::move(database);
    return {};
}

Font FontDatabase::makeFont(const FontFaceDescription& description, double pointSize) const
{
    return Font(m_catalogue->load(description), description.postScriptName, pointSize, false);
}

std::optional<Font> FontDatabase::font(std::string_view name, double pointSize) const
{
    const auto& faces = m_catalogue->faces;
    auto loadable = [&](const FontFaceDescription& face) { return m_catalogue->load(face) != nullptr; };
    for (const FontFaceDescription& face : faces) {
        if (face.postScriptName == name && loadable(face))
            return makeFont(face, pointSize);
    }
    for (const FontFaceDescription& face : faces) {
        if (std::ranges::find(face.fullNames, name) != face.fullNames.end() && loadable(face))
            return makeFont(face, pointSize);
    }
    return std::nullopt;
}

std::optional<Font> FontDatabase::font(
    std::string_view family, std::string_view faceName, double pointSize) const
{
    for (const FontFaceDescription* face : familyFaces(m_catalogue->faces, family)) {
        if (face->faceName == faceName) {
            if (!m_catalogue->load(*face))
                return std::nullopt;
            return makeFont(*face, pointSize);
        }
    }
    return std::nullopt;
}

const FontFaceDescription* FontDatabase::closestLoadableFace(
    std::string_view family, FontWeight weight, FontSlant slant) const
{
    std::vector<const FontFaceDescription*> candidates = familyFaces(m_catalogue->faces, family);
    while (const FontFaceDescription* face = closestFace(candidates, weight, slant)) {
        if (m_catalogue->load(*face))
            return face;
        std::erase(candidates, face);
    }
    return nullptr;
}

std::optional<Font> FontDatabase::font(
    std::string_view family, FontWeight weight, FontSlant slant, double pointSize) const
{
    if (const FontFaceDescription* face = closestLoadableFace(family, weight, slant))
        return makeFont(*face, pointSize);
    return std::nullopt;
}

Font FontDatabase::systemFont(double pointSize, FontWeight weight) const
{
    if (auto font = this->font(m_catalogue->systemFamily, weight, FontSlant::upright, pointSize))
        return *font;
    const auto& face = m_catalogue->systemFace;
    return Font(face, face->description().postScriptName, pointSize, false);
}

const std::string& FontDatabase::systemFamilyName() const
{
    return m_catalogue->systemFamily;
}

Font FontDatabase::fontOrFallback(std::string_view name, double pointSize) const
{
    if (auto font = this->font(name, pointSize))
        return *font;
    const auto [weight, slant] = styleOfName(name);
    std::shared_ptr<const FontFace> face = m_catalogue->systemFace;
    if (const FontFaceDescription* standIn = closestLoadableFace(m_catalogue->systemFamily, weight, slant))
        face = m_catalogue->load(*standIn);
    return Font(std::move(face), std::string(name), pointSize, true);
}

std::vector<FontFamilyMember> FontDatabase::members(std::string_view family) const
{
    std::vector<FontFamilyMember> members;
    for (const FontFaceDescription* face : familyFaces(m_catalogue->faces, family)) {
        members.push_back({
            .postScriptName = face->postScriptName,
            .faceName = face->faceName,
            .weight = face->weight,
            .slant = face->isItalic ? FontSlant::italic : FontSlant::upright,
        });
    }
    return members;
}

std::vector<std::string> FontDatabase::familyNames() const
{
    std::set<std::string> names;
    for (const FontFaceDescription& face : m_catalogue->faces) {
        if (!face.familyName.empty())
            names.insert(face.familyName);
    }
    return {names.begin(), names.end()};
}

} // namespace platform
