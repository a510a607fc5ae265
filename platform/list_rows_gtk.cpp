#include "platform/list_rows.h"

#include <wx/listbox.h>

#include <gtk/gtk.h>

#include <vector>

void DropListRows(wxListBox* list)
{
    // The view takes an empty store of the same columns; the full one, no longer watched
    // by the view, is freed whole instead of signalling the view once for every row.
    GtkTreeModel* full = GTK_TREE_MODEL(list->m_liststore);
    std::vector<GType> columns(gtk_tree_model_get_n_columns(full));
    for (size_t column = 0; column < columns.size(); ++column)
        columns[column] = gtk_tree_model_get_column_type(full, static_cast<gint>(column));
    GtkListStore* empty = gtk_list_store_newv(static_cast<gint>(columns.size()), columns.data());
    list->m_liststore = empty;
    gtk_tree_view_set_model(list->m_treeview, GTK_TREE_MODEL(empty));
    g_object_unref(empty);
}
