#include "platform/accessibility.h"

#include <wx/access.h>
#include <wx/checklst.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/window.h>

namespace
{
// Answers a screen reader (MSAA, through WM_GETOBJECT) with the program's name and description of the
// control; everything else, role, state and value included, is the system's own answer for the control.
class ControlAccessible : public wxAccessible
{
public:
    explicit ControlAccessible(wxWindow* control) : wxAccessible(control) {}

    wxAccStatus GetName(int childId, wxString* name) override
    {
        if (childId != wxACC_SELF || m_name.empty())
            return wxACC_NOT_IMPLEMENTED;
        *name = m_name;
        return wxACC_OK;
    }

    wxAccStatus GetDescription(int childId, wxString* description) override
    {
        if (childId != wxACC_SELF || m_description.empty())
            return wxACC_NOT_IMPLEMENTED;
        *description = m_description;
        return wxACC_OK;
    }

    // The system's list box draws the check boxes of a check list itself and does not know them: each
    // item's state says whether it is ticked.
    wxAccStatus GetState(int childId, long* state) override
    {
        wxCheckListBox* list = dynamic_cast<wxCheckListBox*>(GetWindow());
        if (!list || childId == wxACC_SELF || childId > static_cast<int>(list->GetCount()))
            return wxACC_NOT_IMPLEMENTED;
        const unsigned int item = static_cast<unsigned int>(childId - 1);
        *state = wxACC_STATE_SYSTEM_SELECTABLE | wxACC_STATE_SYSTEM_FOCUSABLE;
        if (list->IsSelected(item))
            *state |= wxACC_STATE_SYSTEM_SELECTED;
        if (list->HasFocus() && list->IsSelected(item))
            *state |= wxACC_STATE_SYSTEM_FOCUSED;
        if (list->IsChecked(item))
            *state |= wxACC_STATE_SYSTEM_CHECKED;
        return wxACC_OK;
    }

    void SetName(const wxString& name) { m_name = name; }
    void SetDescription(const wxString& description) { m_description = description; }

private:
    wxString m_name;
    wxString m_description;
};

ControlAccessible* AccessibleOf(wxWindow* control)
{
    ControlAccessible* accessible = dynamic_cast<ControlAccessible*>(control->GetAccessible());
    if (!accessible)
    {
        accessible = new ControlAccessible(control);
        control->SetAccessible(accessible);
    }
    return accessible;
}
}

void SetAccessibleName(wxWindow* control, const wxString& name)
{
    AccessibleOf(control)->SetName(name);
}

void SetAccessibleDescription(wxWindow* control, const wxString& description)
{
    AccessibleOf(control)->SetDescription(description);
}

// MSAA has no relation between a label and its control: the control is named by the label's text, which
// the system would otherwise take from whatever static text comes before it.
void SetAccessibleLabel(wxStaticText* label, wxWindow* control)
{
    if (control)
        AccessibleOf(control)->SetName(label->GetLabel());
}

void SetAccessibleLabel(wxStaticBox* box, wxWindow* control)
{
    if (control)
        AccessibleOf(control)->SetName(box->GetLabel());
}
