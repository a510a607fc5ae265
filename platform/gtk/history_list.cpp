#include "platform/history_list.h"

#include "platform/row_widths.h"

#include <wx/dataview.h>
#include <wx/font.h>
#include <wx/fontutil.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <memory>

namespace
{

// Hands the tree view the rows it asks for, by their number; no row has an object of its own.
// The model holds the rows, so that they last as long as the view that shows them.
class HistoryModel : public wxDataViewVirtualListModel
{
public:
    RowTexts& Rows() { return m_rows; }

    unsigned int GetColumnCount() const override { return 1; }
    wxString GetColumnType(unsigned int) const override { return "string"; }
    void GetValueByRow(wxVariant& value, unsigned int row, unsigned int) const override
    {
        value = row < m_rows.size() ? m_rows.Text(row) : wxString();
    }
    bool SetValueByRow(const wxVariant&, unsigned int, unsigned int) override { return false; }

private:
    RowTexts m_rows;
};

// A GTK tree view (wxDataViewCtrl) over a virtual list model.
class HistoryView : public wxDataViewCtrl, public HistoryList
{
public:
    HistoryView(wxWindow* parent, wxWindowID id, const wxSize& size, const wxFont& font, const wxString& name)
        : wxDataViewCtrl(parent, id, wxDefaultPosition, size, wxDV_SINGLE | wxDV_NO_HEADER | wxBORDER_THEME,
                         wxDefaultValidator, name),
          m_model(new HistoryModel()), m_rows(m_model->Rows())
    {
        SetFont(font);
        AssociateModel(m_model.get());
        wxDataViewColumn* column =
            AppendTextColumn(wxString(), 0, wxDATAVIEW_CELL_INERT, -1, wxALIGN_LEFT, 0);
        m_column = GTK_TREE_VIEW_COLUMN(column->GetGtkHandle());
        m_renderer = GTK_CELL_RENDERER(column->GetRenderer()->GetGtkHandle());
        // A column that sizes itself has the view measure every row, in idle time after the
        // window shows (GTK 3.24); a fixed column and rows of the first row's height need none
        // of that. The column still fills the view when its rows are narrower.
        gtk_tree_view_column_set_sizing(m_column, GTK_TREE_VIEW_COLUMN_FIXED);
        gtk_tree_view_column_set_expand(m_column, TRUE);
        gtk_tree_view_set_fixed_height_mode(TreeView(), TRUE);
        SetColumnWidth(1);
        Bind(wxEVT_DATAVIEW_ITEM_ACTIVATED, &HistoryView::OnActivated, this);
        Connect(wxEVT_DATAVIEW_ITEM_CONTEXT_MENU, wxDataViewEventHandler(HistoryView::OnRowRightClick));
        g_signal_connect(TreeView(), "popup-menu", G_CALLBACK(&HistoryView::OnMenuKey), this);
        g_signal_connect(TreeView(), "key-press-event", G_CALLBACK(&HistoryView::OnKeyPress), this);
    }

    wxWindow* GetWindow() override { return this; }

    // The view keeps its top row in place when a row comes above it: a list that showed the newest
    // row is taken back up to show the new one, a list scrolled down stays where it was.
    void Prepend(const wxString& row) override
    {
        GtkAdjustment* vertical = gtk_scrollable_get_vadjustment(GTK_SCROLLABLE(TreeView()));
        const bool showedNewest = gtk_adjustment_get_value(vertical) <= gtk_adjustment_get_lower(vertical);
        m_rows.PushTop(row);
        m_model->RowPrepended();
        WidenColumnTo(ColumnWidth(row, Advances().Estimate(row)));
        if (showedNewest)
        {
            GtkTreePath* newest = gtk_tree_path_new_first();
            gtk_tree_view_scroll_to_cell(TreeView(), newest, nullptr, TRUE, 0, 0);
            gtk_tree_path_free(newest);
        }
    }

    // A long list shows its top rows at once and takes the others once the window has been
    // drawn, or at once while it is hidden: the view keeps a node of its own per row, and making
    // 10^5 of them takes about as long as the rest of a start.
    void Assign(RowTexts rows) override
    {
        m_rows = std::move(rows);
        m_rowsToCome = m_rows.size() > kFirstRows;
        ShowRows(m_rowsToCome ? kFirstRows : m_rows.size());
        if (m_rowsToCome)
            CallAfter(&HistoryView::TakeRestAfterFirstDrawing);
    }

    void Clear() override
    {
        m_rows.Clear();
        m_rowsToCome = false;
        m_model->Reset(0);
        SetColumnWidth(1);
    }

    size_t GetCount() const override { return m_rows.size(); }
    wxString GetString(size_t row) const override { return m_rows.Text(row); }

    int GetSelection() const override
    {
        const wxDataViewItem item = wxDataViewCtrl::GetSelection();
        return item.IsOk() ? static_cast<int>(m_model->GetRow(item)) : wxNOT_FOUND;
    }

    void SetSelection(int row) override
    {
        TakeRest();
        if (row == wxNOT_FOUND)
            UnselectAll();
        else
            Select(m_model->GetItem(static_cast<unsigned int>(row)));
    }

    int GetScrollWidth() const override
    {
        GtkAdjustment* horizontal = gtk_scrollable_get_hadjustment(GTK_SCROLLABLE(TreeView()));
        return static_cast<int>(gtk_adjustment_get_upper(horizontal));
    }

private:
    static constexpr size_t kFirstRows = 1000;

    // The view takes a new model of the new size at once (wx 3.2.2), instead of hearing of each row.
    void ShowRows(size_t count)
    {
        m_model->Reset(static_cast<unsigned int>(count));
        SetColumnWidth(1);
        const WidestRow widest = FindWidestRow(m_rows, Advances(), count);
        if (widest.found)
            WidenColumnTo(ColumnWidth(m_rows.Text(widest.row), widest.estimate));
    }

    // Rows put on top meanwhile are among the rows; the selection stays with its row.
    void TakeRest()
    {
        if (!m_rowsToCome)
            return;
        m_rowsToCome = false;
        const int selected = GetSelection();
        ShowRows(m_rows.size());
        if (selected != wxNOT_FOUND)
            Select(m_model->GetItem(static_cast<unsigned int>(selected)));
    }

    // Shown, the window's first drawing goes first; hidden, nobody waits for it and the rest comes at once.
    void TakeRestAfterFirstDrawing()
    {
        if (!m_rowsToCome)
            return;
        if (!IsShownOnScreen())
        {
            TakeRest();
            return;
        }
        g_signal_connect_after(TreeView(), "draw", G_CALLBACK(&HistoryView::OnFirstDrawing), this);
    }

    static gboolean OnFirstDrawing(GtkWidget* widget, cairo_t*, HistoryView* view)
    {
        g_signal_handlers_disconnect_by_func(widget, reinterpret_cast<gpointer>(&HistoryView::OnFirstDrawing), view);
        view->CallAfter(&HistoryView::TakeRest);
        return FALSE;
    }

    GtkTreeView* TreeView() const { return GTK_TREE_VIEW(const_cast<HistoryView*>(this)->GtkGetTreeView()); }

    // Advances in Pango units, in the list's font, each character measured once.
    AdvanceSum& Advances()
    {
        if (!m_advances)
        {
            PangoLayout* layout = gtk_widget_create_pango_layout(GTK_WIDGET(TreeView()), nullptr);
            pango_layout_set_font_description(layout, GetFont().GetNativeFontInfo()->description);
            m_advances = std::make_unique<AdvanceSum>(
                [layout, owner = std::shared_ptr<PangoLayout>(layout, g_object_unref)](char32_t character) {
                    const wxString text(wxUniChar(static_cast<wxUniChar::value_type>(character)), 1);
                    pango_layout_set_text(layout, text.utf8_str(), -1);
                    PangoRectangle logical;
                    pango_layout_get_extents(layout, nullptr, &logical);
                    return logical.width;
                });
        }
        return *m_advances;
    }

    // The width of the column that shows the row of the largest estimate; the renderer measures
    // that row itself as well, in case shaping made it wider.
    int ColumnWidth(const wxString& widest, long widestEstimate)
    {
        gint xpad = 0;
        g_object_get(m_renderer, "xpad", &xpad, nullptr);
        g_object_set(m_renderer, "text", static_cast<const char*>(widest.utf8_str()), nullptr);
        gint natural = 0;
        gtk_cell_renderer_get_preferred_width(m_renderer, GTK_WIDGET(TreeView()), nullptr, &natural);
        const int width = std::max(PANGO_PIXELS_CEIL(widestEstimate) + 2 * xpad, static_cast<int>(natural));
        // The view adds this space to the column's cells when it measures them (gtk_tree_view
        // validate_row, GTK 3.24).
        gint separator = 0;
        gtk_widget_style_get(GTK_WIDGET(TreeView()), "horizontal-separator", &separator, nullptr);
        return std::max(1, width + separator);
    }

    void SetColumnWidth(int width)
    {
        if (gtk_tree_view_column_get_fixed_width(m_column) != width)
            gtk_tree_view_column_set_fixed_width(m_column, width);
    }

    void WidenColumnTo(int width)
    {
        if (width > gtk_tree_view_column_get_fixed_width(m_column))
            SetColumnWidth(width);
    }

    void OnActivated(wxDataViewEvent& activated)
    {
        wxCommandEvent event(wxEVT_LISTBOX_DCLICK, GetId());
        event.SetEventObject(this);
        event.SetInt(activated.GetItem().IsOk() ? static_cast<int>(m_model->GetRow(activated.GetItem())) : -1);
        ProcessWindowEvent(event);
    }

    // The tree view selects no row on a right-click of its own, and the menu is for the row clicked.
    void OnRowRightClick(wxDataViewEvent& click)
    {
        if (!click.GetItem().IsOk())
            return;
        TakeRest();
        Select(click.GetItem());
        SendContextMenu(wxGetMousePosition());
    }

    // The Menu key and Shift+F10: the menu opens on the selected row, as a right-click there would.
    static gboolean OnMenuKey(GtkWidget*, HistoryView* view)
    {
        const int row = view->GetSelection();
        if (row == wxNOT_FOUND)
            return FALSE;
        GtkTreeView* tree = view->TreeView();
        GtkTreePath* path = gtk_tree_path_new_from_indices(row, -1);
        GdkRectangle cell;
        gtk_tree_view_get_cell_area(tree, path, gtk_tree_view_get_column(tree, 0), &cell);
        gtk_tree_path_free(path);
        int treeX = 0;
        int treeY = 0;
        gtk_tree_view_convert_bin_window_to_widget_coords(tree, cell.x, cell.y + cell.height, &treeX, &treeY);
        int x = 0;
        int y = 0;
        gtk_widget_translate_coordinates(GTK_WIDGET(tree), static_cast<GtkWidget*>(view->GetHandle()), treeX, treeY,
                                         &x, &y);
        view->SendContextMenu(view->GetScreenPosition() + wxPoint(x, y));
        return TRUE;
    }

    // Ctrl+C by the key's place, so that it copies under a Cyrillic layout too, as GTK's own shortcuts do.
    static gboolean OnKeyPress(GtkWidget*, GdkEventKey* key, HistoryView* view)
    {
        if ((key->state & gtk_accelerator_get_default_mod_mask()) != GDK_CONTROL_MASK)
            return FALSE;
        guint latin = 0;
        gdk_keymap_translate_keyboard_state(gdk_keymap_get_for_display(gdk_window_get_display(key->window)),
                                            key->hardware_keycode, GdkModifierType(0), 0, &latin, nullptr, nullptr,
                                            nullptr);
        if (key->keyval != GDK_KEY_c && key->keyval != GDK_KEY_C && latin != GDK_KEY_c)
            return FALSE;
        wxCommandEvent copy(wxEVT_MENU, wxID_COPY);
        copy.SetEventObject(view);
        view->ProcessWindowEvent(copy);
        return TRUE;
    }

    void SendContextMenu(const wxPoint& onScreen)
    {
        wxContextMenuEvent event(wxEVT_CONTEXT_MENU, GetId(), onScreen);
        event.SetEventObject(this);
        ProcessWindowEvent(event);
    }

    wxObjectDataPtr<HistoryModel> m_model;
    RowTexts& m_rows;
    GtkTreeViewColumn* m_column;
    GtkCellRenderer* m_renderer;
    std::unique_ptr<AdvanceSum> m_advances;
    // Rows below the first ones are not in the view yet.
    bool m_rowsToCome = false;
};

} // namespace

HistoryList* CreateHistoryList(wxWindow* parent, wxWindowID id, const wxSize& size, const wxFont& font,
                               const wxString& name)
{
    return new HistoryView(parent, id, size, font, name);
}
