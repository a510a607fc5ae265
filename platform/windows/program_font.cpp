/*
 * Builds the upright, not underlined Verdana font in the given size.
 */
#include "platform/program_font.h"

wxFont ProgramFont(int points, wxFontWeight weight)
{
    return wxFont(points, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, weight, false, "Verdana", wxFONTENCODING_DEFAULT);
}
