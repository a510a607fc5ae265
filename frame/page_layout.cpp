/*
 * Creates the controls of the pages with position, validator and font already settled. Each
 * control is a child of the page, which deletes it along with itself, so callers can hold plain
 * pointers.
 */
#include "frame/page_layout.h"

#include "platform/program_font.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxFont PageFont()
{
    return ProgramFont(10);
}

wxStaticText* PageLabel(wxWindow* page, wxWindowID id, const wxString& text, const char* name)
{
    wxStaticText* label = new wxStaticText(page, id, text, wxDefaultPosition, wxDefaultSize, 0, name);
    label->SetFont(PageFont());
    return label;
}

// The style has to be given here, as wxTE_MULTILINE cannot be switched on a finished control.
wxTextCtrl* PageField(wxWindow* page, wxWindowID id, const wxSize& size, long style, const wxFont& font,
                      const char* name, const wxString& text)
{
    wxTextCtrl* field = new wxTextCtrl(page, id, text, wxDefaultPosition, size, style, wxDefaultValidator, name);
    if (font.IsOk())
        field->SetFont(font);
    return field;
}

wxButton* PageButton(wxWindow* page, wxWindowID id, const wxString& label, const char* name, const wxSize& size)
{
    // With wxDefaultSize no minimum is fixed, so a sizer measures the label in the font set below.
    wxButton* button = new wxButton(page, id, label, wxDefaultPosition, size, 0, wxDefaultValidator, name);
    button->SetFont(PageFont());
    return button;
}

wxCheckBox* PageCheckBox(wxWindow* page, wxWindowID id, const wxString& label, const char* name, const wxSize& size)
{
    wxCheckBox* box = new wxCheckBox(page, id, label, wxDefaultPosition, size, 0, wxDefaultValidator, name);
    box->SetFont(PageFont());
    return box;
}
