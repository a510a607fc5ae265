/*
 * Moves an index through the history, none for the draft and 0 for the newest entry, and lays the
 * user's edits over the entries' own texts.
 */
#include "calc/expression_recall.h"

std::optional<wxString> ExpressionRecall::Earlier(const HistoryEntries& history, const wxString& shown)
{
    // A history that lost the entry shown leaves the field's text as the draft.
    if (m_shown && *m_shown >= history.size())
        Reset();
    const size_t earlier = m_shown ? *m_shown + 1 : 0;
    if (earlier >= history.size())
        return std::nullopt;
    // Must run before m_shown moves, since it files the text under the entry still shown: a step
    // from 2 to 3 stores it under 2.
    Keep(history, shown);
    m_shown = earlier;
    return TextAt(history, earlier);
}

std::optional<wxString> ExpressionRecall::Later(const HistoryEntries& history, const wxString& shown)
{
    if (m_shown && *m_shown >= history.size())
        Reset();
    if (!m_shown)
        return std::nullopt;
    Keep(history, shown);
    if (*m_shown == 0)
    {
        m_shown.reset();
        return m_draft;
    }
    m_shown = *m_shown - 1;
    return TextAt(history, *m_shown);
}

void ExpressionRecall::Reset()
{
    m_shown.reset();
    m_draft.clear();
    m_edits.clear();
}

void ExpressionRecall::Keep(const HistoryEntries& history, const wxString& shown)
{
    // Text equal to the entry's own drops its edit, so typing the original back leaves nothing
    // stored.
    if (!m_shown)
        m_draft = shown;
    else if (shown == history.Expression(*m_shown))
        m_edits.erase(*m_shown);
    else
        m_edits[*m_shown] = shown;
}

wxString ExpressionRecall::TextAt(const HistoryEntries& history, size_t index) const
{
    const auto edit = m_edits.find(index);
    return edit != m_edits.end() ? edit->second : history.Expression(index);
}
