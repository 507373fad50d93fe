// The controls an export save panel stacks below its name field, as plain objects that the panel's
// widgets show and change: a pop-up of titled items, an editable text field and a label. Commands
// read their final state once the panel is accepted; a panel re-reads a label when it changes.
// Main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace OrvaneAppKit {

class ExportPanelControl {
public:
    virtual ~ExportPanelControl() = default;
    // The name the panel's widget takes, so that tests and accessibility find it.
    std::string objectName;
};

class ExportPopUpButton final : public ExportPanelControl {
public:
    explicit ExportPopUpButton(std::vector<std::string> items, int selected = 0)
        : m_items(std::move(items))
        , m_selectedIndex(selected)
    {
    }

    const std::vector<std::string>& items() const { return m_items; }
    int selectedIndex() const { return m_selectedIndex; }
    // What the user does: the selection changes and the action, when there is one, runs.
    void select(int index)
    {
        m_selectedIndex = index;
        if (action)
            action();
    }
    // The pop-up's frame, in points.
    double width = 260;
    double height = 25;
    std::function<void()> action;

private:
    std::vector<std::string> m_items;
    int m_selectedIndex = 0;
};

class ExportTextField final : public ExportPanelControl {
public:
    explicit ExportTextField(std::string text)
        : m_text(std::move(text))
    {
    }

    const std::string& text() const { return m_text; }
    // What the user types: the text changes and the delegate hears of it.
    void edit(std::string text)
    {
        m_text = std::move(text);
        if (textDidChange)
            textDidChange();
    }
    double width = 70;
    bool rightAligned = true;
    std::function<void()> textDidChange;

private:
    std::string m_text;
};

class ExportLabel final : public ExportPanelControl {
public:
    explicit ExportLabel(std::string text = {})
        : m_text(std::move(text))
    {
    }

    const std::string& text() const { return m_text; }
    void setText(std::string text)
    {
        m_text = std::move(text);
        for (const auto& observer : m_observers)
            observer();
    }
    // Called after every change of the text.
    void observe(std::function<void()> observer) { m_observers.push_back(std::move(observer)); }
    bool secondary = false;
    bool small = false;

private:
    std::string m_text;
    std::vector<std::function<void()>> m_observers;
};

// One horizontal row of controls, in order.
struct ExportPanelRow {
    std::vector<std::shared_ptr<ExportPanelControl>> controls;
};

} // namespace OrvaneAppKit
