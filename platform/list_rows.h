#pragma once

class wxArrayString;
class wxListBox;
class wxString;

// Lays the rows of a list out at one height and one width, so that a list of many rows is
// shown without measuring each of them; call it once, before the list gets rows. The
// width the rows scroll over then follows AppendListRows, WidenListFor and NarrowEmptyList.
void UseUniformListRows(wxListBox* list);

// Adds the rows at the end of the list, at the cost of one change of the list's view, and
// lets the rows scroll far enough to show the widest of them.
void AppendListRows(wxListBox* list, const wxArrayString& rows);

// Lets the rows scroll far enough to show this row too, which was just added.
void WidenListFor(wxListBox* list, const wxString& row);

// Lets a list that was just emptied scroll no more.
void NarrowEmptyList(wxListBox* list);

// The width, in pixels, over which the rows of the list can be scrolled.
int ListScrollWidth(wxListBox* list);

// Removes every row of the list at once, without the row-by-row removal of `wxListBox::Clear`
// and of the list's destructor; call it before the list is destroyed.
void DropListRows(wxListBox* list);
