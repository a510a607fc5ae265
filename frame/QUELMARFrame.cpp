/*
 * Builds the calculator's main window and keeps its pages and size in step with the user. The
 * constructor makes the frame, fills two of the three notebook pages, connects the handlers, sets
 * up the hotkey and the stores, then loads the settings and sizes the window. Later page changes
 * arrive in pairs: the handler before the change saves the expression's selection, and the one
 * after it restores that selection or fills a page on its first visit. Pages built in either phase
 * end in the same fitting code, which only lets the window grow.
 */
#include "frame/QUELMARFrame.h"

#include "calc/calculation_history.h"
#include "calc/history_store.h"
#include "frame/layout_size.h"
#include "frame/page_layout.h"
#include "frame/pending_save.h"
#include "frame/revision.h"
#include "frame/window_ids.h"
#include "options/stored_settings.h"
#include "platform/accessibility.h"
#include "platform/app_icon.h"
#include "platform/desktop_shortcut.h"
#include "platform/history_list.h"
#include "platform/hotkey.h"
#include "platform/program_font.h"
#include "platform/settings_store.h"
#include "platform/state_folder.h"
#include "platform/window_commands.h"
#include "platform/window_hiding.h"

#include <wx/accel.h>
#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/calctrl.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/font.h>
#include <wx/html/htmlwin.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <limits>

// Not const, because the frame's constructor overwrites it with what `RevisionNumber` makes of it;
// code that runs earlier reads the whole text.
wxString g_revision = "$Revision: 1906 $";

namespace
{
// A raw key code, not wxWidgets' own `WXK_NUMLOCK`. The hint at the foot of the "Main" page names
// the same key in words, so the two have to change together.
const int kNumLockKeyCode = 144;
const long kFrameStyle = wxDEFAULT_FRAME_STYLE | wxSTAY_ON_TOP | wxBORDER_THEME;
}

// Only the hotkey is wired statically; the other events are connected in `ConnectHandlers`. The id
// has to be the one given to `RegisterGlobalHotKey` in the constructor, or the key press finds no
// handler.
wxBEGIN_EVENT_TABLE(QUELMARFrame, wxFrame)
    EVT_GLOBAL_HOTKEY(kHotKeyId, QUELMARFrame::OnHotKey)
wxEND_EVENT_TABLE()

QUELMARFrame::QUELMARFrame(wxWindow* parent, wxWindowID)
    : m_quitting(false),
      m_result(std::numeric_limits<long double>::quiet_NaN()),
      m_config(nullptr),
      m_expressionSelectionFrom(0),
      m_expressionSelectionTo(0),
      m_unitList(nullptr),
      m_helpPageSet(false)
{
    // The base class was default-constructed, so no window exists until this call, and everything
    // below needs one. The id the caller passes is ignored in favour of `wxID_ANY`.
    Create(parent, wxID_ANY, _("Korbeq Simple Calculator"), wxDefaultPosition, wxDefaultSize, kFrameStyle,
           "wxID_ANY");
    // A starting size that also acts as a floor: `FitToPages` takes the larger of this and what
    // the pages need.
    SetClientSize(LayoutSize(this, 677, 498));
    SetMaxSize(wxDefaultSize);
    SetIcons(LoadAppIcons());

    m_notebook = new wxNotebook(this, ID_NOTEBOOK1, wxPoint(184, 176), wxDefaultSize, 0, "ID_NOTEBOOK1");
    // The pages go into the notebook empty: `wxNotebook::AddPage` restyles every control of a filled page
    // as it moves it in (wx 3.2.2, GTK 3.24).
    m_mainPanel = new wxPanel(m_notebook, ID_PANEL1, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "ID_PANEL1");
    m_dateTimePanel =
        new wxPanel(m_notebook, ID_PANEL2, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "ID_PANEL2");
    m_optionsPanel = new wxPanel(m_notebook, ID_PANEL3, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "ID_PANEL3");
    m_notebook->AddPage(m_mainPanel, _("Main"), false);
    m_notebook->AddPage(m_dateTimePanel, _("Date-Time"), false);
    m_notebook->AddPage(m_optionsPanel, _("Options and Help"), false);
    BuildMainPage();
    BuildOptionsPage();
    // `wxButton::SetDefault` takes on GTK only once the button is inside the window (wx 3.2.2): ask again.
    m_calcButton->SetDefault();

    BuildMenus();
    // The handlers come after the pages because one of them is bound directly on
    // `m_expressionField`, which must exist by then. Page changes that `AddPage` causes above
    // therefore reach none of them.
    ConnectHandlers();

    g_revision = RevisionNumber(g_revision);

    m_windowHiding = std::make_unique<WindowHiding>(this);
    RegisterGlobalHotKey(this, kHotKeyId, wxMOD_ALT, kNumLockKeyCode);
    m_desktopShortcut = BindDesktopShortcut([this]() { ToggleWindow(); });
    m_commandService = std::make_unique<WindowCommandService>(
        this, [this](WindowCommand command, const std::string& token) { OnWindowCommand(command, token); });

    // The settings store comes first, since both `m_storedSettings` and the history's store are
    // opened on it. `m_pendingSave` has to be set before the history first reports a change, as
    // the callback goes through that member.
    m_config = CreateSettingsStore();
    m_storedSettings = std::make_unique<StoredSettings>(*m_config);
    m_pendingSave = std::make_unique<PendingSave>([this]() { StoreChanges(); });
    m_history = std::make_unique<CalculationHistory>(OpenHistoryStore(*m_config, StateFolder()),
                                                     [this]() { m_pendingSave->Schedule(); });

    m_quitting = false;
    LoadSettings();
    FitToPages();
    // Centred at the size that holds every page, which is known only now.
    Centre(wxBOTH);
}

// Fills the "Main" page from top to bottom. Each grid takes its cells left to right, row by row,
// so the order of the calls is the order on the screen, and moving a call moves its control.
void QUELMARFrame::BuildMainPage()
{
    wxFlexGridSizer* pageGrid = new wxFlexGridSizer(5, 1, 0, 0);
    pageGrid->AddGrowableCol(0);
    // Rows count from 0, so this is the fifth, the one with the hotkey hint: spare height goes
    // there.
    pageGrid->AddGrowableRow(4);

    wxFlexGridSizer* expressionGrid = new wxFlexGridSizer(1, 3, 0, 0);
    // Added without `wxEXPAND`, so this row keeps its natural width at the left when the window is
    // widened.
    pageGrid->Add(expressionGrid, 0, 0, 0);
    expressionGrid->AddGrowableCol(2);
    expressionGrid->AddGrowableRow(0);
    m_expressionLabel =
        AddToGrid(expressionGrid, PageLabel(m_mainPanel, ID_STATICTEXT1, _("Expression:"), "ID_STATICTEXT1"));
    // Enter calculates in the field itself: after a page visit the window lost the button that
    // `wxButton::SetDefault` made its default, and clicked it late (wx 3.2.2, GTK 3.24).
    m_expressionField =
        AddToGrid(expressionGrid, PageField(m_mainPanel, ID_TEXTCTRL1, LayoutSize(this, 477, 29), wxTE_PROCESS_ENTER,
                                            ProgramFont(12, wxFONTWEIGHT_BOLD), "ID_TEXTCTRL1"));
    m_expressionField->SetFocus();
    m_calcButton = AddToGrid(expressionGrid, PageButton(m_mainPanel, ID_BUTTON1, _("Calc"), "ID_BUTTON1"));
    m_calcButton->SetDefault();

    wxFlexGridSizer* resultGrid = AddToGrid(pageGrid, new wxFlexGridSizer(3, 3, 0, 0));
    resultGrid->AddGrowableCol(2);
    resultGrid->AddGrowableRow(2);
    // One entry for each base, holding what differs between the rows. The last three fields are
    // addresses of the frame's own members, which stay unset until the loop below stores the new
    // controls through them.
    const struct
    {
        wxWindowID labelId;
        const char* labelName;
        wxString label;
        wxWindowID fieldId;
        const char* fieldName;
        int fontPoints;
        wxWindowID choiceId;
        const char* choiceName;
        // `wxRB_GROUP` starts a group that the radio buttons made after it join, so only the first
        // row carries it. If another row is moved to the top, the flag must move with the place,
        // or the choices no longer exclude each other.
        long choiceStyle;
        wxStaticText** labelMember;
        wxTextCtrl** fieldMember;
        wxRadioButton** choiceMember;
    } resultRows[] = {
        {ID_STATICTEXT4, "ID_STATICTEXT4", _("Dec:"), ID_TEXTCTRL4, "ID_TEXTCTRL4", 10, ID_RADIOBUTTON3,
         "ID_RADIOBUTTON3", wxRB_GROUP, &m_decLabel, &m_decField, &m_decChoice},
        {ID_STATICTEXT2, "ID_STATICTEXT2", _("Hex:"), ID_TEXTCTRL2, "ID_TEXTCTRL2", 10, ID_RADIOBUTTON1,
         "ID_RADIOBUTTON1", 0, &m_hexLabel, &m_hexField, &m_hexChoice},
        {ID_STATICTEXT3, "ID_STATICTEXT3", _("Bin:"), ID_TEXTCTRL3, "ID_TEXTCTRL3", 8, ID_RADIOBUTTON2,
         "ID_RADIOBUTTON2", 0, &m_binLabel, &m_binField, &m_binChoice},
    };
    for (const auto& row : resultRows)
    {
        *row.labelMember = AddToGrid(resultGrid, PageLabel(m_mainPanel, row.labelId, row.label, row.labelName));
        *row.fieldMember =
            AddToGrid(resultGrid, PageField(m_mainPanel, row.fieldId, LayoutSize(this, 500, 28),
                                            wxTE_READONLY | wxTE_RIGHT, ProgramFont(row.fontPoints), row.fieldName));
        *row.choiceMember = AddToGrid(resultGrid, new wxRadioButton(m_mainPanel, row.choiceId, wxEmptyString,
                                                                    wxDefaultPosition, wxDefaultSize, row.choiceStyle,
                                                                    wxDefaultValidator, row.choiceName));
    }
    // `SetValue` sends no `wxEVT_RADIOBUTTON`, so `OnResultViewChanged` does not run for this
    // first choice.
    m_decChoice->SetValue(true);

    wxFlexGridSizer* historyHeaderGrid = AddToGrid(pageGrid, new wxFlexGridSizer(1, 2, 0, 0));
    historyHeaderGrid->AddGrowableCol(1);
    historyHeaderGrid->AddGrowableRow(0);
    m_historyLabel =
        AddToGrid(historyHeaderGrid, PageLabel(m_mainPanel, ID_STATICTEXT5, _("History:"), "ID_STATICTEXT5"));
    m_saveHistoryBox =
        AddToGrid(historyHeaderGrid, PageCheckBox(m_mainPanel, ID_CHECKBOX1, _("save history"), "ID_CHECKBOX1"));

    wxFlexGridSizer* historyGrid = AddToGrid(pageGrid, new wxFlexGridSizer(1, 2, 0, 0));
    historyGrid->AddGrowableCol(1);
    historyGrid->AddGrowableRow(0);
    // `HistoryList` is a wrapper, not a window: the grid and the accessibility calls need its
    // `GetWindow()`. The id passed here is the one by which double clicks and context menus are
    // connected.
    m_historyList = CreateHistoryList(m_mainPanel, ID_LISTBOX1, LayoutSize(this, 409, 154), PageFont(), "ID_LISTBOX1");
    AddToGrid(historyGrid, m_historyList->GetWindow());
    m_clearButton = AddToGrid(historyGrid, PageButton(m_mainPanel, ID_BUTTON2, _("Clear"), "ID_BUTTON2"));

    m_hotkeyHint = AddToGrid(pageGrid, PageLabel(m_mainPanel, ID_STATICTEXT14,
                                                 _("Press Alt+NumLock to Show or Hide Calculator"), "ID_STATICTEXT14"));
    m_hotkeyHint->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));

    // What a screen reader says: each field by the label beside it, each choice by its base, the list by its
    // heading; the toolkit would give each label the control made after it.
    SetAccessibleLabel(m_expressionLabel, m_expressionField);
    SetAccessibleLabel(m_decLabel, m_decField);
    SetAccessibleLabel(m_hexLabel, m_hexField);
    SetAccessibleLabel(m_binLabel, m_binField);
    SetAccessibleName(m_decChoice, _("Decimal result"));
    SetAccessibleName(m_hexChoice, _("Hexadecimal result"));
    SetAccessibleName(m_binChoice, _("Binary result"));
    SetAccessibleLabel(m_historyLabel, m_historyList->GetWindow());
    SetAccessibleName(m_historyList->GetWindow(), _("History"));
    // The hint describes no control, so it is paired with none.
    SetAccessibleLabel(m_hotkeyHint, nullptr);

    KeepNaturalSizes(m_mainPanel);
    m_mainPanel->SetSizer(pageGrid);
    pageGrid->Fit(m_mainPanel);
    pageGrid->SetSizeHints(m_mainPanel);
}

// Nothing here is deleted by hand: each menu owns its items, the menu bar owns the menus, and the
// frame owns the bar.
void QUELMARFrame::BuildMenus()
{
    wxMenuBar* menuBar = new wxMenuBar();
    wxMenu* fileMenu = new wxMenu();
    // The part after the tab is the shortcut key, and it lies inside the translated text: a
    // translation that drops it drops the key as well.
    fileMenu->Append(new wxMenuItem(fileMenu, ID_MENUITEM1, _("Quit\tAlt-F4"), _("Quit the application"),
                                    wxITEM_NORMAL));
    menuBar->Append(fileMenu, _("&File"));
    wxMenu* helpMenu = new wxMenu();
    helpMenu->Append(new wxMenuItem(helpMenu, ID_MENUITEM2, _("About\tF1"), _("Show info about this application"),
                                    wxITEM_NORMAL));
    menuBar->Append(helpMenu, _("Help"));
    SetMenuBar(menuBar);
    // Ctrl+Q quits too: Linux window managers keep Alt+F4 as their own close, which "Hide on close" makes a hide.
    wxAcceleratorEntry quitKey(wxACCEL_CTRL, 'Q', ID_MENUITEM1);
    // The table replaces any earlier one as a whole, and 1 is the number of entries. A further key
    // needs an array and a higher count.
    SetAcceleratorTable(wxAcceleratorTable(1, &quitKey));
}

// Command events climb from a control to its parents, so the frame can catch them by id. That is
// why controls of the "Date-Time" page can be connected here although the page is still empty: the
// id is looked up when the event arrives.
void QUELMARFrame::ConnectHandlers()
{
    Connect(ID_BUTTON1, wxEVT_BUTTON, wxCommandEventHandler(QUELMARFrame::OnCalc));
    Connect(ID_TEXTCTRL1, wxEVT_TEXT_ENTER, wxCommandEventHandler(QUELMARFrame::OnCalc));
    // Key events stay with the window that has the keyboard: bound on the field itself.
    m_expressionField->Connect(wxEVT_KEY_DOWN, wxKeyEventHandler(QUELMARFrame::OnExpressionKeyDown), nullptr, this);
    Connect(ID_LISTBOX1, wxEVT_LISTBOX_DCLICK, wxCommandEventHandler(QUELMARFrame::OnHistoryDClick));
    Connect(ID_BUTTON2, wxEVT_BUTTON, wxCommandEventHandler(QUELMARFrame::OnClearHistory));
    Connect(ID_LISTBOX1, wxEVT_CONTEXT_MENU, wxContextMenuEventHandler(QUELMARFrame::OnHistoryContextMenu));
    // A `wxID_COPY` menu command that reaches the frame copies a history row, so a general Copy
    // item would need another id or a wider handler.
    Connect(wxID_COPY, wxEVT_MENU, wxCommandEventHandler(QUELMARFrame::OnCopyHistoryRow));
    Connect(ID_MENUITEM3, wxEVT_MENU, wxCommandEventHandler(QUELMARFrame::OnCopyHistoryResult));
    Connect(ID_BUTTON5, wxEVT_BUTTON, wxCommandEventHandler(QUELMARFrame::OnPickDate1));
    Connect(ID_BUTTON7, wxEVT_BUTTON, wxCommandEventHandler(QUELMARFrame::OnCalcDate1));
    Connect(ID_BUTTON6, wxEVT_BUTTON, wxCommandEventHandler(QUELMARFrame::OnPickDate2));
    Connect(ID_BUTTON8, wxEVT_BUTTON, wxCommandEventHandler(QUELMARFrame::OnCalcDate2));
    Connect(ID_CALENDARCTRL1, wxEVT_CALENDAR_SEL_CHANGED, wxCalendarEventHandler(QUELMARFrame::OnCalendarSelChanged));
    Connect(ID_CHECKLISTBOX1, wxEVT_CHECKLISTBOX, wxCommandEventHandler(QUELMARFrame::OnUnitsToggled));
    Connect(ID_BUTTON4, wxEVT_BUTTON, wxCommandEventHandler(QUELMARFrame::OnCalcDateDiff));
    Connect(ID_BUTTON3, wxEVT_BUTTON, wxCommandEventHandler(QUELMARFrame::OnSaveOptions));
    Connect(ID_HTMLWINDOW1, wxEVT_HTML_LINK_CLICKED, wxHtmlLinkEventHandler(QUELMARFrame::OnHelpLinkClicked));
    Connect(ID_CHECKBOX2, wxEVT_CHECKBOX, wxCommandEventHandler(QUELMARFrame::OnRunAtStartup));
    Connect(ID_CHECKBOX3, wxEVT_CHECKBOX, wxCommandEventHandler(QUELMARFrame::OnHideOnClose));
    Connect(ID_CHECKBOX1, wxEVT_CHECKBOX, wxCommandEventHandler(QUELMARFrame::OnSaveHistoryChanged));
    Connect(ID_RADIOBUTTON1, wxEVT_RADIOBUTTON, wxCommandEventHandler(QUELMARFrame::OnResultViewChanged));
    Connect(ID_RADIOBUTTON2, wxEVT_RADIOBUTTON, wxCommandEventHandler(QUELMARFrame::OnResultViewChanged));
    Connect(ID_RADIOBUTTON3, wxEVT_RADIOBUTTON, wxCommandEventHandler(QUELMARFrame::OnResultViewChanged));
    Connect(ID_NOTEBOOK1, wxEVT_NOTEBOOK_PAGE_CHANGING,
            wxBookCtrlEventHandler(QUELMARFrame::OnNotebookPageChanging));
    Connect(ID_NOTEBOOK1, wxEVT_NOTEBOOK_PAGE_CHANGED, wxBookCtrlEventHandler(QUELMARFrame::OnNotebookPageChanged));
    Connect(ID_MENUITEM1, wxEVT_MENU, wxCommandEventHandler(QUELMARFrame::OnQuit));
    Connect(ID_MENUITEM2, wxEVT_MENU, wxCommandEventHandler(QUELMARFrame::OnAbout));
    // Close events do not climb to parent windows, so even with `wxID_ANY` this hears only the
    // frame's own close, not that of a dialog.
    Connect(wxID_ANY, wxEVT_CLOSE_WINDOW, wxCloseEventHandler(QUELMARFrame::OnClose));
    // The end of the session is told to the application, not to its windows.
    wxTheApp->Connect(wxEVT_QUERY_END_SESSION, wxCloseEventHandler(QUELMARFrame::OnQueryEndSession), nullptr, this);
    // The last argument is the object the handler runs on. Without it wxWidgets would call the
    // frame's method on the application object.
    wxTheApp->Connect(wxEVT_END_SESSION, wxCloseEventHandler(QUELMARFrame::OnEndSession), nullptr, this);
}

// Selecting a day changes nothing here; the event is only passed on.
void QUELMARFrame::OnCalendarSelChanged(wxCalendarEvent& event)
{
    event.Skip();
}

// Runs while the old page is still showing, the last moment at which the field's selection is as
// the user left it. With the caret after the third character, 3 and 3 are saved.
void QUELMARFrame::OnNotebookPageChanging(wxBookCtrlEvent& event)
{
    const int page = event.GetOldSelection();
    // Tested first because `GetPage` needs a valid index. Leaving another page keeps the values
    // saved earlier.
    if (page != wxNOT_FOUND && m_notebook->GetPage(page) == m_mainPanel)
        m_expressionField->GetSelection(&m_expressionSelectionFrom, &m_expressionSelectionTo);
    event.Skip();
}

void QUELMARFrame::OnNotebookPageChanged(wxBookCtrlEvent& event)
{
    const int page = event.GetSelection();
    if (page == wxNOT_FOUND)
        return;
    // Pages are told apart by pointer, so their order in the notebook may change. A null
    // `m_unitList` marks the "Date-Time" page as not yet built, as `m_helpPageSet` does for the
    // help text, so each is filled once. The selection is restored through `CallAfter`, once the
    // page change and its focus moves have been handled.
    wxWindow* shown = m_notebook->GetPage(page);
    if (shown == m_mainPanel)
        CallAfter(&QUELMARFrame::RestoreExpressionSelection);
    else if (shown == m_dateTimePanel && !m_unitList)
        BuildDateTimePage();
    else if (shown == m_optionsPanel && !m_helpPageSet)
        SetHelpPage();
}

// Typing after a page visit goes on from the expression as it was left: GTK would select the whole text of
// the field that gets the focus back with its page, and Windows would leave the focus on the page's tab.
void QUELMARFrame::RestoreExpressionSelection()
{
    // The call was deferred, so the focus may have moved on: it is taken only from the notebook or
    // the field itself. With no focus in this program `FindFocus` gives null, and the method
    // leaves things alone.
    const wxWindow* focus = FindFocus();
    if (focus != m_expressionField && focus != m_notebook)
        return;
    // Focus first, selection second: in the reverse order, the selecting that comes with the focus
    // would undo the restored range.
    m_expressionField->SetFocus();
    m_expressionField->SetSelection(m_expressionSelectionFrom, m_expressionSelectionTo);
}

void QUELMARFrame::FitToPages()
{
    // `wxWindow::Fit` would keep the notebook's present size: a frame without a sizer measures its children
    // as they are (wx 3.2.2).
    m_notebook->InvalidateBestSize();
    // The cached best size was dropped just above, because a page filled since the last
    // measurement would otherwise not count.
    const wxSize needed = m_notebook->GetBestSize();
    const wxSize present = GetClientSize();
    // Each direction is compared by itself: with 700 x 450 needed and 677 x 498 present, the
    // client area becomes 700 x 498. A window the user has enlarged stays as it is.
    SetClientSize(wxSize(std::max(needed.x, present.x), std::max(needed.y, present.y)));
    // After `SetClientSize` the notebook fills the client area only once the size event arrives, which
    // wxGTK sends when GTK has allocated the window (wx 3.2.2).
    Layout();
}

// Finishes a page whose controls have just been added; its sizer must already be set. The page's
// minimum is fixed before the window is measured, and the page is laid out last, at its final
// size: when the window did not have to grow, no size event would place the new controls.
void QUELMARFrame::FitFilledPage(wxPanel* page)
{
    KeepNaturalSizes(page);
    page->GetSizer()->SetSizeHints(page);
    FitToPages();
    page->Layout();
}
