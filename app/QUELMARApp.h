#pragma once

#include <wx/app.h>
#include <wx/intl.h>

class QUELMARApp : public wxApp
{
public:
    // silent keeps the window hidden at start; the command line was read before, by StartWithoutWindow.
    explicit QUELMARApp(bool silent);
    bool OnInit() override;
    wxLayoutDirection GetLayoutDirection() const override;

private:
    wxLocale m_locale;
    bool m_silent;
};

// Makes the program's application object, which wxEntry then starts.
void CreateApplication(bool silent);
