#include "platform/natural_size.h"

#include <wx/window.h>

wxSize NaturalSize(wxWindow* control)
{
    // The best size is measured from the font, unless a size given at creation was kept as the best one.
    control->InvalidateBestSize();
    return control->GetBestSize();
}
