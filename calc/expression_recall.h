#pragma once

#include "calc/history_entries.h"

#include <wx/string.h>

#include <cstddef>
#include <map>
#include <optional>

// Up and Down in the expression field, as a shell steps through the lines typed before: Up brings back
// the expressions of the history one by one, newest first, Down goes back toward the newest and then to
// the text that was being typed, the draft. A recalled expression that is edited keeps its edit while
// the user steps on and back, until the next calculation; the history itself never changes.
class ExpressionRecall
{
public:
    // The text for the field one expression further back from the text it shows; nothing when the
    // oldest one is shown already or the history is empty.
    std::optional<wxString> Earlier(const HistoryEntries& history, const wxString& shown);
    // The text for the field one expression nearer the draft; nothing when it shows the draft.
    std::optional<wxString> Later(const HistoryEntries& history, const wxString& shown);
    // Back at the draft, whatever the field shows next: after a calculation, a clear of the history, an
    // expression brought back from the list, a field emptied.
    void Reset();

private:
    // Keeps what the field shows as the draft or as the edit of the expression shown.
    void Keep(const HistoryEntries& history, const wxString& shown);
    wxString TextAt(const HistoryEntries& history, size_t index) const;

    // The entry of the history shown, none while the draft is.
    std::optional<size_t> m_shown;
    wxString m_draft;
    std::map<size_t, wxString> m_edits;
};
