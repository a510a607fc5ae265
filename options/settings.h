#pragma once

#include "calc/calculation.h"
#include "calc/format_check.h"
#include "datetime/date_arith.h"

#include <wx/string.h>

class StoredSettings;

// The settings of the program as one value, each under its key, with its default: the window's pages show
// it and their handlers change it, and what is stored is this value, never what a control shows.
struct Settings
{
    // "savehistory": whether the history is kept between runs.
    bool saveHistory = false;
    // "resultfmt", "historyfmt", "dtfmt": the formats in force, which "Save" replaces. One that a file
    // written by hand makes unusable is kept as it is; where it is used, the default stands in for it.
    wxString outputFormat = kDefaultOutputFormat;
    wxString historyFormat = kDefaultHistoryFormat;
    wxString dateTimeFormat = "%d.%m.%Y %H:%M:%S";
    // "closehide": the close button hides the window.
    bool hideOnClose = false;
    // "runwin": the program starts at log-on; the entry that starts it is kept apart.
    bool runAtStartup = false;
    // "resultsel": the view that goes into the history (0 Dec, 1 Hex, 2 Bin); any other number is the
    // "Main" page as built, Dec.
    ResultView resultView = ResultView::Decimal;
    // "dtitems": the units checked on the "Date-Time" page, a byte each from seconds up; five bytes of an
    // earlier version leave months and years unchecked.
    UnitChecks unitFlags = {true};
};

// Every key as stored, or its default: a value that is missing or of the wrong kind reads as the default,
// without a message. The formats expand environment variables, as the store reads every text.
Settings ReadSettings(StoredSettings& store);

// The keys of SaveSettings, in its order, the unit ticks always as seven bytes; each goes to the store
// only where it differs from what this copy knows there.
void WriteSettings(const Settings& settings, StoredSettings& store);

// "savehistory", which SaveHistory writes beside the history.
void WriteSaveHistory(const Settings& settings, StoredSettings& store);
