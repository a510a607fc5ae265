#include "gui_support.h"
#include "read_controls.h"

#include "frame/QUELMARFrame.h"

#include <wx/checklst.h>
#include <wx/html/htmlwin.h>
#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include <gtk/gtk.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// The accessibility tree as a screen reader (Orca, through AT-SPI) reads it: every control that takes
// the keyboard focus, its name and the labels it is labelled by, compared page by page with the table.
namespace
{
std::string Text(const gchar* text)
{
    return text ? text : "";
}

// The control of the page whose window holds the widget; empty when none does.
std::string ControlOf(wxWindow* page, GtkWidget* widget)
{
    for (wxWindow* control : page->GetChildren())
    {
        GtkWidget* handle = static_cast<GtkWidget*>(control->GetHandle());
        if (widget == handle || gtk_widget_is_ancestor(widget, handle))
            return control->GetName().ToStdString();
    }
    return std::string();
}

// The controls of the page that the accessible's relation of this type points at, by window name.
std::set<std::string> RelatedControls(wxWindow* page, AtkObject* accessible, AtkRelationType type)
{
    std::set<std::string> controls;
    AtkRelationSet* relations = atk_object_ref_relation_set(accessible);
    if (AtkRelation* relation = atk_relation_set_get_relation_by_type(relations, type))
    {
        GPtrArray* targets = atk_relation_get_target(relation);
        for (guint i = 0; i < targets->len; ++i)
        {
            AtkObject* target = ATK_OBJECT(g_ptr_array_index(targets, i));
            GtkWidget* widget = GTK_IS_ACCESSIBLE(target) ? gtk_accessible_get_widget(GTK_ACCESSIBLE(target)) : nullptr;
            controls.insert(widget ? ControlOf(page, widget) : "(not a widget)");
        }
    }
    g_object_unref(relations);
    return controls;
}

struct ReadObject
{
    std::string name;
    std::string description;
    std::set<std::string> labelledBy;
};

// A scrolled window reads as focusable, but a child of it that can take the focus takes it in its place.
bool HandsTheFocusOn(GtkWidget* widget)
{
    if (!widget || !GTK_IS_SCROLLED_WINDOW(widget))
        return false;
    GtkWidget* child = gtk_bin_get_child(GTK_BIN(widget));
    return child && gtk_widget_get_can_focus(child);
}

// Walks the tree below the accessible as a reader does, down to the objects that take the focus: what a
// reader says of each, by the control it belongs to. A control read twice is recorded under a second key.
void ReadFocusable(wxWindow* page, AtkObject* accessible, std::map<std::string, ReadObject>& read)
{
    AtkStateSet* states = atk_object_ref_state_set(accessible);
    const bool focusable = atk_state_set_contains_state(states, ATK_STATE_FOCUSABLE);
    g_object_unref(states);
    GtkWidget* widget = GTK_IS_ACCESSIBLE(accessible) ? gtk_accessible_get_widget(GTK_ACCESSIBLE(accessible)) : nullptr;
    if (focusable && !HandsTheFocusOn(widget))
    {
        std::string control = widget ? ControlOf(page, widget) : std::string();
        if (control.empty())
            control = "(no control)";
        while (read.count(control))
            control += " again";
        read[control] = {Text(atk_object_get_name(accessible)), Text(atk_object_get_description(accessible)),
                         RelatedControls(page, accessible, ATK_RELATION_LABELLED_BY)};
        return;
    }
    const int children = atk_object_get_n_accessible_children(accessible);
    for (int i = 0; i < children; ++i)
    {
        AtkObject* child = atk_object_ref_accessible_child(accessible, i);
        if (child)
        {
            ReadFocusable(page, child, read);
            g_object_unref(child);
        }
    }
}

class AccessibilityTest : public FrameTest, public ::testing::WithParamInterface<wxLanguage>
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        language = std::make_unique<ProgramLanguage>(GetParam());
        ASSERT_TRUE(language->IsOk()) << "needs the system locales ru_RU.UTF-8 and en_US.UTF-8";
        frame = CreateFrame();
        frame->Show();
        ProcessPendingEvents();
    }

    void TearDown() override
    {
        FrameTest::TearDown();
        language.reset();
    }

    wxString Expected(const ReadControl& control) const
    {
        return GetParam() == wxLANGUAGE_RUSSIAN ? wxString::FromUTF8(control.russian) : wxString(control.english);
    }

    std::unique_ptr<ProgramLanguage> language;
};
}

TEST_P(AccessibilityTest, EveryControlIsReadByItsOwnNameAndLabel)
{
    // The "Date-Time" page and the help text are built on the first visit: every page is opened first.
    for (const ReadPage& page : kReadPages)
        ShowPage(frame, page.page);
    for (const ReadPage& page : kReadPages)
    {
        ShowPage(frame, page.page);
        // The toolkit reassigns the labels once idle after a page is shown.
        for (int i = 0; i < 3; ++i)
        {
            wxTheApp->ProcessIdle();
            ProcessPendingEvents();
        }
        wxWindow* panel = FindControl<wxNotebook>(frame, "ID_NOTEBOOK1")->GetPage(page.page);
        std::map<std::string, ReadObject> read;
        ReadFocusable(panel, gtk_widget_get_accessible(static_cast<GtkWidget*>(panel->GetHandle())), read);

        std::set<std::string> expectedControls;
        std::map<std::string, std::string> labelOf;
        for (const ReadControl& control : page.controls)
        {
            expectedControls.insert(control.windowName);
            if (control.label)
                labelOf[control.label] = control.windowName;
            const auto found = read.find(control.windowName);
            if (found == read.end())
            {
                ADD_FAILURE() << control.windowName << " is not in the tree or takes no focus";
                continue;
            }
            EXPECT_EQ(wxString::FromUTF8(found->second.name), Expected(control)) << control.windowName;
            const std::set<std::string> label =
                control.label ? std::set<std::string>{control.label} : std::set<std::string>{};
            EXPECT_EQ(found->second.labelledBy, label) << control.windowName << " is labelled by other labels";
        }
        for (const auto& object : read)
            EXPECT_EQ(expectedControls.count(object.first), 1u)
                << "page " << page.page << ": " << object.first << " read as \"" << object.second.name << "\"";

        // A label labels its own control, and a heading, a hint or a spacer labels nothing.
        for (wxWindow* child : panel->GetChildren())
        {
            if (!dynamic_cast<wxStaticText*>(child))
                continue;
            const std::string label = child->GetName().ToStdString();
            const std::set<std::string> labelled = RelatedControls(
                panel, gtk_widget_get_accessible(static_cast<GtkWidget*>(child->GetHandle())), ATK_RELATION_LABEL_FOR);
            const std::set<std::string> expected =
                labelOf.count(label) ? std::set<std::string>{labelOf[label]} : std::set<std::string>{};
            EXPECT_EQ(labelled, expected) << label << " labels other controls";
        }
    }
}

TEST_P(AccessibilityTest, HelpTextIsReadAsTheHelpWindowsDescription)
{
    wxHtmlWindow* help = FindOnPage<wxHtmlWindow>(frame, 2, "ID_HTMLWINDOW1");
    ASSERT_NE(help, nullptr);
    wxWindow* panel = help->GetParent();
    std::map<std::string, ReadObject> read;
    ReadFocusable(panel, gtk_widget_get_accessible(static_cast<GtkWidget*>(panel->GetHandle())), read);
    ASSERT_EQ(read.count("ID_HTMLWINDOW1"), 1u);
    const wxString description = wxString::FromUTF8(read["ID_HTMLWINDOW1"].description);
    EXPECT_EQ(description, help->ToText());
    const bool russian = GetParam() == wxLANGUAGE_RUSSIAN;
    // The text as shown: headings and lists, the comparison signs as signs, no markup.
    for (const char* part : {russian ? "Основные операторы:" : "Basic operators:",
                             russian ? "Тригонометрия:" : "Trigonometry:", "hypot, rad2deg", "<>, !=, <, <="})
        EXPECT_TRUE(description.Contains(wxString::FromUTF8(part))) << part << " not in " << description;
    EXPECT_FALSE(description.Contains("<b>")) << description;
}

INSTANTIATE_TEST_SUITE_P(Languages, AccessibilityTest, ::testing::Values(wxLANGUAGE_ENGLISH_US, wxLANGUAGE_RUSSIAN),
                         [](const ::testing::TestParamInfo<wxLanguage>& info) {
                             return info.param == wxLANGUAGE_RUSSIAN ? std::string("Russian")
                                                                     : std::string("English");
                         });

namespace
{
// The control of the page that has the keyboard focus of the frame, by window name; empty when none has.
std::string FocusedControl(wxWindow* frame, wxWindow* page)
{
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(frame->GetHandle()));
    return focus ? ControlOf(page, focus) : std::string();
}

// The name that a reader speaks for the object with the keyboard focus of the frame.
std::string FocusedName(wxWindow* frame)
{
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(frame->GetHandle()));
    return focus ? Text(atk_object_get_name(gtk_widget_get_accessible(focus))) : std::string();
}

// The controls of the page that Tab reaches, pressed as a person presses it, from the page's first control
// round to it again, each with the name of the object that has the focus there.
std::map<std::string, std::string> ReachedByTab(wxWindow* frame, wxWindow* page, wxWindow* first)
{
    std::map<std::string, std::string> reached;
    if (!ClickInto(first))
        return reached;
    const std::string start = FocusedControl(frame, page);
    reached[start] = FocusedName(frame);
    for (int press = 0; press < 40; ++press)
    {
        const std::string before = FocusedControl(frame, page);
        if (!PressKeys("Tab"))
            break;
        WaitFor([&] { return FocusedControl(frame, page) != before; }, 2);
        const std::string focused = FocusedControl(frame, page);
        if (focused == start)
            break;
        if (!focused.empty())
            reached[focused] = FocusedName(frame);
    }
    return reached;
}
}

// A reader speaks the name of what Tab reaches: the field, button or list that takes the keyboard, not a
// window around it.
TEST_P(AccessibilityTest, TabReachesEveryControlOfEachPageByItsName)
{
    ASSERT_TRUE(WaitFor([this] { return frame->IsShownOnScreen(); }));
    wxNotebook* notebook = FindControl<wxNotebook>(frame, "ID_NOTEBOOK1");
    for (const ReadPage& page : kReadPages)
    {
        ShowPage(frame, page.page);
        if (auto* units = dynamic_cast<wxCheckListBox*>(wxWindow::FindWindowByName("ID_CHECKLISTBOX1", frame)))
        {
            // Every unit ticked, so that every unit field takes input.
            for (unsigned int unit = 0; unit < units->GetCount(); ++unit)
                units->Check(unit);
            SendCommand(units, wxEVT_CHECKLISTBOX);
        }
        wxWindow* panel = notebook->GetPage(page.page);
        wxWindow* first = wxWindow::FindWindowByName(page.controls.front().windowName, frame);
        const std::map<std::string, std::string> reached = ReachedByTab(frame, panel, first);
        for (const ReadControl& control : page.controls)
        {
            // Of a group of choices Tab reaches the chosen one; the arrows move between them.
            wxWindow* window = wxWindow::FindWindowByName(control.windowName, frame);
            ASSERT_TRUE(window->IsEnabled()) << control.windowName;
            wxRadioButton* choice = dynamic_cast<wxRadioButton*>(window);
            const auto found = reached.find(control.windowName);
            if (choice && !choice->GetValue())
                EXPECT_EQ(found, reached.end()) << control.windowName << " is not the chosen one";
            else if (found == reached.end())
                ADD_FAILURE() << "page " << page.page << ": Tab misses " << control.windowName;
            else
                EXPECT_EQ(wxString::FromUTF8(found->second), Expected(control)) << control.windowName << " has the focus";
        }
    }
}

TEST_F(FrameTest, ArrowsMoveBetweenTheResultChoices)
{
    frame = CreateFrame();
    frame->Show();
    ASSERT_TRUE(WaitFor([this] { return frame->IsShownOnScreen(); }));
    wxRadioButton* dec = FindControl<wxRadioButton>(frame, "ID_RADIOBUTTON3");
    wxRadioButton* hex = FindControl<wxRadioButton>(frame, "ID_RADIOBUTTON1");
    wxRadioButton* bin = FindControl<wxRadioButton>(frame, "ID_RADIOBUTTON2");
    ASSERT_TRUE(ClickInto(dec));
    ASSERT_TRUE(PressKeys("Down"));
    EXPECT_TRUE(WaitFor([hex] { return hex->GetValue() && hex->HasFocus(); }, 5));
    ASSERT_TRUE(PressKeys("Down"));
    EXPECT_TRUE(WaitFor([bin] { return bin->GetValue() && bin->HasFocus(); }, 5));
}
