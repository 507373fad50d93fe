/*
 * Covers renaming in place at two levels. The token field splits a name into a fixed base and an
 * editable suffix and reports the cleaned text; the edit view around it switches between label and
 * editor and passes a rename on through onCommit. Key presses and focus changes are sent to a real
 * window, and events are processed before the recorded commits are read, because one edit can end
 * in more than one way.
 */
#include "ui/UiTestDriver.h"

#include "OrvaneAppKitWidgets/Sidebar/VariantNameEditView.h"
#include "OrvaneAppKitWidgets/Sidebar/VariantNameTokenField.h"
#include "OrvaneAppKitWidgets/Sidebar/tests/SidebarTestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

using namespace OrvaneAppKitWidgets;
using OrvaneTestSupport::UiTestDriver;

// The window is the parent of the view and deletes it. The callbacks capture this, so a copy of
// the fixture would still record into the original.
struct EditViewFixture {
    QApplication& app = SidebarTesting::application();
    QWidget window;
    VariantNameEditView* view = new VariantNameEditView(false, QFont(), &window);
    QStringList commits;
    std::vector<bool> states;

    EditViewFixture()
    {
        view->setGeometry(0, 0, 180, 22);
        view->onCommit = [this](const QString& text) { commits << text; };
        view->onEditingStateChanged = [this](bool editing) { states.push_back(editing); };
        window.resize(200, 40);
        window.show();
        // The window has to be active for the editor to take the keyboard, on which the focus test
        // depends.
        window.activateWindow();
        QApplication::processEvents();
    }
    QLineEdit& editor() { return *view->tokenField()->editor(); }
};

TEST(VariantNameTokenField, ShowsTheBaseNameAsATokenAndReportsOnlyTheTrimmedSuffix)
{
    SidebarTesting::application();
    VariantNameTokenField field;
    field.load("heart", "fill", false);
    EXPECT_TRUE(field.token()->isVisibleTo(&field));
    EXPECT_EQ(field.token()->text(), "heart");
    // The full stop is part of the editor's text but is left out of the selection, so typing
    // replaces the suffix and keeps the separator.
    EXPECT_EQ(field.editor()->text(), ".fill");
    field.selectEditableText();
    EXPECT_EQ(field.editor()->selectedText(), "fill");

    // With true as the last argument the base name itself is the editable text, and no token is
    // shown.
    field.load("heart", "", true);
    EXPECT_FALSE(field.token()->isVisibleTo(&field));
    field.selectEditableText();
    EXPECT_EQ(field.editor()->selectedText(), "heart");
    field.load("", "", false);
    EXPECT_TRUE(field.editor()->text().isEmpty());
    EXPECT_FALSE(field.token()->isVisibleTo(&field));

    // Spaces and full stops go from both ends, so " .fill. " becomes "fill" and "..  ." becomes
    // empty. A full stop inside the name stays, and a comma does not split the text.
    for (const auto& [typed, reported] : std::vector<std::pair<QString, QString>> {
             {" .fill. ", "fill"}, {"..  .", ""}, {".circle.fill", "circle.fill"}, {"a,b", "a,b"}}) {
        field.editor()->setText(typed);
        EXPECT_EQ(field.editedText(), reported) << typed.toStdString();
    }
}

TEST(VariantNameEditView, ReturnCommitsOnceAndEscapeRestoresTheLabelWithoutRenaming)
{
    EditViewFixture f;
    f.view->configure("heart", "fill", false);
    EXPECT_EQ(f.view->displayText(), "heart.fill");
    f.view->beginEditing();
    EXPECT_TRUE(f.view->isEditing());
    EXPECT_EQ(f.editor().selectedText(), "fill");
    // Typing replaces the selected "fill" and leaves ".outline"; the commit carries it without the
    // full stop.
    UiTestDriver::typeText(f.editor(), "outline");
    UiTestDriver::pressKey(f.editor(), Qt::Key_Return);
    // Lets whatever follows from ending the edit arrive, so that a second commit would be counted.
    QApplication::processEvents();
    EXPECT_EQ(f.commits, QStringList {"outline"}) << "the field reports more than once; one counts";
    EXPECT_FALSE(f.view->isEditing());
    EXPECT_TRUE(f.view->displayField()->isVisibleTo(f.view));

    f.commits.clear();
    f.view->beginEditing();
    UiTestDriver::typeText(f.editor(), "other");
    UiTestDriver::pressKey(f.editor(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(f.commits.isEmpty());
    EXPECT_FALSE(f.view->isEditing());
    // The label still has the configured name even though "outline" was committed before: the view
    // reports a rename, and a new label comes from configure().
    EXPECT_EQ(f.view->displayText(), "heart.fill");
    EXPECT_EQ(f.states.back(), false);

    // The primary variant shows and edits its base name alone; a separate one keeps its full stop.
    f.view->configure("heart", "", true);
    EXPECT_EQ(f.view->displayText(), "heart");
    f.view->configure("heart", "", false);
    EXPECT_EQ(f.view->displayText(), "heart.");
}

TEST(VariantNameEditView, LosingTheKeyboardCommitsWhatWasTyped)
{
    EditViewFixture f;
    // A second widget that can take the focus, placed below the 22-point view in the same window.
    auto* elsewhere = new QLineEdit(&f.window);
    elsewhere->setGeometry(0, 24, 100, 16);
    elsewhere->show();
    f.view->configure("heart", "fill", false);
    f.view->beginEditing();
    // Set directly, without key presses, so the commit can only come from the loss of focus.
    f.editor().setText(".slash");
    elsewhere->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(f.commits, QStringList {"slash"});
}

} // namespace
