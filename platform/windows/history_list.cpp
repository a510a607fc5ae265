#include "platform/history_list.h"

#include "platform/row_widths.h"

#include <wx/listctrl.h>

#include <algorithm>

namespace
{

// The list view of Windows in report mode over a virtual list: it asks for the text of each row it
// draws, and keeps no item per row.
class HistoryView : public wxListCtrl, public HistoryList
{
public:
    HistoryView(wxWindow* parent, wxWindowID id, const wxSize& size, const wxFont& font, const wxString& name)
        : wxListCtrl(parent, id, wxDefaultPosition, size, wxLC_REPORT | wxLC_VIRTUAL | wxLC_NO_HEADER | wxLC_SINGLE_SEL,
                     wxDefaultValidator, name)
    {
        SetFont(font);
        AppendColumn(wxString(), wxLIST_FORMAT_LEFT, 1);
        FitColumn();
        Bind(wxEVT_LIST_ITEM_ACTIVATED, &HistoryView::OnActivated, this);
        Bind(wxEVT_SIZE, &HistoryView::OnSize, this);
        Connect(wxEVT_CONTEXT_MENU, wxContextMenuEventHandler(HistoryView::OnContextMenu));
        Connect(wxEVT_KEY_DOWN, wxKeyEventHandler(HistoryView::OnKeyDown));
    }

    wxWindow* GetWindow() override { return this; }

    void Prepend(const wxString& row) override
    {
        const int selection = GetSelection();
        m_rows.PushTop(row);
        SetItemCount(static_cast<long>(m_rows.size()));
        // The list view keeps its selection by number, not by row.
        if (selection != wxNOT_FOUND)
            SetSelection(selection + 1);
        const long estimate = m_advances.Estimate(row);
        if (estimate > m_widestEstimate)
        {
            m_widestEstimate = estimate;
            m_widestRow = std::max(m_widestRow, GetTextExtent(row).x);
        }
        FitColumn();
        Refresh();
    }

    void Assign(RowTexts rows) override
    {
        m_rows = std::move(rows);
        SetItemCount(static_cast<long>(m_rows.size()));
        const WidestRow widest = FindWidestRow(m_rows, m_advances);
        m_widestEstimate = widest.estimate;
        m_widestRow = widest.found ? std::max<int>(widest.estimate, GetTextExtent(m_rows.Text(widest.row)).x) : 0;
        FitColumn();
        Refresh();
    }

    void Clear() override
    {
        m_rows.Clear();
        SetItemCount(0);
        m_widestEstimate = 0;
        m_widestRow = 0;
        FitColumn();
        Refresh();
    }

    size_t GetCount() const override { return m_rows.size(); }
    wxString GetString(size_t row) const override { return m_rows.Text(row); }

    int GetSelection() const override
    {
        return static_cast<int>(GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
    }

    void SetSelection(int row) override
    {
        const int selected = GetSelection();
        if (selected != wxNOT_FOUND && selected != row)
            SetItemState(selected, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        if (row != wxNOT_FOUND)
            SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    }

    int GetScrollWidth() const override { return GetColumnWidth(0); }

protected:
    wxString OnGetItemText(long item, long) const override
    {
        return item >= 0 && static_cast<size_t>(item) < m_rows.size() ? m_rows.Text(item) : wxString();
    }

private:

    // The column holds the widest row, with the margins the list view draws beside a text, and
    // fills the list when the rows are narrower, so that a selected row is marked over the width.
    void FitColumn()
    {
        const int margins = FromDIP(12);
        const int width = std::max(m_widestRow > 0 ? m_widestRow + margins : 1, GetClientSize().x);
        if (GetColumnWidth(0) != width)
            SetColumnWidth(0, width);
    }

    void OnSize(wxSizeEvent& event)
    {
        FitColumn();
        event.Skip();
    }

    void OnActivated(wxListEvent& activated)
    {
        wxCommandEvent event(wxEVT_LISTBOX_DCLICK, GetId());
        event.SetEventObject(this);
        event.SetInt(static_cast<int>(activated.GetIndex()));
        ProcessWindowEvent(event);
    }

    // The list view selects the row of a right-click itself; from the keyboard (Menu key, Shift+F10) the
    // system gives no point, and the menu opens on the selected row.
    void OnContextMenu(wxContextMenuEvent& event)
    {
        if (event.GetPosition() == wxDefaultPosition)
        {
            const int row = GetSelection();
            wxRect rect;
            if (row == wxNOT_FOUND || !GetItemRect(row, rect))
                return;
            event.SetPosition(ClientToScreen(rect.GetBottomLeft()));
        }
        event.Skip();
    }

    // Key codes are the keys' places, so Ctrl+C copies under any layout.
    void OnKeyDown(wxKeyEvent& key)
    {
        if (key.GetModifiers() != wxMOD_CONTROL || key.GetKeyCode() != 'C')
        {
            key.Skip();
            return;
        }
        wxCommandEvent copy(wxEVT_MENU, wxID_COPY);
        copy.SetEventObject(this);
        ProcessWindowEvent(copy);
    }

    RowTexts m_rows;
    // Advances in pixels, in the list's font.
    AdvanceSum m_advances{[this](char32_t character) {
        return GetTextExtent(wxString(wxUniChar(static_cast<wxUniChar::value_type>(character)))).x;
    }};
    long m_widestEstimate = 0;
    int m_widestRow = 0;
};

} // namespace

HistoryList* CreateHistoryList(wxWindow* parent, wxWindowID id, const wxSize& size, const wxFont& font,
                               const wxString& name)
{
    return new HistoryView(parent, id, size, font, name);
}
