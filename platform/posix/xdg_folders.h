#pragma once

#include <wx/string.h>

// The XDG base folders of the user; an unset, empty or relative variable means the default.
// $XDG_CONFIG_HOME, else ~/.config.
wxString XdgConfigHome();
// $XDG_STATE_HOME, else ~/.local/state.
wxString XdgStateHome();
