#pragma once

#include <wx/debug.h>
#include <wx/log.h>

// Counts the toolkit's assertions while it lives, instead of showing them.
class AssertionCounter
{
public:
    AssertionCounter() : m_previous(wxSetAssertHandler(&AssertionCounter::OnAssertion)) { s_count = 0; }
    ~AssertionCounter() { wxSetAssertHandler(m_previous); }
    AssertionCounter(const AssertionCounter&) = delete;
    AssertionCounter& operator=(const AssertionCounter&) = delete;

    int Count() const { return s_count; }

private:
    static void OnAssertion(const wxString&, int, const wxString&, const wxString&, const wxString&) { ++s_count; }

    static inline int s_count = 0;
    wxAssertHandler_t m_previous;
};

// Counts what reaches the toolkit's log while it lives; in the program each such
// message is a box that keeps an ending program from ending.
class LogCounter : public wxLog
{
public:
    LogCounter() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~LogCounter() override { wxLog::SetActiveTarget(m_previous); }

    int Count() const { return m_count; }

protected:
    void DoLogRecord(wxLogLevel, const wxString&, const wxLogRecordInfo&) override { ++m_count; }

private:
    wxLog* m_previous;
    int m_count = 0;
};
