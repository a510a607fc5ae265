#include "platform/app_icon.h"

#include <wx/bitmap.h>
#include <wx/icon.h>

namespace
{
// The icon group of the program file's resources and the sizes of its images.
const char kIconGroup[] = "aaaa";
const int kIconSizes[] = {256, 128, 96, 72, 64, 48, 32, 24, 16};
}

wxIconBundle LoadAppIcons()
{
    wxIconBundle icons;

    // The system's default icon size, copied so the bundle owns a plain icon of its own.
    const wxIcon resourceIcon(kIconGroup, wxBITMAP_TYPE_ICO_RESOURCE, -1, -1);
    if (resourceIcon.IsOk())
    {
        wxBitmap bitmap;
        bitmap.CopyFromIcon(resourceIcon);
        wxIcon icon;
        icon.CopyFromBitmap(bitmap);
        icons.AddIcon(icon);
    }

    for (const int size : kIconSizes)
    {
        const wxIcon sized(kIconGroup, wxBITMAP_TYPE_ICO_RESOURCE, size, size);
        if (sized.IsOk())
            icons.AddIcon(sized);
    }
    return icons;
}
