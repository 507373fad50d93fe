// The base of every document model class: the class keeps its stored fields in one struct, and
// this base gives it, from the class's field table, the stored record, the reading of a record,
// the clone, the change-tracked setters (equality test, undo action, change report), the setters
// of JSON-backed values and parent links, the relationships those links declare, and the
// resolution of links through the controller.
#pragma once

#include "KQFile/KQEquality.h"
#include "KQFile/KQValueCoding.h"
#include "KQFile/ModelController.h"
#include "KQFile/ModelObject.h"
#include "KQFile/RelationshipDescriptor.h"
#include "KQFile/TypeName.h"
#include "OrvaneCore/Document/DecodeCache.h"
#include "OrvaneCore/Document/ModelFields.h"
#include "OrvaneCore/Values/ValueJSON.h"

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace OrvaneCore {

namespace recordDetail {

// Logs a compound value that was not stored because it has no JSON form.
void reportRefusedJSON(std::string_view key, std::string_view typeName, const platform::EncodingError& error);

// A revision no record has had: numbers are handed out once each, from any thread.
std::uint64_t nextRevision();

} // namespace recordDetail

// The object a link of `from` names, when it is in from's document and of exactly the class P.
template<class P>
std::shared_ptr<P> resolveLink(
    const KQFile::CollectableModelObject& from, const std::optional<KQFile::ModelID>& id)
{
    if (!id)
        return nullptr;
    auto controller = from.modelController();
    if (!controller)
        return nullptr;
    const auto& collections = controller->allCollections();
    const auto found = collections.find(id->type);
    if (found == collections.end())
        return nullptr;
    return std::dynamic_pointer_cast<P>(found->second->objectWithID(*id));
}

template<class Self, class Fields> class ModelRecord : public KQFile::ModelObjectCoding {
public:
    using StoredFields = Fields;

    explicit ModelRecord(KQFile::ModelID id)
        : ModelObjectCoding(std::move(id))
    {
    }

    std::shared_ptr<KQFile::CollectableModelObject> clone() const override
    {
        auto copy = std::make_shared<Self>(KQFile::ModelID::random(Self::modelType()));
        static_cast<ModelRecord&>(*copy).m_fields = m_fields;
        return copy;
    }

    std::shared_ptr<Self> cloned() const { return std::static_pointer_cast<Self>(clone()); }

    // The class's relationships: one per link of its field table, in the table's order and under
    // the link's relationship name. Deleting the object a link names clears the link.
    static std::vector<KQFile::RelationshipDescriptor<Self>> relationshipDescriptors()
    {
        std::vector<KQFile::RelationshipDescriptor<Self>> descriptors;
        for (const auto& entry : Self::fieldTable().entries()) {
            if (entry.kind != FieldKind::link)
                continue;
            // The table is a static of the class, so its rows outlive every descriptor.
            const auto* row = &entry;
            descriptors.push_back({entry.reportKey, KQFile::DeleteRule::nullify,
                [row](const Self& self) { return row->linkID(self.storedFields()); },
                [row](Self& self, std::optional<KQFile::ModelID> id) {
                    static_cast<ModelRecord&>(self).setLink(*row, std::move(id));
                }});
        }
        return descriptors;
    }

    std::expected<KQFile::ObjectDictionary, KQFile::ModelCodingError> encode() const override
    {
        return Self::fieldTable().encode(m_fields);
    }

    std::expected<void, KQFile::ModelCodingError> decode(const KQFile::ObjectDictionary& record) override
    {
        Self::fieldTable().decode(m_fields, record);
        m_revision = recordDetail::nextRevision();
        // A decode into a stored object reports no key, but its document has changed.
        if (const auto controller = this->modelController())
            controller->noteChange();
        return {};
    }

    // The stored fields as they are, for the model's own readers and for tests.
    const Fields& storedFields() const { return m_fields; }

    // Changes with every change of a stored field (through a setter, a link, undo or a decode) and
    // never comes back, and no two records share one: a reader that kept what it derived from a
    // record at one revision may use it for as long as the record still has that revision.
    std::uint64_t revision() const { return m_revision; }

protected:
    // The change-tracked setter: an equal value changes nothing; otherwise the value is stored,
    // its old value registered for undo (through this same setter, so undo makes redo) and the
    // field's key reported to the collection. The member may be one the field struct inherits.
    template<class Owner, class T, class V> void set(T Owner::*inherited, V&& newValue)
    {
        static_assert(std::is_base_of_v<Owner, Fields>);
        T Fields::*const member = inherited;
        const auto& entry = Self::fieldTable().entryFor(m_fields, m_fields.*member);
        T value(std::forward<V>(newValue));
        if (isUnchanged(entry, m_fields.*member, value))
            return;
        T old = std::exchange(m_fields.*member, std::move(value));
        m_revision = recordDetail::nextRevision();
        this->template registerUndo<Self>(
            [member, old = std::move(old)](Self& self) { static_cast<ModelRecord&>(self).set(member, old); });
        didChange(entry.reportKey);
    }

    // A parent link: identifiers compare by type and UUID, and the change moves the object in the
    // collection's inverse index and is reported under the relationship name.
    void setLink(std::optional<KQFile::ModelID> Fields::*member, std::optional<KQFile::ModelID> newID)
    {
        if (m_fields.*member == newID)
            return;
        setLink(Self::fieldTable().entryFor(m_fields, m_fields.*member), std::move(newID));
    }

    // Stores a compound value's JSON text (the empty text for none). A value with no JSON form is
    // refused: the old text stays, so no weight that was not being edited is lost, and a coding
    // diagnostic is logged. Gives whether the text now holds the value.
    template<class T> bool setJSON(JSONText Fields::*member, const std::optional<T>& value)
    {
        if (!value) {
            set(member, JSONText());
            return true;
        }
        std::string text;
        try {
            text = encodeValueJSON(*value);
        } catch (const platform::EncodingError& error) {
            const auto& entry = Self::fieldTable().entryFor(m_fields, m_fields.*member);
            recordDetail::reportRefusedJSON(entry.key, KQFile::typeName<T>(), error);
            return false;
        }
        set(member, JSONText(std::move(text)));
        return true;
    }
    template<class T> bool setJSON(JSONText Fields::*member, const T& value)
    {
        return setJSON(member, std::optional<T>(value));
    }

    template<class T> std::optional<T> readJSON(JSONText Fields::*member) const
    {
        return decodeCachedJSON<T>(m_fields.*member);
    }

    // The object a link names, when it is in the document and of exactly the class P.
    template<class P> std::shared_ptr<P> resolve(const std::optional<KQFile::ModelID>& id) const
    {
        return resolveLink<P>(*this, id);
    }

    Fields m_fields;

private:
    std::uint64_t m_revision = recordDetail::nextRevision();

    void setLink(const typename FieldTable<Fields>::Entry& entry, std::optional<KQFile::ModelID> newID)
    {
        std::optional<KQFile::ModelID>& link = entry.linkMember(m_fields);
        if (link == newID)
            return;
        auto old = std::exchange(link, newID);
        m_revision = recordDetail::nextRevision();
        this->template registerUndo<Self>(
            [&entry, old](Self& self) { static_cast<ModelRecord&>(self).setLink(entry, old); });
        didChangeRelationship(entry.reportKey, old, newID);
    }

    template<class T>
    static bool isUnchanged(const typename FieldTable<Fields>::Entry& entry, const T& old, const T& value)
    {
        if constexpr (std::is_same_v<T, platform::Point>) {
            if (entry.absentCentresEqual && !isPresentCentre(old) && !isPresentCentre(value))
                return true;
        }
        return KQFile::KQEquality::areEqual(old, value);
    }
};

} // namespace OrvaneCore
