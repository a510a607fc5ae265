#include "platform/natural_size.h"

#include <wx/window.h>

#include <gtk/gtk.h>

wxSize NaturalSize(wxWindow* control)
{
    // The toolkit's best size of an entry adds the text's offset inside its present allocation
    // (wxTextCtrl::DoGetSizeFromTextSize, wx 3.2.2), so GTK is asked directly: the minimum height
    // its theme draws, and the natural width, which holds the whole label.
    GtkWidget* widget = static_cast<GtkWidget*>(control->GetHandle());
    int requestedWidth = -1;
    int requestedHeight = -1;
    gtk_widget_get_size_request(widget, &requestedWidth, &requestedHeight);
    // A hidden widget asks for nothing.
    const bool hidden = !gtk_widget_get_visible(widget);
    if (hidden)
        gtk_widget_show(widget);
    gtk_widget_set_size_request(widget, -1, -1);
    // Asked at the natural width: a label that may wrap needs its tallest height only at its narrowest.
    int minimumWidth = 0;
    int naturalWidth = 0;
    gtk_widget_get_preferred_width(widget, &minimumWidth, &naturalWidth);
    int minimumHeight = 0;
    int naturalHeight = 0;
    gtk_widget_get_preferred_height_for_width(widget, naturalWidth, &minimumHeight, &naturalHeight);
    gtk_widget_set_size_request(widget, requestedWidth, requestedHeight);
    if (hidden)
        gtk_widget_hide(widget);
    return wxSize(naturalWidth, minimumHeight);
}
