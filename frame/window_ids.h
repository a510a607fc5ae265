#pragma once

#include <wx/defs.h>

// Window IDs of every control and menu item; each control's window name is its ID's name.
extern const wxWindowID ID_STATICTEXT1;
extern const wxWindowID ID_TEXTCTRL1;
extern const wxWindowID ID_BUTTON1;
extern const wxWindowID ID_STATICTEXT4;
extern const wxWindowID ID_TEXTCTRL4;
extern const wxWindowID ID_RADIOBUTTON3;
extern const wxWindowID ID_STATICTEXT2;
extern const wxWindowID ID_TEXTCTRL2;
extern const wxWindowID ID_RADIOBUTTON1;
extern const wxWindowID ID_STATICTEXT3;
extern const wxWindowID ID_TEXTCTRL3;
extern const wxWindowID ID_RADIOBUTTON2;
extern const wxWindowID ID_STATICTEXT5;
extern const wxWindowID ID_CHECKBOX1;
extern const wxWindowID ID_LISTBOX1;
extern const wxWindowID ID_BUTTON2;
extern const wxWindowID ID_STATICTEXT14;
extern const wxWindowID ID_PANEL1;
extern const wxWindowID ID_TEXTCTRL9;
extern const wxWindowID ID_BUTTON5;
extern const wxWindowID ID_BUTTON7;
extern const wxWindowID ID_TEXTCTRL10;
extern const wxWindowID ID_BUTTON6;
extern const wxWindowID ID_BUTTON8;
extern const wxWindowID ID_CALENDARCTRL1;
extern const wxWindowID ID_CHECKLISTBOX1;
extern const wxWindowID ID_TEXTCTRL7;
extern const wxWindowID ID_STATICTEXT9;
extern const wxWindowID ID_TEXTCTRL11;
extern const wxWindowID ID_STATICTEXT10;
extern const wxWindowID ID_TEXTCTRL12;
extern const wxWindowID ID_STATICTEXT11;
extern const wxWindowID ID_TEXTCTRL13;
extern const wxWindowID ID_STATICTEXT12;
extern const wxWindowID ID_TEXTCTRL14;
extern const wxWindowID ID_STATICTEXT13;
extern const wxWindowID ID_BUTTON4;
// Months and years, the units after weeks.
extern const wxWindowID ID_TEXTCTRL15;
extern const wxWindowID ID_STATICTEXT16;
extern const wxWindowID ID_TEXTCTRL16;
extern const wxWindowID ID_STATICTEXT17;
extern const wxWindowID ID_PANEL2;
// From here to ID_CHECKBOX3 the order is that in which BuildOptionsPage creates its controls.
extern const wxWindowID ID_STATICTEXT15;
extern const wxWindowID ID_STATICTEXT6;
extern const wxWindowID ID_TEXTCTRL5;
extern const wxWindowID ID_STATICTEXT7;
extern const wxWindowID ID_TEXTCTRL6;
extern const wxWindowID ID_STATICTEXT8;
// The date/time format field; the numbers skip ID_TEXTCTRL7, which BuildOptionsPage does not use.
extern const wxWindowID ID_TEXTCTRL8;
extern const wxWindowID ID_BUTTON3;
extern const wxWindowID ID_HTMLWINDOW1;
extern const wxWindowID ID_CHECKBOX2;
extern const wxWindowID ID_CHECKBOX3;
extern const wxWindowID ID_PANEL3;
extern const wxWindowID ID_NOTEBOOK1;
extern const wxWindowID ID_MENUITEM1;
extern const wxWindowID ID_MENUITEM2;
// "Copy result" of the history list's menu; its "Copy" is the toolkit's wxID_COPY, which Ctrl+C in the list sends.
extern const wxWindowID ID_MENUITEM3;

// The id of the window's system-wide hotkey, Alt+NumLock.
constexpr int kHotKeyId = 1;
