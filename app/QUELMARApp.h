#pragma once

#include <wx/app.h>
#include <wx/intl.h>

class QUELMARApp : public wxApp
{
public:
    bool OnInit() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;
    wxLayoutDirection GetLayoutDirection() const override;

private:
    wxLocale m_locale;
    bool m_silent = false;
};
