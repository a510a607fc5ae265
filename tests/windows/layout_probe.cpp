// Opens the real window in the user's language and at the screen's resolution, opens every page in turn
// and writes what a person would see wrong there, one problem a line, into the file named on the command
// line; its last line counts them. The Wine tests run it at several resolutions and in both languages.
// With --names before the file it writes instead what a screen reader is told of each control through MSAA
// that differs from what it should be told. With --numlock before the file it keeps the window hidden, as a
// silent start does, and writes "SHOWN NUMLOCK" (0 or 1 each) at the start and at each change, the Num Lock
// state as the window reads it, until it is ended.
#include "calc/evaluator.h"
#include "frame/QUELMARFrame.h"
#include "platform/translations.h"
#include "platform/user_locale.h"
#include "tests/gui/layout_check.h"
#include "tests/gui/read_controls.h"

#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/timer.h>

#include <windows.h>
#include <oleacc.h>

#include <limits>
#include <vector>

// The layout does not depend on what the evaluator computes; without the expression library the probe
// links in seconds instead of minutes.
long double EvaluateExpression(const std::string&, std::optional<long double>)
{
    return std::numeric_limits<long double>::quiet_NaN();
}

namespace
{
class LayoutProbeApp : public wxApp
{
public:
    bool OnInit() override
    {
        if (argc == 3 && argv[1] == "--names")
            m_readNames = true;
        else if (argc == 3 && argv[1] == "--numlock")
            m_watchNumLock = true;
        else if (argc != 2)
            return false;
        m_reportPath = argv[argc - 1];
        InstallTranslationsLoader();
        UseUserLocale(m_locale);
        m_frame = new QUELMARFrame(nullptr, wxID_ANY);
        if (m_watchNumLock)
        {
            m_numLockReport.Open(m_reportPath, "w");
            m_numLockTimer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { WriteNumLock(); });
            m_numLockTimer.Start(50);
            return true;
        }
        m_frame->Show(true);
        CallAfter(&LayoutProbeApp::Check);
        return true;
    }

private:
    void WriteNumLock()
    {
        const wxString line =
            wxString::Format("%d %d\n", m_frame->IsShown() ? 1 : 0, ::GetKeyState(VK_NUMLOCK) & 1);
        if (line == m_lastNumLockLine)
            return;
        m_lastNumLockLine = line;
        m_numLockReport.Write(line);
        m_numLockReport.Flush();
    }

    void Check()
    {
        wxNotebook* notebook = wxDynamicCast(wxWindow::FindWindowByName("ID_NOTEBOOK1", m_frame), wxNotebook);
        const wxSize windowSize = m_frame->GetSize();
        wxString report = wxString::Format("window %dx%d at %d dpi\n", windowSize.x, windowSize.y,
                                           m_frame->GetDPI().y);
        std::vector<wxString> problems;
        if (m_readNames)
            problems = NameProblems(notebook);
        for (size_t page = 0; notebook && !m_readNames && page < notebook->GetPageCount(); ++page)
        {
            notebook->SetSelection(page);
            wxYield();
            const wxString title = notebook->GetPageText(page);
            for (const wxString& problem : LayoutProblems(m_frame, notebook->GetPage(page)))
                problems.push_back(title + ": " + problem);
            if (m_frame->GetSize() != windowSize)
                problems.push_back(wxString::Format("%s: the window grew to %dx%d", title, m_frame->GetSize().x,
                                                    m_frame->GetSize().y));
        }
        if (!notebook)
            problems.push_back("no notebook");
        for (const wxString& problem : problems)
            report += problem + "\n";
        report += wxString::Format("%zu problems\n", problems.size());
        wxFFile(m_reportPath, "wb").Write(report, wxConvUTF8);
        // Destroyed without the close, which would write the settings.
        m_frame->Destroy();
    }

    // What MSAA tells of each control of the pages, against the table; every page opened first, since the
    // "Date-Time" page and the help text are built on the first visit.
    std::vector<wxString> NameProblems(wxNotebook* notebook)
    {
        std::vector<wxString> problems;
        if (!notebook)
            return problems;
        for (const ReadPage& page : kReadPages)
        {
            notebook->SetSelection(page.page);
            wxYield();
        }
        const bool russian = m_locale.GetCanonicalName().StartsWith("ru");
        for (const ReadPage& page : kReadPages)
        {
            notebook->SetSelection(page.page);
            wxYield();
            for (const ReadControl& control : page.controls)
            {
                const wxString expected = russian ? wxString::FromUTF8(control.russian) : wxString(control.english);
                wxWindow* window = wxWindow::FindWindowByName(control.windowName, m_frame);
                IAccessible* accessible = window ? Accessible(window) : nullptr;
                if (!accessible)
                {
                    problems.push_back(wxString::Format("%s: no accessible object", control.windowName));
                    continue;
                }
                const wxString name = ReadText(accessible, CHILDID_SELF, &IAccessible::get_accName);
                if (name != expected)
                    problems.push_back(
                        wxString::Format("%s: named \"%s\", not \"%s\"", control.windowName, name, expected));
                accessible->Release();
            }
        }
        if (wxWindow* help = wxWindow::FindWindowByName("ID_HTMLWINDOW1", m_frame))
        {
            IAccessible* accessible = Accessible(help);
            const wxString description =
                accessible ? ReadText(accessible, CHILDID_SELF, &IAccessible::get_accDescription) : wxString();
            const wxString heading = russian ? wxString::FromUTF8("Основные операторы:") : wxString("Basic operators:");
            if (!description.Contains(heading) || !description.Contains("<>, !=") || description.Contains("<b>"))
                problems.push_back("ID_HTMLWINDOW1: described as \"" + description + "\"");
            if (accessible)
                accessible->Release();
        }
        if (wxWindow* units = wxWindow::FindWindowByName("ID_CHECKLISTBOX1", m_frame))
        {
            // Only "seconds", the first unit, is ticked on a first start.
            IAccessible* accessible = Accessible(units);
            for (long item = 1; accessible && item <= 7; ++item)
            {
                VARIANT child;
                child.vt = VT_I4;
                child.lVal = item;
                VARIANT state;
                VariantInit(&state);
                const bool read = accessible->get_accState(child, &state) == S_OK && state.vt == VT_I4;
                const bool checked = read && (state.lVal & STATE_SYSTEM_CHECKED) != 0;
                if (!read || checked != (item == 1))
                    problems.push_back(wxString::Format("ID_CHECKLISTBOX1: item %ld read as %s", item,
                                                        read ? (checked ? "checked" : "not checked") : "no state"));
            }
            if (accessible)
                accessible->Release();
        }
        return problems;
    }

    static IAccessible* Accessible(wxWindow* window)
    {
        IAccessible* accessible = nullptr;
        if (AccessibleObjectFromWindow(static_cast<HWND>(window->GetHWND()), OBJID_CLIENT, __uuidof(IAccessible),
                                       reinterpret_cast<void**>(&accessible)) != S_OK)
            return nullptr;
        return accessible;
    }

    static wxString ReadText(IAccessible* accessible, long child, HRESULT (STDMETHODCALLTYPE IAccessible::*read)(VARIANT, BSTR*))
    {
        VARIANT which;
        which.vt = VT_I4;
        which.lVal = child;
        BSTR text = nullptr;
        if ((accessible->*read)(which, &text) != S_OK || !text)
            return wxString();
        const wxString result(text);
        SysFreeString(text);
        return result;
    }

    bool m_readNames = false;
    bool m_watchNumLock = false;
    wxFFile m_numLockReport;
    wxTimer m_numLockTimer;
    wxString m_lastNumLockLine;
    wxString m_reportPath;
    wxLocale m_locale;
    QUELMARFrame* m_frame = nullptr;
};
}

wxIMPLEMENT_APP(LayoutProbeApp);
