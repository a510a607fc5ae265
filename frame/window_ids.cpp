/*
 * Gives the window's controls, panels, notebook and menu items their IDs. Each constant is set by
 * a call at run time, from top to bottom, so a line added, removed or moved shifts the numbers
 * drawn after it. The numbers can therefore differ between builds and should not be stored or
 * written out as literals. They are also no compile-time constants and cannot serve as case
 * labels.
 */
#include "frame/window_ids.h"

#include <wx/utils.h>

// Drawn at program load, in this order, from the toolkit's ID counter.
const wxWindowID ID_STATICTEXT1 = wxNewId();
const wxWindowID ID_TEXTCTRL1 = wxNewId();
const wxWindowID ID_BUTTON1 = wxNewId();
// The digits in the names do not follow the order of drawing: this is the fourth ID drawn here,
// ahead of ID_STATICTEXT2 and ID_STATICTEXT3.
const wxWindowID ID_STATICTEXT4 = wxNewId();
const wxWindowID ID_TEXTCTRL4 = wxNewId();
const wxWindowID ID_RADIOBUTTON3 = wxNewId();
const wxWindowID ID_STATICTEXT2 = wxNewId();
const wxWindowID ID_TEXTCTRL2 = wxNewId();
const wxWindowID ID_RADIOBUTTON1 = wxNewId();
const wxWindowID ID_STATICTEXT3 = wxNewId();
const wxWindowID ID_TEXTCTRL3 = wxNewId();
const wxWindowID ID_RADIOBUTTON2 = wxNewId();
const wxWindowID ID_STATICTEXT5 = wxNewId();
const wxWindowID ID_CHECKBOX1 = wxNewId();
const wxWindowID ID_LISTBOX1 = wxNewId();
const wxWindowID ID_BUTTON2 = wxNewId();
const wxWindowID ID_STATICTEXT14 = wxNewId();
const wxWindowID ID_PANEL1 = wxNewId();
const wxWindowID ID_TEXTCTRL9 = wxNewId();
const wxWindowID ID_BUTTON5 = wxNewId();
const wxWindowID ID_BUTTON7 = wxNewId();
const wxWindowID ID_TEXTCTRL10 = wxNewId();
const wxWindowID ID_BUTTON6 = wxNewId();
const wxWindowID ID_BUTTON8 = wxNewId();
const wxWindowID ID_CALENDARCTRL1 = wxNewId();
const wxWindowID ID_CHECKLISTBOX1 = wxNewId();
const wxWindowID ID_TEXTCTRL7 = wxNewId();
const wxWindowID ID_STATICTEXT9 = wxNewId();
const wxWindowID ID_TEXTCTRL11 = wxNewId();
const wxWindowID ID_STATICTEXT10 = wxNewId();
const wxWindowID ID_TEXTCTRL12 = wxNewId();
const wxWindowID ID_STATICTEXT11 = wxNewId();
const wxWindowID ID_TEXTCTRL13 = wxNewId();
const wxWindowID ID_STATICTEXT12 = wxNewId();
const wxWindowID ID_TEXTCTRL14 = wxNewId();
const wxWindowID ID_STATICTEXT13 = wxNewId();
const wxWindowID ID_BUTTON4 = wxNewId();
const wxWindowID ID_PANEL2 = wxNewId();
const wxWindowID ID_STATICTEXT15 = wxNewId();
const wxWindowID ID_STATICTEXT6 = wxNewId();
const wxWindowID ID_TEXTCTRL5 = wxNewId();
const wxWindowID ID_STATICTEXT7 = wxNewId();
const wxWindowID ID_TEXTCTRL6 = wxNewId();
const wxWindowID ID_STATICTEXT8 = wxNewId();
const wxWindowID ID_TEXTCTRL8 = wxNewId();
const wxWindowID ID_BUTTON3 = wxNewId();
const wxWindowID ID_HTMLWINDOW1 = wxNewId();
const wxWindowID ID_CHECKBOX2 = wxNewId();
const wxWindowID ID_CHECKBOX3 = wxNewId();
const wxWindowID ID_PANEL3 = wxNewId();
const wxWindowID ID_NOTEBOOK1 = wxNewId();
// Menu items draw from the same counter as the controls, so a command event's ID cannot mean both
// a menu item and a button of this list.
const wxWindowID ID_MENUITEM1 = wxNewId();
const wxWindowID ID_MENUITEM2 = wxNewId();
