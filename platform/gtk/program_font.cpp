#include "platform/program_font.h"

#include <wx/settings.h>

wxFont ProgramFont(int points, wxFontWeight weight)
{
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    font.SetPointSize(points);
    font.SetWeight(weight);
    return font;
}
