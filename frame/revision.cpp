/*
 * Cuts a revision keyword down to the number between its blanks.
 */
#include "frame/revision.h"

wxString RevisionNumber(const wxString& keyword)
{
    if (keyword.Find(' ') == wxNOT_FOUND)
        return keyword;
    return keyword.AfterFirst(' ').BeforeLast(' ');
}
