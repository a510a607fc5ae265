#pragma once

#include <wx/app.h>
#include <wx/intl.h>

#include <optional>
#include <string>
#include <vector>

// Reads the arguments that follow the program name, before the toolkit starts, and answers what needs no
// window of this start: the help, the version, an argument not understood, a command that the running copy
// takes. Gives the exit status then; nothing when this start builds its window (QUELMARApp).
std::optional<int> StartWithoutWindow(const std::vector<std::string>& arguments);

class QUELMARApp : public wxApp
{
public:
    QUELMARApp();
    bool OnInit() override;
    wxLayoutDirection GetLayoutDirection() const override;

private:
    wxLocale m_locale;
    bool m_silent = false;
};
