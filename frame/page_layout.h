#pragma once

#include <wx/defs.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/sizer.h>
#include <wx/string.h>

class wxButton;
class wxCheckBox;
class wxStaticText;
class wxTextCtrl;
class wxWindow;

// The pieces the window's pages are built of: controls in the page font, each in a cell of its grid.

// A control or grid centred in its cell, with the border round it.
constexpr int kCentredInCell = wxALL | wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL;

// The border round each control and grid of a page, in pixels.
constexpr int kCellBorder = 5;

// The program's font at the size of a page's texts.
wxFont PageFont();

// A label in the page font.
wxStaticText* PageLabel(wxWindow* page, wxWindowID id, const wxString& text, const char* name);

// A text field, empty unless given a text; without a font (wxNullFont) it keeps the toolkit's.
wxTextCtrl* PageField(wxWindow* page, wxWindowID id, const wxSize& size, long style, const wxFont& font,
                      const char* name, const wxString& text = wxEmptyString);

// A button in the page font; without a size it is as large as its label.
wxButton* PageButton(wxWindow* page, wxWindowID id, const wxString& label, const char* name,
                     const wxSize& size = wxDefaultSize);

// A check box in the page font, unchecked; without a size it is as large as its label.
wxCheckBox* PageCheckBox(wxWindow* page, wxWindowID id, const wxString& label, const char* name,
                         const wxSize& size = wxDefaultSize);

// Puts the control or grid into the grid's next cell; gives it back, for the builder to keep.
template <typename Item>
Item* AddToGrid(wxSizer* grid, Item* item, int flags = kCentredInCell)
{
    grid->Add(item, 1, flags, kCellBorder);
    return item;
}
