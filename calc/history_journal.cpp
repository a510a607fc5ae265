/*
 * Writes history changes as text lines, reads them back and replays them on a HistoryEntries. A
 * line is a checksum of eight hexadecimal digits, a space and a body: C for a clear, or + and the
 * escaped entry for an add. Writing and parsing take the checksum over the same body, so a damaged
 * line is dropped alone. JournalGrowth separately tallies records to decide when the journal is
 * worth folding.
 */
#include "calc/history_journal.h"

#include "calc/history_text.h"

#include <cstdint>
#include <cstdio>

namespace
{
const size_t kChecksumDigits = 8;
const char kAddKind = '+';
const char kClearKind = 'C';

// The cast keeps bytes above 127 from being sign-extended where char is signed, which would change
// the checksum; the product wraps modulo 2^32.
std::uint32_t Checksum(const char* begin, const char* end)
{
    std::uint32_t hash = 2166136261u;
    for (const char* c = begin; c != end; ++c)
    {
        hash ^= static_cast<unsigned char>(*c);
        hash *= 16777619u;
    }
    return hash;
}

std::string ChecksumText(const std::string& body)
{
    char digits[kChecksumDigits + 1];
    // Padded with zeros to a fixed width, since ParseRecord finds the space and the body by
    // position.
    std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(Checksum(body.data(), body.data() + body.size())));
    return std::string(digits, kChecksumDigits);
}

// The body of a record: its kind, then for an Add the entry as a history file line without its end.
std::string RecordBody(const JournalRecord& record)
{
    if (record.kind == JournalRecord::Kind::Clear)
        return std::string(1, kClearKind);
    std::string line = HistoryFileText({record.entry});
    line.pop_back();
    return kAddKind + line;
}

bool ParseRecord(const std::string& line, JournalRecord* record)
{
    // The shortest record has 10 characters: 8 digits, the space and a kind. This also guarantees
    // that body[0] below exists.
    if (line.size() < kChecksumDigits + 2 || line[kChecksumDigits] != ' ')
        return false;
    const std::string body = line.substr(kChecksumDigits + 1);
    if (line.compare(0, kChecksumDigits, ChecksumText(body)) != 0)
        return false;
    // A clear is the lone letter; a C with more text after it fails the next check.
    if (body == std::string(1, kClearKind))
    {
        record->kind = JournalRecord::Kind::Clear;
        return true;
    }
    if (body[0] != kAddKind)
        return false;
    const std::vector<HistoryEntry> entries = ParseHistoryFile(body.substr(1));
    record->kind = JournalRecord::Kind::Add;
    // A history line that is empty is an entry whose texts are both empty.
    record->entry = entries.empty() ? HistoryEntry() : entries.front();
    return true;
}
}

const char kHistoryJournalTitle[] = "quelmar history journal 1";

std::string JournalRecordsText(const std::vector<JournalRecord>& records)
{
    std::string text;
    for (const JournalRecord& record : records)
    {
        const std::string body = RecordBody(record);
        text += ChecksumText(body) + ' ' + body + '\n';
    }
    return text;
}

std::vector<JournalRecord> ParseJournalRecords(const std::vector<std::string>& lines)
{
    std::vector<JournalRecord> records;
    for (const std::string& line : lines)
    {
        JournalRecord record;
        if (ParseRecord(line, &record))
            records.push_back(record);
    }
    return records;
}

void FoldJournal(const std::vector<JournalRecord>& records, HistoryEntries* history)
{
    // Order matters, oldest first: add a, clear, add b leaves only b.
    for (const JournalRecord& record : records)
    {
        if (record.kind == JournalRecord::Kind::Clear)
            history->clear();
        else
            history->PushTop(record.entry);
    }
}

void JournalGrowth::Add(const std::vector<JournalRecord>& records)
{
    for (const JournalRecord& record : records)
    {
        ++m_records;
        if (record.kind == JournalRecord::Kind::Clear)
            m_clears = true;
        // The texts and a record's own bytes: its checksum, its kind and the line's separators.
        m_bytes += record.entry.first.length() + record.entry.second.length() + 12;
    }
}

bool JournalGrowth::WorthFolding(size_t fileBytes) const
{
    // Rewriting a file of this size takes well under a millisecond.
    const size_t smallFile = 64 * 1024;
    // Past the small size, the journal must reach a quarter of the file: 1,000,000 bytes of file
    // wait for 250,000 of records.
    return m_records > 0 && (m_clears || fileBytes <= smallFile || m_bytes * 4 >= fileBytes);
}
