#pragma once

class wxListBox;

// Removes every row of the list at once, without the row-by-row removal that the toolkit
// does when it clears a list or destroys it; call it before the list is destroyed.
void DropListRows(wxListBox* list);
