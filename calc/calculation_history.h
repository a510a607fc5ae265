#pragma once

#include "calc/expression_recall.h"
#include "calc/history_entries.h"
#include "calc/history_journal.h"

#include <wx/string.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class HistoryStore;

// The history of the "Main" page: its entries, newest first, the store that keeps them between runs and
// what it does not hold yet, and the recall of their expressions into the expression field. Every change
// asks for a store a moment later; the store then gets what changed since the last one, so that a
// calculation never waits for the disk and a copy that is killed loses at most that moment.
class CalculationHistory
{
public:
    // requestStore is to call Store soon, on the thread that makes the changes.
    CalculationHistory(std::unique_ptr<HistoryStore> store, std::function<void()> requestStore);
    ~CalculationHistory();

    // "save history": whether the history is kept between runs. While it is not, nothing is stored; what
    // is calculated meanwhile is stored once it is again.
    void SetSaving(bool saving);

    // The history kept, read at the start when it is saved; false when nothing was read.
    bool Load();

    // A calculation, put on top: its expression as evaluated and its result text.
    void Add(const wxString& expression, const wxString& resultText);
    // "Clear": every entry goes, in the store too at its next store.
    void Clear();

    // The expression of the row, to be put back into the field; nothing for a row that is not there.
    std::optional<wxString> Recall(size_t row);
    // Up and Down in the field showing that text, as ExpressionRecall steps; and back at the draft.
    std::optional<wxString> Earlier(const wxString& shown);
    std::optional<wxString> Later(const wxString& shown);
    void ResetRecall();

    // Gives the store what changed since the last store, when the history is saved.
    void Store();
    // At the real close: the same, and the store leaves what it keeps as the next start reads it best.
    void Close();

    const HistoryEntries& Entries() const { return m_entries; }

private:
    bool HasUnstoredChanges() const { return m_unstoredClear || m_unstoredEntries > 0; }
    // The changes not stored yet as records, oldest first.
    std::vector<JournalRecord> UnstoredRecords() const;
    void Stored();

    std::unique_ptr<HistoryStore> m_store;
    std::function<void()> m_requestStore;
    HistoryEntries m_entries;
    ExpressionRecall m_recall;
    bool m_saving = false;
    // The changes not stored yet: a clear, then this many entries on top of the history.
    bool m_unstoredClear = false;
    size_t m_unstoredEntries = 0;
};
