/*
 * Connects the expression field, the result fields and the history list to the calculation and
 * history classes. A calculation goes from the field through CalculateText, which calls back into
 * Evaluate, then into the history and out to the fields. The visible list and m_history must
 * change together, newest entry first, because a row number of the list is used as an index into
 * m_history.
 */
#include "frame/QUELMARFrame.h"

#include "calc/calculation.h"
#include "calc/calculation_history.h"
#include "calc/renderings.h"
#include "options/settings.h"
#include "options/stored_settings.h"
#include "platform/freed_memory.h"
#include "platform/history_list.h"

#include <wx/textctrl.h>

// Leaves the value in m_result and only reads m_lastResult, so that `ans` still means the previous
// calculation while this one runs.
void QUELMARFrame::Evaluate(const wxString& expression)
{
    m_result = EvaluateExpressionText(expression, m_lastResult);
}

void QUELMARFrame::Calculate()
{
    const Calculation calculation = CalculateText(m_expressionField->GetValue(), m_settings.outputFormat,
                                                  m_settings.resultView, [this](const wxString& expression) {
                                                      Evaluate(expression);
                                                      return m_result;
                                                  });
    // Updated only after the evaluation. A NaN result is taken over as well, so `ans` is then NaN
    // in the next expression.
    m_lastResult = m_result;
    AddHistoryEntry(calculation.expression, calculation.resultText);

    m_hexField->SetValue(calculation.hexText);
    m_binField->SetValue(calculation.binaryText);
    m_decField->SetValue(calculation.decimalText);
    // The result replaces the typed text, with the cursor behind it, so the next calculation can
    // continue from it.
    m_expressionField->SetValue(calculation.resultText);
    m_expressionField->SetInsertionPointEnd();
}

void QUELMARFrame::OnCalc(wxCommandEvent&)
{
    Calculate();
}

// Up and Down recall earlier expressions as a shell does, Escape empties the field and then sends the
// window away; the keyboard stays in the field, where GTK would move it to the next control.
void QUELMARFrame::OnExpressionKeyDown(wxKeyEvent& event)
{
    // A key pressed with a modifier counts as WXK_NONE, so Shift+Up, for example, matches no
    // branch and is skipped on to the default handling.
    const int key = event.GetModifiers() == wxMOD_NONE ? event.GetKeyCode() : WXK_NONE;
    if (key == WXK_UP || key == WXK_NUMPAD_UP)
        ShowRecalled(m_history->Earlier(m_expressionField->GetValue()));
    else if (key == WXK_DOWN || key == WXK_NUMPAD_DOWN)
        ShowRecalled(m_history->Later(m_expressionField->GetValue()));
    else if (key == WXK_ESCAPE && !m_expressionField->IsEmpty())
    {
        m_history->ResetRecall();
        m_expressionField->Clear();
    }
    else if (key == WXK_ESCAPE)
        HideWindow();
    else
        event.Skip();
}

void QUELMARFrame::ShowRecalled(const std::optional<wxString>& expression)
{
    // With nothing to step to, the field keeps its text and cursor.
    if (!expression)
        return;
    m_expressionField->SetValue(*expression);
    m_expressionField->SetInsertionPointEnd();
}

void QUELMARFrame::AddHistoryEntry(const wxString& expression, const wxString& resultText)
{
    const wxString row = HistoryRowText(m_settings.historyFormat, expression, resultText);
    m_historyList->Prepend(row);
    m_history->Add(expression, resultText);
}

void QUELMARFrame::OnHistoryDClick(wxCommandEvent&)
{
    const int selection = m_historyList->GetSelection();
    if (selection == wxNOT_FOUND)
        return;
    // The list's row is the entry's index, as both hold the newest at 0.
    if (const std::optional<wxString> expression = m_history->Recall(selection))
        m_expressionField->SetValue(*expression);
}

void QUELMARFrame::OnClearHistory(wxCommandEvent&)
{
    m_history->Clear();
    m_historyList->Clear();
    // `ans` is undefined again until the next calculation.
    m_lastResult.reset();
}

void QUELMARFrame::LoadHistory()
{
    // False means that saving is off and nothing was read, so the list is left as it is.
    if (!m_history->Load())
        return;
    m_historyList->Assign(HistoryRowTexts(m_settings.historyFormat, m_history->Entries()));
    // The file's text and the reading's scratch, freed among the compact entries, go back to the system.
    ReturnFreedMemory();
}

void QUELMARFrame::SaveHistory()
{
    WriteSaveHistory(m_settings, *m_storedSettings);
    // Hands over the changes still pending, provided that saving is on.
    m_history->Close();
}
