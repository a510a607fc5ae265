/*
 * Holds the entries in memory and tracks what the store lacks as a clear flag and a count of the
 * newest entries. Each change updates these first and then requests a store if saving is on. Store
 * and Close turn them into records and reset them only when the store returns true, so changes
 * that failed to store stay pending.
 */
#include "calc/calculation_history.h"

#include "calc/history_store.h"

#include <algorithm>

CalculationHistory::CalculationHistory(std::unique_ptr<HistoryStore> store, std::function<void()> requestStore)
    : m_store(std::move(store)), m_requestStore(std::move(requestStore))
{
}

// Defined here because deleting the unique_ptr's HistoryStore needs the complete type, which the
// header only declares.
CalculationHistory::~CalculationHistory() = default;

void CalculationHistory::SetSaving(bool saving)
{
    m_saving = saving;
    // Picks up what was calculated while saving was off.
    if (m_saving && HasUnstoredChanges())
        m_requestStore();
}

bool CalculationHistory::Load()
{
    if (!m_saving)
        return false;
    // Replaces the entries but not the pending count, so it belongs before the first Add.
    m_entries = m_store->Load();
    return true;
}

void CalculationHistory::Add(const wxString& expression, const wxString& resultText)
{
    m_entries.PushTop(HistoryEntry(resultText, expression));
    ++m_unstoredEntries;
    m_recall.Reset();
    if (m_saving)
        m_requestStore();
}

void CalculationHistory::Clear()
{
    m_entries.clear();
    // Nothing before a clear is ever read again.
    m_unstoredClear = true;
    // Entries added before the clear need no record: two adds, a clear and one add leave a Clear
    // and one Add.
    m_unstoredEntries = 0;
    m_recall.Reset();
    if (m_saving)
        m_requestStore();
}

std::optional<wxString> CalculationHistory::Recall(size_t row)
{
    if (row >= m_entries.size())
        return std::nullopt;
    m_recall.Reset();
    return m_entries.Expression(row);
}

std::optional<wxString> CalculationHistory::Earlier(const wxString& shown)
{
    return m_recall.Earlier(m_entries, shown);
}

std::optional<wxString> CalculationHistory::Later(const wxString& shown)
{
    return m_recall.Later(m_entries, shown);
}

void CalculationHistory::ResetRecall()
{
    m_recall.Reset();
}

// The entries are those on top of the history, and are not kept twice: a long session
// with "save history" unticked would otherwise hold its history twice.
std::vector<JournalRecord> CalculationHistory::UnstoredRecords() const
{
    std::vector<JournalRecord> records;
    if (m_unstoredClear)
        records.push_back(JournalRecord{JournalRecord::Kind::Clear, HistoryEntry()});
    // Index 0 is the newest, so three pending entries are written as 2, 1, 0, oldest first.
    for (size_t index = std::min(m_unstoredEntries, m_entries.size()); index-- > 0;)
        records.push_back(JournalRecord{JournalRecord::Kind::Add,
                                        HistoryEntry(m_entries.Result(index), m_entries.Expression(index))});
    return records;
}

void CalculationHistory::Stored()
{
    m_unstoredClear = false;
    m_unstoredEntries = 0;
}

void CalculationHistory::Store()
{
    if (m_saving && HasUnstoredChanges() && m_store->Append(UnstoredRecords()))
        Stored();
}

void CalculationHistory::Close()
{
    // Unlike Store, this calls the store even when nothing is pending.
    if (m_saving && m_store->Close(UnstoredRecords()))
        Stored();
}
