// The running editor's windows as the interface scripting objects reach them: the palettes, the
// inspectors, the symbol library, the animation palette and each document's warnings palette,
// each through the controller the interface itself uses. Installed by the application while it
// runs. Main thread.
#pragma once

#include "OrvaneAppKit/Scripting/ScriptingInterfaceHost.h"
#include "OrvaneAppKitWidgets/Namespace.h"

class QWidget;

namespace OrvaneAppKitWidgets {

class ShellScriptingHost;

class ShellScriptingInterface final : public ScriptingInterfaceHost {
public:
    explicit ShellScriptingInterface(ShellScriptingHost& application);

    std::optional<InterfaceWindowFrame> frame(const InterfaceWindow& window, bool make) override;
    void setFrame(const InterfaceWindow& window, const platform::Rect& frame) override;
    bool isShown(const InterfaceWindow& window) override;
    void setShown(const InterfaceWindow& window, bool shown) override;
    void focus(const InterfaceWindow& window) override;

    std::vector<std::int64_t> inspectorIDs() override;
    std::optional<ScriptingEnums::InspectorPane> inspectorPane(std::int64_t id) override;
    void showInspectorPane(std::int64_t id, ScriptingEnums::InspectorPane pane) override;
    void closeInspector(std::int64_t id) override;

    std::string symbolSearchText() override;
    void setSymbolSearchText(const std::string& text) override;
    std::optional<std::string> selectedCategoryID() override;
    bool selectCategory(const std::string& id) override;
    std::optional<std::string> activeSourceID() override;
    void selectSource(const std::string& id) override;

    AnimationEffectKind currentEffectKind() override;
    bool selectEffectKind(AnimationEffectKind kind) override;
    bool systemDrawsEffects() const override;

    bool hasDocumentWindow(const OrvaneDocument& document) override;

private:
    QWidget* widget(const InterfaceWindow& window, bool make);

    ShellScriptingHost& m_application;
};

} // namespace OrvaneAppKitWidgets
