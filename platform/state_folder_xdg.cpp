/*
 * Places the program's own folder under the XDG state home.
 */
#include "platform/state_folder.h"

#include "platform/xdg_folders.h"

wxString StateFolder()
{
    return XdgStateHome() + "/quelmar";
}
