/*
 * Puts the history folder inside the user's XDG state home.
 */
#include "platform/history_file.h"

#include "platform/xdg_folders.h"

wxString HistoryFolder()
{
    return XdgStateHome() + "/quelmar";
}
