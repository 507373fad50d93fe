// Writing and reading the document package: the format version, the migration table, the
// upgrades after reading and the load report's messages.

#include "OrvaneCore/Package/ContainerLoops.h"
#include "OrvaneCore/Package/LegacyPathTopology.h"
#include "OrvaneCore/Package/MigrationSteps.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Package/StoredPackageData.h"
#include "OrvaneCore/Package/UnplacedShapes.h"
#include "platform/foundation/UndoManager.h"

namespace OrvaneCore {

namespace {

// Undo registration off for as long as it lives, when there is an undo manager.
class UndoRegistrationPause {
public:
    explicit UndoRegistrationPause(platform::UndoManager* undoManager)
        : m_undoManager(undoManager)
    {
        if (m_undoManager)
            m_undoManager->disableUndoRegistration();
    }
    ~UndoRegistrationPause()
    {
        if (m_undoManager)
            m_undoManager->enableUndoRegistration();
    }
    UndoRegistrationPause(const UndoRegistrationPause&) = delete;
    UndoRegistrationPause& operator=(const UndoRegistrationPause&) = delete;

private:
    platform::UndoManager* m_undoManager;
};

KQFile::ModelMigration step(std::int64_t fromVersion, void (*transform)(MigrationSteps::JSONObject&))
{
    return {fromVersion,
        [transform](platform::JSONValue::object_t& root) -> std::expected<void, KQFile::ModelMigrationError> {
            if (transform)
                transform(root);
            return {};
        }};
}

constexpr const char* containerLoopMessage
    = "Some groups or clipping groups are placed inside themselves; the "
      "loop was ignored when their settings were upgraded.";

std::string storedLoopMessage(std::size_t containers)
{
    return "Some groups or clipping groups are placed inside themselves (" + std::to_string(containers)
        + " in all); the loop was left as stored.";
}

std::vector<std::string> unplacedShapeMessages(const UnplacedShapes& unplaced)
{
    std::vector<std::string> messages;
    if (unplaced.insideThemselves > 0)
        messages.push_back("Some shapes are placed inside themselves ("
            + ContentBudget::figure(unplaced.insideThemselves) + " in all); they were left out.");
    if (unplaced.inMissingContainers > 0)
        messages.push_back("Some shapes are placed in a group, clipping group or layer the document "
                           "doesn\u2019t hold ("
            + ContentBudget::figure(unplaced.inMissingContainers) + " in all); they were left out.");
    return messages;
}

// The longest start of the text of at most `bytes` bytes that ends between characters.
std::string_view utf8Prefix(std::string_view text, std::size_t bytes)
{
    if (text.size() <= bytes)
        return text;
    while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80)
        --bytes;
    return text.substr(0, bytes);
}

// A refused name comes from a damaged or hostile file: control characters are shown as escapes.
std::string refusedAttachmentMessage(std::string_view name)
{
    std::string shown;
    for (const char character : name) {
        const auto byte = static_cast<unsigned char>(character);
        if (byte < 0x20 || byte == 0x7F) {
            constexpr char digits[] = "0123456789ABCDEF";
            shown += "\\x";
            shown += digits[byte >> 4];
            shown += digits[byte & 0xF];
        } else {
            shown += character;
        }
    }
    return "An attachment named \u201C" + shown
        + "\u201D was left out: its name could reach outside the document.";
}

} // namespace

std::vector<OrvaneModelController::PostReadNormaliser>& OrvaneModelController::postReadNormalisers()
{
    static std::vector<PostReadNormaliser> normalisers;
    return normalisers;
}

std::vector<KQFile::ModelMigration> OrvaneModelController::migrationTable()
{
    return {
        step(1, nullptr),
        step(2, MigrationSteps::migrateFromVersion2),
        step(3, nullptr),
        step(4, nullptr),
        step(5, MigrationSteps::migrateFromVersion5),
        step(6, nullptr),
        step(7, nullptr),
        step(8, MigrationSteps::migrateFromVersion8),
        step(9, nullptr),
        step(10, nullptr),
        step(11, MigrationSteps::migrateFromVersion11),
        step(12, nullptr),
    };
}

std::expected<platform::FileWrapper, KQFile::ModelWriter::Error> OrvaneModelController::makeFileWrapper()
{
    return KQFile::ModelWriter(shared_from_this(), formatVersion).write();
}

std::expected<std::vector<std::string>, KQFile::ModelReader::Error> OrvaneModelController::read(
    const platform::FileWrapper& package)
{
    return read(package, postReadNormalisers());
}

std::expected<std::vector<std::string>, KQFile::ModelReader::Error> OrvaneModelController::read(
    const platform::FileWrapper& package, const std::vector<PostReadNormaliser>& normalisers)
{
    const auto report
        = KQFile::ModelReader(shared_from_this(), formatVersion, migrationTable()).read(package);
    if (!report)
        return std::unexpected(report.error());

    m_overrideUnitLiftNotes.clear();
    m_topologyConformNotes.clear();
    m_liftMetContainerLoop = false;

    // Counted before anything lays out or draws the content, which is where a small file of
    // hostile content would cost gigabytes.
    if (auto reason = contentTally().exceeded())
        return std::unexpected(KQFile::ModelReader::Error {KQFile::ModelReader::Error::TooLarge {*reason}});

    std::vector<std::string> messages;
    if (const auto settings = documentIfLoaded();
        settings && settings->symbolName().size() > ContentBudget::maximumNameBytes) {
        const std::size_t stored = settings->symbolName().size();
        const UndoRegistrationPause pause(m_undoManager);
        settings->setSymbolName(
            std::string(utf8Prefix(settings->symbolName(), ContentBudget::maximumNameBytes)));
        messages.push_back("The symbol\u2019s name is " + ContentBudget::figure(stored)
            + " bytes long, more than the " + ContentBudget::figure(ContentBudget::maximumNameBytes)
            + " a name may have; it was cut short.");
    }

    // The stored data is parsed whole only for the checks that look at what an older file held.
    const auto version = storedVersion(package);
    if (version && *version < 12) {
        if (const auto storedRoot = storedDataRoot(package))
            m_topologyConformNotes = conformLegacyPathTopology(*storedRoot);
    }
    if (version && *version < 10) {
        const UndoRegistrationPause pause(m_undoManager);
        m_overrideUnitLiftNotes = liftUnitSettings();
    }

    applyPostReadNormalisers(normalisers);

    for (const auto& failure : report->objectFailures)
        messages.push_back(
            "An object failed to load and was reset (" + failure.id.stringValue() + "): " + failure.message);
    for (const auto& type : report->unknownTypes)
        messages.push_back("Unknown object type \u201C" + type + "\u201D was skipped.");
    for (const auto& failure : report->attributeFailures)
        messages.push_back("A stored value failed to load and was reset: " + failure);
    for (const auto& name : report->refusedAttachmentNames)
        messages.push_back(refusedAttachmentMessage(name));
    if (m_liftMetContainerLoop)
        messages.push_back(containerLoopMessage);
    else if (const std::size_t looped = containersOnLoops(*this); looped > 0)
        messages.push_back(storedLoopMessage(looped));
    for (auto& message : unplacedShapeMessages(unplacedShapes(*this)))
        messages.push_back(std::move(message));
    for (auto& warning : storedJSONWarnings())
        messages.push_back(std::move(warning));
    return messages;
}

std::optional<std::int64_t> OrvaneModelController::storedFormatVersion(const platform::FileWrapper& package)
{
    return storedVersion(package);
}

std::optional<std::string> OrvaneModelController::overrideBehaviourChangeWarning(
    std::int64_t fileVersion) const
{
    if (fileVersion >= 10)
        return std::nullopt;
    const auto qualifies = [](const auto& container) {
        return container->overridesChildColours()
            && decodeCachedJSON<ColorOverride>(container->colourOverrideJSON()).has_value();
    };
    bool found = false;
    for (const auto& group : m_groups->all())
        found = found || qualifies(group);
    for (const auto& clip : m_clipMasks->all())
        found = found || qualifies(clip);
    if (!found)
        return std::nullopt;
    return "The behaviour of groups that override their children's colour mode has changed. Now, it causes "
           "transparent shapes to merge into one layer, which is usually the desirable behaviour.";
}

void OrvaneModelController::applyPostReadNormalisers(const std::vector<PostReadNormaliser>& normalisers)
{
    const UndoRegistrationPause pause(m_undoManager);
    for (const auto& proxy : m_proxies->all())
        proxy->normaliseLegacyRotation();
    for (const auto& normaliser : normalisers)
        normaliser(*this);
}

} // namespace OrvaneCore
