// Opens the real window in the user's language and at the screen's resolution, opens every page in turn
// and writes what a person would see wrong there, one problem a line, into the file named on the command
// line; its last line counts them. The Wine tests run it at several resolutions and in both languages.
#include "calc/evaluator.h"
#include "frame/QUELMARFrame.h"
#include "platform/translations.h"
#include "platform/user_locale.h"
#include "tests/gui/layout_check.h"

#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/intl.h>
#include <wx/notebook.h>

#include <limits>
#include <vector>

// The layout does not depend on what the evaluator computes; without the expression library the probe
// links in seconds instead of minutes.
double EvaluateExpression(const std::string&)
{
    return std::numeric_limits<double>::quiet_NaN();
}

namespace
{
class LayoutProbeApp : public wxApp
{
public:
    bool OnInit() override
    {
        if (argc != 2)
            return false;
        m_reportPath = argv[1];
        InstallTranslationsLoader();
        UseUserLocale(m_locale);
        m_frame = new QUELMARFrame(nullptr, wxID_ANY);
        m_frame->Show(true);
        CallAfter(&LayoutProbeApp::Check);
        return true;
    }

private:
    void Check()
    {
        wxNotebook* notebook = wxDynamicCast(wxWindow::FindWindowByName("ID_NOTEBOOK1", m_frame), wxNotebook);
        const wxSize windowSize = m_frame->GetSize();
        wxString report = wxString::Format("window %dx%d at %d dpi\n", windowSize.x, windowSize.y,
                                           m_frame->GetDPI().y);
        std::vector<wxString> problems;
        for (size_t page = 0; notebook && page < notebook->GetPageCount(); ++page)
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

    wxString m_reportPath;
    wxLocale m_locale;
    QUELMARFrame* m_frame = nullptr;
};
}

wxIMPLEMENT_APP(LayoutProbeApp);
