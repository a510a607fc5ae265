#pragma once

#include <wx/app.h>
#include <wx/intl.h>

#include <optional>
#include <string>

enum class WindowCommand;

class QUELMARApp : public wxApp
{
public:
    bool Initialize(int& argc, wxChar** argv) override;
    bool OnInit() override;
    int OnRun() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;
    wxLayoutDirection GetLayoutDirection() const override;

private:
    wxLocale m_locale;
    bool m_silent = false;
    // A command for the running copy's window, given by a switch; this start then ends at once.
    std::optional<WindowCommand> m_command;
    std::string m_activationToken;
    // The exit code of a start that ends without a window of its own; negative for a normal start.
    int m_endCode = -1;

    // Hands m_command to the running copy; false when this start has to go on and show its own window.
    bool PassCommandOn();
};
