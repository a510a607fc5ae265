#include "platform/list_rows.h"

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/fontutil.h>
#include <wx/listbox.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

namespace
{

// The one column of a list box, which shows the rows' texts.
GtkTreeViewColumn* TextColumn(wxListBox* list)
{
    return gtk_tree_view_get_column(list->m_treeview, 0);
}

GtkCellRenderer* TextRenderer(GtkTreeViewColumn* column)
{
    GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(column));
    GtkCellRenderer* renderer = cells != nullptr ? GTK_CELL_RENDERER(cells->data) : nullptr;
    g_list_free(cells);
    return renderer;
}

// Widths of rows in the list's font, from each character's advance, measured once per
// character: linear in the length of the texts, where laying out every row is not.
class RowWidths
{
public:
    explicit RowWidths(wxListBox* list)
        : m_list(list), m_layout(gtk_widget_create_pango_layout(GTK_WIDGET(list->m_treeview), nullptr))
    {
        pango_layout_set_font_description(m_layout, list->GetFont().GetNativeFontInfo()->description);
        m_asciiAdvances.fill(-1);
    }
    ~RowWidths() { g_object_unref(m_layout); }
    RowWidths(const RowWidths&) = delete;
    RowWidths& operator=(const RowWidths&) = delete;

    // The sum of the characters' advances, in Pango units: kerning mostly narrows a text.
    long Estimate(const wxString& text)
    {
        long width = 0;
        for (const wxUniChar character : text)
            width += Advance(character.GetValue());
        return width;
    }

    // The width of the column that shows the row whose estimate is the largest one; the
    // renderer measures that row itself as well, in case shaping made it wider.
    int ColumnWidth(const wxString& widest, long widestEstimate)
    {
        GtkTreeViewColumn* column = TextColumn(m_list);
        GtkCellRenderer* renderer = TextRenderer(column);
        gint xpad = 0;
        g_object_get(renderer, "xpad", &xpad, nullptr);
        g_object_set(renderer, "text", static_cast<const char*>(widest.utf8_str()), nullptr);
        gint natural = 0;
        gtk_cell_renderer_get_preferred_width(renderer, GTK_WIDGET(m_list->m_treeview), nullptr, &natural);
        const int width = std::max(PANGO_PIXELS_CEIL(widestEstimate) + 2 * xpad, static_cast<int>(natural));
        // The view adds this space to the column's cells when it measures them (gtk_tree_view
        // validate_row, GTK 3.24).
        gint separator = 0;
        gtk_widget_style_get(GTK_WIDGET(m_list->m_treeview), "horizontal-separator", &separator, nullptr);
        return std::max(1, width + separator);
    }

private:
    int Advance(wxUniChar::value_type character)
    {
        if (character < m_asciiAdvances.size())
        {
            int& advance = m_asciiAdvances[character];
            if (advance < 0)
                advance = Measure(character);
            return advance;
        }
        const auto known = m_advances.find(character);
        if (known != m_advances.end())
            return known->second;
        return m_advances[character] = Measure(character);
    }

    int Measure(wxUniChar::value_type character)
    {
        const wxString text(wxUniChar(character), 1);
        pango_layout_set_text(m_layout, text.utf8_str(), -1);
        PangoRectangle logical;
        pango_layout_get_extents(m_layout, nullptr, &logical);
        return logical.width;
    }

    wxListBox* m_list;
    PangoLayout* m_layout;
    std::array<int, 128> m_asciiAdvances;
    std::unordered_map<wxUniChar::value_type, int> m_advances;
};

void SetColumnWidth(wxListBox* list, int width)
{
    GtkTreeViewColumn* column = TextColumn(list);
    if (gtk_tree_view_column_get_fixed_width(column) != width)
        gtk_tree_view_column_set_fixed_width(column, width);
}

void WidenColumnTo(wxListBox* list, int width)
{
    if (width > gtk_tree_view_column_get_fixed_width(TextColumn(list)))
        SetColumnWidth(list, width);
}

} // namespace

void UseUniformListRows(wxListBox* list)
{
    // A column that sizes itself (`GTK_TREE_VIEW_COLUMN_GROW_ONLY`, which wxListBox keeps, wx 3.2.2)
    // has the view measure every row, in idle time after the window shows (GTK 3.24); a fixed
    // column and rows of the first row's height need none of that. The column still fills the
    // view when its rows are narrower.
    GtkTreeViewColumn* column = TextColumn(list);
    gtk_tree_view_column_set_sizing(column, GTK_TREE_VIEW_COLUMN_FIXED);
    gtk_tree_view_column_set_expand(column, TRUE);
    gtk_tree_view_set_fixed_height_mode(list->m_treeview, TRUE);
    NarrowEmptyList(list);
}

void AppendListRows(wxListBox* list, const wxArrayString& rows)
{
    // Each row added to a store that a view shows signals the view twice (`wxListBox::Append`
    // inserts, then sets the row, wx 3.2.2); a detached store signals nobody.
    GtkTreeModel* store = GTK_TREE_MODEL(list->m_liststore);
    g_object_ref(store);
    gtk_tree_view_set_model(list->m_treeview, nullptr);
    list->Append(rows);
    gtk_tree_view_set_model(list->m_treeview, store);
    g_object_unref(store);

    RowWidths widths(list);
    long widestEstimate = 0;
    const wxString* widest = nullptr;
    for (const wxString& row : rows)
    {
        const long estimate = widths.Estimate(row);
        if (estimate > widestEstimate)
        {
            widestEstimate = estimate;
            widest = &row;
        }
    }
    if (widest != nullptr)
        WidenColumnTo(list, widths.ColumnWidth(*widest, widestEstimate));
}

void WidenListFor(wxListBox* list, const wxString& row)
{
    RowWidths widths(list);
    WidenColumnTo(list, widths.ColumnWidth(row, widths.Estimate(row)));
}

void NarrowEmptyList(wxListBox* list)
{
    SetColumnWidth(list, 1);
}

int ListScrollWidth(wxListBox* list)
{
    GtkAdjustment* horizontal = gtk_scrollable_get_hadjustment(GTK_SCROLLABLE(list->m_treeview));
    return static_cast<int>(gtk_adjustment_get_upper(horizontal));
}

void DropListRows(wxListBox* list)
{
    // `wxListBox::Clear` and the list's destructor empty the store with `gtk_list_store_clear`,
    // which signals the view once for every row (wx 3.2.2, GTK 3.24). The view takes an empty
    // store of the same columns instead; the full one, no longer watched, is freed whole.
    GtkTreeModel* full = GTK_TREE_MODEL(list->m_liststore);
    std::vector<GType> columns(gtk_tree_model_get_n_columns(full));
    for (size_t column = 0; column < columns.size(); ++column)
        columns[column] = gtk_tree_model_get_column_type(full, static_cast<gint>(column));
    GtkListStore* empty = gtk_list_store_newv(static_cast<gint>(columns.size()), columns.data());
    list->m_liststore = empty;
    gtk_tree_view_set_model(list->m_treeview, GTK_TREE_MODEL(empty));
    g_object_unref(empty);
}
