/*
 * Checks the geometry of one page and returns a line for each problem, or an empty list when there
 * is none. Each shown child is tested alone against the page and its natural size, then against
 * the other shown children for overlap. Sizes are read as they stand, so layout must have finished
 * before the call.
 */
#include "layout_check.h"

#include "platform/history_list.h"
#include "platform/natural_size.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/window.h>

namespace
{
wxString Describe(const wxWindow* window)
{
    const wxRect rect = window->GetRect();
    return wxString::Format("%s (%d,%d %dx%d)", window->GetName(), rect.x, rect.y, rect.width, rect.height);
}

bool Contains(const wxRect& outer, const wxRect& inner)
{
    // GetRight and GetBottom give the last pixel inside. In an outer width of 100, a control at x
    // 90 may be 10 wide (last pixel 99), but 11 sticks out.
    return inner.x >= outer.x && inner.y >= outer.y && inner.GetRight() <= outer.GetRight() &&
           inner.GetBottom() <= outer.GetBottom();
}

// A box only frames the controls drawn inside it; a list's rows scroll, so its height is its own choice.
bool IsFrame(const wxWindow* window)
{
    return dynamic_cast<const wxStaticBox*>(window) != nullptr;
}

bool HasLabel(const wxWindow* window)
{
    return dynamic_cast<const wxStaticText*>(window) || dynamic_cast<const wxButton*>(window) ||
           dynamic_cast<const wxCheckBox*>(window) || dynamic_cast<const wxRadioButton*>(window);
}

bool Scrolls(const wxWindow* window)
{
    return dynamic_cast<const HistoryList*>(window) != nullptr || window->GetName() == "ID_HTMLWINDOW1";
}
}

std::vector<wxString> LayoutProblems(const wxWindow* frame, const wxWindow* page)
{
    std::vector<wxString> problems;
    // Frame and page have different parents in general, so both are compared in screen
    // coordinates.
    const wxRect client(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize());
    if (!Contains(client, page->GetScreenRect()))
        problems.push_back(wxString::Format("page %s lies outside the window's client area %dx%d", Describe(page),
                                            client.width, client.height));

    // The children's rectangles are relative to the page's client area, so this one starts at 0,0.
    const wxRect area(page->GetClientSize());
    std::vector<const wxWindow*> controls;
    for (wxWindow* control : page->GetChildren())
    {
        // Hidden controls also stay out of the overlap test, so controls that take turns in one
        // place are no problem.
        if (!control->IsShown())
            continue;
        controls.push_back(control);
        if (!Contains(area, control->GetRect()))
            problems.push_back(wxString::Format("%s lies outside its page %dx%d", Describe(control), area.width,
                                                area.height));
        const wxSize natural = NaturalSize(control);
        if (!IsFrame(control) && !Scrolls(control) && control->GetSize().y < natural.y)
            problems.push_back(
                wxString::Format("%s is shorter than its natural height %d", Describe(control), natural.y));
        // Width matters only where a label would be cut off; a text field may be narrower than its
        // natural width.
        if (HasLabel(control) && control->GetSize().x < natural.x)
            problems.push_back(
                wxString::Format("%s is narrower than its label, %d", Describe(control), natural.x));
    }
    for (size_t first = 0; first < controls.size(); ++first)
    {
        // Starting after first visits each pair once: three controls give 0-1, 0-2 and 1-2.
        for (size_t second = first + 1; second < controls.size(); ++second)
        {
            if (IsFrame(controls[first]) || IsFrame(controls[second]))
                continue;
            // Touching is allowed: a control at x 0 with width 10 does not intersect one at x 10.
            if (controls[first]->GetRect().Intersects(controls[second]->GetRect()))
                problems.push_back(Describe(controls[first]) + " overlaps " + Describe(controls[second]));
        }
    }
    return problems;
}
