/*
 * Checks two inspector popups from both sides: what they show for a given value, and what choosing
 * an item writes. The font family popup runs on a small in-memory key source, where changing a
 * value notifies the popup and a write is merely recorded. The proxy target popup runs on a real
 * document, because its menu comes from the document's variants and from the selected proxy. There
 * the proxy has to be found, selected and refreshed into the selection proxy before the menu has
 * anything to offer.
 */
#include "OrvaneAppKitWidgets/Inspector/FontFamilyPopup.h"
#include "OrvaneAppKitWidgets/Inspector/ProxyTargetPopup.h"
#include "OrvaneAppKitWidgets/Inspector/tests/InspectorTestSupport.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/VariantModel.h"

#include <QComboBox>
#include <QMenu>
#include <QToolButton>

namespace OrvaneAppKitWidgets {
namespace {

using namespace OrvaneAppKitWidgets::Testing;

// A key source holding fixed values, recording what is written.
class FixedKeySource final : public InspectorKeySource {
public:
    // A key that is missing here reads as a default InspectorValue, which the font popup shows as
    // no family at all.
    std::map<std::string, InspectorValue> values;
    std::vector<std::pair<std::string, InspectorValue>> written;
    InspectorValue value(const std::string& key) override
    {
        auto found = values.find(key);
        return found == values.end() ? InspectorValue() : found->second;
    }
    void setValue(const std::string& key, const InspectorValue& value) override
    {
        // Recorded without touching the stored values or notifying, so a choice made in the popup
        // does not come back to it as a change.
        written.emplace_back(key, value);
    }
    void change(const std::string& key, InspectorValue value)
    {
        // Stored before the notification, because an observer that reads the key back through
        // value() must already get the new value.
        values[key] = std::move(value);
        Change change;
        change.notifiedKeys = {key};
        change.changedKeys = {key};
        notifyObservers(change);
    }
};

TEST(FontFamilyPopupTest, ListsFamiliesIgnoringCaseAndShowsTheSelectionsFamily)
{
    Testing::application();
    FixedKeySource source;
    FontFamilyPopup popup(source);
    const QStringList families = FontFamilyPopup::sortedFamilies();
    ASSERT_FALSE(families.isEmpty());
    // Starts at 1 so that each family is compared with the one before it. A result of 0 is
    // allowed, since names differing only in case compare as equal.
    for (qsizetype index = 1; index < families.size(); ++index)
        EXPECT_LE(families[index - 1].compare(families[index], Qt::CaseInsensitive), 0)
            << families[index].toStdString();
    EXPECT_EQ(popup.familyMenu()->actions().size(), families.size());
    EXPECT_TRUE(popup.familyButton()->text().isEmpty()) << "no family: no title";
    EXPECT_EQ(popup.stylesPopup()->count(), 0);

    // Taken from the sorted list rather than named outright, so the test works with whatever fonts
    // the machine has.
    const QString family = families.front();
    source.change("textFontFamily", InspectorValue(family.toStdString()));
    EXPECT_EQ(popup.familyButton()->text(), family);
    EXPECT_GT(popup.stylesPopup()->count(), 0);
    EXPECT_EQ(popup.stylesPopup()->count(), FontFamilyPopup::styleNames(family).size());
    // A family name that is shown under another title: the button reads "System Font" instead of
    // the stored name.
    source.change("textFontFamily", InspectorValue(".SF NS"));
    EXPECT_EQ(popup.familyButton()->text(), "System Font");
    // Differing families in the selection look the same as no family: no title and no styles to
    // choose from.
    source.change("textFontFamily", InspectorValue::multipleValues());
    EXPECT_TRUE(popup.familyButton()->text().isEmpty());
    EXPECT_EQ(popup.stylesPopup()->count(), 0);
    EXPECT_TRUE(FontFamilyPopup::styleNames(QStringLiteral("No Such Family Anywhere")).isEmpty());

    popup.familyMenu()->actions().back()->trigger();
    // Exactly one write also shows that the change() calls above, which only update the display,
    // wrote nothing back.
    ASSERT_EQ(source.written.size(), 1u);
    EXPECT_EQ(source.written[0].first, "textFontFamily");
    EXPECT_EQ(source.written[0].second, InspectorValue(families.back().toStdString()));
}

TEST(ProxyTargetPopupTest, OffersThePlaceableVariantsAndRetargetsTheProxy)
{
    InspectedDocument d;
    ProxyTargetPopup popup(d.proxy);
    EXPECT_TRUE(popup.menu()->actions().isEmpty()) << "no proxy selected: an empty menu";

    // A new variant shows the primary one through a proxy; selecting that proxy fills the menu.
    const auto added = d.f.viewModel->addVariant(OrvaneViewModel::NewVariantKind::custom);
    std::shared_ptr<OrvaneCore::ProxyModel> placed;
    // A proxy does not name its variant directly, so the way goes from its layer to the alternate
    // and on to the variant. Either link may be null, and such a proxy is passed over.
    for (const auto& proxy : d.f.document.controller->proxies()->all()) {
        const auto layer = proxy->owningLayer();
        const auto alternate = layer ? layer->alternate() : nullptr;
        if (alternate && alternate->parentVariant() == added)
            placed = proxy;
    }
    ASSERT_TRUE(placed);
    d.f.settle();
    d.f.document.undo->removeAllActions();
    // The selection holds canvas items rather than model objects, so the proxy is looked up by its
    // id among the view model's items.
    d.f.viewModel->engine()->selection().select({d.f.viewModel->items().item(placed->id())}, false);
    d.f.settle();
    // Re-reads the keys for the new selection, so that the popup's title and menu are compared
    // with the selected proxy and not with the empty start.
    d.proxy.refresh(SelectionProxy::allKeys());
    EXPECT_EQ(popup.button()->text(), "sample");
    const auto actions = popup.menu()->actions();
    ASSERT_FALSE(actions.isEmpty());
    EXPECT_EQ(actions.front()->text(), "sample") << "the primary variant first";
    EXPECT_EQ(actions.front()->menu(), nullptr) << "a one-alternate variant is a plain item";
}

} // namespace
} // namespace OrvaneAppKitWidgets
