#include "platform/app_icon.h"

#include "resources/embedded_icons.h"

#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/mstream.h>

wxIconBundle LoadAppIcons()
{
    // The application registers every image handler, but callers such as tests may not have.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);

    wxIconBundle icons;
    for (std::size_t i = 0; i < kAppIconImageCount; ++i)
    {
        wxMemoryInputStream stream(kAppIconImages[i].data, kAppIconImages[i].size);
        const wxImage image(stream, wxBITMAP_TYPE_PNG);
        if (!image.IsOk())
            continue;
        wxIcon icon;
        icon.CopyFromBitmap(wxBitmap(image));
        icons.AddIcon(icon);
    }
    return icons;
}
