#pragma once

#include <wx/calctrl.h>
#include <wx/frame.h>
#include <wx/string.h>

#include "datetime/date_arith.h"
#include "options/settings.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class wxBookCtrlEvent;
class wxButton;
class wxCheckBox;
class wxCheckListBox;
class wxContextMenuEvent;
class wxHtmlLinkEvent;
class wxConfigBase;
class wxHtmlWindow;
class wxNotebook;
class wxPanel;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;
class DesktopShortcut;
class HistoryList;
class WindowCommandService;
class WindowHiding;
enum class WindowCommand;

// The version text shown by the About box; cut to the bare number by the frame.
extern wxString g_revision;

class CalculationHistory;
class PendingSave;
class StoredSettings;

class QUELMARFrame : public wxFrame
{
public:
    QUELMARFrame(wxWindow* parent, wxWindowID id = wxID_ANY);
    ~QUELMARFrame() override;

private:
    // Construction of the three pages and the menus. The "Date-Time" page and the help text are
    // filled when first shown, which most runs of a resident calculator never do; the options page
    // is built with the window, whose height it sets.
    void BuildMainPage();
    void BuildDateTimePage();
    void BuildOptionsPage();
    void SetHelpPage();
    // The window grows to hold every page that is built; it never shrinks under the user.
    void FitToPages();
    void FitFilledPage(wxPanel* page);
    void BuildMenus();
    void ConnectHandlers();

    // Calculator.
    void Evaluate(const wxString& expression);
    void Calculate();
    void AddHistoryEntry(const wxString& expression, const wxString& resultText);
    // An expression recalled into the field with the caret at its end; nothing when there was none.
    void ShowRecalled(const std::optional<wxString>& expression);
    void LoadHistory();
    void SaveHistory();

    // Date-time page.
    void ShowUnitFlags();
    void UpdateUnitFields();
    UnitValues GetUnitSpan();
    bool ReadDateField(wxTextCtrl* field, WallTime& date);
    void WriteDateField(wxTextCtrl* field, const WallTime& date);
    void ShiftDate(wxTextCtrl* source, wxTextCtrl* target, int direction);
    void PickDate(wxTextCtrl* field);

    // Settings and system integration.
    void LoadSettings();
    void SaveSettings();
    // A change of the settings made through the window, written now and on disk a moment later.
    void StoreSettingsSoon();
    bool UpdateAutostart(bool enable);
    // An entry left by another program file is pointed at this program again.
    void RetargetAutostart();

    // Event handlers of the wiring table.
    void OnCalc(wxCommandEvent& event);
    void OnExpressionKeyDown(wxKeyEvent& event);
    void OnHistoryDClick(wxCommandEvent& event);
    void OnClearHistory(wxCommandEvent& event);
    void OnHistoryContextMenu(wxContextMenuEvent& event);
    void OnCopyHistoryRow(wxCommandEvent& event);
    void OnCopyHistoryResult(wxCommandEvent& event);
    void OnPickDate1(wxCommandEvent& event);
    void OnCalcDate1(wxCommandEvent& event);
    void OnPickDate2(wxCommandEvent& event);
    void OnCalcDate2(wxCommandEvent& event);
    void OnCalendarSelChanged(wxCalendarEvent& event);
    void OnUnitsToggled(wxCommandEvent& event);
    void OnCalcDateDiff(wxCommandEvent& event);
    void OnSaveOptions(wxCommandEvent& event);
    void OnHelpLinkClicked(wxHtmlLinkEvent& event);
    void OnRunAtStartup(wxCommandEvent& event);
    void OnHideOnClose(wxCommandEvent& event);
    void OnSaveHistoryChanged(wxCommandEvent& event);
    void OnResultViewChanged(wxCommandEvent& event);
    void OnNotebookPageChanging(wxBookCtrlEvent& event);
    void OnNotebookPageChanged(wxBookCtrlEvent& event);
    void OnQuit(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnQueryEndSession(wxCloseEvent& event);
    void OnEndSession(wxCloseEvent& event);
    void OnHotKey(wxKeyEvent& event);
    void OnWindowCommand(WindowCommand command, const std::string& activationToken);

    // Window lifecycle: the hotkey, the desktop's shortcut and later starts all show and hide alike.
    void ToggleWindow();
    void HideWindow();
    void BringWindowBack();
    // Back on the "Main" page: the expression with the keyboard and the selection it had.
    void RestoreExpressionSelection();
    // The store a moment after a change, and when the display goes away: the history's changes, and the
    // settings written since, to disk.
    void StoreChanges();

    std::unique_ptr<CalculationHistory> m_history;
    // The settings, the formats in force among them (outputFormat, historyFormat, dateTimeFormat) and the
    // unit ticks (unitFlags).
    Settings m_settings;
    bool m_quitting;
    long double m_result;
    // What `ans` stands for: the value of the last calculation since the start or "Clear".
    std::optional<long double> m_lastResult;
    wxConfigBase* m_config;
    std::unique_ptr<StoredSettings> m_storedSettings;
    std::unique_ptr<WindowHiding> m_windowHiding;
    std::unique_ptr<WindowCommandService> m_commandService;
    std::unique_ptr<DesktopShortcut> m_desktopShortcut;
    std::unique_ptr<PendingSave> m_pendingSave;

    wxNotebook* m_notebook;

    // "Main" page.
    wxPanel* m_mainPanel;
    wxStaticText* m_expressionLabel;
    wxTextCtrl* m_expressionField;
    wxButton* m_calcButton;
    wxStaticText* m_decLabel;
    wxTextCtrl* m_decField;
    wxRadioButton* m_decChoice;
    wxStaticText* m_hexLabel;
    wxTextCtrl* m_hexField;
    wxRadioButton* m_hexChoice;
    wxStaticText* m_binLabel;
    wxTextCtrl* m_binField;
    wxRadioButton* m_binChoice;
    wxStaticText* m_historyLabel;
    wxCheckBox* m_saveHistoryBox;
    HistoryList* m_historyList;
    wxButton* m_clearButton;
    wxStaticText* m_hotkeyHint;
    // The expression's selection (the caret where both are equal) as the page was left.
    long m_expressionSelectionFrom;
    long m_expressionSelectionTo;

    // "Date-Time" page.
    wxPanel* m_dateTimePanel;
    wxTextCtrl* m_firstDateField;
    wxButton* m_pickFirstButton;
    wxButton* m_calcFirstButton;
    wxTextCtrl* m_secondDateField;
    wxButton* m_pickSecondButton;
    wxButton* m_calcSecondButton;
    wxCalendarCtrl* m_calendar;
    wxCheckListBox* m_unitList;
    wxTextCtrl* m_unitFields[kUnitCount];
    wxStaticText* m_unitLabels[kUnitCount];
    wxButton* m_calcDiffButton;

    // "Options and Help" page.
    wxPanel* m_optionsPanel;
    wxStaticText* m_optionsSpacer;
    wxStaticText* m_outputFormatLabel;
    wxTextCtrl* m_outputFormatField;
    wxStaticText* m_historyFormatLabel;
    wxTextCtrl* m_historyFormatField;
    wxStaticText* m_dateTimeFormatLabel;
    wxTextCtrl* m_dateTimeFormatField;
    wxButton* m_saveOptionsButton;
    wxHtmlWindow* m_helpWindow;
    bool m_helpPageSet;
    wxCheckBox* m_runAtStartupBox;
    wxCheckBox* m_hideOnCloseBox;

    wxDECLARE_EVENT_TABLE();
};
