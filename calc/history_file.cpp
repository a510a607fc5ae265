/*
 * Turns history records into journal lines and back, and leaves the file and its journal to the
 * JournaledFile it owns.
 */
#include "calc/history_file.h"

HistoryFile::HistoryFile(const wxString& folder) : m_file(OpenJournaledFile(folder, "history", kHistoryJournalTitle))
{
}

bool HistoryFile::Append(const std::vector<JournalRecord>& records)
{
    return m_file->Append(JournalRecordsText(records));
}

bool HistoryFile::Fold(const Folding& folding)
{
    return m_file->Fold([&folding](FileReading reading, const std::string& bytes,
                                   const std::vector<std::string>& journalLines, std::string* newText) {
        // Lines that ParseJournalRecords rejects are dropped here, so folding gets only records
        // that passed their checksum.
        return folding(reading, bytes, ParseJournalRecords(journalLines), newText);
    });
}

std::unique_ptr<HistoryFile> OpenHistoryFile(const wxString& folder)
{
    return std::make_unique<HistoryFile>(folder);
}
