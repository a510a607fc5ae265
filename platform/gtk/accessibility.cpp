#include "platform/accessibility.h"

#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/window.h>

#include <gtk/gtk.h>

namespace
{
// The control the program gave the label, kept on the label; it forgets a control that goes away.
const char kLabelledWidgetKey[] = "quelmar-labelled-widget";

struct LabelledWidget
{
    GtkWidget* widget = nullptr;
};

void ForgetLabelledWidget(gpointer data)
{
    LabelledWidget* labelled = static_cast<LabelledWidget*>(data);
    if (labelled->widget)
        g_object_remove_weak_pointer(G_OBJECT(labelled->widget), reinterpret_cast<gpointer*>(&labelled->widget));
    delete labelled;
}

// The widget that takes the keyboard focus: the control's own, or the first inside it that can, such as
// the tree view inside a list's scrolled window. A scrolled window says it can take the focus, but hands
// it to a child that can (GTK 3.24).
GtkWidget* FindFocusWidget(GtkWidget* widget)
{
    if (GTK_IS_SCROLLED_WINDOW(widget))
    {
        GtkWidget* child = gtk_bin_get_child(GTK_BIN(widget));
        if (GtkWidget* inside = child ? FindFocusWidget(child) : nullptr)
            return inside;
    }
    if (gtk_widget_get_can_focus(widget))
        return widget;
    if (!GTK_IS_CONTAINER(widget))
        return nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    GtkWidget* found = nullptr;
    for (GList* child = children; child && !found; child = child->next)
        found = FindFocusWidget(GTK_WIDGET(child->data));
    g_list_free(children);
    return found;
}

GtkWidget* FocusWidget(wxWindow* control)
{
    GtkWidget* handle = static_cast<GtkWidget*>(control->GetHandle());
    GtkWidget* focus = FindFocusWidget(handle);
    return focus ? focus : handle;
}

void DropRelations(AtkObject* accessible, AtkRelationType type)
{
    AtkRelationSet* relations = atk_object_ref_relation_set(accessible);
    while (AtkRelation* relation = atk_relation_set_get_relation_by_type(relations, type))
        atk_relation_set_remove(relations, relation);
    g_object_unref(relations);
}

// GTK computes a label's relations once from its mnemonic widget and keeps them (GTK 3.24): they are dropped
// with the controls they named, to be computed anew from the label's present widget.
void ForgetLabelRelations(GtkLabel* label)
{
    AtkObject* accessible = gtk_widget_get_accessible(GTK_WIDGET(label));
    AtkRelationSet* relations = atk_object_ref_relation_set(accessible);
    if (AtkRelation* labelFor = atk_relation_set_get_relation_by_type(relations, ATK_RELATION_LABEL_FOR))
    {
        GPtrArray* targets = atk_relation_get_target(labelFor);
        for (guint i = 0; i < targets->len; ++i)
            DropRelations(ATK_OBJECT(g_ptr_array_index(targets, i)), ATK_RELATION_LABELLED_BY);
    }
    g_object_unref(relations);
    DropRelations(accessible, ATK_RELATION_LABEL_FOR);
}

void ApplyLabelledWidget(GtkLabel* label)
{
    GtkWidget* labelled = static_cast<LabelledWidget*>(g_object_get_data(G_OBJECT(label), kLabelledWidgetKey))->widget;
    // A control being destroyed leaves its label, and is not given it back.
    if (labelled && gtk_widget_in_destruction(labelled))
        labelled = nullptr;
    if (gtk_label_get_mnemonic_widget(label) == labelled)
        return;
    ForgetLabelRelations(label);
    gtk_label_set_mnemonic_widget(label, labelled);
    if (labelled)
        DropRelations(gtk_widget_get_accessible(labelled), ATK_RELATION_LABELLED_BY);
}

// The toolkit gives each label the next control of the window as its widget whenever the window's children
// change (wxWindow::RealizeTabOrder, wx 3.2.2), the label beside a field on its right included: the
// program's choice is put back each time.
void OnMnemonicWidgetChanged(GtkLabel* label, GParamSpec*, gpointer)
{
    ApplyLabelledWidget(label);
}

// The label widget, of a text or of a box's title, labels the control, or nothing without one.
void LabelWith(GtkLabel* labelWidget, const wxString& text, wxWindow* control)
{
    LabelledWidget* labelled = new LabelledWidget;
    if (control)
    {
        labelled->widget = FocusWidget(control);
        g_object_add_weak_pointer(G_OBJECT(labelled->widget), reinterpret_cast<gpointer*>(&labelled->widget));
        // GTK names a field by its label only for some kinds of widget: an entry stays unnamed without this.
        atk_object_set_name(gtk_widget_get_accessible(labelled->widget), text.utf8_str());
    }
    const bool watched = g_object_get_data(G_OBJECT(labelWidget), kLabelledWidgetKey) != nullptr;
    g_object_set_data_full(G_OBJECT(labelWidget), kLabelledWidgetKey, labelled, ForgetLabelledWidget);
    if (!watched)
        g_signal_connect(labelWidget, "notify::mnemonic-widget", G_CALLBACK(OnMnemonicWidgetChanged), nullptr);
    ApplyLabelledWidget(labelWidget);
}
}

void SetAccessibleName(wxWindow* control, const wxString& name)
{
    atk_object_set_name(gtk_widget_get_accessible(FocusWidget(control)), name.utf8_str());
}

void SetAccessibleDescription(wxWindow* control, const wxString& description)
{
    atk_object_set_description(gtk_widget_get_accessible(FocusWidget(control)), description.utf8_str());
}

void SetAccessibleLabel(wxStaticText* label, wxWindow* control)
{
    LabelWith(GTK_LABEL(label->GetHandle()), label->GetLabel(), control);
}

// The toolkit makes the box's frame with a label widget of its own for the title.
void SetAccessibleLabel(wxStaticBox* box, wxWindow* control)
{
    GtkWidget* title = gtk_frame_get_label_widget(GTK_FRAME(box->GetHandle()));
    if (title && GTK_IS_LABEL(title))
        LabelWith(GTK_LABEL(title), box->GetLabel(), control);
}
