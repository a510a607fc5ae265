/*
 * Scales layout sizes with the toolkit's DPI conversion, and raises the minimum sizes of a page's
 * direct children to what NaturalSize reports, never lowering one.
 */
#include "frame/layout_size.h"

#include "platform/natural_size.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#include <algorithm>

wxSize LayoutSize(const wxWindow* window, int width, int height)
{
    return window->FromDIP(wxSize(width, height));
}

void KeepNaturalSizes(wxWindow* page)
{
    for (wxWindow* control : page->GetChildren())
    {
        const bool labelled = dynamic_cast<wxButton*>(control) || dynamic_cast<wxCheckBox*>(control) ||
                              dynamic_cast<wxRadioButton*>(control) || dynamic_cast<wxStaticText*>(control);
        const wxTextCtrl* field = dynamic_cast<wxTextCtrl*>(control);
        if (!labelled && !(field && field->IsSingleLine()))
            continue;
        const wxSize given = control->GetMinSize();
        // No minimum was set, so there is nothing to raise and the control keeps its best size.
        if (given == wxDefaultSize)
            continue;
        const wxSize natural = NaturalSize(control);
        wxSize size = given;
        // With 75x23 given and 90x30 natural, a button ends at 90x30 but a text field at 75x30, as
        // a field's width is the layout's choice.
        size.y = std::max(given.y, natural.y);
        if (labelled)
            size.x = std::max(given.x, natural.x);
        if (size != given)
            control->SetMinSize(size);
    }
}
