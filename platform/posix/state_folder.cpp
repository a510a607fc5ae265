/*
 * Puts the program's state in "quelmar" below the XDG state folder.
 */
#include "platform/state_folder.h"

#include "platform/posix/xdg_folders.h"

wxString StateFolder()
{
    return XdgStateHome() + "/quelmar";
}
