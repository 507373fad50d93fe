/*
 * Builds five checkable tool buttons and keeps them in step with state held elsewhere: the shared
 * WindowPalettes for four of them, the stored preferences for the onion skin. A click runs the
 * matching toggle method, which changes that state and then reads it back through refresh() or
 * applyOnionState(). The constructor reads only the onion skin, so refresh() has to be called
 * before the other four show the real state of their palettes.
 */
#include "OrvaneAppKitWidgets/DocumentWindow/PaletteToggles.h"

#include "OrvaneAppKit/Settings/OnionSkinPreferences.h"
#include "OrvaneAppKitWidgets/Controls/WindowIcons.h"
#include "OrvaneAppKitWidgets/Controls/WindowPalettes.h"
#include "platform/foundation/UserDefaults.h"

#include <QToolButton>

namespace OrvaneAppKitWidgets {

namespace {

QToolButton* makeToggle(const char* symbol, const char* label)
{
    auto* button = new QToolButton;
    button->setIcon(WindowIcons::named(symbol));
    button->setAccessibleName(QString::fromUtf8(label));
    button->setToolTip(QString::fromUtf8(label));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Qt flips a checkable button itself before it emits clicked; the read-back after each toggle
    // replaces that flip with the real state.
    button->setCheckable(true);
    button->setChecked(true);
    button->setIconSize(QSize(18, 18));
    return button;
}

// Accent tint of a toggle that is on.
void tint(QToolButton* button, bool on)
{
    // setChecked() does not emit clicked, so showing a state here cannot run a toggle again.
    button->setChecked(on);
    // A style sheet fixes the palette the button had when it was set; set afresh, it takes the
    // current one, so that a dark palette chosen later reaches the button too.
    button->setStyleSheet(QString());
    button->setStyleSheet(
        on ? QStringLiteral("QToolButton:checked { color: palette(highlight); }") : QString());
    button->setProperty("orvaneTinted", on);
}

} // namespace

PaletteToggles::PaletteToggles()
{
    m_layers = makeToggle("square.stack.3d.up.fill", "Layers");
    m_inspector = makeToggle("slider.horizontal.3", "Inspector");
    m_preview = makeToggle("eye", "Preview");
    m_animation = makeToggle("play.circle", "Animation Preview");
    m_onion = makeToggle("circle", "Onion Skin");
    m_onion->setIcon(WindowIcons::named("onion"));
    applyOnionState();
    // The lambdas capture this without a context object, so this object has to outlive any click
    // on the buttons.
    QObject::connect(m_layers, &QToolButton::clicked, [this] { toggleLayers(); });
    QObject::connect(m_inspector, &QToolButton::clicked, [this] { toggleInspector(); });
    QObject::connect(m_preview, &QToolButton::clicked, [this] { togglePreview(); });
    QObject::connect(m_animation, &QToolButton::clicked, [this] { toggleAnimation(); });
    QObject::connect(m_onion, &QToolButton::clicked, [this] { toggleOnion(); });
}

void PaletteToggles::toggleLayers()
{
    auto& palettes = WindowPalettes::shared();
    // While everything is hidden, a click shows the layers whatever isLayersVisible() says;
    // otherwise it inverts that value.
    palettes.setLayersVisible(palettes.isHideAllActive() ? true : !palettes.isLayersVisible());
    refresh();
}

void PaletteToggles::toggleInspector()
{
    auto& palettes = WindowPalettes::shared();
    // With everything hidden or no inspector open, a click asks for a new one; otherwise it closes
    // them all, so three open inspectors take one click.
    if (palettes.isHideAllActive() || palettes.inspectorCount() == 0)
        palettes.newInspector();
    else
        palettes.closeAllInspectors();
    refresh();
}

void PaletteToggles::togglePreview()
{
    WindowPalettes::shared().togglePreview();
    refresh();
}

void PaletteToggles::toggleAnimation()
{
    WindowPalettes::shared().toggleAnimationPreview();
    refresh();
}

void PaletteToggles::toggleOnion()
{
    auto& defaults = platform::UserDefaults::standard();
    // The new value is stored before the change is posted, so that a listener reading the
    // preference finds it.
    defaults.set(OnionSkinPreferences::enabledKey, !OnionSkinPreferences::isEnabled(defaults));
    OnionSkinPreferences::postDidChange();
    applyOnionState();
}

void PaletteToggles::applyOnionState()
{
    tint(m_onion, OnionSkinPreferences::isEnabled());
}

void PaletteToggles::refresh()
{
    const auto& palettes = WindowPalettes::shared();
    m_layers->setChecked(palettes.isLayersVisible());
    tint(m_inspector, palettes.inspectorCount() > 0);
    tint(m_preview, palettes.isPreviewOpen());
    tint(m_animation, palettes.isAnimationPreviewOpen());
}

} // namespace OrvaneAppKitWidgets
